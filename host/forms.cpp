// The form services (stand-ins until the form engine lands).
#include "host/forms.h"

#include "host/status.h"

namespace host {

void ScreenBegin(uint16_t& status, ScreenBlock&) { status = kStatusBadArgument; }
void FieldEdit(ScreenBlock&, int16_t, int16_t& keyCode) { keyCode = 3; }
void FieldNext(ScreenBlock&, int16_t&, int16_t) {}
void FieldPut(ScreenBlock&, int16_t) {}
void FieldShow(ScreenBlock&, int16_t) {}
void FieldMask(ScreenBlock&, const uint8_t*, const uint8_t*) {}
void ScreenFields(ScreenBlock&, int16_t) {}
void TitleShow(int16_t, PStrArg) {}
void TitleContextSet(std::string_view, std::string_view) {}
std::string FormatFieldText(const FieldEntry&, const void*) { return {}; }
void FormForget(const ScreenBlock&) {}

}  // namespace host
