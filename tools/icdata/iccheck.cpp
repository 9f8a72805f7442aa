// The integrity check of a data set.
#include "tools/icdata/iccheck.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "ics/icrc.h"
#include "ics/icrct.h"
#include "host/dataset.h"
#include "host/fields.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/locks.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfiledefs.h"
#include "ics/icstatus.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "ics/ictct.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icschema.h"

using namespace host;
using Json = nlohmann::ordered_json;

// "FILE record N (Field value, ...)": a header named by its place in key order and its key.
std::string ICDataHeaderName(const FileSchema& s, const FileDef& def, size_t index,
                       const std::string& rec) {
  // A copy, because fromFile rewrites the record's bytes in place on the way from the stored form
  // to the shown one. The caller's rec stays as it is on file.
  std::string shown = rec;
  if (s.fromFile != nullptr) s.fromFile(reinterpret_cast<uint8_t*>(shown.data()));
  Json j = RecordToJson(s.record, reinterpret_cast<const uint8_t*>(shown.data()));
  std::string key;
  for (const KeySegment& seg : def.Keys.at(0).Segments) {
    for (const FieldSpec& f : s.record.fields) {
      // A key segment finds its field by byte offset alone. Repeated fields (count not 0) are
      // passed over, and a segment with no field starting at its offset adds nothing to the name.
      if (f.offset != seg.Offset || f.count != 0) continue;
      if (!key.empty()) key += ", ";
      const Json& v = j[f.name];
      // A string is taken bare, since dump() would put it in quotes; numbers go through dump().
      key += std::string(f.name) + " " + (v.is_string() ? v.get<std::string>() : v.dump());
    }
  }
  // The index counts from 0 and the name from 1, so the header at index 0 is "record 1". With no
  // key field found the parentheses are left out.
  return std::string(s.name) + " record " + std::to_string(index + 1) +
         (key.empty() ? "" : " (" + key + ")");
}

