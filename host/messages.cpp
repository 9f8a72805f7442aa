// Messages (stand-ins until the message module lands).
#include "host/messages.h"

namespace host {

void MsgParamText(MsgParams& params, PStrArg text, int16_t slot) {
  if (slot >= 1 && slot <= kMsgSlots) params.Slot[slot - 1].assign(text.view());
}
void MsgParamNumber(MsgParams& params, int32_t value, int16_t slot) {
  MsgParamText(params, std::to_string(value), slot);
}
void MsgShow(int16_t, int16_t, const MsgParams&, PStrArg) {}
void MsgText(PStrArg) {}
bool MessageText(int16_t, const MsgParams&, std::string& text) {
  text.clear();
  return false;
}

}  // namespace host
