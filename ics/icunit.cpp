// ICUNIT: catalogue, record-file set and handle table.
#include "ics/icunit.h"

#include <string>

#include "host/station.h"

using namespace host;

namespace {

// A catalogue entry built at compile time.
constexpr PStr<9> N(const char* s) {
  PStr<9> p{};
  // Copies up to the terminating zero, with len serving as both index and final length; the name
  // must fit the 9 characters of the PStr.
  while (s[p.len] != 0) {
    p.ch[p.len] = s[p.len];
    ++p.len;
  }
  return p;
}

// Catalogue numbers of the record files; a catalogue number not listed here is a keyed file. A new
// record file must be added here as well as to ICFileNames.
constexpr int kRecordFileNumbers[] = {1,  15, 23, 33, 35, 37, 39, 41, 43, 45, 47, 49,
                                      52, 54, 57, 59, 61, 63, 64, 65, 66, 67, 68};

// The array is wrapped in a struct because a function cannot return a bare array.
struct BitSet10 {
  uint8_t b[10];
};

constexpr BitSet10 BuildRecordFiles() {
  BitSet10 s{};
  // File 54 sets 0x80 >> 6 = 0x02 in byte 6; with 49 (0x40) and 52 (0x08) that byte becomes 0x4A.
  for (int n : kRecordFileNumbers) s.b[n / 8] = static_cast<uint8_t>(s.b[n / 8] | (0x80 >> (n % 8)));
  return s;
}

constexpr BitSet10 kRecordFiles = BuildRecordFiles();

}  // namespace

// The position is the file number, so inserting a name in the middle would renumber the files
// after it and break the constants in icunit.h.
const PStr<9> ICFileNames[kICCatalogueSize + 1] = {
    N(""),         N("ICSTATUS"), N("ICMASTER"), N("ICAUX"),    N("ICSALESP"), N("ICDEPT"),
    N("ICLOC"),    N("ICBUYER"),  N("ICQTY"),    N("ICUPDATE"), N("ICSUGDEL"), N("ICSUGSAL"),
    N("ICSUGSTK"), N("ICQTYHST"), N("ICSUGSHT"), N("ICPOACTV"), N("ICAPTRNS"), N("ICSUGALC"),
    N("ICIHSTRY"), N("ICSOIMPT"), N("ICSOEXP"),  N("ICCTIMP"),  N("ICCTEXP"),  N("ICINVEXP"),
    N("ICCTSMRY"), N("ICSPSMRY"), N("ICSPHTRY"), N("ICARTRNS"), N("ICPHCNT"),  N("ICTRNSUM"),
    N("ICTRNDTL"), N("ICGLTRAN"), N("ICXDRFH"),  N("ICXDRFD"),  N("ICTXDRFH"), N("ICTX"),
    N("ICDPOHDR"), N("ICDPODTL"), N("ICTDPOHD"), N("ICTPD"),    N("ICPOHDR"),  N("ICPODTL"),
    N("ICTPOHDR"), N("ICTP"),     N("ICXACTHD"), N("ICXACTDT"), N("ICADJHDR"), N("ICADJDTL"),
    N("ICTADJHD"), N("ICTA"),     N("ICBTCHDR"), N("ICCTHDR"),  N("ICCTDTL"),  N("ICTCTHDR"),
    N("ICTCD"),    N("ICCTMP"),   N("ICRCPTHD"), N("ICRCPTDT"), N("ICTRCPHD"), N("ICTRD"),
    N("ICSOHDR"),  N("ICSODTL"),  N("ICTSOHDR"), N("ICTS"),     N("ICUTABE"),  N("ICUTABN"),
    N("ICAJACTH"), N("ICITUPD"),  N("ICCTSDtl"), N("ICCTSMP"),  N("ICSPGOAL"), N("ICCTTMP"),
    N("ICASM"),
};

const uint8_t ICRecordFiles[10] = {
    kRecordFiles.b[0], kRecordFiles.b[1], kRecordFiles.b[2], kRecordFiles.b[3],
    kRecordFiles.b[4], kRecordFiles.b[5], kRecordFiles.b[6], kRecordFiles.b[7],
    kRecordFiles.b[8], kRecordFiles.b[9],
};

int16_t ICHandles[kICHandleRows][kICKeysPerFile];
bool ICHandlesFresh = true;
SysInfo SysInfoRec;

std::string_view ICFileName(int16_t n) {
  // Numbers 0 and 73 both give an empty view, which ICFilePath takes as the sign of a bad number.
  if (n < 1 || n > kICCatalogueSize) return {};
  return ICFileNames[n].view();
}

bool IsICRecordFile(int16_t n) {
  // The limit is the 80 bits of the set, not the catalogue size; 73 to 79 find clear bits and give
  // false.
  if (n < 0 || n >= 80) return false;
  return (ICRecordFiles[n / 8] & (0x80 >> (n % 8))) != 0;
}

// Returns a reference so that a caller can store a handle through it, as InitTCT does. File 54,
// key 1 is ICHandles[53][0]; nothing is checked here.
int16_t& ICHandle(int16_t n, int16_t key) { return ICHandles[n - 1][key - 1]; }

Status ICFilePath(int16_t n, PStr<81>& path) {
  // Tested before ICFileNames is indexed below, which has no range check of its own.
  if (ICFileName(n).empty()) {
    path.clear();
    return kStatusBadName;
  }
  return FileNameBuild(ICFileNames[n], SysInfoRec.SysPath1, SysInfoRec.SysPath2, path);
}

PStr<8> ICStationFileName(std::string_view base) {
  PStr<3> suffix;
  StationSuffix(suffix);
  std::string name(base);
  name += suffix.view();
  return PStr<8>::of(name);
}

PStr<81> ICStationFilePath(std::string_view base) {
  PStr<81> path;
  FileNameBuild(ICStationFileName(base), SysInfoRec.SysPath1, SysInfoRec.SysPath2, path);
  return path;
}
