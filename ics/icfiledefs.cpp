// The file definitions of the suite's files that the two entry programs open or list.
//
// Each file's record length is the size of its record and its keys are the declarations
// beside that record; this table only names the files, in catalogue order, and pairs each
// with its record.
#include "ics/icfiledefs.h"

#include <cctype>
#include <string>
#include <vector>

#include "gls/glfiles.h"
#include "host/filekeys.h"
#include "ics/icapstat.h"
#include "ics/icapvend.h"
#include "ics/icarcust.h"
#include "ics/icassm.h"
#include "ics/icaux.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "ics/icloc.h"
#include "ics/icmaster.h"
#include "ics/icpo.h"
#include "ics/icrc.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/icsalesp.h"
#include "ics/icsohdr.h"
#include "ics/icstatus.h"
#include "ics/ictct.h"

using namespace host;

namespace {

// The two vectors run in parallel: perStation[i] belongs to defs[i]. Entries go in through Add,
// which extends both, because the lookups use one index for both.
struct Table {
  std::vector<FileDef> defs;
  std::vector<bool> perStation;  // each workstation creates its own copy (name + suffix)

  void Add(FileDef def, bool station = false) {
    defs.push_back(std::move(def));
    perStation.push_back(station);
  }
};

constexpr bool kPerStation = true;

// The table is built on the first call and never changed afterwards, so references and pointers
// into it stay valid for the rest of the program.
const Table& TheTable() {
  static const Table table = [] {
    Table t;
    // Inventory files, by catalogue number.
    t.Add(RecordFileDef<ICStatus>("ICSTATUS"));                  // 1
    // The order of these calls is what ICFileDefs hands out, and the dictionary test compares it
    // line by line, so a new file belongs at its catalogue place.
    t.Add(KeyedFileDef("ICMASTER", kICMasterKeys));              // 2
    t.Add(KeyedFileDef("ICAUX", kICAuxKeys));                    // 3
    t.Add(KeyedFileDef("ICSALESP", kICSalespKeys));              // 4
    t.Add(KeyedFileDef("ICLOC", kICLocKeys));                    // 6
    // This file and ICPOHDR share one key declaration, and their detail files share
    // PODetailRecord. A change to either declaration alters the stored format of both files of the
    // pair.
    t.Add(KeyedFileDef("ICDPOHDR", kPOHeaderKeys));              // 36
    t.Add(RecordFileDef<PODetailRecord>("ICDPODTL"));            // 37
    t.Add(KeyedFileDef("ICPOHDR", kPOHeaderKeys));               // 40
    t.Add(RecordFileDef<PODetailRecord>("ICPODTL"));             // 41
    t.Add(KeyedFileDef("ICBTCHDR", kCTBatchHeaderKeys));         // 50
    t.Add(KeyedFileDef("ICCTHDR", kCTHeaderKeys));               // 51
    t.Add(RecordFileDef<CTDetail>("ICCTDTL"));                   // 52
    t.Add(KeyedFileDef("ICTCTHDR", kCTTempHeaderKeys));          // 53
    t.Add(RecordFileDef<CTLine>("ICTCD"), kPerStation);          // 54
    t.Add(KeyedFileDef("ICCTMP", kCTPaymentKeys));               // 55
    t.Add(KeyedFileDef("ICRCPTHD", kReceiptHeaderKeys));         // 56
    t.Add(RecordFileDef<ReceiptDetail>("ICRCPTDT"));             // 57
    t.Add(KeyedFileDef("ICTRCPHD", kReceiptTempHeaderKeys));     // 58
    t.Add(RecordFileDef<ReceiptLine>("ICTRD"), kPerStation);     // 59
    t.Add(KeyedFileDef("ICSOHDR", kSOHeaderKeys));               // 60
    // Shares its keys with ICCTMP, so the two always have the same layout.
    t.Add(KeyedFileDef("ICCTTMP", kCTPaymentKeys));              // 71
    t.Add(KeyedFileDef("ICASM", kICAssmKeys));                   // 72
    t.Add(RecordFileDef<SerialBlock>("ICSER"), kPerStation);     // serial numbers
    // Ledger files.
    for (const FileDef& d : GLFileDefs()) t.Add(d);
    // Receivables and payables files.
    t.Add(KeyedFileDef("ARCUST", kARCustomerKeys));
    t.Add(KeyedFileDef("APVnDes", kAPVendorKeys));
    t.Add(KeyedFileDef("APVnBal", kAPVendorBalanceKeys));
    t.Add(RecordFileDef<APStatus>("APStatus"));
    return t;
  }();
  return table;
}

// Returns the position in both vectors, or -1 when no name matches. An empty name matches nothing,
// since every entry has a name.
int IndexOf(std::string_view name) {
  const Table& t = TheTable();
  for (size_t i = 0; i < t.defs.size(); ++i)
    if (ICFileNameIs(t.defs[i].Name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The lengths are compared first, which also keeps b[i] within bounds. The casts matter because
// toupper is undefined for a negative char other than EOF.
bool ICFileNameIs(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The pointer leads into the shared table; the caller does not own it.
const FileDef* ICFileDef(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &TheTable().defs[static_cast<size_t>(i)];
}

const std::vector<FileDef>& ICFileDefs() { return TheTable().defs; }

// An unknown name gives false, the same answer as for a shared file.
bool ICFileIsPerStation(std::string_view name) {
  int i = IndexOf(name);
  return i >= 0 && TheTable().perStation[static_cast<size_t>(i)];
}

// Tries each per-station base name in turn and accepts a name only if length, base and suffix all
// fit.
const FileDef* ICStationFileDef(std::string_view fileName) {
  const Table& t = TheTable();
  for (size_t i = 0; i < t.defs.size(); ++i) {
    if (!t.perStation[i]) continue;
    const std::string& base = t.defs[i].Name;
    // Leaves room for two or three suffix characters: for "ICTCD" the full name must have 7 or 8,
    // so "ICTCD1" and "ICTCD1234" drop out. It also makes both substr calls below stay in range.
    if (fileName.size() < base.size() + 2 || fileName.size() > base.size() + 3) continue;
    // "ICTCTHDR" has a fitting length of 8 but is refused here, because its first five letters are
    // not "ICTCD".
    if (!ICFileNameIs(fileName.substr(0, base.size()), base)) continue;
    bool digits = true;
    // One character outside 0 to 9 makes the result false for good, so "ICTCDAB" is refused
    // although its length and base fit.
    for (char c : fileName.substr(base.size())) digits = digits && c >= '0' && c <= '9';
    if (digits) return &t.defs[i];
  }
  return nullptr;
}
