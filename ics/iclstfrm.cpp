// ICLSTFRM: stepping through a listed keyed file.
#include "ics/iclstfrm.h"

using namespace host;

void KifGetNext(int16_t handle, void* record, uint8_t& moved, bool showMessages,
                Status& status) {
  (void)handle;
  (void)record;
  (void)moved;
  (void)showMessages;
  status = kStatusNotOpen;
}
