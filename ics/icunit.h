// ICUNIT: the inventory file catalogue, the set of record files and the table of open handles.
//
// Every inventory data file is known by its catalogue number 1 to 72; the number names the
// file (ICFileName) and says whether it is a keyed file or a record file (IsICRecordFile).
// ICHandles keeps, for file numbers 1 to 75, one host handle per key number 1 to 4; -1 marks
// a handle that is not open. The table is set to -1 throughout by the first OpenICFile of the
// run (ICHandlesFresh), so nothing needs to initialise it earlier.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/fields.h"
#include "host/status.h"
#include "host/sysinfo.h"
#include "host/text.h"

// Catalogue numbers of the files the entry programs open.
enum : int16_t {
  kICStatusFile = 1,      // ICSTATUS, record file, record 0 the inventory status
  kICMasterFile = 2,      // ICMASTER
  kICAuxFile = 3,         // ICAUX
  kICSalespFile = 4,      // ICSALESP
  kICLocFile = 6,         // ICLOC
  kICPOHdrFile = 40,      // ICPOHDR
  kICPODtlFile = 41,      // ICPODTL, record file
  kICBtchHdrFile = 50,    // ICBTCHDR
  kICCTHdrFile = 51,      // ICCTHDR
  kICCTDtlFile = 52,      // ICCTDTL, record file
  kICTCTHdrFile = 53,     // ICTCTHDR
  kICTCDFile = 54,        // ICTCD, record file
  kICCTmpFile = 55,       // ICCTMP
  kICRcptHdFile = 56,     // ICRCPTHD
  kICRcptDtFile = 57,     // ICRCPTDT, record file
  kICTRcpHdFile = 58,     // ICTRCPHD
  kICTRDFile = 59,        // ICTRD, record file
  kICSOHdrFile = 60,      // ICSOHDR
  kICCTTmpFile = 71,      // ICCTTMP
  kICAsmFile = 72,        // ICASM
};

inline constexpr int kICCatalogueSize = 72;  // file numbers with a name: 1 to 72
inline constexpr int kICHandleRows = 75;     // file numbers with a row of handles: 1 to 75
inline constexpr int kICKeysPerFile = 4;     // key numbers 1 to 4
inline constexpr int16_t kICNoHandle = -1;

// The catalogue: entry n (1..72) is the name of file n, a PStr of 9 (every name uses at
// most 8). Entry 0 is empty.
extern const host::PStr<9> ICFileNames[kICCatalogueSize + 1];

// The record files as a 10-byte bit set over the numbers 0 to 79, most significant bit first:
// number n is bit 7 - (n mod 8) of byte n div 8.
extern const uint8_t ICRecordFiles[10];

// The handle table: ICHandles[n - 1][key - 1] is the handle of key `key` of file n.
extern int16_t ICHandles[kICHandleRows][kICKeysPerFile];

// True until the first OpenICFile of the run has set every handle to -1.
extern bool ICHandlesFresh;

// The catalogue name of file n; empty for numbers outside 1 to 72.
std::string_view ICFileName(int16_t n);

// True when n (0..79) is in the bit set of record files; false for any other number.
bool IsICRecordFile(int16_t n);

// The handle of file n (1..75), key (1..4). REQUIRES: both in range.
int16_t& ICHandle(int16_t n, int16_t key);

// The run's system information: filled by InitGL (ICMISC) with SysInfoGet; its SysPath1 and
// SysPath2 are the two texts every inventory path is built from.
extern host::SysInfo SysInfoRec;

// Builds the full path of catalogue file n from its name and SysPath1, SysPath2 of the run's
// SysInfo (FileNameBuild). Returns 0 with the path in path; the FileNameBuild failure with
// path empty (also for a number without a catalogue name, kStatusBadName).
host::Status ICFilePath(int16_t n, host::PStr<81>& path);

// The name of this workstation's own copy of a per-workstation file: base followed by the
// workstation suffix (StationSuffix), cut to 8 characters ("ICTRD" gives "ICTRD01").
host::PStr<8> ICStationFileName(std::string_view base);

// The path of that file, built from its name like ICFilePath; empty when the name is refused.
host::PStr<81> ICStationFilePath(std::string_view base);
