// Code page 437, the character set of every text byte in records, and its conversion to and
// from Unicode (UTF-8) at the terminal and in the data-set tool.
//
// Bytes 0x01 to 0x1F and 0x7F are the code page's graphic characters (smileys, arrows, ...),
// 0x80 to 0xFF its accented letters, box-drawing, block and Greek characters; byte 0x00 is
// U+0000. Converting to Unicode and back gives every byte back. Going the other way, the
// control characters U+0001 to U+001F and U+007F are also taken as the bytes of the same
// value, so a tab in a seed text stays a tab.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The Unicode character of a code page 437 byte.
char32_t Cp437ToUnicode(uint8_t byte);
// The code page 437 byte of a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t cp);

// UTF-8 text of code page 437 bytes.
std::string Cp437ToUtf8(std::string_view bytes);

// Code page 437 bytes of UTF-8 text. Returns true and sets out; false (out unchanged) for
// text that is not valid UTF-8 or has a character the code page lacks, and error (when
// given) names the first such character and its position.
bool Utf8ToCp437(std::string_view utf8, std::string& out, std::string* error = nullptr);

// Decodes one UTF-8 character from text at pos: returns it and advances pos; returns
// U+FFFD and advances by one byte for a malformed sequence; 0xFFFFFFFF when pos is at the
// end.
char32_t Utf8Next(std::string_view text, size_t& pos);
// Appends the UTF-8 form of cp to out.
void Utf8Append(char32_t cp, std::string& out);

}  // namespace host