namespace {

std::string StatusText(Status st) { return "status " + std::to_string(st); }

// Every record of a keyed file in key-1 order.
bool ReadKeyed(const std::string& name, std::vector<std::string>& out, std::string& error) {
  // Callers hand in a vector they have used before, so the old records must go first or they would
  // be checked again as part of this file.
  out.clear();
  return ForEachKeyed(name, [&](const std::string& rec) {
    out.push_back(rec);
    return true;
  }, error);
}

// Every record of a record file, record 0 first.
bool ReadRecords(const std::string& name, size_t length, std::vector<std::string>& out,
                 std::string& error) {
  // Nothing is skipped while filling, so a record's place in the vector is its record number. The
  // chain walks depend on this when they use a link as an index.
  out.clear();
  return ForEachRecord(name, length, [&](int32_t, const std::string& rec) {
    out.push_back(rec);
    return true;
  }, error);
}

// Who reached a detail record first. A record may belong to one header's chain or to the free
// list, and only once, so a second claim on it is a problem.
struct Owner {
  int kind = 0;  // 0 none, 1 a header's chain, 2 the free list
  std::string who;
};

// The chains of one header file over its detail file, and the detail file's free list and
// control record.
void CheckChains(const FileSchema& hs, const std::string& headerFile,
                 const std::vector<std::string>& headers, const std::string& detailFile,
                 const std::vector<std::string>& details, std::vector<std::string>& problems) {
  const FileDef& hdef = *ICFileDef(hs.name);
  int32_t n = static_cast<int32_t>(details.size());
  std::vector<Owner> owner(details.size());
  // With no headers either, an empty detail file is in order. In both cases there is no control
  // record to read, so the check ends here.
  if (details.empty()) {
    if (!headers.empty()) problems.push_back(detailFile + ": has no control record (record 0)");
    return;
  }
  DetailControl control;
  std::memcpy(&control, details[0].data(), sizeof control);
  // RecordCount includes record 0 itself: a control record and 4 lines must give 5.
  if (control.RecordCount != n) {
    problems.push_back(detailFile + " record 0: RecordCount is " +
                       std::to_string(control.RecordCount) + " but the file holds " +
                       std::to_string(n) + " records");
  }
  // Claims record r for one chain and returns false if the walk can't go on: the link is out of
  // range or the record is already taken. As a record is claimed only once, even a chain that
  // loops ends after at most n - 1 steps.
  auto place = [&](int32_t r, int kind, const std::string& who, const std::string& what) {
    if (r < 1 || r >= n) {
      problems.push_back(who + ": " + what + " " + std::to_string(r) + " is not a record of " +
                         detailFile);
      return false;
    }
    Owner& o = owner[static_cast<size_t>(r)];
    // A record already held under the same name means the chain has looped; under another name,
    // two chains share it. Header names carry their record number, so two headers never look like
    // one.
    if (o.kind != 0) {
      if (o.who == who) {
        problems.push_back(who + ": the chain comes back to " + detailFile + " record " +
                           std::to_string(r));
      } else {
        problems.push_back(detailFile + " record " + std::to_string(r) + ": in " + who +
                           (kind == 2 ? "" : "'s chain") + " and in " + o.who +
                           (o.kind == 2 ? "" : "'s chain"));
      }
      return false;
    }
    o.kind = kind;
    o.who = who;
    return true;
  };
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string& h = headers[i];
    std::string who = ICDataHeaderName(hs, hdef, i, h);
    // ICDataHeaderName starts its text with the schema's name, so exactly that many characters are
    // swapped for the name of the file being checked when the two differ.
    if (headerFile != hs.name) who.replace(0, std::strlen(hs.name), headerFile);
    // The header files share this opening: first link at byte 0, last link at 4, 16-bit line count
    // at 8. Detail records open with the next link at 0 and the previous at 4, so one walk serves
    // them all.
    int32_t first = LoadLE<int32_t>(h.data()), last = LoadLE<int32_t>(h.data() + 4);
    int16_t count = LoadLE<int16_t>(h.data() + 8);
    int32_t prev = 0, r = first, walked = 0;
    bool intact = true;
    // A header without lines has first link 0. The loop then never runs, and prev and walked stay
    // 0, so LastDetail and DetailCount must be 0 too.
    while (r != 0) {
      if (!place(r, 1, who, walked == 0 ? "FirstDetail" : "NextDetail")) {
        intact = false;
        break;
      }
      const std::string& d = details[static_cast<size_t>(r)];
      int32_t back = LoadLE<int32_t>(d.data() + 4);
      // A wrong back link is reported but doesn't stop the walk, which follows only the next
      // links. For the first line the expected value is 0.
      if (back != prev) {
        problems.push_back(detailFile + " record " + std::to_string(r) + ": PrevDetail is " +
                           std::to_string(back) + ", the line before it in " + who + " is " +
                           std::to_string(prev));
      }
      prev = r;
      ++walked;
      r = LoadLE<int32_t>(d.data());
    }
    // After a break, prev and walked cover only the part before it. Comparing them with the header
    // would add problems that merely repeat the broken link.
    if (!intact) continue;
    if (prev != last) {
      problems.push_back(who + ": LastDetail is " + std::to_string(last) +
                         ", the chain ends at " + std::to_string(prev));
    }
    if (walked != count) {
      problems.push_back(who + ": DetailCount is " + std::to_string(count) + ", the chain has " +
                         std::to_string(walked) + " lines");
    }
  }
  // Walked after the headers' chains, so a record that is both in use and free is reported here,
  // with the header that holds it named as the other owner.
  std::string freeList = detailFile + " free list";
  int32_t prev = 0;
  bool intact = true;
  for (int32_t r = control.FreeHead; r != 0;) {
    if (!place(r, 2, freeList, prev == 0 ? "FreeHead" : "NextDetail")) {
      intact = false;
      break;
    }
    // Only the forward links of the free list are followed; the back links of free records are not
    // looked at. An empty list leaves prev at 0, which FreeTail must match.
    prev = r;
    r = LoadLE<int32_t>(details[static_cast<size_t>(r)].data());
  }
  if (intact && prev != control.FreeTail) {
    problems.push_back(detailFile + " record 0: FreeTail is " + std::to_string(control.FreeTail) +
                       ", the free list ends at " + std::to_string(prev));
  }  // A record that no chain and not the free list reaches is lost to both.
  // Record 0 is left out, as it belongs to no chain. Lines behind a broken link are listed here as
  // well unless something else reaches them, so one bad link can bring a whole run of these
  // problems.
  for (int32_t r = 1; r < n; ++r) {
    if (owner[static_cast<size_t>(r)].kind == 0)
      problems.push_back(detailFile + " record " + std::to_string(r) +
                         ": in no chain and not in the free list");
  }
}

