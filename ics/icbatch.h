// ICBATCH: header-and-detail chains ("batching").
//
// Every document is one header record in a keyed file and a chain of detail lines in a record
// file. The lines of one header form a doubly linked list: the header begins with its anchor
// (BatchAnchor), every line with its links (DetailLinks). Record 0 of a detail file is the
// control record (DetailControl) holding a first-in first-out free list of records given
// back by deleted lines; records are never removed from the file, so RecordCount only grows.
//
// Two slots (1 and 2; by convention 1 for a document's permanent files and 2 for its
// temporary copy) each hold a header handle, a detail handle, the bound header record and a
// line cursor. The slot only refers to the caller's header record, which must stay valid
// while bound: the chain operations change its anchor in memory only, and the caller stores
// the header (AddBatchHeader, ModBatchHeader) after changing its lines. The control record and
// the line links are written by the chain operations themselves.
//
// Every operation returns a host status in its first argument: 0 success, 101 no such line,
// other values failures of the host, and kStatusChainBroken when the chain, the anchor or the
// free list contradict each other (found before anything is written where the check allows).
// The operations never call CheckICStatus; their callers check with their own where-texts,
// and run updates that must be all or nothing inside an inventory transaction (ICTRANS), such
// as the one WriteDetailsTogether opens for the lines of a page and their header.
//
// GetDetail by position walks from whichever of the head, the tail and the current line is
// nearest, so reaching a line costs at most min(n, DetailCount - n + 1, |cursor - n|) reads
// (one read when the line is the current one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "host/fields.h"
#include "host/status.h"

// The chain, the anchor or the free list of a detail file disagree (a link out of range, a
// line count that the links do not match, a free record that is still linked).
inline constexpr host::Status kStatusChainBroken = 150;

// DetailControl: the first 12 bytes of record 0 of a detail file; the rest is not used.
//
//   offset  width  name         meaning
//   0       4      FreeHead     first record of the free list, 0 = none
//   4       4      FreeTail     last record of the free list, 0 = none
//   8       4      RecordCount  records in the file including record 0; 1 in a new file
struct DetailControl {
  host::I32 FreeHead;
  host::I32 FreeTail;
  host::I32 RecordCount;
};
static_assert(sizeof(DetailControl) == 12 && alignof(DetailControl) == 1);
static_assert(offsetof(DetailControl, FreeTail) == 4 &&
              offsetof(DetailControl, RecordCount) == 8);

// DetailLinks: the first 8 bytes of every detail record; the document's fields follow.
//
//   offset  width  name        meaning
//   0       4      NextDetail  next line of the same header, 0 = last; in a free record the
//                              next free record
//   4       4      PrevDetail  previous line, 0 = first (a free record keeps its old value)
struct DetailLinks {
  host::I32 NextDetail;
  host::I32 PrevDetail;
};
static_assert(sizeof(DetailLinks) == 8 && alignof(DetailLinks) == 1);
static_assert(offsetof(DetailLinks, PrevDetail) == 4);

// BatchAnchor: the first 10 bytes of every header record used with batching; the document's
// own fields, its key included, follow.
//
//   offset  width  name         meaning
//   0       4      FirstDetail  record number of the first line, 0 = no lines
//   4       4      LastDetail   record number of the last line, 0 = no lines
//   8       2      DetailCount  number of lines
struct BatchAnchor {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
};
static_assert(sizeof(BatchAnchor) == 10 && alignof(BatchAnchor) == 1);
static_assert(offsetof(BatchAnchor, LastDetail) == 4 &&
              offsetof(BatchAnchor, DetailCount) == 8);

// GetDetail modes.
enum : int16_t {
  kDetailAt = 0,     // the line at the given position
  kDetailNext = 1,
  kDetailFirst = 3,
  kDetailLast = 4,
  kDetailPrev = 5,
};

// The line cursor of a slot: the links of the current line, its 1-based position (0 = none)
// and its record number.
struct BatchCursor {
  int32_t CursorNext;
  int32_t CursorPrev;
  int16_t CursorPos;
  int32_t CursorRec;
};

// The descriptors of both slots as one value: each slot's header and detail handles (-1 when
// the slot is not in use), the header record it is bound to (null when none) and its cursor.
// A default table has both slots out of use. A program that reads a second kind of document
// while its own documents occupy the slots keeps a second table and exchanges it in around
// those reads (ExchangeBatchSlots), so neither kind moves the other's cursors.
struct BatchSlot {
  int16_t HeaderHandle = -1;
  int16_t DetailHandle = -1;
  uint8_t* Bound = nullptr;
  BatchCursor Cursor{};
};
struct BatchSlotTable {
  BatchSlot Slots[2];
};

