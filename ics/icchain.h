// ICCHAIN: the chain operations of ICBATCH as the document modules' operation tables use them.
//
// Each runs one operation of ICBATCH on a slot and, when it fails, ends the program through
// CheckICStatus with the where-text of the document's operation ("add PO dtl", "AddRCDtl").
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/text.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"

// change (AddBatchHeader, ModBatchHeader or DelBatchHeader) of the header bound to slot.
void ChangeHeaderOrEnd(void (*change)(host::Status&, int16_t), int16_t slot,
                       host::PStrArg where);

// AppendDetail of line to the header bound to slot.
template <typename L>
void AppendDetailOrEnd(int16_t slot, L& line, host::PStrArg where) {
  host::Status status = host::kStatusOk;
  AppendDetail(status, slot, line);
  CheckICStatus(status, where);
}

// UpdateDetail of the line at position with line.
template <typename L>
void UpdateDetailOrEnd(int16_t slot, L& line, int16_t position, host::PStrArg where) {
  host::Status status = host::kStatusOk;
  UpdateDetail(status, slot, line, position);
  CheckICStatus(status, where);
}

// DeleteDetail of the line at position.
void DeleteDetailOrEnd(int16_t slot, int16_t position, host::PStrArg where);

// FreeAllDetails of the header bound to slot.
void FreeAllDetailsOrEnd(int16_t slot, host::PStrArg where);
