// Export of posted tickets and stored receipts.
#include "tools/icdata/icexport.h"

#include <cstring>

#include "brisel/icrc.h"
#include "host/storage.h"
#include "ics/icfiledefs.h"
#include "tavro/icctmp.h"
#include "tools/icdata/iccsv.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icschema.h"

using namespace host;
using Json = nlohmann::ordered_json;

namespace {

int32_t Get32(const std::string& rec, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(rec[at + i]);
  return static_cast<int32_t>(v);
}

// Column names of a field table, with a prefix; arrays one column per element.
void AddColumns(const RecordSpec& spec, const std::string& prefix,
                std::vector<std::string>& names) {
  for (const FieldSpec& f : spec.fields) {
    std::string name = prefix + f.name;
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == name || n == name + "[1]";
    if (seen) continue;
    if (f.count == 0) {
      names.push_back(name);
    } else {
      for (int i = 1; i <= f.count; ++i) names.push_back(name + "[" + std::to_string(i) + "]");
    }
  }
}

// Sets the cells of columns named prefix + member (and prefix + member[i]) from object.
void FillCells(const Json& object, const std::string& prefix,
               const std::vector<std::string>& names, std::vector<std::string>& cells) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == "Lines" || it.key() == "Payment") continue;
    std::string name = prefix + it.key();
    for (size_t c = 0; c < names.size(); ++c) {
      if (names[c] == name && !it.value().is_array()) cells[c] = CsvCell(it.value());
      if (it.value().is_array() && names[c].rfind(name + "[", 0) == 0) {
        size_t i = std::stoul(names[c].substr(name.size() + 1)) - 1;
        if (i < it.value().size()) cells[c] = CsvCell(it.value()[i]);
      }
    }
  }
}

}  // namespace

bool ExportDocuments(ExportKind kind, int32_t from, int32_t to, bool csv, std::ostream& out,
                     std::string& error) {
  bool tickets = kind == ExportKind::Tickets;
  const FileSchema& hs = *ICDataSchema(tickets ? "ICCTHDR" : "ICRCPTHD");
  const FileSchema& ps = *ICDataSchema("ICCTMP");
  size_t dateAt =
      tickets ? offsetof(CTHeader, TicketDate) : offsetof(ReceiptHeader, ReceiptDate);

  std::vector<std::string> names;
  AddColumns(hs.record, "", names);
  names.push_back("LineNo");
  for (const RecordSpec* ls : ICDataLineSpecs(hs.name)) AddColumns(*ls, "Line.", names);
  if (tickets) AddColumns(ps.record, "Payment.", names);
  if (csv) out << CsvRow(names) << "\r\n";

  Status st = kStatusOk;
  Handle pay = kNoHandle;
  if (tickets) {
    KeyedOpen(st, "ICCTMP", 1, kOpenReadOnly, pay);
    if (st != kStatusOk) {
      error = "ICCTMP: status " + std::to_string(st);
      return false;
    }
  }
  bool ok = ReadKeyedFile(hs, false, [&](const Json& header, const std::string& bytes) {
    int32_t date = Get32(bytes, dateAt);
    if ((from != 0 && date < from) || (to != 0 && date > to)) return true;
    Json doc = header;
    if (tickets) {
      CTPayment p;
      ClearRecord(p);
      CTHeader h;
      std::memcpy(&h, bytes.data(), sizeof h);
      CTTicketDisplayForm(h.TicketNo);
      SetCTPaymentKey(p, h);
      Status rs;
      KeyedRead(rs, pay, &p, kReadEqual);
      doc["Payment"] = rs == kStatusOk
                           ? RecordToJson(ps.record, reinterpret_cast<const uint8_t*>(&p))
                           : Json(nullptr);
    }
    if (!csv) {
      out << doc.dump() << '\n';
      return true;
    }
    const Json& lines = doc["Lines"];
    size_t rows = lines.empty() ? 1 : lines.size();
    for (size_t i = 0; i < rows; ++i) {
      std::vector<std::string> cells(names.size());
      FillCells(doc, "", names, cells);
      if (tickets) FillCells(doc["Payment"], "Payment.", names, cells);
      for (size_t c = 0; c < names.size(); ++c)
        if (names[c] == "LineNo") cells[c] = std::to_string(lines.empty() ? 0 : i + 1);
      if (!lines.empty()) FillCells(lines[i], "Line.", names, cells);
      out << CsvRow(cells) << "\r\n";
    }
    return true;
  }, error);
  if (pay != kNoHandle) KeyedClose(st, pay);
  return ok;
}
