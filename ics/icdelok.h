// ICDELOK: the question asked before a record is deleted.
#pragma once

// Asks "Delete OK? (Y/N)" in a one-line window on row 22 and waits until the answer is ended
// with Enter or Escape (movement keys do not end it). Returns true when the user answered Yes
// and ended with Enter; false for No, an empty answer or Escape. The screen is restored.
bool DeleteOK();