// Each stored receipt's ReceiptsAmount and ReturnsAmount against its details, exactly: the
// serial pieces of a line carry whole-cent shares that add up to the line's extension, so the
// details of a receipt total what its lines did. A receipt whose chain is broken is left to the
// chain check.
void CheckReceiptTotals(const std::vector<std::string>& headers,
                        const std::vector<std::string>& details,
                        std::vector<std::string>& problems) {
  const FileSchema& hs = *ICDataSchema("ICRCPTHD");
  const FileDef& hdef = *ICFileDef("ICRCPTHD");
  const Decimal10 zero = DecimalOf(0);
  for (size_t i = 0; i < headers.size(); ++i) {
    ReceiptHeader h;
    std::memcpy(&h, headers[i].data(), sizeof h);
    Decimal10 plus = zero, minus = zero;
    int32_t r = h.FirstDetail;
    // A sound chain has fewer lines than the file has records, so it reaches 0 before the step
    // limit. The limit ends a chain that loops, and the range test one that points outside the
    // file.
    for (size_t steps = 0; r > 0 && static_cast<size_t>(r) < details.size() &&
                           steps < details.size();
         ++steps) {
      ReceiptDetail d;
      std::memcpy(&d, details[static_cast<size_t>(r)].data(), sizeof d);
      // Extensions of 10.00, -4.00 and 2.50 give plus 12.50 and minus -4.00: the returns total
      // keeps its negative sign. A zero extension counts in neither.
      if (DecCompare(0, d.Extension, zero)) DecArith(0, plus, d.Extension, plus);
      if (DecCompare(1, d.Extension, zero)) DecArith(0, minus, d.Extension, minus);
      r = d.NextDetail;
    }
    // Not at 0 means the walk was cut short, so the sums are incomplete and can't be held against
    // the header.
    if (r != 0) continue;
    std::string who = ICDataHeaderName(hs, hdef, i, headers[i]);
    if (h.Receipt.ReceiptsAmount != plus) {
      problems.push_back(who + ": ReceiptsAmount is " + DecimalToText(h.Receipt.ReceiptsAmount) +
                         ", its lines with a positive extension total " + DecimalToText(plus));
    }
    if (h.Receipt.ReturnsAmount != minus) {
      problems.push_back(who + ": ReturnsAmount is " + DecimalToText(h.Receipt.ReturnsAmount) +
                         ", its lines with a negative extension total " + DecimalToText(minus));
    }
  }
}

// Each workstation's claim record in ICTRCPHD names a stored receipt, or none (0).
void CheckReceiptClaims(const std::vector<std::string>& claims,
                        const std::vector<std::string>& receipts,
                        std::vector<std::string>& problems) {
  std::set<int32_t> stored;
  for (const std::string& r : receipts) {
    ReceiptHeader h;
    std::memcpy(&h, r.data(), sizeof h);
    stored.insert(h.Receipt.ReceiptNo);
  }
  for (const std::string& r : claims) {
    ReceiptTempHeader c;
    std::memcpy(&c, r.data(), sizeof c);
    // Only claims are looked up among the receipts, not the other way round: a stored receipt that
    // no workstation claims is no problem here.
    if (c.Receipt.ReceiptNo == 0 || stored.count(c.Receipt.ReceiptNo) != 0) continue;
    problems.push_back("ICTRCPHD: the receipt record of workstation " +
                       std::to_string(c.StationNo) + " claims receipt " +
                       std::to_string(c.Receipt.ReceiptNo) + ", which ICRCPTHD does not hold");
  }
}

