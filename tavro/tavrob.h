// TAVROb: the batch screen (date and location of a batch) and the program's start-up.
#pragma once

// Shows the batch screen until a batch is accepted and claimed for this workstation; the
// first call also runs OpenTavroFiles. Escape with nothing entered ends the program.
void BatchScreen();

// Start-up, once per run: the inventory and receivables locks, InitIC (4), the run mode,
// the set-up notice (message 24), every data file the program needs, the removal of this
// workstation's leftover temporary tickets, and InitTCT; then message 91 ends an EditMode
// run with nothing in process (its files cleaned up like any other end). A failed open
// ends the program through CheckICStatus.
void OpenTavroFiles();
