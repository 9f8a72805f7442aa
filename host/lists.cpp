// Pick lists (stand-ins until the list engine lands).
#include "host/lists.h"

namespace host {

void ListPick(PStrArg, int16_t, int16_t, PStrArg, const ListColumn*, int16_t,
              int16_t, int16_t, int16_t, void*, const void*, uint8_t& result) {
  result = kListEmpty;
}
void ListPickEx(int16_t, int16_t, PStrArg, const ListColumn*, void*, const void*,
                uint8_t& result) {
  result = kListEmpty;
}

}  // namespace host
