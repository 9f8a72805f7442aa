// Field types of fixed-layout records.
//
// Every record of the system is a plain struct whose bytes are the record's bytes on file.
// The types here all have alignment 1, so a struct made of them has no padding and needs no
// packing pragma, and any field can be passed by reference. Integers are stored
// little-endian and convert to and from the native integer type of the same width.
//
// LoadLE and StoreLE are the one little-endian codec of the system: every integer of 2, 4 or
// 8 bytes read from or written into record bytes goes through them (the 10-byte Decimal10
// has its own codec, host/decimal.cpp).
//
//   I8, U8     1-byte signed / unsigned (plain int8_t / uint8_t)
//   I16, U16   2-byte little-endian signed / unsigned
//   I32, U32   4-byte little-endian signed / unsigned
//   DateField  a 32-bit signed day number (see host/dates.h)
//   PStr<N>    a length byte followed by N characters (code page 437 bytes)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace host {

// The integer of type T (8, 16, 32 or 64 bits, signed or unsigned) held little-endian in the
// sizeof(T) bytes at p, least significant byte first; a signed value is two's complement.
// REQUIRES: p points at sizeof(T) readable bytes (any alignment).
template <typename T>
constexpr T LoadLE(const uint8_t* p) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using U = std::make_unsigned_t<T>;
  U v = 0;
  for (size_t i = sizeof(T); i-- > 0;) v = static_cast<U>((v << 8) | p[i]);
  return static_cast<T>(v);
}

// Writes value into the sizeof(T) bytes at p, little-endian, in the form LoadLE reads.
// REQUIRES: p points at sizeof(T) writable bytes (any alignment).
template <typename T>
constexpr void StoreLE(uint8_t* p, T value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using U = std::make_unsigned_t<T>;
  U v = static_cast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i) {
    p[i] = static_cast<uint8_t>(v & 0xFF);
    v = static_cast<U>(v >> 8);
  }
}

// The same over any byte buffer (a record held as char or void bytes).
template <typename T>
T LoadLE(const void* p) {
  return LoadLE<T>(static_cast<const uint8_t*>(p));
}
template <typename T>
void StoreLE(void* p, T value) {
  StoreLE<T>(static_cast<uint8_t*>(p), value);
}

// A little-endian integer of sizeof(T) bytes with alignment 1.
template <typename T>
struct LE {
  static_assert(std::is_integral_v<T>);
  uint8_t b[sizeof(T)];

  constexpr T get() const { return LoadLE<T>(b); }
  constexpr void set(T value) { StoreLE<T>(b, value); }
  constexpr operator T() const { return get(); }
  constexpr LE& operator=(T value) {
    set(value);
    return *this;
  }
  LE& operator+=(T d) { set(static_cast<T>(get() + d)); return *this; }
  LE& operator-=(T d) { set(static_cast<T>(get() - d)); return *this; }
  LE& operator++() { return *this += 1; }
  LE& operator--() { return *this -= 1; }
};

using I8 = int8_t;
using U8 = uint8_t;
using I16 = LE<int16_t>;
using U16 = LE<uint16_t>;
using I32 = LE<int32_t>;
using U32 = LE<uint32_t>;
using DateField = LE<int32_t>;

static_assert(sizeof(I16) == 2 && alignof(I16) == 1);
static_assert(sizeof(I32) == 4 && alignof(I32) == 1);

// A text of at most N characters: a length byte and N character bytes. Assigning a longer
// text keeps its first N characters. Bytes past the length are kept as they are on file
// but are never part of the value.
template <size_t N>
struct PStr {
  static_assert(N >= 1 && N <= 255);
  static constexpr size_t kMax = N;
  uint8_t len;
  char ch[N];

  size_t size() const { return std::min<size_t>(len, N); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return std::string_view(ch, size()); }
  std::string str() const { return std::string(view()); }
  char operator[](size_t i) const { return ch[i]; }  // i counts from 0

  void clear() {
    len = 0;
    std::memset(ch, 0, N);
  }
  // Sets the value to the first N characters of text; the bytes past it become zero.
  void assign(std::string_view text) {
    size_t n = std::min(text.size(), N);
    std::memcpy(ch, text.data(), n);
    std::memset(ch + n, 0, N - n);
    len = static_cast<uint8_t>(n);
  }
  template <size_t M>
  void assign(const PStr<M>& other) { assign(other.view()); }
  PStr& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  template <size_t M>
  PStr& operator=(const PStr<M>& other) requires(M != N) {
    assign(other.view());
    return *this;
  }

  static PStr of(std::string_view text) {
    PStr p{};
    p.assign(text);
    return p;
  }
};

static_assert(sizeof(PStr<8>) == 9 && alignof(PStr<8>) == 1);

// Text arguments passed by value are PStr of up to 80 characters.
using Str80 = PStr<80>;

// Clears a record to zero bytes, the state of a new record.
template <typename R>
void ClearRecord(R& r) {
  static_assert(std::is_trivially_copyable_v<R>);
  std::memset(static_cast<void*>(&r), 0, sizeof(R));
}

}  // namespace host
