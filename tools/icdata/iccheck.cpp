// The integrity check of a data set.
//
// Each detail file is read once, whole, into memory; the free list and every header's chain
// are then walked over that copy, marking each record with its owner (a header or the free
// list). A record reached a second time stops the walk that reached it, so no walk can take
// more steps than the file has records.
#include "tools/icdata/iccheck.h"

#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "brisel/icrc.h"
#include "brisel/icrct.h"
#include "host/dataset.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/locks.h"
#include "ics/icbatch.h"
#include "ics/icfiledefs.h"
#include "tavro/icct.h"
#include "tavro/icctmp.h"
#include "tavro/ictct.h"
#include "tools/icdata/icschema.h"

using namespace host;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kExitClean = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUnusable = 2;

int32_t Get32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
  return static_cast<int32_t>(v);
}
int16_t Get16(const char* p) {
  return static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

std::string Text(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

template <size_t N>
std::string Text(const PStr<N>& s) {
  return s.str();
}

}  // namespace

std::string ICDataRecordName(const FileSchema& s, const std::string& record) {
  std::string shown = record;
  if (s.fromFile != nullptr) s.fromFile(reinterpret_cast<uint8_t*>(shown.data()));
  Json j = RecordToJson(s.record, reinterpret_cast<const uint8_t*>(shown.data()));
  std::string name = std::string(s.name) + " record (";
  const FileDef* def = ICFileDef(s.name);
  bool first = true;
  for (const KeySegment& seg : def->Keys[0].Segments) {
    for (const FieldSpec& f : s.record.fields) {
      if (f.offset != seg.Offset || f.count != 0) continue;
      name += (first ? "" : ", ") + std::string(f.name) + " " + Text(j[f.name]);
      first = false;
    }
  }
  return name + ")";
}

namespace {

std::string KeyedName(const FileSchema& s, const std::string& record) {
  return ICDataRecordName(s, record);
}

std::string DetailName(std::string_view file, int32_t recno) {
  return std::string(file) + " record " + std::to_string(recno);
}

// A detail file read whole: its records' bytes, one after the other.
struct DetailFile {
  std::string name;
  size_t length = 0;
  int32_t count = 0;  // records in the file, record 0 included
  std::string bytes;
  const char* Record(int32_t n) const { return bytes.data() + static_cast<size_t>(n) * length; }
  int32_t Next(int32_t n) const { return Get32(Record(n)); }
  int32_t Prev(int32_t n) const { return Get32(Record(n) + 4); }
};

Status ReadDetailFile(const std::string& name, DetailFile& f) {
  f.name = name;
  f.length = ICFileDef(name)->RecordLength;
  f.bytes.clear();
  Status st;
  Handle h;
  RecOpen(st, name, h);
  if (st != kStatusOk) return st;
  std::string rec(f.length, '\0');
  for (f.count = 0;; ++f.count) {
    RecRead(st, h, f.count, rec.data());
    if (st != kStatusOk) break;
    f.bytes += rec;
  }
  Status cs;
  RecClose(cs, h);
  return st == kStatusNotFound ? static_cast<Status>(kStatusOk) : st;
}

// Every header of a keyed file, in key order.
Status ReadKeyed(const std::string& name, std::vector<std::string>& records) {
  records.clear();
  Status st;
  Handle h;
  KeyedOpen(st, name, 1, kOpenReadOnly, h);
  if (st != kStatusOk) return st;
  std::string rec(ICFileDef(name)->RecordLength, '\0');
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(st, h, rec.data(), mode);
    if (st != kStatusOk) break;
    records.push_back(rec);
  }
  Status cs;
  KeyedClose(cs, h);
  return st == kStatusNotFound ? static_cast<Status>(kStatusOk) : st;
}

constexpr int32_t kFree = -1;

struct Checker {
  std::vector<std::string>& problems;
  void Problem(const std::string& where, const std::string& what) {
    problems.push_back(where + ": " + what);
  }
};

// The lines of the receipts (for their totals): the chain of each header, in order; empty
// for a header whose chain is broken.
using Chains = std::vector<std::vector<int32_t>>;

// Checks one header file with its detail file. headers receives the header records and
// chains the record numbers of each header's lines.
Status CheckDocuments(const FileSchema& hs, Checker& c, std::vector<std::string>& headers,
                      DetailFile& f, Chains& chains) {
  Status st = ReadKeyed(hs.name, headers);
  if (st != kStatusOk) return st;
  st = ReadDetailFile(hs.detail, f);
  if (st != kStatusOk) return st;
  chains.assign(headers.size(), {});
  const int32_t n = f.count;
  if (n == 0) {
    c.Problem(DetailName(f.name, 0), "the control record is missing");
  }
  DetailControl control{};
  if (n > 0) std::memcpy(&control, f.Record(0), sizeof control);
  if (n > 0 && control.RecordCount != n) {
    c.Problem(DetailName(f.name, 0), "RecordCount is " + std::to_string(control.RecordCount) +
                                         ", but the file holds " + std::to_string(n) +
                                         " records");
  }
  auto inFile = [&](int32_t r) { return r >= 1 && r < n; };
  std::vector<int32_t> owner(std::max<int32_t>(n, 1), 0);

  // The free list, from FreeHead to FreeTail.
  int32_t head = control.FreeHead, tail = control.FreeTail;
  if ((head == 0) != (tail == 0)) {
    c.Problem(DetailName(f.name, 0), "FreeHead is " + std::to_string(head) + " but FreeTail is " +
                                         std::to_string(tail));
  }
  int32_t last = 0;
  bool whole = true;
  for (int32_t r = head; r != 0;) {
    std::string from = last == 0 ? "FreeHead" : "free record " + std::to_string(last);
    if (!inFile(r)) {
      c.Problem(DetailName(f.name, 0), "the free list leaves the file at record " +
                                           std::to_string(r) + " (from " + from + ")");
      whole = false;
      break;
    }
    if (owner[r] == kFree) {
      c.Problem(DetailName(f.name, r), "the free list runs into itself (from " + from + ")");
      whole = false;
      break;
    }
    owner[r] = kFree;
    last = r;
    r = f.Next(r);
  }
  if (whole && last != tail) {
    c.Problem(DetailName(f.name, 0), "FreeTail is " + std::to_string(tail) +
                                         ", but the free list ends at record " +
                                         std::to_string(last));
  }

  // Each header's chain.
  for (size_t k = 0; k < headers.size(); ++k) {
    const std::string& h = headers[k];
    BatchAnchor a{};
    std::memcpy(&a, h.data(), sizeof a);
    std::string hname = KeyedName(hs, h);
    const int32_t me = static_cast<int32_t>(k + 1);
    int32_t prev = 0, lines = 0;
    whole = true;
    for (int32_t r = a.FirstDetail; r != 0;) {
      std::string line = "line " + std::to_string(lines + 1);
      if (!inFile(r)) {
        c.Problem(hname, line + " is record " + std::to_string(r) + ", outside " + f.name);
        whole = false;
        break;
      }
      if (owner[r] == kFree) {
        c.Problem(hname, line + " is record " + std::to_string(r) + " of " + f.name +
                             ", which is in the free list");
        whole = false;
        break;
      }
      if (owner[r] == me) {
        c.Problem(hname, "the chain runs into itself at record " + std::to_string(r) + " of " +
                             f.name);
        whole = false;
        break;
      }
      if (owner[r] > 0) {
        c.Problem(hname, line + " is record " + std::to_string(r) + " of " + f.name +
                             ", a line of " + KeyedName(hs, headers[owner[r] - 1]));
        whole = false;
        break;
      }
      if (f.Prev(r) != prev) {
        c.Problem(DetailName(f.name, r), "PrevDetail is " + std::to_string(f.Prev(r)) +
                                             ", but the line before it is record " +
                                             std::to_string(prev) + " (" + line + " of " +
                                             hname + ")");
        whole = false;
      }
      owner[r] = me;
      chains[k].push_back(r);
      ++lines;
      prev = r;
      r = f.Next(r);
    }
    if (!whole) {
      chains[k].clear();
      continue;
    }
    if (a.LastDetail != prev) {
      c.Problem(hname, "LastDetail is " + std::to_string(a.LastDetail) +
                           ", but the chain ends at record " + std::to_string(prev));
    }
    if (a.DetailCount != lines) {
      c.Problem(hname, "DetailCount is " + std::to_string(a.DetailCount) + ", but the chain has " +
                           std::to_string(lines) + " lines");
    }
  }
  for (int32_t r = 1; r < n; ++r) {
    if (owner[r] == 0) c.Problem(DetailName(f.name, r), "in no chain and not in the free list");
  }
  return kStatusOk;
}

// The lines of one receipt against its ReceiptsAmount and ReturnsAmount. A serialized line
// is stored as one detail per piece, whose shares of the line's extension may differ from
// it by rounding; such pieces (runs of details of the same order and item with quantity 1
// or -1) are allowed a cent each.
void CheckReceiptTotals(const std::string& header, const std::string& name,
                        const DetailFile& f, const std::vector<int32_t>& chain, Checker& c) {
  ReceiptHeader h;
  std::memcpy(&h, header.data(), sizeof h);
  Decimal10 receipts = DecimalOf(0), returns = DecimalOf(0), zero = DecimalOf(0);
  int64_t pieces = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    ReceiptDetail d;
    std::memcpy(&d, f.Record(chain[i]), sizeof d);
    if (d.CancelFlag != 0) continue;
    Decimal10 ext = d.Extension;
    if (DecCompare(0, ext, zero)) DecArith(0, receipts, ext, receipts);
    if (DecCompare(1, ext, zero)) DecArith(0, returns, ext, returns);
    int32_t q = d.QtyReceived;
    if (q != 1 && q != -1) continue;
    auto samePiece = [&](size_t j) {
      if (j >= chain.size()) return false;
      ReceiptDetail o;
      std::memcpy(&o, f.Record(chain[j]), sizeof o);
      return o.CancelFlag == 0 && (o.QtyReceived == 1 || o.QtyReceived == -1) &&
             Text(o.ItemID) == Text(d.ItemID) && Text(o.PONumber) == Text(d.PONumber);
    };
    if ((i > 0 && samePiece(i - 1)) || samePiece(i + 1)) ++pieces;
  }
  Decimal10 allowed;
  DecimalFromScaled(pieces, 2, allowed);
  auto compare = [&](const char* field, const Decimal10& stored, const Decimal10& sum) {
    Decimal10 diff;
    DecArith(1, stored, sum, diff);
    DecUnary(1, diff, diff);
    if (DecCompare(0, diff, allowed)) {
      c.Problem(name, std::string(field) + " is " + DecimalToText(stored) +
                          ", but its lines total " + DecimalToText(sum));
    }
  };
  compare("ReceiptsAmount", h.ReceiptsAmount, receipts);
  compare("ReturnsAmount", h.ReturnsAmount, returns);
}

