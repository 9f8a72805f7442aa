// File keys declared beside their record, and the file definitions built from them.
//
// A record module declares the keys of its file as an array of RecordKey<R>, R being the
// record struct. Each key lists its segments in key order and says whether it is unique
// or allows duplicates; each segment is one field of R, named with HOST_KEY_FIELD (or
// HOST_KEY_FIELD_FOLDED for a text compared without regard to case), which takes the
// segment's offset and length from offsetof and sizeof of that field, so no offset or
// length is ever written by hand:
//
//   inline constexpr host::RecordKey<ItemRecord> kItemKeys[] = {
//       {host::kKeyUnique, HOST_KEY_FIELD(ItemRecord, ItemID, kSegPText)},
//       {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(ItemRecord, ItemName, kSegPText)},
//   };
//
// A declaration compiles only when each segment's type suits its field (KeyFieldSuits), every
// segment belongs to R, and a key has 1 to kMaxSegments segments. KeyedFileDef and
// RecordFileDef turn the declarations into the host's FileDef, with sizeof(R) as the record
// length.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "host/fields.h"
#include "host/filedef.h"

namespace host {

// Whether a key allows two records with the same key value.
enum KeyUniqueness : uint8_t { kKeyUnique, kKeyDuplicates };

namespace filekeys_detail {
template <typename T>
inline constexpr bool kIsPStr = false;
template <size_t N>
inline constexpr bool kIsPStr<PStr<N>> = true;

template <typename T>
struct LEValue {
  using type = void;
};
template <typename T>
struct LEValue<LE<T>> {
  using type = T;
};

// True when F is a 1-, 2- or 4-byte integer field whose signedness is isSigned.
template <typename F>
constexpr bool IsIntegerField(bool isSigned) {
  using V = std::conditional_t<std::is_integral_v<F>, F, typename LEValue<F>::type>;
  if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>)
    return std::is_signed_v<V> == isSigned && sizeof(F) == sizeof(V);
  return false;
}
}  // namespace filekeys_detail

// True when a field of type F can be a key segment of that type:
//   kSegText   any field, its bytes compared as they are
//   kSegPText  a PStr<N> field
//   kSegInt    a signed integer field (I8, I16, I32)
//   kSegUInt   an unsigned integer field (U8, U16, U32)
//   kSegDate   a DateField (which is a 32-bit signed field)
template <typename F>
constexpr bool KeyFieldSuits(SegmentType type) {
  switch (type) {
    case kSegText: return true;
    case kSegPText: return filekeys_detail::kIsPStr<F>;
    case kSegInt: return filekeys_detail::IsIntegerField<F>(true);
    case kSegUInt: return filekeys_detail::IsIntegerField<F>(false);
    case kSegDate: return std::is_same_v<F, DateField>;
  }
  return false;
}

// One key segment over a field of the record R (made by HOST_KEY_FIELD).
template <typename R>
struct FieldSegment {
  KeySegment Segment;
};

// The segment over the field of type F at offset in R. Use HOST_KEY_FIELD rather than this.
template <typename R, typename F, size_t Offset, SegmentType Type, bool Fold>
constexpr FieldSegment<R> KeyField() {
  static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R>);
  static_assert(Offset + sizeof(F) <= sizeof(R), "the field lies outside the record");
  static_assert(KeyFieldSuits<F>(Type), "the segment type does not suit the field");
  static_assert(!Fold || Type == kSegText || Type == kSegPText, "only a text folds case");
  return {KeySegment{Offset, sizeof(F), Type, Fold}};
}

// The key segment over Record's Field (a member name, or a path such as "Ticket.TicketDate"
// or "AccountNo.Part[0]") with the segment type Type (kSegText, kSegPText, ...).
#define HOST_KEY_FIELD(Record, Field, Type) HOST_KEY_SEGMENT_OF(Record, Field, Type, false)
// The same for a text segment that compares without regard to case.
#define HOST_KEY_FIELD_FOLDED(Record, Field, Type) HOST_KEY_SEGMENT_OF(Record, Field, Type, true)

#define HOST_KEY_SEGMENT_OF(Record, Field, Type, Fold)                                   \
  (::host::KeyField<Record, std::remove_cvref_t<decltype(Record::Field)>,                \
                    offsetof(Record, Field), ::host::Type, Fold>())

// A key of a file whose records are R: its segments in key order and its uniqueness.
template <typename R>
struct RecordKey {
  template <typename... S>
    requires(std::same_as<S, FieldSegment<R>> && ...)
  consteval RecordKey(KeyUniqueness uniqueness, S... segments)
      : Segments{segments.Segment...},
        SegmentCount(sizeof...(S)),
        Unique(uniqueness == kKeyUnique) {
    static_assert(sizeof...(S) >= 1 && sizeof...(S) <= kMaxSegments,
                  "a key has 1 to kMaxSegments segments");
  }

  // The key as the host's definition holds it.
  KeyDef Def() const {
    return KeyDef{std::vector<KeySegment>(Segments.begin(), Segments.begin() + SegmentCount),
                  Unique};
  }

  std::array<KeySegment, kMaxSegments> Segments;
  size_t SegmentCount;
  bool Unique;
};

// The definition of the keyed file name whose records are R, with keys in key order (key
// number n is keys[n - 1]).
template <typename R, size_t N>
FileDef KeyedFileDef(std::string name, const RecordKey<R> (&keys)[N]) {
  static_assert(N >= 1 && N <= kMaxKeys, "a keyed file has 1 to kMaxKeys keys");
  static_assert(sizeof(R) <= kMaxRecordLength);
  FileDef def{std::move(name), kFileKeyed, sizeof(R), {}};
  for (const RecordKey<R>& key : keys) def.Keys.push_back(key.Def());
  return def;
}

// The definition of the record file name whose records are R.
template <typename R>
FileDef RecordFileDef(std::string name) {
  static_assert(sizeof(R) <= kMaxRecordLength);
  return FileDef{std::move(name), kFileRecord, sizeof(R), {}};
}

}  // namespace host
