// Field tables: record bytes to and from JSON.
#include "tools/icdata/icfields.h"

#include <charconv>
#include <cstring>

#include "host/acctext.h"
#include "host/cp437.h"
#include "host/dates.h"
#include "host/sysinfo.h"

using namespace host;
using Json = nlohmann::ordered_json;

namespace {

// Widens a stored integer with the sign its type has: the bytes FF FF are -1 as I16 and 65535 as
// U16. A Flag gives its byte as stored, even one above 1. Types not listed are read as four signed
// bytes.
int64_t GetInt(const uint8_t* p, FieldType t) {
  switch (t) {
    case FieldType::Byte:
    case FieldType::Flag: return p[0];
    case FieldType::I16: return LoadLE<int16_t>(p);
    case FieldType::U16: return LoadLE<uint16_t>(p);
    default: return LoadLE<int32_t>(p);
  }
}

// Writes v, which IntRange admits for t, in the bytes of a value of type t.
void PutInt(uint8_t* p, int64_t v, FieldType t) {
  switch (t) {
    case FieldType::Byte:
    case FieldType::Flag: p[0] = static_cast<uint8_t>(v); return;
    // The cast keeps the low 16 bits, so one store serves both types: -2 is written as FE FF and
    // GetInt reads it back as -2.
    case FieldType::I16:
    case FieldType::U16: StoreLE<uint16_t>(p, static_cast<uint16_t>(v)); return;
    default: StoreLE<int32_t>(p, static_cast<int32_t>(v)); return;
  }
}

// Integers become JSON numbers. Decimals, texts and accounts become JSON texts; a decimal as text
// keeps its digits, which a floating-point number might not.
Json ValueToJson(const FieldSpec& f, const uint8_t* p) {
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Flag:
    case FieldType::I16:
    case FieldType::U16:
    case FieldType::I32: return GetInt(p, f.type);
    case FieldType::Date:
      // Day 0 stands for no date and is written as the number 0, which ValueFromJson takes back.
      return GetInt(p, FieldType::I32) == 0 ? Json(0)
                                            : Json(DateToIso(int32_t(GetInt(p, FieldType::I32))));
    case FieldType::Decimal: {
      Decimal10 d;
      std::memcpy(d.b, p, sizeof d.b);
      return DecimalToText(d);
    }
    case FieldType::Text: {
      // The first byte is the length. It is capped at textMax, so a damaged record cannot make
      // this read past the field: a length of 200 in a field of 20 gives 20 characters.
      size_t n = std::min<size_t>(p[0], f.textMax);
      return Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), n));
    }
    case FieldType::Account: return GLAccountText(p, NoAccountAs::Zeros);
  }
  return nullptr;
}

// Gives the values an integer type can hold. False means that the type is not an integer and
// leaves lo and hi alone; ValueFromJson chooses its branch by this.
bool IntRange(FieldType t, int64_t& lo, int64_t& hi) {
  switch (t) {
    case FieldType::Byte:
      lo = 0;
      hi = 255;
      return true;
    case FieldType::Flag:
      lo = 0;
      hi = 1;
      return true;
    case FieldType::I16:
      lo = INT16_MIN;
      hi = INT16_MAX;
      return true;
    case FieldType::U16:
      lo = 0;
      hi = UINT16_MAX;
      return true;
    case FieldType::I32:
      lo = INT32_MIN;
      hi = INT32_MAX;
      return true;
    default: return false;
  }
}

// For the integer types only; ElementBytes deals with the others before it asks here.
int Width(FieldType t) {
  switch (t) {
    case FieldType::Byte:
    case FieldType::Flag: return 1;
    case FieldType::I16:
    case FieldType::U16: return 2;
    default: return 4;
  }
}

// The bytes of one value of the field.
size_t ElementBytes(const FieldSpec& f) {
  // RecordFromJson clears this many bytes for an element left out of a list, not a whole stride,
  // so bytes of other fields lying between the elements are kept. A text of textMax 20 takes 21
  // bytes, its length byte included.
  switch (f.type) {
    case FieldType::Date: return 4;
    case FieldType::Decimal: return sizeof(Decimal10);
    case FieldType::Text: return size_t{f.textMax} + 1;
    case FieldType::Account: return 6;
    default: return static_cast<size_t>(Width(f.type));
  }
}

