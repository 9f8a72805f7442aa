// ICBTCHH: the counter-ticket batch-header file ICBTCHDR (file 50, keyed, key 1).
//
// The record is the counter-ticket program's (40 bytes); these operations only move it. The
// caller opens file 50 key 1 (OpenICFile) first.
#pragma once

#include <cstdint>

#include "host/status.h"

inline constexpr int kBatchHdrLength = 40;

// KeyedRead with mode on key 1 of file 50 into record (kBatchHdrLength bytes). status 0, 101
// (the caller handles it) or the failure; no status check here.
void ReadBatchHdr(host::Status& status, void* record, int16_t mode);

// KeyedAdd, KeyedModify, KeyedDelete of record on key 1 of file 50, each followed by
// CheckICStatus with the where-text "ICBTCHH" (a failure ends the program).
void AddBatchHdr(const void* record);
void ModBatchHdr(const void* record);
void DelBatchHdr(const void* record);
