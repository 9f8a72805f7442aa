#include "ics/icedlin.h"
void GetLineNumber(int16_t, int16_t& lineNumber) { lineNumber = 0; }
