// The file definitions of the suite's files that the two entry programs open or list.
//
// Each file below has a short layout comment naming the fields its keys are built from; the
// records themselves are declared by their owning modules, whose tests check their offsets
// against these definitions. Offsets and lengths are in bytes.
#include "ics/icfiledefs.h"

#include <cctype>
#include <string>
#include <vector>

using namespace host;

namespace {

// Compact form of one key segment, turned into the host's definitions below.
enum class Seg : uint8_t {
  Int,       // little-endian signed integer of 2 or 4 bytes
  Date,      // 32-bit day number
  UInt,      // little-endian unsigned integer of 2 bytes
  Text,      // PStr: length byte and characters, the characters compared exactly
  TextFold,  // PStr compared without regard to case (name keys)
  Bytes,     // raw bytes compared as they are
};

struct SegSpec {
  uint16_t offset;
  uint16_t length;
  Seg type;
};

struct KeySpec {
  bool duplicates;
  std::vector<SegSpec> segments;
};

struct FileSpec {
  const char* name;
  FileKind kind;
  uint16_t recordLength;
  bool perStation;  // each workstation creates its own copy at run time (name + suffix)
  std::vector<KeySpec> keys;
};

constexpr bool kUnique = false;
constexpr bool kDups = true;

// The ledger account number: three unsigned 16-bit parts compared part by part.
std::vector<SegSpec> AccountSegments(uint16_t offset) {
  return {{offset, 2, Seg::UInt}, {uint16_t(offset + 2), 2, Seg::UInt},
          {uint16_t(offset + 4), 2, Seg::UInt}};
}

std::vector<FileSpec> Specs() {
  std::vector<FileSpec> f;

  // ---- Inventory files, by catalogue number -------------------------------------------

  // 1 ICSTATUS: inventory status, record 0 only, 1160 bytes.
  f.push_back({"ICSTATUS", kFileRecord, 1160, false, {}});

  // 2 ICMASTER: item master, 276 bytes.
  //   0  PStr<21> ItemID            key 1, unique
  //   24 PStr<40> ItemDescription   key 2, case folded, duplicates
  //   270 I16     ItemChangeCount
  f.push_back({"ICMASTER", kFileKeyed, 276, false,
               {{kUnique, {{0, 22, Seg::Text}}}, {kDups, {{24, 41, Seg::TextFold}}}}});

  // 3 ICAUX: item auxiliary record, 192 bytes.
  //   0  PStr<21> ItemID   key 1, unique
  //   42 I32 AltFactor; 46 PStr<4> AltUnit; 170 Decimal10 cost; 190 I16 change counter
  f.push_back({"ICAUX", kFileKeyed, 192, false, {{kUnique, {{0, 22, Seg::Text}}}}});

  // 4 ICSALESP: salesperson, 40 bytes.
  //   0  PStr<3> SalespersonID   key 1, unique
  //   38 I16 SalespersonChangeCount
  f.push_back({"ICSALESP", kFileKeyed, 40, false, {{kUnique, {{0, 4, Seg::Text}}}}});

  // 6 ICLOC: location, 208 bytes.
  //   0 I16     LocationNo   key 1, unique
  //   2 PStr<1> LocationID   key 2, unique
  //   206 I16 LocationChangeCount
  f.push_back({"ICLOC", kFileKeyed, 208, false,
               {{kUnique, {{0, 2, Seg::Int}}}, {kUnique, {{2, 2, Seg::Text}}}}});

  // 36 ICDPOHDR, 40 ICPOHDR: draft and open purchase-order headers, 440 bytes.
  //   0  anchor (FirstDetail, LastDetail, DetailCount)
  //   10 PStr<8> PONumber, in key form   key 1, unique
  // 37 ICDPODTL, 41 ICPODTL: their lines, 84 bytes, record 0 the control record.
  f.push_back({"ICDPOHDR", kFileKeyed, 440, false, {{kUnique, {{10, 9, Seg::Text}}}}});
  f.push_back({"ICDPODTL", kFileRecord, 84, false, {}});
  f.push_back({"ICPOHDR", kFileKeyed, 440, false, {{kUnique, {{10, 9, Seg::Text}}}}});
  f.push_back({"ICPODTL", kFileRecord, 84, false, {}});

  // 50 ICBTCHDR: counter-ticket batch header, 40 bytes.
  //   0 DateField BatchDate; 4 PStr<1> BatchLocation   key 1 (date, location), unique
  f.push_back({"ICBTCHDR", kFileKeyed, 40, false,
               {{kUnique, {{0, 4, Seg::Date}, {4, 2, Seg::Text}}}}});

  // 51 ICCTHDR: permanent counter-ticket header, 166 bytes.
  //   0  anchor
  //   10 DateField TicketDate; 14 PStr<1> Location; 16 PStr<8> TicketNo in key form
  //      key 1 (date, location, ticket number), unique
  f.push_back({"ICCTHDR", kFileKeyed, 166, false,
               {{kUnique, {{10, 4, Seg::Date}, {14, 2, Seg::Text}, {16, 9, Seg::Text}}}}});

  // 52 ICCTDTL: permanent counter-ticket details, 82 bytes, record 0 the control record.
  f.push_back({"ICCTDTL", kFileRecord, 82, false, {}});

  // 53 ICTCTHDR: temporary counter-ticket headers of every workstation, 168 bytes.
  //   the ICCTHDR fields, then 166 I16 StationNo
  //   key 1 (date, location, StationNo, ticket number), unique: one workstation's tickets
  //   of one batch are contiguous, its claim record (empty ticket number) first.
  f.push_back({"ICTCTHDR", kFileKeyed, 168, false,
               {{kUnique,
                 {{10, 4, Seg::Date}, {14, 2, Seg::Text}, {166, 2, Seg::Int},
                  {16, 9, Seg::Text}}}}});

  // 54 ICTCD: one workstation's temporary counter-ticket lines, 132 bytes, created by the
  // program as ICTCD + station suffix.
  f.push_back({"ICTCD", kFileRecord, 132, true, {}});

  // 55 ICCTMP, 71 ICCTTMP: permanent and temporary method-of-payment records, 184 bytes.
  //   0 DateField TicketDate; 4 PStr<1> Location; 6 PStr<8> TicketNo; 16 PStr<1> TicketType
  //   key 1 (date, location, ticket number, ticket type), unique
  f.push_back({"ICCTMP", kFileKeyed, 184, false,
               {{kUnique,
                 {{0, 4, Seg::Date}, {4, 2, Seg::Text}, {6, 9, Seg::Text},
                  {16, 2, Seg::Text}}}}});

  // 56 ICRCPTHD: permanent receipt header, 394 bytes.
  //   0 anchor; 10 I32 ReceiptNo   key 1, unique
  f.push_back({"ICRCPTHD", kFileKeyed, 394, false, {{kUnique, {{10, 4, Seg::Int}}}}});

  // 57 ICRCPTDT: permanent receipt details, 114 bytes, record 0 the control record.
  f.push_back({"ICRCPTDT", kFileRecord, 114, false, {}});

  // 58 ICTRCPHD: temporary receipt headers, one per workstation, 396 bytes.
  //   0 anchor; 10 I16 StationNo   key 1, unique
  //   12 I32 ReceiptNo             key 2, duplicates (idle records carry 0)
  f.push_back({"ICTRCPHD", kFileKeyed, 396, false,
               {{kUnique, {{10, 2, Seg::Int}}}, {kDups, {{12, 4, Seg::Int}}}}});

  // 59 ICTRD: one workstation's temporary receipt lines, 198 bytes, created by the program
  // as ICTRD + station suffix.
  f.push_back({"ICTRD", kFileRecord, 198, true, {}});

  // 60 ICSOHDR: sales-order header, 256 bytes.
  //   0  anchor
  //   10 PStr<8> SONumber in key form   key 1, unique
  //   20 DateField SODate; 24 PStr<1> SOLocation; 26 PStr<3> SOSalesperson;
  //   30 I32 SOCustomerNo
  f.push_back({"ICSOHDR", kFileKeyed, 256, false, {{kUnique, {{10, 9, Seg::Text}}}}});

  // 71 ICCTTMP: see ICCTMP.
  f.push_back({"ICCTTMP", kFileKeyed, 184, false,
               {{kUnique,
                 {{0, 4, Seg::Date}, {4, 2, Seg::Text}, {6, 9, Seg::Text},
                  {16, 2, Seg::Text}}}}});

  // 72 ICASM: assembly components, 56 bytes.
  //   0 PStr<21> AssemblyID; 24 PStr<21> ComponentID
  //   key 1 (assembly, component), unique: one assembly's components are adjacent
  //   46 Decimal10 ComponentQty
  f.push_back({"ICASM", kFileKeyed, 56, false,
               {{kUnique, {{0, 22, Seg::Text}, {24, 22, Seg::Text}}}}});

  // ICSER: one workstation's serial-number blocks, 670 bytes, created by the receipt
  // program as ICSER + station suffix.
  f.push_back({"ICSER", kFileRecord, 670, true, {}});

  // ---- Ledger files ---------------------------------------------------------------------

  // GLBAL: ledger account, 92 bytes.
  //   0 GLAccountNo AccountNo   key 1, unique (three unsigned parts)
  //   6 PStr<40> AccountName    key 2, case folded, duplicates
  {
    FileSpec gl{"GLBAL", kFileKeyed, 92, false, {}};
    gl.keys.push_back({kUnique, AccountSegments(0)});
    gl.keys.push_back({kDups, {{6, 41, Seg::TextFold}}});
    f.push_back(gl);
  }

  // GLSUM: ledger summary, 128 bytes; key 1 is its first 22 bytes, unique.
  f.push_back({"GLSUM", kFileKeyed, 128, false, {{kUnique, {{0, 22, Seg::Bytes}}}}});

  // Coa.img: chart image, 92-byte records.
  f.push_back({"Coa.img", kFileRecord, 92, false, {}});

  // GLSTATUS: ledger status, record 0 only, 1358 bytes.
  f.push_back({"GLSTATUS", kFileRecord, 1358, false, {}});

  // GLFINCAL: fiscal calendar, record 0 only, 482 bytes.
  f.push_back({"GLFINCAL", kFileRecord, 482, false, {}});

  // ---- Receivables and payables files -----------------------------------------------------

  // ARCUST: customer, 372 bytes, six keys.
  //   0   I32 CustomerNo        key 1, unique
  //   18  PStr<40> CustName     key 2, case folded, duplicates
  //   4   PStr<1> CustType      key 3, duplicates
  //   6   PStr<1> CustType2     key 4, duplicates
  //   8   PStr<9> CustCategory  key 5, case folded, duplicates
  //   246 I16 CustCycle         key 6, duplicates
  f.push_back({"ARCUST", kFileKeyed, 372, false,
               {{kUnique, {{0, 4, Seg::Int}}},
                {kDups, {{18, 41, Seg::TextFold}}},
                {kDups, {{4, 2, Seg::Text}}},
                {kDups, {{6, 2, Seg::Text}}},
                {kDups, {{8, 10, Seg::TextFold}}},
                {kDups, {{246, 2, Seg::Int}}}}});

  // APVnDes: vendor, 300 bytes.
  //   0 I32 VendorNo           key 1, unique
  //   4 PStr<40> VendorName    key 2, case folded, duplicates
  f.push_back({"APVnDes", kFileKeyed, 300, false,
               {{kUnique, {{0, 4, Seg::Int}}}, {kDups, {{4, 41, Seg::TextFold}}}}});

  // APVnBal: vendor balances, 128 bytes; 0 I32 VendorNo key 1, unique.
  f.push_back({"APVnBal", kFileKeyed, 128, false, {{kUnique, {{0, 4, Seg::Int}}}}});

  // APStatus: payables status, record 0 only, 202 bytes.
  f.push_back({"APStatus", kFileRecord, 202, false, {}});

  return f;
}

}  // namespace

