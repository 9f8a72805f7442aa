// Reading the data-set tool's input files: seeds and load files, read whole before anything is
// written.
//
// A file is refused when it is a directory or cannot be read. A JSON document is refused when
// it is not JSON, when it nests deeper than kJsonDepthMax lists and objects, or when an object
// gives one key twice (which JSON readers would otherwise settle silently, the last one
// winning); the error names the key and where it stands, as "files.ICLOC[2]": members by
// name, list elements counted from 1.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The deepest nesting of lists and objects a JSON input may have (a seed needs 7).
inline constexpr int kJsonDepthMax = 64;

// text := the whole file at path. Returns true; false with error "PATH: is a directory" or
// "PATH: cannot be read".
bool ReadInputFile(const std::string& path, std::string& text, std::string& error);

// value := the JSON document text. Returns true; false with error: "not JSON: ...", "nested
// more than 64 levels deep", "\"KEY\" is given twice" followed by " in WHERE" unless the object
// is the document itself.
bool ParseInputJson(std::string_view text, nlohmann::ordered_json& value, std::string& error);

// Reads and parses the JSON file at path. Returns true; false with error "PATH: why".
bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& value, std::string& error);
