// Messages: numbered texts of the host's message file and the windows that show them.
//
// The message file (messages/messages.txt, built into the host) holds one message a line:
// its number, a blank, its text. "%1" to "%4" in a text are replaced by the parameters of
// those slots ("File error %1 in %2"); a slot without a parameter gives no text.
//
// MsgShow shows a framed message with its text and, beside it, its number and where-text
// ("145 TAVRO"), and waits for one key, any key, which it consumes. A number missing from the
// file is still shown with its number and where-text. The screen is as before afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/text.h"

namespace host {

constexpr int kMsgSlots = 4;

// A message parameter block: the texts of slots 1 to 4. A cleared block has no parameters.
struct MsgParams {
  PStr<80> Slot[kMsgSlots];
};

// Puts text into slot (1..4) of the block; other slot numbers do nothing.
void MsgParamText(MsgParams& params, PStrArg text, int16_t slot);
// Puts the decimal form of value into slot (1..4) of the block.
void MsgParamNumber(MsgParams& params, int32_t value, int16_t slot);

// Message kinds: 3 is an error (shown as one); 1 and 2 are notices.
void MsgShow(int16_t number, int16_t kind, const MsgParams& params, PStrArg where);
// A one-line message of the caller's text in a frame; waits for one key and consumes it.
void MsgText(PStrArg text);

// The text of message number with its parameters put in. Returns false (and text empty) when
// the file has no such number.
bool MessageText(int16_t number, const MsgParams& params, std::string& text);

}  // namespace host
