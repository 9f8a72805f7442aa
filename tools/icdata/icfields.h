// Field tables of records and the conversion of record bytes to and from JSON.
//
// The data-set tool shows and takes every record as a JSON object whose members are the
// record's named fields. A field table lists, for one record kind, each field's name, byte
// offset and type (and, for arrays, the element count and stride); bytes no field names are
// kept as zero in a new record and never shown. The conversions follow the seed contract:
//
//   Byte     0 to 255              Flag     0 or 1
//   I16/I32  signed integers        U16      0 to 65535
//   Date     "YYYY-MM-DD", or 0 (or "0") for none
//   Decimal  a decimal string ("12.50", "-3")
//   Text     a string of at most N characters (UTF-8 in JSON, code page 437 in the record)
//   Account  "A-B-C", three numbers 0 to 9999 ("0-0-0" for none)
//   an array field is a JSON list of at most count elements of its type; missing elements
//   are zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/decimal.h"
#include "host/fields.h"

enum class FieldType : uint8_t { Byte, Flag, I16, U16, I32, Date, Decimal, Text, Account };

struct FieldSpec {
  const char* name;
  uint16_t offset;
  FieldType type;
  uint8_t textMax;  // N of a PStr<N> (Text only)
  uint16_t count;   // 0 for a single value, else the number of array elements
  uint16_t stride;  // bytes from one array element to the next
};

// A record kind: its length and its fields.
struct RecordSpec {
  uint16_t length;
  std::span<const FieldSpec> fields;
};

// Parses a ledger account of a load or seed file: "A-B-C", all three numbers 0 to 9999
// given. Returns true with parts; false, parts unchanged, for any other text.
bool AccountFromText(std::string_view text, uint16_t parts[3]);

// The field of the given name (case-sensitive), or nullptr.
const FieldSpec* FindField(const RecordSpec& spec, std::string_view name);

// The JSON object of a record: one member per field, in table order.
nlohmann::ordered_json RecordToJson(const RecordSpec& spec, const uint8_t* record);

// Writes the members of object into record (which holds spec.length bytes: cleared for a new
// record, the record on file for a merge). A member replaces its field wholly (array
// elements it leaves out become zero); fields it does not name keep their bytes. Returns
// true on success. On failure returns false, names the field and
// what is wrong in error ("field X: ..."), and the record may be partly written. An object
// that is not a JSON object, an unknown member, a wrong JSON type or a value that does not
// fit are failures. Members whose names begin with "_" are left to the caller and skipped,
// as is every name in skip.
bool RecordFromJson(const RecordSpec& spec, const nlohmann::ordered_json& object,
                    uint8_t* record, std::string& error,
                    std::span<const std::string_view> skip = {});

// ---- Building tables from record structs ----------------------------------------------------

namespace icfields_detail {

template <typename T>
struct Kind;
template <>
struct Kind<uint8_t> {
  static constexpr FieldType type = FieldType::Byte;
  static constexpr uint8_t textMax = 0;
};
template <>
struct Kind<host::I16> {
  static constexpr FieldType type = FieldType::I16;
  static constexpr uint8_t textMax = 0;
};
template <>
struct Kind<host::U16> {
  static constexpr FieldType type = FieldType::U16;
  static constexpr uint8_t textMax = 0;
};
template <>
struct Kind<host::I32> {
  static constexpr FieldType type = FieldType::I32;
  static constexpr uint8_t textMax = 0;
};
template <>
struct Kind<host::Decimal10> {
  static constexpr FieldType type = FieldType::Decimal;
  static constexpr uint8_t textMax = 0;
};
template <size_t N>
struct Kind<host::PStr<N>> {
  static constexpr FieldType type = FieldType::Text;
  static constexpr uint8_t textMax = N;
};

// Element type, count and stride of a member type (arrays of one level).
template <typename T>
struct Shape {
  using Element = T;
  static constexpr uint16_t count = 0;
};
template <typename T, size_t N>
struct Shape<T[N]> {
  using Element = T;
  static constexpr uint16_t count = N;
};

template <typename M>
constexpr FieldSpec Make(const char* name, size_t offset) {
  using E = typename Shape<M>::Element;
  return FieldSpec{name, static_cast<uint16_t>(offset), Kind<E>::type, Kind<E>::textMax,
                   Shape<M>::count, static_cast<uint16_t>(sizeof(E))};
}

template <typename M>
constexpr FieldSpec MakeAs(const char* name, size_t offset, FieldType type) {
  FieldSpec f = Make<M>(name, offset);
  f.type = type;
  return f;
}

// An account is three U16 parts; an array of accounts is U16[n][3] (or a 6-byte struct).
template <typename M>
constexpr FieldSpec MakeAccount(const char* name, size_t offset) {
  if constexpr (std::is_array_v<M> && std::extent_v<M> == 3 &&
                std::is_same_v<std::remove_extent_t<M>, host::U16>) {
    return FieldSpec{name, static_cast<uint16_t>(offset), FieldType::Account, 0, 0, 6};
  } else if constexpr (std::is_array_v<M>) {
    static_assert(sizeof(std::remove_extent_t<M>) == 6);
    return FieldSpec{name, static_cast<uint16_t>(offset), FieldType::Account, 0,
                     static_cast<uint16_t>(std::extent_v<M>), 6};
  } else {
    static_assert(sizeof(M) == 6);
    return FieldSpec{name, static_cast<uint16_t>(offset), FieldType::Account, 0, 0, 6};
  }
}

}  // namespace icfields_detail

#define ICF_MEMBER_TYPE(Rec, path) std::remove_cvref_t<decltype(std::declval<Rec&>().path)>

// A field whose type follows from its member: ICF_FIELD(ICMasterRecord, ItemID).
#define ICF_FIELD(Rec, path) \
  icfields_detail::Make<ICF_MEMBER_TYPE(Rec, path)>(#path, offsetof(Rec, path))
// The same under another JSON name (for members inside a nested struct or union).
#define ICF_NAMED(name, Rec, path) \
  icfields_detail::Make<ICF_MEMBER_TYPE(Rec, path)>(name, offsetof(Rec, path))
// A date (a 32-bit day number) member.
#define ICF_DATE(Rec, path) \
  icfields_detail::MakeAs<ICF_MEMBER_TYPE(Rec, path)>(#path, offsetof(Rec, path), FieldType::Date)
// A byte that is a yes/no flag.
#define ICF_FLAG(Rec, path) \
  icfields_detail::MakeAs<ICF_MEMBER_TYPE(Rec, path)>(#path, offsetof(Rec, path), FieldType::Flag)
// A ledger account number member (or array of them).
#define ICF_ACCOUNT(Rec, path) \
  icfields_detail::MakeAccount<ICF_MEMBER_TYPE(Rec, path)>(#path, offsetof(Rec, path))
