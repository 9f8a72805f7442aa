// The host's file services: keyed files, record files and transactions in the open data set.
//
// Files are named by the path FileNameBuild produced, which here is a file name of ASCII
// letters, digits and "." matched without regard to case; any other path (empty, with a "/",
// a "..", a quote, a leading ".") is refused with kStatusBadName and reaches no file.
//
// Keyed files. KeyedOpen opens one key of a keyed file as a handle of its own. Each handle
// has its own position in its key's order and its own current record (the record last read
// or added through it); KeyedModify and KeyedDelete act on the current record. Read modes:
//   0 equal            the first record (the first added, among duplicates) whose key equals
//                      the key fields of the caller's record
//   1 next             the record after the handle's position
//   2 greater or equal the first record whose key is >= the key fields of the caller's record
//   3 first, 4 last    the first / last record in key order
//   5 previous         the record before the handle's position
// A handle just opened has no position: next then reads the first record and previous the
// last. A handle keeps its position when its current record is deleted or changed elsewhere,
// so next after the current record was deleted finds the record that followed it. A read
// that finds a record copies it whole into the caller's record, makes it the current record
// and moves the position there. A read that finds none returns kStatusNotFound and leaves the
// caller's record as it was and the handle without a current record; equal and greater or
// equal then position the handle at the searched key (next gives the first record above it,
// previous the last one below), the other modes leave the position where it was.
//
// Open modes: 0 and 1 read and write; 2 read only (writes give kStatusReadOnly).
//
// Record files hold fixed-length records numbered from 0; RecAdd appends at the next number.
//
// Transactions. TransBegin starts a write transaction that holds the data set's write lock
// until TransCommit or TransAbort, so the files other workstations see change all at once or
// not at all. Outside a transaction each write commits on its own. A failed TransCommit rolls
// the transaction back. A busy data set (another workstation writing) is waited for up to the
// busy wait (DataSetBusyWait) and then reported as kStatusBusy.
//
// Reads outside a transaction share one read snapshot of the data set while they follow each
// other within 20 ms, which makes walking through a file cheap; they see the data set as it
// was at the first of them. Every write, TransBegin and StorageIdle end the snapshot, so a
// workstation always sees its own writes and, once it has waited for a key, whatever the
// other workstations committed before. A walk that must see several files agree with each
// other holds one snapshot for as long as it needs (ReadSnapshotBegin).
//
// Every service reports a status (host/status.h) and never throws. A handle of -1, one never
// given out or one already closed gives kStatusNotOpen; so does a handle whose file was
// deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/fields.h"
#include "host/filedef.h"
#include "host/status.h"
#include "host/text.h"

