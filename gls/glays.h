// GLAYS: the question asked before a batch or receipt is given up or stored.
#pragma once

#include <cstdint>

// Asks "Are You Sure? (Y/N) " in a one-line window on row 22 until the answer is ended with
// Enter or Escape (any other ending key rings the bell). answer is 3 for Yes ended with Enter,
// 0 for No, an empty answer or Escape (even after Y was typed). The screen is restored.
void AreYouSure(uint8_t& answer);