// Work files and records of workstations that no live process runs as.
Status CheckLeftovers(Checker& c) {
  std::vector<std::string> names;
  Status st = FileList(names);
  if (st != kStatusOk) return st;
  auto notRunning = [](int station) {
    return "left by workstation " + std::to_string(station) + ", which is not running";
  };
  for (const std::string& name : names) {
    if (ICStationFileDef(name) == nullptr) continue;
    int station = std::stoi(name.substr(5));
    if (!StationLockHeldElsewhere(station)) c.Problem(name, "temporary file " + notRunning(station));
  }
  std::vector<std::string> temp;
  // Temporary tickets and batch claims; the batches some workstation has in hand.
  std::vector<std::pair<int32_t, std::string>> batches;
  if (FileExists(std::string_view("ICTCTHDR"))) {
    if ((st = ReadKeyed("ICTCTHDR", temp)) != kStatusOk) return st;
    for (const std::string& rec : temp) {
      CTTempHeader t;
      std::memcpy(&t, rec.data(), sizeof t);
      int station = t.StationNo;
      std::string loc = Text(t.Ticket.Location);
      batches.emplace_back(t.Ticket.TicketDate, loc);
      if (StationLockHeldElsewhere(station)) continue;
      std::string what = CTIsClaimRecord(t) ? "claim of batch" : "temporary ticket " +
                                                                      Text(t.Ticket.TicketNo) +
                                                                      " of batch";
      c.Problem("ICTCTHDR record (TicketDate " + DateToIso(t.Ticket.TicketDate) + ", Location " +
                    loc + ", StationNo " + std::to_string(station) + ")",
                what + " " + DateToIso(t.Ticket.TicketDate) + " " + loc + " " +
                    notRunning(station));
    }
  }
  if (FileExists(std::string_view("ICCTTMP"))) {
    if ((st = ReadKeyed("ICCTTMP", temp)) != kStatusOk) return st;
    for (const std::string& rec : temp) {
      CTPayment p;
      std::memcpy(&p, rec.data(), sizeof p);
      std::pair<int32_t, std::string> batch(p.TicketDate, Text(p.Location));
      bool held = false;
      for (const auto& b : batches) held = held || b == batch;
      if (held) continue;
      c.Problem("ICCTTMP record (TicketDate " + DateToIso(p.TicketDate) + ", Location " +
                    batch.second + ", TicketNo " + Text(p.TicketNo) + ")",
                "temporary payment of a batch that no workstation has in hand");
    }
  }
  if (FileExists(std::string_view("ICTRCPHD"))) {
    if ((st = ReadKeyed("ICTRCPHD", temp)) != kStatusOk) return st;
    for (const std::string& rec : temp) {
      int station = Get16(rec.data() + offsetof(ReceiptTempHeader, StationNo));
      if (StationLockHeldElsewhere(station)) continue;
      int32_t receipt = Get32(rec.data() + offsetof(ReceiptTempHeader, ReceiptNo));
      c.Problem("ICTRCPHD record (StationNo " + std::to_string(station) + ")",
                (receipt != 0 ? "claim of receipt " + std::to_string(receipt)
                              : std::string("claim record")) +
                    " " + notRunning(station));
    }
  }
  return kStatusOk;
}

}  // namespace

