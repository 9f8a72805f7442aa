// The text of a ledger account number.
#include "host/acctext.h"

#include "host/fields.h"

namespace host {

// Blank applies just when all three parts are 0; 0-7-0 is written out in full.
std::string GLAccountText(uint16_t a, uint16_t b, uint16_t c, NoAccountAs none) {
  if (a == 0 && b == 0 && c == 0 && none == NoAccountAs::Blank) return std::string();
  return std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c);
}

// p needs six readable bytes; the low byte comes first, so D4 17 is 0x17D4 = 6100.
std::string GLAccountText(const void* p, NoAccountAs none) {
  const auto* part = static_cast<const uint8_t*>(p);
  return GLAccountText(LoadLE<uint16_t>(part), LoadLE<uint16_t>(part + 2),
                       LoadLE<uint16_t>(part + 4), none);
}

}  // namespace host
