// File definitions: checks and the dictionary's text form.
#include "host/filedef.h"

#include <sstream>

namespace host {
namespace {

// The ranges are plain ASCII, so code page 437 letters at 0x80 and above are refused.
bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

// Indexed by SegmentType: FileDefText writes the word at the type's value, and FileDefParse turns
// a word's position back into the type. The order must follow the enum, and changing a word makes
// stored definitions that use it unreadable.
const char* const kTypeWords[] = {"text", "ptext", "int", "uint", "date"};

bool SegmentValid(const KeySegment& s, uint16_t recordLength) {
  // A segment may end exactly at the record's end: in a 32-byte record, offset 29 with length 3
  // gives 32 and passes, while offset 30 gives 33 and fails.
  if (s.Length == 0 || uint32_t{s.Offset} + s.Length > recordLength) return false;
  switch (s.Type) {
    case kSegText:
      return true;
    case kSegPText:
      // A PStr<N> fills N + 1 bytes and N runs from 1 to 255, hence 2 to 256.
      return s.Length >= 2 && s.Length <= 256;
    case kSegInt:
    case kSegUInt:
      return !s.FoldCase && (s.Length == 1 || s.Length == 2 || s.Length == 4);
    case kSegDate:
      return !s.FoldCase && s.Length == 4;
  }
  return false;
}

}  // namespace

bool FileNameValid(std::string_view name) {
  if (name.empty() || name.size() > 80 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (!IsNameByte(c)) return false;
  }
  return true;
}

Status FileDefCheck(const FileDef& def) {
  if (!FileNameValid(def.Name)) return kStatusBadName;
  if (def.RecordLength == 0) return kStatusBadDefinition;
  // Record files are settled here, so the key limits below apply to keyed files alone.
  if (def.Kind == kFileRecord) return def.Keys.empty() ? kStatusOk : kStatusBadDefinition;
  if (def.Kind != kFileKeyed) return kStatusBadDefinition;
  if (def.Keys.empty() || def.Keys.size() > kMaxKeys) return kStatusBadDefinition;
  for (const KeyDef& k : def.Keys) {
    if (k.Segments.empty() || k.Segments.size() > kMaxSegments) return kStatusBadDefinition;
    for (const KeySegment& s : k.Segments) {
      if (!SegmentValid(s, def.RecordLength)) return kStatusBadDefinition;
    }
  }
  return kStatusOk;
}

// The name is left out of the text, which is why FileDefParse takes it separately.
std::string FileDefText(const FileDef& def) {
  std::ostringstream out;
  out << (def.Kind == kFileKeyed ? "keyed " : "record ") << def.RecordLength;
  for (const KeyDef& k : def.Keys) {
    out << " key " << (k.Unique ? "unique" : "dup");
    for (const KeySegment& s : k.Segments) {
      out << " seg " << s.Offset << ' ' << s.Length << ' '
          << kTypeWords[s.Type <= kSegDate ? s.Type : 0] << ' ' << (s.FoldCase ? 1 : 0);
    }
  }
  return out.str();
}

Status FileDefParse(std::string_view name, std::string_view text, FileDef& def) {
  def = FileDef();
  def.Name = std::string(name);
  std::istringstream in{std::string(text)};
  std::string word;
  unsigned length = 0;
  // The length is range-checked while still unsigned, because the cast to uint16_t below would
  // turn 65537 into 1.
  if (!(in >> word >> length) || length == 0 || length > kMaxRecordLength) {
    return kStatusBadDefinition;
  }
  if (word == "keyed") {
    def.Kind = kFileKeyed;
  } else if (word == "record") {
    def.Kind = kFileRecord;
  } else {
    return kStatusBadDefinition;
  }
  def.RecordLength = static_cast<uint16_t>(length);
  while (in >> word) {
    if (word == "key") {
      if (!(in >> word) || (word != "unique" && word != "dup")) return kStatusBadDefinition;
      // The key starts without segments and each seg that follows joins the last key; a key that
      // gets none is refused by the final FileDefCheck.
      def.Keys.push_back(KeyDef{{}, word == "unique"});
    } else if (word == "seg" && !def.Keys.empty()) {
      unsigned offset = 0, len = 0, fold = 0;
      std::string type;
      if (!(in >> offset >> len >> type >> fold) || offset > 65535 || len > 65535 || fold > 1) {
        return kStatusBadDefinition;
      }
      KeySegment s;
      s.Offset = static_cast<uint16_t>(offset);
      s.Length = static_cast<uint16_t>(len);
      s.FoldCase = fold == 1;
      bool known = false;
      for (uint8_t t = 0; t <= kSegDate; ++t) {
        if (type == kTypeWords[t]) {
          s.Type = static_cast<SegmentType>(t);
          known = true;
        }
      }
      if (!known) return kStatusBadDefinition;
      def.Keys.back().Segments.push_back(s);
    } else {
      return kStatusBadDefinition;
    }
  }
  // Limits not tested while reading, such as segment bounds and key counts, are left to
  // FileDefCheck. A bad name also comes back as kStatusBadDefinition here.
  return FileDefCheck(def) == kStatusOk ? kStatusOk : kStatusBadDefinition;
}

}  // namespace host
