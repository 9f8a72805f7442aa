// The export of posted counter tickets and stored receipts.
#include "tools/icdata/icexport.h"

#include <cstring>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "ics/icrc.h"
#include "host/dataset.h"
#include "host/fields.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfiledefs.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "tools/icdata/iccheck.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icschema.h"

using namespace host;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUnusable = 2;

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Reads the chain of lines that begins at first in the open detail file d (records of
// length bytes, recordCount records in the file) into lines, following NextDetail for at
// most recordCount steps. Returns 0; 101 when a link leaves the file, a line does not point
// back at the one before it or the chain does not end within recordCount steps; another
// status for a failed read.
Status ReadDetailChain(Handle d, int32_t first, int32_t recordCount, size_t length,
                       std::vector<std::string>& lines) {
  lines.clear();
  std::string rec(length, '\0');
  int32_t prev = 0;
  for (int32_t r = first; r != 0;) {
    if (r < 1 || r >= recordCount || static_cast<int32_t>(lines.size()) >= recordCount)
      return kStatusNotFound;
    Status st;
    RecRead(st, d, r, rec.data());
    if (st != kStatusOk) return st;
    if (LoadLE<int32_t>(rec.data() + 4) != prev) return kStatusNotFound;
    lines.push_back(rec);
    prev = r;
    r = LoadLE<int32_t>(rec.data());
  }
  return kStatusOk;
}

// ---- CSV ------------------------------------------------------------------------------------

// A text as a spreadsheet shows it as text: one that begins as a formula does ("=", "+", "-",
// "@") gets a single quote before it (and its cell quotes round it, CsvCell).
std::string SpreadsheetText(std::string text) {
  if (!text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos)
    text.insert(0, 1, '\'');
  return text;
}

// The columns and values of a JSON record of spec: one per member, one per element of a list
// ("NAME.1", "NAME.2", ...), each prefixed; the values of text fields as SpreadsheetText.
void Flatten(const Json& object, const RecordSpec* spec, const std::string& prefix,
             std::vector<std::pair<std::string, std::string>>& out) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const FieldSpec* f = spec != nullptr ? FindField(*spec, it.key()) : nullptr;
    const bool text = f != nullptr && f->type == FieldType::Text;
    auto cell = [&](const Json& v) {
      std::string c = v.is_string() ? v.get<std::string>() : v.dump();
      return text ? SpreadsheetText(std::move(c)) : c;
    };
    if (it.value().is_array()) {
      for (size_t i = 0; i < it.value().size(); ++i)
        out.emplace_back(prefix + it.key() + "." + std::to_string(i + 1), cell(it.value()[i]));
    } else if (!it.value().is_object()) {
      out.emplace_back(prefix + it.key(), cell(it.value()));
    }
  }
}

// The columns of a record kind, in field order, added to columns unless already there.
void AddColumns(const RecordSpec& spec, const std::string& prefix,
                std::vector<std::string>& columns) {
  std::string zero(spec.length, '\0');
  std::vector<std::pair<std::string, std::string>> cells;
  Flatten(RecordToJson(spec, Bytes(zero)), nullptr, prefix, cells);
  for (auto& [name, value] : cells) {
    bool known = false;
    for (const std::string& c : columns) known = known || c == name;
    if (!known) columns.push_back(name);
  }
}

std::string CsvCell(const std::string& v) {
  if (v.find_first_of(",\"\r\n") == std::string::npos && !v.starts_with('\'')) return v;
  std::string q = "\"";
  for (char ch : v) {
    if (ch == '"') q += '"';
    q += ch;
  }
  return q + "\"";
}

void CsvRow(std::ostream& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << CsvCell(cells[i]);
  out << "\r\n";
}

// ---- Receipt details -------------------------------------------------------------------------

