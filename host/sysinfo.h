// The system-information block and file paths.
//
// SysInfoGet fills a program's SysInfo with the run's settings: the run mode and system date
// from the launcher's command line, the default ledger account from the data set's host
// settings, and the two path texts. In this host every file lives inside the one data set, so
// both path texts are empty and a path is just the file's name, checked by FileNameBuild.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/status.h"
#include "host/text.h"

namespace host {

// SysInfo, 498 bytes. Bytes not named are the host's and are zero in this host.
//
//   offset  width  name          meaning
//   0       124    -             host bytes
//   124     9      SysPath1      PStr of 8: first path text of FileNameBuild (empty here)
//   133     9      -             host bytes
//   142     7      SysPath2      PStr of 6: second path text of FileNameBuild (empty here)
//   149     173    -             host bytes
//   322     9      RunMode       PStr of 8: the mode the program was started in (--mode)
//   331     17     -             host bytes
//   348     4      SystemDate    today's date as a day number (--date, default the clock's)
//   352     140    -             host bytes
//   492     6      SysGLAccount  ledger account number: three U16 parts of 0 to 9999
struct SysInfo {
  uint8_t Host0[124];
  PStr<8> SysPath1;
  uint8_t Host133[9];
  PStr<6> SysPath2;
  uint8_t Host149[173];
  PStr<8> RunMode;
  uint8_t Host331[17];
  DateField SystemDate;
  uint8_t Host352[140];
  U16 SysGLAccount[3];
};
static_assert(sizeof(SysInfo) == 498);
static_assert(offsetof(SysInfo, SysPath1) == 124);
static_assert(offsetof(SysInfo, SysPath2) == 142);
static_assert(offsetof(SysInfo, RunMode) == 322);
static_assert(offsetof(SysInfo, SystemDate) == 348);
static_assert(offsetof(SysInfo, SysGLAccount) == 492);

// Sets what SysInfoGet reports for the rest of the run (the launcher does this at start).
// runMode keeps its first 8 characters; glAccount holds the three parts of SysGLAccount.
void SysInfoSet(std::string_view runMode, int32_t systemDate, const uint16_t glAccount[3]);

// Fills info with the run's system information: zero host bytes, empty SysPath1 and
// SysPath2, RunMode, SystemDate and SysGLAccount as set by SysInfoSet.
void SysInfoGet(SysInfo& info);

// Parses a ledger account text "A-B-C" (parts 0 to 9999; parts left out on the right are 0,
// so "6100" is 6100-0-0) into parts. Returns true on success; false, leaving parts as they
// were, for any other text.
bool GLAccountParse(std::string_view text, uint16_t parts[3]);

// The longest path FileNameBuild produces.
inline constexpr size_t kMaxPathLength = 80;

// Builds the path of file name from the two path texts: path1 + path2 + name. Every byte of
// the result must be an ASCII letter, digit or "."; the result must not be empty, must not
// begin with "." and must not contain ".."; and it is at most kMaxPathLength characters and
// fits path, so no path can leave the data set and none is cut short. Returns 0 and the path
// in path; kStatusBadName, with path emptied, when the result is refused (so an open of that
// path fails as well).
Status FileNameBuild(PStrArg name, PStrArg path1, PStrArg path2, PStrRef path);

// The same with the path as a std::string (no limit but kMaxPathLength).
Status FileNameBuild(PStrArg name, PStrArg path1, PStrArg path2, std::string& path);

}  // namespace host