// Records of a file stored shorter or longer than the file's records, which a read would
// show cut or padded with zeros as if they were whole.
bool CheckRecordLengths(const std::string& name, std::vector<std::string>& problems,
                        std::string& error) {
  std::vector<WrongLengthRecord> wrong;
  Status st = FileWrongLengths(name, wrong);
  if (st != kStatusOk) {
    error = name + ": " + StatusText(st);
    return false;
  }
  FileDef def;
  // The definition is fetched only when there is a wrong record to describe. Otherwise def stays
  // blank and the loop below has nothing to do.
  if (!wrong.empty() && (st = FileDefinition(name, def)) != kStatusOk) {
    error = name + ": " + StatusText(st);
    return false;
  }
  const FileSchema* s = ICDataSchema(name);
  for (const WrongLengthRecord& w : wrong) {
    // The key can be shown only if the schema's layout has the length the file is defined with;
    // otherwise its offsets wouldn't fit and a number must do. Place 0 is shown as record 1 in a
    // keyed file and as record 0 in a record file.
    std::string who =
        def.Kind == kFileKeyed && s != nullptr && s->record.length == def.RecordLength
            ? ICDataHeaderName(*s, def, static_cast<size_t>(w.Place), w.Record)
            : name + " record " + std::to_string(w.Place + (def.Kind == kFileKeyed ? 1 : 0));
    problems.push_back(who + ": " + std::to_string(w.Length) +
                       " bytes long, the file's records are " + std::to_string(def.RecordLength));
  }
  return true;
}

}  // namespace