// The fields of an exported receipt detail, in order: taken from the receipt's header, from
// the detail as the dump shows it, or worked out (ReceiptDetailRecord). Text fields are
// written to CSV as SpreadsheetText.
enum class ReceiptFrom : uint8_t { Header, Detail, Worked };
struct ReceiptColumn {
  const char* name;
  ReceiptFrom from;
  bool text;
};
constexpr ReceiptColumn kReceiptColumns[] = {
    {"ReceiptNo", ReceiptFrom::Header, false},    {"ReceiptDate", ReceiptFrom::Header, false},
    {"Location", ReceiptFrom::Header, true},      {"VendorNo", ReceiptFrom::Header, false},
    {"VendorName", ReceiptFrom::Header, true},    {"InvoiceNo", ReceiptFrom::Header, true},
    {"InvoiceDate", ReceiptFrom::Header, false},  {"Detail", ReceiptFrom::Worked, false},
    {"PONumber", ReceiptFrom::Detail, true},      {"ItemID", ReceiptFrom::Detail, true},
    {"UnitOfMeasure", ReceiptFrom::Detail, true}, {"QtyReceived", ReceiptFrom::Worked, false},
    {"QtyCanceled", ReceiptFrom::Worked, false},  {"UnitCost", ReceiptFrom::Worked, false},
    {"Extension", ReceiptFrom::Detail, false},    {"SerialNo", ReceiptFrom::Worked, true},
};

// Places of an exported unit cost.
constexpr int16_t kUnitCostPlaces = 4;

// The record of the detail at position (from 1) of a receipt: header is the receipt's JSON,
// detail the detail's bytes and line its JSON. Worked out: Detail, the position; QtyReceived
// and QtyCanceled, the detail's quantity as the one or the other (a cancellation detail's
// quantity is canceled); UnitCost, Extension / QtyReceived rounded to kUnitCostPlaces places,
// null when nothing was received; SerialNo, null when the detail has none.
Json ReceiptDetailRecord(const Json& header, size_t position, const std::string& detail,
                         const Json& line) {
  ReceiptDetail d;
  std::memcpy(&d, detail.data(), sizeof d);
  const int32_t qty = d.QtyReceived;
  const int32_t received = d.CancelFlag ? 0 : qty;
  Json unitCost = nullptr;
  if (received != 0) {
    Decimal10 cost;
    DecArith(3, d.Extension, DecimalOf(received), cost);
    DecRound(kUnitCostPlaces, cost, 0);
    unitCost = DecimalToText(cost);
  }
  const Json worked = {{"Detail", position},
                       {"QtyReceived", received},
                       {"QtyCanceled", d.CancelFlag ? qty : 0},
                       {"UnitCost", unitCost},
                       {"SerialNo", d.SerialNo.empty() ? Json(nullptr) : line["SerialNo"]}};
  Json r = Json::object();
  for (const ReceiptColumn& c : kReceiptColumns) {
    const Json& from = c.from == ReceiptFrom::Header   ? header
                       : c.from == ReceiptFrom::Detail ? line
                                                       : worked;
    r[c.name] = from.at(c.name);
  }
  return r;
}

// ---- Documents ------------------------------------------------------------------------------

struct Exporter {
  const ExportRequest& request;
  std::ostream& out;
  std::vector<std::string> columns;  // CSV only

  // Writes one document: the header's JSON (a record of headerSpec), its lines (of lineSpec)
  // and (tickets) its payment.
  void Write(const RecordSpec& headerSpec, const Json& header, const RecordSpec* lineSpec,
             const Json& lines, const Json* payment) {
    if (request.format == ExportFormat::Json) {
      Json doc = header;
      doc["Lines"] = lines;
      if (payment != nullptr) doc["Payment"] = *payment;
      out << doc.dump() << '\n';
      return;
    }
    std::vector<std::pair<std::string, std::string>> fixed;
    Flatten(header, &headerSpec, "", fixed);
    if (payment != nullptr && payment->is_object())
      Flatten(*payment, &ICDataSchema("ICCTMP")->record, "Payment.", fixed);
    size_t rows = std::max<size_t>(lines.size(), 1);
    for (size_t i = 0; i < rows; ++i) {
      std::map<std::string, std::string> cells(fixed.begin(), fixed.end());
      if (i < lines.size()) {
        cells["Line"] = std::to_string(i + 1);
        std::vector<std::pair<std::string, std::string>> line;
        Flatten(lines[i], lineSpec, "Line.", line);
        for (auto& [k, v] : line) cells[k] = v;
      }
      std::vector<std::string> row;
      for (const std::string& c : columns) {
        auto it = cells.find(c);
        row.push_back(it == cells.end() ? "" : it->second);
      }
      CsvRow(out, row);
    }
  }

