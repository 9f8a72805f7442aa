// File definitions: what the host's data dictionary knows about a file.
//
// A file is either keyed (fixed-length records reached through up to 8 keys) or a record file
// (fixed-length records by record number). A key is made of segments, each a field of the
// record given by offset, length and type; the key's value is the concatenation of its encoded
// segments, so keys compare segment by segment in the order the segments are listed.
//
// Segment types and their length:
//   kSegText    length bytes of text, compared byte by byte (code page 437 byte order)
//   kSegPText   a PStr<length - 1>: the length byte at offset, then length - 1 characters;
//               only the characters within its length count, and a shorter text comes before
//               a longer one that begins with it
//   kSegInt     signed little-endian integer of 1, 2 or 4 bytes, ordered numerically
//   kSegUInt    unsigned little-endian integer of 1, 2 or 4 bytes, ordered numerically
//   kSegDate    a 32-bit day number (4 bytes), ordered numerically
// A text segment (kSegText, kSegPText) with FoldCase compares without regard to case (letters
// are upper-cased as StrUpper does). A key is Unique (a second record with the same key value
// is refused with kStatusDuplicateKey) or allows duplicates (kept in the order they were
// added).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace host {

enum SegmentType : uint8_t {
  kSegText = 0,
  kSegPText = 1,
  kSegInt = 2,
  kSegUInt = 3,
  kSegDate = 4,
};

enum FileKind : uint8_t {
  kFileKeyed = 0,
  kFileRecord = 1,
};

inline constexpr int kMaxKeys = 8;              // keys of one keyed file
inline constexpr int kMaxSegments = 16;         // segments of one key
inline constexpr int kMaxRecordLength = 65535;  // bytes of one record

struct KeySegment {
  uint16_t Offset = 0;  // byte offset of the field in the record
  uint16_t Length = 0;  // bytes of the field (for kSegPText including the length byte)
  SegmentType Type = kSegText;
  bool FoldCase = false;  // text segments only
};

struct KeyDef {
  std::vector<KeySegment> Segments;  // 1 to kMaxSegments
  bool Unique = true;
};

struct FileDef {
  std::string Name;              // letters, digits and "."; matched without regard to case
  FileKind Kind = kFileKeyed;
  uint16_t RecordLength = 0;     // 1 to kMaxRecordLength
  std::vector<KeyDef> Keys;      // keyed files: 1 to kMaxKeys (key number n is Keys[n - 1]);
                                 // record files: none
};

// Checks a definition: a valid name, a record length of 1 to kMaxRecordLength, for a keyed
// file 1 to kMaxKeys keys of 1 to kMaxSegments segments each, every segment inside the record
// with a length its type allows, and for a record file no keys. Returns 0, kStatusBadName for
// the name, or kStatusBadDefinition.
Status FileDefCheck(const FileDef& def);

// True when name is a file name the host accepts: 1 to 80 characters, each an ASCII letter,
// digit or ".", not beginning with "." and without "..".
bool FileNameValid(std::string_view name);

// The definition as one line of text and back, as the data dictionary stores it. FileDefParse
// returns 0, or kStatusBadDefinition for a text that is not one FileDefText wrote (def is then
// unspecified).
std::string FileDefText(const FileDef& def);
Status FileDefParse(std::string_view name, std::string_view text, FileDef& def);

}  // namespace host
