// Reading the data-set tool's input files: seeds and load files, whole or in pieces.
//
// A file is refused when it is a directory or cannot be read. A JSON document is refused when
// it is not JSON, when it nests deeper than kJsonDepthMax lists and objects, or when an object
// gives one key twice (which JSON readers would otherwise settle silently, the last one
// winning); the error names the key and where it stands, as "files.ICLOC[2]": members by
// name, list elements counted from 1.
//
// A large document is read in pieces, as a stream: its reader says of each value, as it
// begins, whether to build it whole (and have it when it ends), to enter it (a list or an
// object, whose elements or members then begin in turn before it ends) or to skip it, so that
// no more than the piece being built is held. The checks above are made as the text goes by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// ---- Pieces ----------------------------------------------------------------------------------

// One step of the way from the document to a value: a member's name, or the number of a list
// element counted from 0.
struct JsonStep {
  bool element = false;
  size_t index = 0;  // an element
  std::string key;   // a member
};
// The way to a value; empty for the document itself.
using JsonPlace = std::vector<JsonStep>;

enum class JsonTake : uint8_t { kWhole, kEnter, kSkip };

// What reads a document in pieces. Each call returns true to go on; false with error to stop.
struct JsonPieces {
  // A value of type begins at place; take := how to read it (kEnter is taken as kWhole for a
  // value that is neither a list nor an object).
  std::function<bool(const JsonPlace& place, nlohmann::ordered_json::value_t type,
                     JsonTake& take, std::string& error)>
      begin;
  // The value taken whole at place, complete; the call may take it over.
  std::function<bool(const JsonPlace& place, nlohmann::ordered_json& value, std::string& error)>
      whole;
  // The end of the list or object entered at place.
  std::function<bool(const JsonPlace& place, std::string& error)> end;
};

// Reads the JSON file at path in pieces. Returns true; false with error: "PATH: why" when the
// file cannot be read or its text is refused (as ParseInputJson refuses it), otherwise the
// error of the call of pieces that stopped the reading (pieces before it were handed over).
bool ReadJsonPieces(const std::string& path, const JsonPieces& pieces, std::string& error);

// Hands value over to pieces as ReadJsonPieces would hand over its text. Returns true; false
// with the error of the call that stopped.
bool WalkJsonPieces(const nlohmann::ordered_json& value, const JsonPieces& pieces,
                    std::string& error);
