// GLNOGO: the framed messages that tell the user someone else changed, deleted or took what
// this user was working on.
//
// Each saves the screen, opens its window, writes its lines, waits for a key (TitleClear),
// then closes the window and restores the screen, so the screen is as before afterwards.
#pragma once

#include "host/text.h"

// The item being changed was deleted (deleted true) or changed by someone else.
void ItemConflictMessage(bool deleted);

// The document number this user was about to use was taken by someone else. userEntered:
// the user typed it (and must enter another); otherwise the system assigned it and
// newNumber is the one assigned now. documentWord names the document ("Receipt"),
// numberWord the number ("Number").
void NumberTakenMessage(bool userEntered, host::PStrArg newNumber, host::PStrArg documentWord,
                        host::PStrArg numberWord);

// The record named by recordWord had been deleted (deleted true) or changed meanwhile.
void RecordChangedMessage(host::PStrArg recordWord, bool deleted);

// Left and right column of NumberTakenMessage's window for the two words' lengths.
void NumberTakenWindow(int documentLength, int numberLength, int16_t& left, int16_t& right);
