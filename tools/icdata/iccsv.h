// CSV load files of the data-set tool: a header row of field names, then one row per record.
//
// The CSV form is the usual one: fields separated by commas, a field with a comma, a quote or
// a line break enclosed in quotes with its quotes doubled, rows ended by a line break (CR LF
// or LF); a UTF-8 byte-order mark before the first row is skipped. An array field is given
// as one column per element named "Field.1", "Field.2", ... (as the export writes them;
// "Field[1]" is taken too).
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

// Turns parsed CSV (a header row, then one row per record) into the JSON list of records of
// the file, taking each cell by the type of its field: whole numbers for integer fields, texts
// otherwise; an empty cell leaves its field zero. Returns true; false with error naming the
// file, the record (data row from 1) and the column for an unknown column name, a column that
// names a field (or element) an earlier column names, or a row of the wrong width.
bool CsvToRecords(const FileSchema& schema, const std::vector<std::vector<std::string>>& rows,
                  nlohmann::ordered_json& records, std::string& error);

