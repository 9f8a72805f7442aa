// Reading input files: whole files, and JSON checked for depth and repeated keys, read whole
// or in pieces.
#include "tools/icdata/icinput.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>
#include <utility>

using Json = nlohmann::ordered_json;

namespace {

// Opens the file at path for reading into in. Returns true; false with error as
// ReadInputFile gives it.
bool OpenInputFile(const std::string& path, std::ifstream& in, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a directory";
    return false;
  }
  in.open(path, std::ios::binary);
  if (!in.is_open()) {
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

// The parse events of a JSON text, checked as they come (a list or object below kJsonDepthMax
// levels, or a key its object has already given, stops the parse) and handed to pieces:
// values taken whole are built here, values entered are passed through, values skipped are
// only checked.
class PieceReader {
 public:
  explicit PieceReader(const JsonPieces& pieces) : pieces_(pieces) {}

  bool null() { return Scalar(Json(nullptr)); }
  bool boolean(bool v) { return Scalar(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Scalar(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Scalar(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Scalar(Json(v)); }
  bool string(Json::string_t& v) { return Scalar(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Scalar(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& name) {
    Level& top = levels_[depth_ - 1];
    if (!KeyIsNew(top, name)) {
      std::string where = Where(depth_ - 1);
      return Refuse("\"" + name + "\" is given twice" + (where.empty() ? "" : " in " + where));
    }
    top.key = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    return Refuse(std::string("not JSON: ") + e.what());
  }

  const std::string& Error() const { return error_; }
  // True when the text was refused; false when a call of pieces stopped the parse.
  bool TextRefused() const { return refused_; }

 private:
  enum class Mode : uint8_t {
    kEntered,    // handed over member by member
    kSkipped,    // only checked
    kBuilt,      // inside a value taken whole
    kBuiltRoot,  // the value taken whole
  };
  // An object's first keys are looked for one by one, the others in a set.
  static constexpr size_t kKeysListed = 16;
  struct Level {
    bool list = false;
    Mode mode = Mode::kEntered;
    size_t elements = 0;             // a list: the elements begun so far
    std::string key;                 // an object: the key of the member being read
    size_t keyCount = 0;             // an object: the keys given so far,
    std::vector<std::string> keys;   // the first kKeysListed of them (more kept for reuse)
    std::unordered_set<std::string> moreKeys;  // all of them, once there are more
    Json* built = nullptr;           // kBuilt, kBuiltRoot: the list or object built
  };

  // True when the object of level l has not given name yet; it then has.
  static bool KeyIsNew(Level& l, const std::string& name) {
    if (l.keyCount < kKeysListed) {
      for (size_t i = 0; i < l.keyCount; ++i) {
        if (l.keys[i] == name) return false;
      }
      if (l.keys.size() == l.keyCount) l.keys.emplace_back();
      l.keys[l.keyCount++] = name;
      return true;
    }
    if (l.keyCount++ == kKeysListed) l.moreKeys.insert(l.keys.begin(), l.keys.end());
    return l.moreKeys.insert(name).second;
  }

  bool Refuse(std::string why) {
    error_ = std::move(why);
    refused_ = true;
    return false;
  }

  // The mode of the value that holds the one beginning (the document: entered).
  Mode Holder() const { return depth_ == 0 ? Mode::kEntered : levels_[depth_ - 1].mode; }

  // Counts a value begun inside a list.
  void Counted() {
    if (depth_ > 0 && levels_[depth_ - 1].list) ++levels_[depth_ - 1].elements;
  }

  // Puts v into the value being built that holds it; returns where it went.
  Json* Insert(Json v) {
    Level& top = levels_[depth_ - 1];
    if (top.list) {
      top.built->push_back(std::move(v));
      return &top.built->back();
    }
    Json& member = (*top.built)[top.key];
    member = std::move(v);
    return &member;
  }

  // The way to the value beginning or ending at the current depth.
  const JsonPlace& Place() {
    place_.resize(depth_);
    for (size_t i = 0; i < depth_; ++i) {
      const Level& l = levels_[i];
      place_[i].element = l.list;
      if (l.list) {
        place_[i].index = l.elements - 1;
      } else {
        place_[i].key = l.key;
      }
    }
    return place_;
  }

  bool Begin(Json::value_t type, JsonTake& take) {
    take = JsonTake::kWhole;
    if (!pieces_.begin(Place(), type, take, error_)) return false;
    if (take == JsonTake::kEnter && type != Json::value_t::array && type != Json::value_t::object)
      take = JsonTake::kWhole;
    return true;
  }

  bool Scalar(Json v) {
    Counted();
    Mode holder = Holder();
    if (holder == Mode::kBuilt || holder == Mode::kBuiltRoot) {
      Insert(std::move(v));
      return true;
    }
    if (holder == Mode::kSkipped) return true;
    JsonTake take;
    if (!Begin(v.type(), take)) return false;
    return take == JsonTake::kSkip || pieces_.whole(Place(), v, error_);
  }

  bool Open(Json::value_t type) {
    Counted();
    if (depth_ >= static_cast<size_t>(kJsonDepthMax))
      return Refuse("nested more than " + std::to_string(kJsonDepthMax) + " levels deep");
    Mode holder = Holder();
    Mode mode = holder;
    Json* built = nullptr;
    if (holder == Mode::kBuilt || holder == Mode::kBuiltRoot) {
      mode = Mode::kBuilt;
      built = Insert(Json(type));
    } else if (holder == Mode::kEntered) {
      JsonTake take;
      if (!Begin(type, take)) return false;
      mode = take == JsonTake::kEnter  ? Mode::kEntered
             : take == JsonTake::kSkip ? Mode::kSkipped
                                       : Mode::kBuiltRoot;
      if (mode == Mode::kBuiltRoot) {
        root_ = Json(type);
        built = &root_;
      }
    }
    if (levels_.size() == depth_) levels_.emplace_back();
    Level& l = levels_[depth_++];
    l.list = type == Json::value_t::array;
    l.mode = mode;
    l.elements = 0;
    l.key.clear();
    l.keyCount = 0;
    l.moreKeys.clear();
    l.built = built;
    return true;
  }

  bool Close() {
    Mode mode = levels_[--depth_].mode;
    if (mode == Mode::kBuiltRoot) return pieces_.whole(Place(), root_, error_);
    if (mode == Mode::kEntered) return pieces_.end(Place(), error_);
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

  const JsonPieces& pieces_;
  std::vector<Level> levels_;  // levels_[0 .. depth_ - 1] are open; the rest kept for reuse
  size_t depth_ = 0;
  JsonPlace place_;
  Json root_;  // the value taken whole being built
  std::string error_;
  bool refused_ = false;
};

// Pieces that take the whole document into value.
JsonPieces WholeDocument(Json& value) {
  JsonPieces p;
  p.begin = [](const JsonPlace&, Json::value_t, JsonTake& take, std::string&) {
    take = JsonTake::kWhole;
    return true;
  };
  p.whole = [&value](const JsonPlace&, Json& v, std::string&) {
    value = std::move(v);
    return true;
  };
  p.end = [](const JsonPlace&, std::string&) { return true; };
  return p;
}

bool Walk(const Json& value, JsonPlace& place, const JsonPieces& pieces, std::string& error) {
  JsonTake take = JsonTake::kWhole;
  if (!pieces.begin(place, value.type(), take, error)) return false;
  if (take == JsonTake::kSkip) return true;
  if (take == JsonTake::kWhole || !value.is_structured()) {
    Json copy = value;
    return pieces.whole(place, copy, error);
  }
  place.emplace_back();
  place.back().element = value.is_array();
  size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    if (value.is_array()) {
      place.back().index = i;
    } else {
      place.back().key = it.key();
    }
    if (!Walk(*it, place, pieces, error)) return false;
  }
  place.pop_back();
  return pieces.end(place, error);
}

}  // namespace

bool ReadInputFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  std::ifstream in;
  if (!OpenInputFile(path, in, error)) return false;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    text.append(buffer, static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    text.clear();
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

bool ParseInputJson(std::string_view text, Json& value, std::string& error) {
  JsonPieces whole = WholeDocument(value);
  PieceReader reader(whole);
  if (Json::sax_parse(text, &reader)) return true;
  error = reader.Error();
  return false;
}

bool ReadJsonFile(const std::string& path, Json& value, std::string& error) {
  return ReadJsonPieces(path, WholeDocument(value), error);
}

bool ReadJsonPieces(const std::string& path, const JsonPieces& pieces, std::string& error) {
  std::ifstream in;
  std::vector<char> buffer(1 << 16);
  in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  if (!OpenInputFile(path, in, error)) return false;
  PieceReader reader(pieces);
  bool ok = Json::sax_parse(in, &reader);
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  if (!ok) error = reader.TextRefused() ? path + ": " + reader.Error() : reader.Error();
  return ok;
}

bool WalkJsonPieces(const Json& value, const JsonPieces& pieces, std::string& error) {
  JsonPlace place;
  return Walk(value, place, pieces, error);
}
