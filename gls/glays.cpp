#include "gls/glays.h"
void AreYouSure(uint8_t& answer) { answer = 0; }