namespace {

KeySegment Segment(const SegSpec& s) {
  KeySegment k;
  k.Offset = s.offset;
  k.Length = s.length;
  switch (s.type) {
    case Seg::Int: k.Type = kSegInt; break;
    case Seg::Date: k.Type = kSegDate; break;
    case Seg::UInt: k.Type = kSegUInt; break;
    case Seg::Text: k.Type = kSegPText; break;
    case Seg::TextFold: k.Type = kSegPText; k.FoldCase = true; break;
    case Seg::Bytes: k.Type = kSegText; break;
  }
  return k;
}

struct Table {
  std::vector<FileDef> defs;
  std::vector<bool> perStation;
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    for (const FileSpec& f : Specs()) {
      FileDef d;
      d.Name = f.name;
      d.Kind = f.kind;
      d.RecordLength = f.recordLength;
      for (const KeySpec& k : f.keys) {
        KeyDef key;
        key.Unique = !k.duplicates;
        for (const SegSpec& s : k.segments) key.Segments.push_back(Segment(s));
        d.Keys.push_back(std::move(key));
      }
      t.defs.push_back(std::move(d));
      t.perStation.push_back(f.perStation);
    }
    return t;
  }();
  return table;
}

int IndexOf(std::string_view name) {
  const Table& t = TheTable();
  for (size_t i = 0; i < t.defs.size(); ++i)
    if (ICFileNameIs(t.defs[i].Name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool ICFileNameIs(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const FileDef* ICFileDef(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &TheTable().defs[static_cast<size_t>(i)];
}

const std::vector<FileDef>& ICFileDefs() { return TheTable().defs; }

bool ICFileIsPerStation(std::string_view name) {
  int i = IndexOf(name);
  return i >= 0 && TheTable().perStation[static_cast<size_t>(i)];
}

const FileDef* ICStationFileDef(std::string_view fileName) {
  const Table& t = TheTable();
  for (size_t i = 0; i < t.defs.size(); ++i) {
    if (!t.perStation[i]) continue;
    const std::string& base = t.defs[i].Name;
    if (fileName.size() < base.size() + 2 || fileName.size() > base.size() + 3) continue;
    if (!ICFileNameIs(fileName.substr(0, base.size()), base)) continue;
    bool digits = true;
    for (char c : fileName.substr(base.size())) digits = digits && c >= '0' && c <= '9';
    if (digits) return &t.defs[i];
  }
  return nullptr;
}
