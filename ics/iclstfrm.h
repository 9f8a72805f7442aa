// ICLSTFRM: stepping through a keyed file that a program lists itself.
#pragma once

#include <cstdint>

#include "host/status.h"

// Status KifGetNext gives when the file has no record left at all.
constexpr host::Status kKifFileEmpty = 99;

// Moves record to the record after the current one of handle (also after the current one
// was deleted). status 0: record holds the next one, moved := 1. With no next record:
//   moved 1: the last record of the file is read into record; status 101 (message 66
//     "ICLstFrm" when showMessages), or 99 when the file is empty (message 64 "ICLstFrm");
//     another failure of that read ends the program ("icLstFrm").
//   moved not 1: status 101 (message 66 "KifGetNext" when showMessages).
// A failure of the first read other than 101 is returned with moved := 1.
void KifGetNext(int16_t handle, void* record, uint8_t& moved, bool showMessages,
                host::Status& status);
