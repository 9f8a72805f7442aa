// ICEDLIN: the prompt for the number of a line to go to.
#pragma once

#include <cstdint>

// Shows "Line Number" with the current lineNumber in a one-line window and reads another one.
// A number from 1 to maxLine ended with Enter becomes lineNumber; a number out of range shows
// message 121 (where-text "ICEDLIN") and asks again with lineNumber unchanged; a valid number
// ended with any other key is kept and asked again. Escape sets lineNumber to 0. The screen is
// restored.
void GetLineNumber(int16_t maxLine, int16_t& lineNumber);