  // Writes one record per detail of a receipt (ReceiptDetailRecord): header is the receipt's
  // JSON, details the bytes of its details in chain order and lines their JSON.
  void WriteReceiptDetails(const Json& header, const std::vector<std::string>& details,
                           const Json& lines) {
    for (size_t i = 0; i < details.size(); ++i) {
      Json r = ReceiptDetailRecord(header, i + 1, details[i], lines[i]);
      if (request.format == ExportFormat::Json) {
        out << r.dump() << '\n';
        continue;
      }
      std::vector<std::string> row;
      for (const ReceiptColumn& c : kReceiptColumns) {
        const Json& v = r[c.name];
        std::string cell = v.is_null() ? "" : v.is_string() ? v.get<std::string>() : v.dump();
        row.push_back(c.text ? SpreadsheetText(std::move(cell)) : cell);
      }
      CsvRow(out, row);
    }
  }
};

bool InRange(const ExportRequest& r, int32_t date) {
  return (r.from == 0 || date >= r.from) && (r.to == 0 || date <= r.to);
}

// Exports the documents of header file hs, dated by the field at dateOffset. When key 1
// begins with the date (the ticket headers), reading stops after `to`. Returns true; false
// with error.
bool ExportDocuments(const FileSchema& hs, size_t dateOffset, bool dateLeadsKey, Exporter& ex,
                     std::string& error) {
  const bool tickets = ex.request.kind == ExportKind::Tickets;
  const FileDef* hdef = ICFileDef(hs.name);
  const FileDef* ddef = ICFileDef(hs.detail);
  const FileSchema* ps = ICDataSchema("ICCTMP");
  Status st;
  Handle h = kNoHandle, d = kNoHandle, p = kNoHandle;
  auto close = [&]() {
    Status cs;
    if (h != kNoHandle) KeyedClose(cs, h);
    if (d != kNoHandle) RecClose(cs, d);
    if (p != kNoHandle) KeyedClose(cs, p);
  };
  auto fail = [&](const std::string& what) {
    error = what;
    close();
    return false;
  };
  KeyedOpen(st, std::string(hs.name), 1, kOpenReadOnly, h);
  if (st != kStatusOk) return fail(std::string(hs.name) + ": status " + std::to_string(st));
  RecOpen(st, std::string(hs.detail), d);
  if (st != kStatusOk) return fail(std::string(hs.detail) + ": status " + std::to_string(st));
  if (tickets) {
    KeyedOpen(st, std::string("ICCTMP"), 1, kOpenReadOnly, p);
    if (st != kStatusOk) return fail("ICCTMP: status " + std::to_string(st));
  }
  std::string control(ddef->RecordLength, '\0');
  RecRead(st, d, 0, control.data());
  if (st != kStatusOk) return fail(std::string(hs.detail) + " record 0: status " + std::to_string(st));
  DetailControl c{};
  std::memcpy(&c, control.data(), sizeof c);

  std::string rec(hdef->RecordLength, '\0');
  std::vector<std::string> lines;
  size_t index = 0;
  for (int16_t mode = kReadFirst;; mode = kReadNext, ++index) {
    KeyedRead(st, h, rec.data(), mode);
    if (st == kStatusNotFound) break;
    if (st != kStatusOk) return fail(std::string(hs.name) + ": status " + std::to_string(st));
    I32 date;
    std::memcpy(&date, rec.data() + dateOffset, sizeof date);
    if (dateLeadsKey && ex.request.to != 0 && date > ex.request.to) break;
    if (!InRange(ex.request, date)) continue;
    std::string name = ICDataHeaderName(hs, *hdef, index, rec);
    std::string shown = rec;
    if (hs.fromFile != nullptr) hs.fromFile(reinterpret_cast<uint8_t*>(shown.data()));
    BatchAnchor a{};
    std::memcpy(&a, rec.data(), sizeof a);
    st = ReadDetailChain(d, a.FirstDetail, c.RecordCount, ddef->RecordLength, lines);
    if (st == kStatusNotFound || (st == kStatusOk && lines.size() != size_t(int(a.DetailCount))))
      return fail(name + ": its chain of lines is broken (see icdata check)");
    if (st != kStatusOk) return fail(std::string(hs.detail) + ": status " + std::to_string(st));
    const RecordSpec* ls = hs.lineSpec(Bytes(shown));
    Json list = Json::array();
    for (const std::string& line : lines)
      list.push_back(ls != nullptr ? RecordToJson(*ls, Bytes(line)) : Json::object());
    Json header = RecordToJson(hs.record, Bytes(shown));
    if (!tickets) {
      ex.WriteReceiptDetails(header, lines, list);
      continue;
    }
    CTHeader t;
    std::memcpy(&t, shown.data(), sizeof t);
    CTPayment pay;
    ClearRecord(pay);
    SetCTPaymentKey(pay, t);
    KeyedRead(st, p, &pay, kReadEqual);
    if (st != kStatusOk && st != kStatusNotFound)
      return fail("ICCTMP: status " + std::to_string(st));
    Json payment = st == kStatusOk
                       ? RecordToJson(ps->record, reinterpret_cast<const uint8_t*>(&pay))
                       : Json(nullptr);
    ex.Write(hs.record, header, ls, list, &payment);
  }
  close();
  return true;
}

