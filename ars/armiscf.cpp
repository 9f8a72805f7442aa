// ARMISCF: the display name of a customer (or vendor) from its two name parts.
#include "ars/armiscf.h"

#include <string>

using namespace host;

void BuildCustName(PStrArg name, PStrArg second, PStrRef result, int16_t width) {
  int w = width < 1 || width > 42 ? 42 : width;
  std::string s(name.view().substr(0, static_cast<size_t>(w)));
  if (!second.view().empty() && static_cast<int>(s.size()) <= w - 3) {
    s += ", ";
    s += second.view();
    if (static_cast<int>(s.size()) > w) s.resize(static_cast<size_t>(w));
  }
  result.assign(s);
}