// Writes one value; on failure sets why.
bool ValueFromJson(const FieldSpec& f, const Json& v, uint8_t* p, std::string& why) {
  // Each check comes before the first write, so a refused value leaves the bytes at p as they
  // were.
  int64_t lo = 0, hi = 0;
  if (IntRange(f.type, lo, hi)) {
    // JSON true and 1.0 are not integers here: a Flag has to be given as 0 or 1.
    if (!v.is_number_integer()) {
      why = "not a whole number";
      return false;
    }
    int64_t n = 0;
    // The JSON library keeps non-negative numbers unsigned. One above INT64_MAX would turn
    // negative in the conversion, 18446744073709551615 into -1, and could then pass the range
    // check.
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT64_MAX)) {
        why = "out of range";
        return false;
      }
      n = static_cast<int64_t>(u);
    } else {
      n = v.get<int64_t>();
    }
    if (n < lo || n > hi) {
      why = "out of range " + std::to_string(lo) + " to " + std::to_string(hi) + ": " +
            std::to_string(n);
      return false;
    }
    PutInt(p, n, f.type);
    return true;
  }
  switch (f.type) {
    case FieldType::Date: {
      int32_t d = 0;
      // 0 is the only number accepted for a date; any other falls through to the error.
      if (v.is_number_integer() && v.get<int64_t>() == 0) {
        d = 0;
      } else if (!v.is_string()) {
        why = "not a date text";
        return false;
      } else if (!DateFromIso(v.get<std::string>(), d, &why)) {
        return false;
      }
      StoreLE<int32_t>(p, d);
      return true;
    }
    case FieldType::Decimal: {
      if (!v.is_string()) {
        why = "not a decimal text";
        return false;
      }
      Decimal10 d;
      if (!DecimalFromText(v.get<std::string>(), d, &why)) return false;
      std::memcpy(p, d.b, sizeof d.b);
      return true;
    }
    case FieldType::Text: {
      if (!v.is_string()) {
        why = "not a text";
        return false;
      }
      // The length is checked after the conversion, since the limit counts CP437 bytes: "é" is two
      // bytes in UTF-8 but one in the record.
      std::string bytes;
      if (!Utf8ToCp437(v.get<std::string>(), bytes, &why)) return false;
      if (bytes.size() > f.textMax) {
        why = "text longer than " + std::to_string(f.textMax) + " characters";
        return false;
      }
      p[0] = static_cast<uint8_t>(bytes.size());
      // Clears the rest of the field, so a shorter text leaves nothing of a longer one behind it.
      std::memset(p + 1, 0, f.textMax);
      std::memcpy(p + 1, bytes.data(), bytes.size());
      return true;
    }
    case FieldType::Account: {
      uint16_t parts[3] = {0, 0, 0};
      if (!v.is_string() || !AccountFromText(v.get<std::string>(), parts)) {
        why = "not a ledger account \"A-B-C\"";
        return false;
      }
      for (int i = 0; i < 3; ++i) StoreLE<uint16_t>(p + 2 * i, parts[i]);
      return true;
    }
    default: why = "unsupported field type"; return false;
  }
}

}  // namespace

// Exactly two dashes are required before the text is parsed: "6100-0-0" goes on to GLAccountParse,
// while "6100" and "6100-0" are refused with parts untouched.
bool AccountFromText(std::string_view text, uint16_t parts[3]) {
  size_t dashes = 0;
  for (char c : text) dashes += c == '-';
  return dashes == 2 && GLAccountParse(text, parts);
}

// The name must match exactly, upper and lower case included. The pointer leads into the table of
// spec and is null for an unknown name.
const FieldSpec* FindField(const RecordSpec& spec, std::string_view name) {
  for (const FieldSpec& f : spec.fields)
    if (name == f.name) return &f;
  return nullptr;
}

// Fields come out in the order of the table, because the JSON type keeps insertion order. A count
// of 0 means a single value; a count of 1 is still an array and gives a list of one.
Json RecordToJson(const RecordSpec& spec, const uint8_t* record) {
  Json out = Json::object();
  for (const FieldSpec& f : spec.fields) {
    if (f.count == 0) {
      out[f.name] = ValueToJson(f, record + f.offset);
    } else {
      Json list = Json::array();
      for (uint16_t i = 0; i < f.count; ++i)
        list.push_back(ValueToJson(f, record + f.offset + i * f.stride));
      out[f.name] = std::move(list);
    }
  }
  return out;
}

// Writes only the fields the object names; the others keep what the caller had in record. On
// failure the fields already handled stay written, so the record must then not be used.
bool RecordFromJson(const RecordSpec& spec, const Json& object, uint8_t* record, std::string& error,
                    std::span<const std::string_view> skip) {
  if (!object.is_object()) {
    error = "not a JSON object";
    return false;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    if (!name.empty() && name[0] == '_') continue;
    bool skipped = false;
    for (std::string_view s : skip) skipped = skipped || s == name;
    if (skipped) continue;
    // An unknown name is an error, so a misspelled field is not silently lost. Names beginning
    // with "_" and those in skip never get this far.
    const FieldSpec* f = FindField(spec, name);
    if (f == nullptr) {
      error = "field " + name + ": unknown field";
      return false;
    }
    std::string why;
    if (f->count == 0) {
      if (!ValueFromJson(*f, it.value(), record + f->offset, why)) {
        error = "field " + name + ": " + why;
        return false;
      }
      continue;
    }
    if (!it.value().is_array()) {
      error = "field " + name + ": not a list";
      return false;
    }
    if (it.value().size() > f->count) {
      error = "field " + name + ": more than " + std::to_string(f->count) + " elements";
      return false;
    }
    // Element i lies i strides after the field's offset: with offset 40 and stride 10 the third is
    // at 60. The error text counts elements from 1.
    for (size_t i = 0; i < it.value().size(); ++i) {
      if (!ValueFromJson(*f, it.value()[i], record + f->offset + i * f->stride, why)) {
        error = "field " + name + "[" + std::to_string(i + 1) + "]: " + why;
        return false;
      }
    }
    // The list replaces the whole array: elements it leaves out are zero.
    for (size_t i = it.value().size(); i < f->count; ++i)
      std::memset(record + f->offset + i * f->stride, 0, ElementBytes(*f));
  }
  return true;
}
