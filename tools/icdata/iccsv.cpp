// CSV reading and writing.
#include "tools/icdata/iccsv.h"

#include <charconv>

using Json = nlohmann::ordered_json;

bool CsvParse(std::string_view text, std::vector<std::vector<std::string>>& rows,
              std::string& error) {
  rows.clear();
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, wasQuoted = false, any = false;
  size_t rowNo = 1;
  auto endField = [&]() {
    row.push_back(std::move(field));
    field.clear();
    wasQuoted = false;
  };
  auto endRow = [&]() {
    endField();
    rows.push_back(std::move(row));
    row.clear();
    any = false;
    ++rowNo;
  };
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    any = true;
    if (c == '"') {
      if (!field.empty() || wasQuoted) {
        error = "row " + std::to_string(rowNo) + ": a quote inside an unquoted field";
        return false;
      }
      quoted = wasQuoted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      if (wasQuoted) {
        error = "row " + std::to_string(rowNo) + ": text after a closing quote";
        return false;
      }
      field += c;
    }
  }
  if (quoted) {
    error = "row " + std::to_string(rowNo) + ": a quote is not closed";
    return false;
  }
  if (any || !field.empty() || !row.empty()) endRow();
  return true;
}

namespace {

bool IsIntegerType(FieldType t) {
  return t == FieldType::Byte || t == FieldType::Flag || t == FieldType::I16 ||
         t == FieldType::U16 || t == FieldType::I32;
}

// A column: the field and, for an array, the element index (from 0).
struct Column {
  const FieldSpec* field = nullptr;
  int element = -1;
};

bool ColumnOf(const FileSchema& s, const std::string& name, Column& c) {
  c.field = FindField(s.record, name);
  if (c.field != nullptr) return c.field->count == 0;
  // An element: "Field.N" or "Field[N]".
  size_t open = name.find_last_of(".[");
  if (open == std::string::npos || open == 0) return false;
  bool bracket = name[open] == '[';
  if (bracket && name.back() != ']') return false;
  c.field = FindField(s.record, name.substr(0, open));
  if (c.field == nullptr || c.field->count == 0) return false;
  std::string_view digits(name.data() + open + 1, name.size() - open - 1 - (bracket ? 1 : 0));
  int n = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || p != digits.data() + digits.size() || n < 1 || n > c.field->count)
    return false;
  c.element = n - 1;
  return true;
}

Json CellValue(const FieldSpec& f, const std::string& cell) {
  if (IsIntegerType(f.type) || (f.type == FieldType::Date && cell == "0")) {
    int64_t n = 0;
    auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    if (ec == std::errc() && p == cell.data() + cell.size()) return n;
  }
  return cell;
}

}  // namespace

bool CsvToRecords(const FileSchema& s, const std::vector<std::vector<std::string>>& rows,
                  Json& records, std::string& error) {
  records = Json::array();
  if (rows.empty()) return true;
  std::vector<Column> columns;
  for (const std::string& name : rows[0]) {
    Column c;
    if (!ColumnOf(s, name, c)) {
      error = std::string(s.name) + ": column " + name + ": unknown field";
      return false;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].field != c.field || columns[i].element != c.element) continue;
      error = std::string(s.name) + ": column " + name + ": " +
              (rows[0][i] == name ? "given twice" : "the same field as column " + rows[0][i]);
      return false;
    }
    columns.push_back(c);
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row.size() == 1 && row[0].empty()) continue;  // a blank line
    std::string where = std::string(s.name) + " record " + std::to_string(r);
    if (row.size() != columns.size()) {
      error = where + ": " + std::to_string(row.size()) + " fields, the header row has " +
              std::to_string(columns.size());
      return false;
    }
    Json rec = Json::object();
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty()) continue;
      const Column& c = columns[i];
      Json v = CellValue(*c.field, row[i]);
      if (c.element < 0) {
        rec[c.field->name] = v;
        continue;
      }
      Json& list = rec[c.field->name];
      if (!list.is_array()) list = Json::array();
      while (list.size() <= static_cast<size_t>(c.element)) {
        list.push_back(IsIntegerType(c.field->type) || c.field->type == FieldType::Date ? Json(0)
                       : c.field->type == FieldType::Account ? Json("0-0-0")
                       : c.field->type == FieldType::Decimal ? Json("0")
                                                             : Json(""));
      }
      list[c.element] = v;
    }
    records.push_back(std::move(rec));
  }
  return true;
}