namespace host {

using Handle = int16_t;  // -1 = not open; open handles are 1 and above
inline constexpr Handle kNoHandle = -1;

enum KeyedReadMode : int16_t {
  kReadEqual = 0,
  kReadNext = 1,
  kReadGreaterOrEqual = 2,
  kReadFirst = 3,
  kReadLast = 4,
  kReadPrevious = 5,
};

enum OpenMode : int16_t {
  kOpenNormal = 0,
  kOpenShared = 1,    // what the suite's programs pass; read and write like 0
  kOpenReadOnly = 2,
};

// ---- The data dictionary ------------------------------------------------------------------

// Stores def in the data dictionary and creates the empty file. Returns 0; kStatusBadName or
// kStatusBadDefinition for a definition FileDefCheck refuses; kStatusFileExists if a file of
// that name exists; kStatusNotOpen without a data set; kStatusBusy; kStatusIoError.
Status FileDefine(const FileDef& def);

// out := the definition of the file called name: the dictionary's, or for a record file made
// by RecCreate its record length. Returns 0; kStatusBadName; kStatusBadDefinition when the
// name has no definition; kStatusNotOpen.
Status FileDefinition(std::string_view name, FileDef& out);

// names := the names of the files that exist in the data set, in order of name. Returns 0 or
// kStatusNotOpen, kStatusIoError (names then empty).
Status FileList(std::vector<std::string>& names);

// ---- Keyed files --------------------------------------------------------------------------

// Opens key keyNumber (1 to the file's key count, at most 8) of the keyed file at path.
// st 0 and h the new handle; on failure h is -1 and st kStatusBadName, kStatusNoFile,
// kStatusBadDefinition (a record file), kStatusBadArgument (key number or open mode),
// kStatusTooManyHandles, kStatusNotOpen (no data set).
void KeyedOpen(Status& st, PStrArg path, int16_t keyNumber, int16_t openMode, Handle& h);

// Adds the record (the file's record length of bytes); it becomes h's current record and
// h's position. st 0; kStatusDuplicateKey (nothing added) if a unique key's value is on file;
// kStatusReadOnly; kStatusNotOpen; kStatusBusy; kStatusIoError.
void KeyedAdd(Status& st, Handle h, const void* record);

// Reads by mode (see above). st 0 with the record filled; kStatusNotFound; kStatusBadArgument
// for another mode; kStatusNotOpen; kStatusIoError.
void KeyedRead(Status& st, Handle h, void* record, int16_t mode);

// Rewrites h's current record with record, whose keys may differ from the stored ones; the
// handle's position follows the record's new key. st 0; kStatusNoCurrent if h has no current
// record; kStatusRecordGone if it was deleted meanwhile (another handle or workstation);
// kStatusDuplicateKey (nothing changed); kStatusReadOnly; kStatusNotOpen; kStatusBusy;
// kStatusIoError.
void KeyedModify(Status& st, Handle h, const void* record);

// Deletes h's current record; h then has no current record and keeps its position. st 0;
// kStatusNoCurrent; kStatusRecordGone; kStatusReadOnly; kStatusNotOpen; kStatusBusy;
// kStatusIoError.
void KeyedDelete(Status& st, Handle h);

// Closes the handle. st 0 or kStatusNotOpen.
void KeyedClose(Status& st, Handle h);

// key := the encoded value of h's key taken from record (byte strings compare as the keys
// do). Returns 0 or kStatusNotOpen. For the host's own lists.
Status KeyedKeyOf(Handle h, const void* record, std::string& key);

// ---- Record files -------------------------------------------------------------------------

// Creates the empty record file at path with records of recordLength bytes. The file needs no
// dictionary entry; if the name has one, it must be a record file of that length. An existing
// file is not replaced (callers delete it first). st 0; kStatusFileExists; kStatusBadName;
// kStatusBadArgument (length not 1 to kMaxRecordLength); kStatusBadDefinition; kStatusNotOpen;
// kStatusBusy; kStatusIoError.
void RecCreate(Status& st, PStrArg path, int16_t recordLength);

// Opens the record file at path. st 0 and h; on failure h is -1 and st kStatusBadName,
// kStatusNoFile, kStatusBadDefinition (a keyed file), kStatusTooManyHandles, kStatusNotOpen.
void RecOpen(Status& st, PStrArg path, Handle& h);

// Appends the record; recordNumber := its number (0 for the first record of the file). st 0;
// kStatusNotOpen; kStatusBusy; kStatusIoError (recordNumber then -1).
void RecAdd(Status& st, Handle h, const void* record, int32_t& recordNumber);

// Reads record recordNumber. st 0; kStatusNotFound (record untouched) for a number past the
// last record or below 0; kStatusNotOpen; kStatusIoError.
void RecRead(Status& st, Handle h, int32_t recordNumber, void* record);

// Rewrites record recordNumber; a number one past the last record appends it. st 0;
// kStatusNotFound for a number further past the end or below 0; kStatusNotOpen; kStatusBusy;
// kStatusIoError.
void RecWrite(Status& st, Handle h, int32_t recordNumber, const void* record);

// Closes the handle. st 0 or kStatusNotOpen.
void RecClose(Status& st, Handle h);

// ---- Files --------------------------------------------------------------------------------

// True when a keyed or record file exists at path (false for a refused path).
bool FileExists(PStrArg path);

// Deletes the file at path with its records; handles still open on it are closed. A keyed
// file's definition stays in the dictionary. st 0; kStatusNoFile; kStatusBadName;
// kStatusNotOpen; kStatusBusy; kStatusIoError.
void FileDelete(Status& st, PStrArg path);

// ---- Transactions -------------------------------------------------------------------------

// st 0; kStatusTransaction if one is open; kStatusBusy if the write lock was not obtained
// within the busy wait; kStatusNotOpen; kStatusIoError.
void TransBegin(Status& st);
// st 0; kStatusTransaction if none is open; kStatusBusy or kStatusIoError (the transaction was
// rolled back, nothing of it is kept).
void TransCommit(Status& st);
// Undoes every write since TransBegin. st 0 or kStatusTransaction if none is open.
void TransAbort(Status& st);
// True while a transaction is open.
bool TransActive();
// The open transaction's number, 0 when none is open. Every TransBegin gives a new one, so a
// record read inside a transaction, while the number is the same, is as the data set holds it
// unless this workstation wrote it since (no other workstation can write meanwhile).
uint64_t TransNumber();

// Ends the read snapshot of the reads so far (see above). The host calls it before it waits
// for a key.
void StorageIdle();

// Holds one read snapshot until ReadSnapshotEnd: the reads that follow see the data set as it
// was at the first of them, however long they go on and whatever other workstations commit
// meanwhile. A write, TransBegin or StorageIdle ends it too. Inside a transaction it does
// nothing (the transaction's reads see one state already). Returns 0; kStatusNotOpen;
// kStatusIoError.
Status ReadSnapshotBegin();
// Ends the read snapshot, held or not; the next read takes a new one.
void ReadSnapshotEnd();

// ---- Bulk loads ---------------------------------------------------------------------------
//
// Many records go into a keyed file fastest in key-1 order with the orders of its other keys
// built once at the end rather than record by record. KeyedOrderDefer stops keeping the order
// of one key of the keyed file at path; KeyedOrderBuild builds it again from the records. In
// between, reads by that key still find the records in key order, but each goes through the
// whole file; a unique key is not enforced, so the caller keeps it unique (a walk by it skips
// a value's second record). Meant for a file no other workstation uses meanwhile, such as one
// just created.

// Returns 0; kStatusBadName; kStatusNoFile; kStatusBadDefinition (a record file);
// kStatusBadArgument (no such key); kStatusNotOpen; kStatusBusy; kStatusIoError.
Status KeyedOrderDefer(PStrArg path, int16_t keyNumber);
// Returns as KeyedOrderDefer, and kStatusDuplicateKey when the key is unique and has one value
// in two records (the order then stays deferred). Building an order that is kept changes
// nothing.
Status KeyedOrderBuild(PStrArg path, int16_t keyNumber);

// ---- Copies and damage --------------------------------------------------------------------

// Writes a copy of the open data set, as it is at one moment, to the new file at path: one
// self-contained file, which StorageRestore takes back. Other workstations may go on reading
// and writing meanwhile. Returns 0; kStatusFileExists when path exists; kStatusNoFile when it
// cannot be created; kStatusTransaction inside a transaction; kStatusNotOpen; kStatusBusy;
// kStatusIoError. On failure nothing is left at path.
Status StorageBackup(const std::string& path);

// Replaces everything in the open data set with the copy at path that StorageBackup wrote, and
// checks that the result is a sound data set of this system. Every handle is closed. Meant for
// a data set just created, which no other process uses. Returns 0; kStatusNoFile when path is
// not a file that can be read; kStatusNotDataSet when it is not such a copy or is damaged (the
// open data set then holds no usable data and is for the caller to remove);
// kStatusTransaction; kStatusNotOpen; kStatusBusy; kStatusIoError.
Status StorageRestore(const std::string& path);

// A record whose stored bytes are not as long as its file's records. The file services always
// write whole records, so only damage from outside makes one.
struct WrongLengthRecord {
  int64_t Place = 0;    // a record file's record number; a keyed record's place in key-1 order,
                        // from 0
  int32_t Length = 0;   // the bytes stored
  std::string Record;   // what a read gives of it: the stored bytes, cut or padded with zeros to
                        // the file's record length
};

// out := the records of the file at path whose stored length is not the file's record length,
// in order of Place. Returns 0; kStatusBadName; kStatusNoFile; kStatusBadDefinition;
// kStatusNotOpen; kStatusIoError.
Status FileWrongLengths(PStrArg path, std::vector<WrongLengthRecord>& out);

}  // namespace host
