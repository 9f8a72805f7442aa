// Reading input files: whole files, and JSON checked for depth and repeated keys.
#include "tools/icdata/icinput.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// A first pass over a JSON text as parse events: stops at a list or object below
// kJsonDepthMax levels and at a key its object has already given, and keeps where it is.
class JsonCheck {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Json::number_integer_t) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
  bool string(Json::string_t&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& name) {
    Level& top = levels_.back();
    if (!top.keys.insert(name).second) {
      error_ = "\"" + name + "\" is given twice";
      std::string where = Where(levels_.size() - 1);
      if (!where.empty()) error_ += " in " + where;
      return false;
    }
    top.key = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = std::string("not JSON: ") + e.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  struct Level {
    bool list = false;
    size_t elements = 0;                 // a list: the elements begun so far
    std::string key;                     // an object: the key of the member being read
    std::unordered_set<std::string> keys;  // an object: the keys given so far
  };

  // Counts a value begun inside a list.
  bool Value() {
    if (!levels_.empty() && levels_.back().list) ++levels_.back().elements;
    return true;
  }
  bool Open(bool list) {
    Value();
    if (levels_.size() >= static_cast<size_t>(kJsonDepthMax)) {
      error_ = "nested more than " + std::to_string(kJsonDepthMax) + " levels deep";
      return false;
    }
    levels_.emplace_back();
    levels_.back().list = list;
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return true;
  }
  // Where the value at level n stands: the members and elements of the levels above it.
  std::string Where(size_t n) const {
    std::string where;
    for (size_t i = 0; i < n; ++i) {
      const Level& l = levels_[i];
      if (l.list) {
        where += "[" + std::to_string(l.elements) + "]";
      } else {
        where += (where.empty() ? "" : ".") + l.key;
      }
    }
    return where;
  }

  std::vector<Level> levels_;
  std::string error_;
};

}  // namespace

bool ReadInputFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    text.append(buffer, static_cast<size_t>(in.gcount()));
  if (!in.is_open() || in.bad()) {
    text.clear();
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

bool ParseInputJson(std::string_view text, Json& value, std::string& error) {
  JsonCheck check;
  if (!Json::sax_parse(text, &check)) {
    error = check.Error();
    return false;
  }
  value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) error = "not JSON";
  return !value.is_discarded();
}

bool ReadJsonFile(const std::string& path, Json& value, std::string& error) {
  std::string text;
  if (!ReadInputFile(path, text, error)) return false;
  if (!ParseInputJson(text, value, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
