// CSV text for the data-set tool: reading a load file with a header row of field names, and
// writing export rows.
//
// The CSV form is the usual one: fields separated by commas, a field with a comma, a quote or
// a line break enclosed in quotes with its quotes doubled, rows ended by a line break (CR LF
// or LF). An array field is given as one column per element named "Field[1]", "Field[2]", ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/icdata/icschema.h"

// Splits CSV text into rows of fields. Returns true; false with error naming the row (from 1)
// for an unclosed quote or a quote inside an unquoted field.
bool CsvParse(std::string_view text, std::vector<std::vector<std::string>>& rows,
              std::string& error);

// The field as CSV: quoted when it holds a comma, a quote, a CR or a LF.
std::string CsvField(std::string_view value);

// Joins fields into one CSV row (without the line break).
std::string CsvRow(const std::vector<std::string>& fields);

// Turns parsed CSV (a header row, then one row per record) into the JSON list of records of
// the file, taking each cell by the type of its field: whole numbers for integer fields, texts
// otherwise; an empty cell leaves its field zero. Returns true; false with error naming the
// file, the record (data row from 1) and the column for an unknown column name or a row of the
// wrong width.
bool CsvToRecords(const FileSchema& schema, const std::vector<std::vector<std::string>>& rows,
                  nlohmann::ordered_json& records, std::string& error);

// A JSON value as one CSV cell: texts as they are, numbers in decimal, null as empty.
std::string CsvCell(const nlohmann::ordered_json& value);
