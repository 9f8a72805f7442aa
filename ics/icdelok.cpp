#include "ics/icdelok.h"
bool DeleteOK() { return false; }