// Swaps the library's active slot table with table: afterwards the operations work on what
// table held, and table holds the slots as they were.
void ExchangeBatchSlots(BatchSlotTable& table);

// Clears both slots and stores the four handles, then prepares the detail file of slot 1 and,
// when that succeeded, of slot 2: reads record 0 and, when the file is empty (101), adds a
// control record {0, 0, 1}. A slot whose detail handle is -1 is skipped. status 0, or the
// first failing read or add.
void InitBatching(host::Status& status, int16_t headerHandle1, int16_t detailHandle1,
                  int16_t headerHandle2, int16_t detailHandle2);

// Binds slot (1 or 2) to header (length bytes, at least 10, beginning with its BatchAnchor),
// sets the anchor to no lines and clears the cursor. status 0, or kStatusBadArgument for a
// slot or length out of range (nothing bound then).
void BeginDetails(host::Status& status, void* header, size_t length, int16_t slot);

// Binds slot to header and reads it with KeyedRead (mode as the host's read modes) on the
// slot's header handle; clears the cursor. status 0, 101 or the read failure.
void ReadBatchHeader(host::Status& status, int16_t slot, void* header, size_t length,
                     int16_t mode);

// KeyedAdd, KeyedModify, KeyedDelete of the slot's bound header record on its header handle.
// Deleting a header leaves its lines alone. status 0 or the host's status (kStatusBadArgument
// when the slot is not bound).
void AddBatchHeader(host::Status& status, int16_t slot);
void ModBatchHeader(host::Status& status, int16_t slot);
void DelBatchHeader(host::Status& status, int16_t slot);

// ReadBatchHeader with mode 0 (equal key), FreeAllDetails, DelBatchHeader; stops at the first
// failure and returns its status.
void DelBatchWithDetails(host::Status& status, int16_t slot, void* header, size_t length);

// Adds line (length bytes, the detail file's record length) at the end of the bound header's
// chain, reusing the first free record when there is one. The line's links are overwritten.
// status 0 with the anchor updated in memory, or the failure (the control record is written
// last, so a failed add or reuse leaves it unchanged); kStatusBadArgument, with nothing
// written, when the chain already holds 32767 lines, the most its count can hold.
void AppendDetail(host::Status& status, int16_t slot, void* line, size_t length);

// Adds count lines (count records of length bytes each, one after another in lines) at the end
// of the bound header's chain, as count AppendDetail calls would, record numbers, free list and
// cursor included, but with the links made in memory: the control record is read and written
// once, the present last line read and rewritten once, each line written once (a reused record
// costs its read, and, when its old previous line is not one of these, that line's read). The
// lines' links are overwritten. Every read and check of the chain and the free list comes
// before the first write; new records follow on from RecordCount, and a control record that
// counts fewer records than the file holds is put right by the number the file gives the first.
// status 0 with the anchor updated in memory (count 0 does nothing); kStatusBadArgument, with
// nothing written, when the chain would pass 32767 lines; kStatusChainBroken when the chain or
// the free list disagree, or the new records are not numbered one after another (another
// writer between them); or the failure. After a failed write the anchor in memory is as it
// was and the file as far as the writes got: callers append inside a transaction and abandon
// it on failure.
void AppendDetails(host::Status& status, int16_t slot, void* lines, size_t count, size_t length);

// Runs writes, the chain operations on a document's lines and the header stored with them, as
// one inventory transaction (ICTRANS): when none is open, begins one, runs writes and commits
// it; inside an open one (the caller's, such as storing a document) only runs writes, which
// the caller's commit or abort then decides. writes returns 0 or the status it failed with.
// Returns 0; the failed begin (writes not run); writes' failure (the transaction begun here
// abandoned, nothing of writes kept; one already open left to its owner); or the failed commit
// (nothing kept). A write that ends the program instead leaves the transaction to the
// program's clean-up, which abandons it.
host::Status WriteDetailsTogether(const std::function<host::Status()>& writes);

// Runs work, chain operations on many documents inside the caller's transaction (posting a
// batch), with the control record of slot's detail file held in memory: read at most once (not
// at all when this transaction has read it already), and written once after work returned 0, if
// work changed it; a failed work leaves it unwritten, to the caller's abort. The operations on
// the slot in between neither read nor write it (an operation on another detail file in between
// writes it out first). Returns work's status or the control record's
// failed read or write; kStatusTransaction when no transaction is open; 108 for a slot
// without a detail file or while another control record is held. Nothing else may write that
// control record meanwhile (no other workstation can, inside the transaction).
host::Status HoldDetailControl(int16_t slot, const std::function<host::Status()>& work);

