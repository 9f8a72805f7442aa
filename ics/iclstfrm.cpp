// ICLSTFRM: stepping through a listed keyed file.
#include "ics/iclstfrm.h"

#include "host/messages.h"
#include "host/storage.h"
#include "ics/icfile.h"

using namespace host;

// Reads the next record and, if there is none but the caller has moved before, falls back to the
// last one on file.
void KifGetNext(int16_t handle, void* record, uint8_t& moved, bool showMessages,
                Status& status) {
  const MsgParams none{};
  KeyedRead(status, handle, record, 1);
  if (status != kStatusNotFound) {
    moved = 1;
    return;
  }
  if (moved != 1) {
    if (showMessages) MsgShow(66, 3, none, "KifGetNext");
    return;
  }
  KeyedRead(status, handle, record, 4);
  if (status == kStatusOk) {
    if (showMessages) MsgShow(66, 3, none, "ICLstFrm");
    // The fallback read succeeded, but 101 must still tell the caller there was no next record.
    status = kStatusNotFound;
  } else if (status == kStatusNotFound) {
    if (showMessages) MsgShow(64, 3, none, "ICLstFrm");
    status = kKifFileEmpty;
  } else {
    CheckICStatus(status, "icLstFrm");
  }
}