// The CSV columns of the kind's documents.
std::vector<std::string> Columns(const FileSchema& hs, bool tickets) {
  std::vector<std::string> columns;
  if (!tickets) {
    for (const ReceiptColumn& c : kReceiptColumns) columns.push_back(c.name);
    return columns;
  }
  AddColumns(hs.record, "", columns);
  AddColumns(ICDataSchema("ICCTMP")->record, "Payment.", columns);
  columns.push_back("Line");
  // A ticket's line fields depend on its type: every type's fields, once each.
  for (char type : {'I', 'E', 'R', 'D'}) {
    CTHeader t;
    ClearRecord(t);
    t.TicketType = std::string_view(&type, 1);
    const RecordSpec* ls = hs.lineSpec(reinterpret_cast<const uint8_t*>(&t));
    if (ls != nullptr) AddColumns(*ls, "Line.", columns);
  }
  return columns;
}

}  // namespace

int ExportDataSet(const std::string& dir, const ExportRequest& request, std::ostream& out,
                  std::ostream& err) {
  Status st = DataSetOpen(dir);
  if (st != kStatusOk) {
    err << "icdata export: " << dir << ": not a data set (status " << st << ")\n";
    return kExitUnusable;
  }
  const bool tickets = request.kind == ExportKind::Tickets;
  const FileSchema* hs = ICDataSchema(tickets ? "ICCTHDR" : "ICRCPTHD");
  Exporter ex{request, out, {}};
  if (request.format == ExportFormat::Csv) {
    ex.columns = Columns(*hs, tickets);
    CsvRow(out, ex.columns);
  }
  std::string error;
  bool ok;
  {
    ReadSnapshot snapshot;
    ok = snapshot.Held(error) &&
         (tickets ? ExportDocuments(*hs, offsetof(CTHeader, TicketDate), true, ex, error)
                  : ExportDocuments(*hs, offsetof(ReceiptHeader, Receipt.ReceiptDate), false, ex,
                                    error));
  }
  DataSetClose();
  if (!ok) {
    err << "icdata export: " << error << '\n';
    return kExitUnusable;
  }
  return kExitDone;
}
