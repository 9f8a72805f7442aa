// Key encoding.
#include "host/internal/keycodec.h"

#include <array>

#include "host/text.h"

namespace host {
namespace {

// Turns the segments of a record's key into one fixed-width byte string, folding text through a
// table built on first use and rearranging numbers so that plain byte comparison orders them.
const std::array<uint8_t, 256>& UpperTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[i] = static_cast<uint8_t>(UpperCp437(static_cast<char>(i)));
    }
    return t;
  }();
  return table;
}

// The length byte of a PStr is not encoded, so a Length of 5 gives 4 bytes.
size_t SegmentWidth(const KeySegment& s) {
  return s.Type == kSegPText ? size_t{s.Length} - 1 : s.Length;
}

void AppendText(const uint8_t* p, size_t n, bool fold, std::string& out) {
  if (!fold) {
    out.append(reinterpret_cast<const char*>(p), n);
    return;
  }
  const auto& up = UpperTable();
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(up[p[i]]));
}

}  // namespace

size_t KeyWidth(const KeyDef& key) {
  size_t w = 0;
  for (const KeySegment& s : key.Segments) w += SegmentWidth(s);
  return w;
}

void KeyEncode(const KeyDef& key, const void* record, std::string& out) {
  const auto* rec = static_cast<const uint8_t*>(record);
  out.clear();
  for (const KeySegment& s : key.Segments) {
    const uint8_t* p = rec + s.Offset;
    switch (s.Type) {
      case kSegText:
        AppendText(p, s.Length, s.FoldCase, out);
        break;
      case kSegPText: {
        size_t max = size_t{s.Length} - 1;
        // A length byte of 9 in a 5-byte segment is cut to 4, which keeps the read inside the
        // segment.
        size_t n = p[0] < max ? p[0] : max;
        AppendText(p + 1, n, s.FoldCase, out);
        out.append(max - n, '\0');
        break;
      }
      case kSegInt:
      case kSegUInt:
      case kSegDate:
        // Numbers lie low byte first in the record, so the walk starts at the last byte: int16 -2
        // (FE FF) becomes 7F FE and sorts below 1, which becomes 80 01.
        for (size_t i = s.Length; i-- > 0;) {
          uint8_t b = p[i];
          if (i + 1 == s.Length && s.Type != kSegUInt) b ^= 0x80;
          out.push_back(static_cast<char>(b));
        }
        break;
    }
  }
}

}  // namespace host