// False means the check could not be carried out and error says why. True means it ran to an
// answer, and problems holds what it found, so a caller must look at both.
bool CheckDataSet(std::vector<std::string>& problems, std::string& error) {
  problems.clear();
  // Taken before the first read and kept until the return, because the checks below compare files
  // that are read one after another.
  ReadSnapshot snapshot;
  if (!snapshot.Held(error)) return false;
  // Every file of the suite, as the system defines it; the rest of the check needs them.
  for (const FileDef& def : ICFileDefs()) {
    // Files of single workstations are not expected to be there; those that are get looked at by
    // name at the end.
    if (ICFileIsPerStation(def.Name)) continue;
    FileDef got;
    Status st = FileDefinition(def.Name, got);
    if (st != kStatusOk || !FileExists(def.Name)) {
      problems.push_back(def.Name + ": missing from the data set");
    } else if (FileDefText(got) != FileDefText(def)) {
      problems.push_back(def.Name + ": defined as \"" + FileDefText(got) +
                         "\", the system defines it as \"" + FileDefText(def) + "\"");
    }
  }
  // With a file missing or laid out differently, the reads and struct copies below would fail or
  // misread. This is still a finished check with findings, hence true.
  if (!problems.empty()) return true;
  std::vector<std::string> names;
  Status fs = FileList(names);
  if (fs != kStatusOk) {
    error = "file list: " + StatusText(fs);
    return false;
  }
  // Goes by the files actually present, so workstation files are measured too.
  for (const std::string& name : names)
    if (!CheckRecordLengths(name, problems, error)) return false;
  // The headers are kept by file name, as the status counts, the ticket matching and the receipt
  // claims use them again further down.
  std::map<std::string, std::vector<std::string>> headersOf;
  for (const FileSchema& s : ICDataSchemas()) {
    if (s.shape != FileShape::Header) continue;
    std::vector<std::string>& headers = headersOf[s.name];
    std::vector<std::string> details;
    if (!ReadKeyed(s.name, headers, error)) return false;
    if (!ReadRecords(s.detail, ICFileDef(s.detail)->RecordLength, details, error)) return false;
    CheckChains(s, s.name, headers, s.detail, details, problems);
    if (std::string(s.name) == "ICRCPTHD") CheckReceiptTotals(headers, details, problems);
  }

  std::vector<std::string> status;
  if (!ReadRecords("ICSTATUS", sizeof(ICStatus), status, error)) return false;
  if (status.empty()) {
    problems.push_back("ICSTATUS: has no record 0");
  } else {
    ICStatus st;
    std::memcpy(&st, status[0].data(), sizeof st);
    size_t tickets = headersOf["ICCTHDR"].size();
    // The cast would turn a negative count into a huge one, which still differs from the number of
    // headers; the message prints the count as stored.
    if (static_cast<size_t>(st.CTHeaderCount) != tickets) {
      problems.push_back("ICSTATUS record 0: CTHeaderCount is " +
                         std::to_string(st.CTHeaderCount) + ", ICCTHDR holds " +
                         std::to_string(tickets) + " headers");
    }
    size_t receipts = headersOf["ICRCPTHD"].size();
    if (static_cast<size_t>(st.ReceiptsInProcess) != receipts) {
      problems.push_back("ICSTATUS record 0: ReceiptsInProcess is " +
                         std::to_string(st.ReceiptsInProcess) + ", ICRCPTHD holds " +
                         std::to_string(receipts) + " receipts");
    }
  }

  // Every posted ticket but a void has its payment record, and every payment its ticket of
  // the same number and type.
  using TicketKey = std::tuple<int32_t, std::string, std::string, std::string>;
  auto ticketText = [](const TicketKey& k) {
    return "ticket " + std::get<2>(k) + " " + std::get<3>(k) + " of batch " +
           DateToIso(std::get<0>(k)) + " " + std::get<1>(k);
  };
  std::set<TicketKey> paid;
  std::vector<std::string> posted;
  if (!ReadKeyed("ICCTMP", posted, error)) return false;
  for (const std::string& r : posted) {
    CTPayment p;
    std::memcpy(&p, r.data(), sizeof p);
    paid.emplace(p.TicketDate, p.Location.str(), p.TicketNo.str(), p.TicketType.str());
  }
  // Every posted ticket's batch has its header.
  std::set<std::pair<int32_t, std::string>> batchHeaders;
  std::vector<std::string> batchRecords;
  if (!ReadKeyed("ICBTCHDR", batchRecords, error)) return false;
  for (const std::string& r : batchRecords) {
    CTBatchHeader b;
    std::memcpy(&b, r.data(), sizeof b);
    batchHeaders.emplace(b.BatchDate, b.BatchLocation.str());
  }
  // Grouped by batch, so a missing batch header is one problem and not one for each ticket. Three
  // such tickets read as the first one "and 2 other tickets of that batch have".
  std::map<std::pair<int32_t, std::string>, std::vector<TicketKey>> unheaded;
  std::set<TicketKey> tickets;
  for (const std::string& r : headersOf["ICCTHDR"]) {
    CTHeader h;
    std::memcpy(&h, r.data(), sizeof h);
    CTTicketDisplayForm(h.TicketNo);  // a payment holds the number as typed, not in key form
    TicketKey k{h.TicketDate, h.Location.str(), h.TicketNo.str(), h.TicketType.str()};
    tickets.insert(k);
    if (std::get<3>(k) != "V" && paid.count(k) == 0)
      problems.push_back("ICCTHDR: " + ticketText(k) + " has no payment record in ICCTMP");
    std::pair<int32_t, std::string> batch{std::get<0>(k), std::get<1>(k)};
    if (batchHeaders.count(batch) == 0) unheaded[batch].push_back(k);
  }
  for (const auto& [batch, of] : unheaded) {
    problems.push_back("ICCTHDR: " + ticketText(of.front()) +
                       (of.size() == 1   ? " has"
                        : of.size() == 2 ? " and 1 other ticket of that batch have"
                                         : " and " + std::to_string(of.size() - 1) +
                                               " other tickets of that batch have") +
                       " no batch header in ICBTCHDR");
  }
  for (const TicketKey& k : paid) {
    // A payment is in order only if its ticket exists and isn't a void; the two failures get
    // different wording.
    if (tickets.count(k) != 0 && std::get<3>(k) != "V") continue;
    problems.push_back("ICCTMP: the payment of " + ticketText(k) + " has " +
                       (tickets.count(k) != 0 ? "a void ticket" : "no ticket of that type") +
                       " in ICCTHDR");
  }

  // Temporary records and files of workstations that are not running.
  LocksOpen(DataSetDir());
  // A set, so a workstation that left many temporary tickets is named once, in number order.
  std::set<int> dead;
  // Numbers below 1 count as not running without asking for a lock. For the others, a lock held
  // elsewhere is the sign of a running workstation, so the locks must be open by now.
  auto live = [&](int station) { return station >= 1 && StationLockHeldElsewhere(station); };
  std::vector<std::string> temp;
  if (!ReadKeyed("ICTCTHDR", temp, error)) return false;
  for (const std::string& r : temp) {
    CTTempHeader h;
    std::memcpy(&h, r.data(), sizeof h);
    if (!live(h.StationNo)) dead.insert(h.StationNo);
  }
  for (int s : dead) {
    problems.push_back("ICTCTHDR: temporary tickets of workstation " + std::to_string(s) +
                       ", which is not running");
  }
  // Temporary payments of a batch that no workstation holds temporary tickets of.
  std::set<std::pair<int32_t, std::string>> batches;
  // Batches of workstations that aren't running are included on purpose: their tickets are already
  // reported above, and their payments would only repeat it.
  for (const std::string& r : temp) {
    CTTempHeader h;
    std::memcpy(&h, r.data(), sizeof h);
    batches.emplace(h.Ticket.TicketDate, h.Ticket.Location.str());
  }
  std::vector<std::string> payments;
  if (!ReadKeyed("ICCTTMP", payments, error)) return false;
  for (const std::string& r : payments) {
    CTPayment p;
    std::memcpy(&p, r.data(), sizeof p);
    if (batches.count({p.TicketDate, p.Location.str()}) != 0) continue;
    problems.push_back("ICCTTMP: the temporary payment of ticket " + p.TicketNo.str() +
                       " of batch " + DateToIso(p.TicketDate) + " " + p.Location.str() +
                       ", which no workstation has in hand");
  }
  // Both dead and temp are used again for the receipt records. Without the clearing, workstations
  // found through ICTCTHDR would be named a second time under ICTRCPHD.
  dead.clear();
  if (!ReadKeyed("ICTRCPHD", temp, error)) return false;
  for (const std::string& r : temp) {
    ReceiptTempHeader h;
    std::memcpy(&h, r.data(), sizeof h);
    if (!live(h.StationNo)) dead.insert(h.StationNo);
  }
  for (int s : dead) {
    problems.push_back("ICTRCPHD: the receipt record of workstation " + std::to_string(s) +
                       ", which is not running");
  }
  // Must follow the read of ICTRCPHD, since temp held the temporary tickets before it. Claims of
  // workstations that aren't running are checked as well.
  CheckReceiptClaims(temp, headersOf["ICRCPTHD"], problems);
  for (const std::string& name : names) {
    const FileDef* base = ICStationFileDef(name);
    if (base == nullptr) continue;
    // The workstation number is whatever follows the base name, so a base name with 12 after it
    // belongs to workstation 12.
    int station = std::stoi(name.substr(base->Name.size()));
    if (!live(station)) {
      problems.push_back(name + ": temporary file of workstation " + std::to_string(station) +
                         ", which is not running");
    }
  }
  LocksClose();
  return true;
}