// Reads one line into line and makes it the current one. mode kDetailAt takes the line at
// position (1..DetailCount); the others ignore position. status 0 with recno the line's
// record number; 101 when there is no such line (position out of range leaves the cursor as
// it was; next after the last or previous before the first clears it); 108 for mode 2 or a
// mode above 5; kStatusChainBroken when the links end early, run past DetailCount or do not
// point back (cursor cleared).
void GetDetail(host::Status& status, int16_t slot, void* line, size_t length, int16_t mode,
               int16_t position, int32_t& recno);

// Rewrites the line at position with line, keeping the stored links (line's first 8 bytes
// become them). status 0, 101 for no such position, or the failure.
void UpdateDetail(host::Status& status, int16_t slot, void* line, size_t length,
                  int16_t position);

// Unlinks the line at position and gives its record to the free list. The cursor moves to
// the previous line (cleared when the first line is deleted). status 0, 101 for no such
// position, or the first failure.
void DeleteDetail(host::Status& status, int16_t slot, int16_t position);

// Gives the whole chain of the bound header to the free list (in chain order) and then does
// BeginDetails on it. status 0 or the first failure.
void FreeAllDetails(host::Status& status, int16_t slot);

// Gives the chains of count documents, each named by its anchor as it was when the document
// let them go (a header deleted or started afresh, whose lines nothing reads again), to the
// slot's free list in order, as FreeAllDetails of each would; the control record is read and
// written once, and each chain costs the read of its last line and one write. count 0 leaves
// the file alone. status 0 or the first failure; kStatusChainBroken for an anchor that
// disagrees with itself or the free list.
void FreeDetailChains(host::Status& status, int16_t slot, const BatchAnchor* chains,
                      size_t count);
// The same, where lastLines[i], when not null, is the last line of chain i (length bytes, the
// detail file's record length) as this transaction read it, which spares reading it again.
void FreeDetailChains(host::Status& status, int16_t slot, const BatchAnchor* chains,
                      const void* const* lastLines, size_t length, size_t count);

// Sets status to 0.
void EndBatching(host::Status& status);

// The cursor of slot (all zero for a slot out of range).
BatchCursor BatchCursorOf(int16_t slot);

// Detail-record reads made by this module since the start of the run. Tests and the
// benchmark use it to see what a walk cost.
uint64_t ICBatchReadCount();

// Typed forms: the record's own size is the length.
template <typename H>
void BeginDetails(host::Status& status, H& header, int16_t slot) {
  static_assert(std::is_trivially_copyable_v<H> && sizeof(H) >= sizeof(BatchAnchor));
  BeginDetails(status, &header, sizeof(H), slot);
}
template <typename H>
void ReadBatchHeader(host::Status& status, int16_t slot, H& header, int16_t mode) {
  static_assert(std::is_trivially_copyable_v<H> && sizeof(H) >= sizeof(BatchAnchor));
  ReadBatchHeader(status, slot, &header, sizeof(H), mode);
}
template <typename H>
void DelBatchWithDetails(host::Status& status, int16_t slot, H& header) {
  static_assert(std::is_trivially_copyable_v<H> && sizeof(H) >= sizeof(BatchAnchor));
  DelBatchWithDetails(status, slot, &header, sizeof(H));
}
template <typename L>
void AppendDetail(host::Status& status, int16_t slot, L& line) {
  static_assert(std::is_trivially_copyable_v<L> && sizeof(L) >= sizeof(DetailLinks));
  AppendDetail(status, slot, &line, sizeof(L));
}
template <typename L>
void AppendDetails(host::Status& status, int16_t slot, L* lines, size_t count) {
  static_assert(std::is_trivially_copyable_v<L> && sizeof(L) >= sizeof(DetailLinks));
  AppendDetails(status, slot, lines, count, sizeof(L));
}
template <typename L>
void GetDetail(host::Status& status, int16_t slot, L& line, int16_t mode, int16_t position,
               int32_t& recno) {
  static_assert(std::is_trivially_copyable_v<L> && sizeof(L) >= sizeof(DetailLinks));
  GetDetail(status, slot, &line, sizeof(L), mode, position, recno);
}
template <typename L>
void UpdateDetail(host::Status& status, int16_t slot, L& line, int16_t position) {
  static_assert(std::is_trivially_copyable_v<L> && sizeof(L) >= sizeof(DetailLinks));
  UpdateDetail(status, slot, &line, sizeof(L), position);
}
