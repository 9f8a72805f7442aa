// Pick lists (stand-ins until the list engine lands).
#include "host/lists.h"

namespace host {

void ListPick(std::string_view, int16_t, int16_t, std::string_view, const ListColumn*, int16_t,
              int16_t, int16_t, int16_t, void*, const void*, uint8_t& result) {
  result = kListEmpty;
}
void ListPickEx(int16_t, int16_t, std::string_view, const ListColumn*, void*, const void*,
                uint8_t& result) {
  result = kListEmpty;
}

}  // namespace host