Status ReadDetailChain(Handle d, int32_t first, int32_t recordCount, size_t length,
                       std::vector<std::string>& lines, std::vector<int32_t>& recnos) {
  lines.clear();
  recnos.clear();
  std::string rec(length, '\0');
  int32_t prev = 0;
  for (int32_t r = first; r != 0;) {
    if (r < 1 || r >= recordCount || static_cast<int32_t>(lines.size()) >= recordCount)
      return kStatusNotFound;
    Status st;
    RecRead(st, d, r, rec.data());
    if (st != kStatusOk) return st;
    if (Get32(rec.data() + 4) != prev) return kStatusNotFound;
    lines.push_back(rec);
    recnos.push_back(r);
    prev = r;
    r = Get32(rec.data());
  }
  return kStatusOk;
}

Status CheckOpenDataSet(std::vector<std::string>& problems) {
  Checker c{problems};
  LocksOpen(DataSetDir());
  Status st = kStatusOk;
  int64_t ticketHeaders = -1, receipts = -1;
  for (const FileSchema& s : ICDataSchemas()) {
    if (s.shape != FileShape::Header) continue;
    std::vector<std::string> headers;
    DetailFile f;
    Chains chains;
    if ((st = CheckDocuments(s, c, headers, f, chains)) != kStatusOk) break;
    std::string_view name(s.name);
    if (name == "ICCTHDR") ticketHeaders = static_cast<int64_t>(headers.size());
    if (name == "ICRCPTHD") {
      receipts = static_cast<int64_t>(headers.size());
      for (size_t k = 0; k < headers.size(); ++k) {
        if (!chains[k].empty() || Get16(headers[k].data() + 8) == 0)
          CheckReceiptTotals(headers[k], KeyedName(s, headers[k]), f, chains[k], c);
      }
    }
  }
  if (st == kStatusOk) {
    Handle h;
    std::string rec(ICFileDef("ICSTATUS")->RecordLength, '\0');
    RecOpen(st, std::string_view("ICSTATUS"), h);
    if (st == kStatusOk) {
      RecRead(st, h, 0, rec.data());
      Status cs;
      RecClose(cs, h);
    }
    if (st == kStatusNotFound) {
      c.Problem("ICSTATUS record 0", "missing");
      st = kStatusOk;
    } else if (st == kStatusOk) {
      const FileSchema* ss = ICDataSchema("ICSTATUS");
      Json j = RecordToJson(ss->record, reinterpret_cast<const uint8_t*>(rec.data()));
      auto counter = [&](const char* field, int64_t count, const char* file, const char* what) {
        if (count >= 0 && j[field].get<int64_t>() != count) {
          c.Problem("ICSTATUS record 0", std::string(field) + " is " + j[field].dump() +
                                             ", but " + file + " holds " +
                                             std::to_string(count) + " " + what);
        }
      };
      counter("CTHeaderCount", ticketHeaders, "ICCTHDR", "counter-ticket headers");
      counter("ReceiptsInProcess", receipts, "ICRCPTHD", "stored receipts");
    }
  }
  if (st == kStatusOk) st = CheckLeftovers(c);
  LocksClose();
  return st;
}

int CheckDataSet(const std::string& dir, std::ostream& out, std::ostream& err) {
  Status st = DataSetOpen(dir);
  if (st != kStatusOk) {
    err << "icdata check: " << dir << ": not a data set (status " << st << ")\n";
    return kExitUnusable;
  }
  std::vector<std::string> problems;
  st = CheckOpenDataSet(problems);
  DataSetClose();
  for (const std::string& p : problems) out << p << '\n';
  if (st != kStatusOk) {
    err << "icdata check: " << dir << ": a file cannot be read (status " << st << ")\n";
    return kExitUnusable;
  }
  return problems.empty() ? kExitClean : kExitProblems;
}
