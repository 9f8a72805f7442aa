// APVENDES: the payables vendor file "APVnDes" and its balance file "APVnBal".
//
// The files belong to the payables programs; the receipt program only reads vendors. Key 1
// of "APVnDes" is the vendor number, key 2 the name (which folds case). "APVnBal" is opened
// and closed together with the vendor keys; nothing is read from it. Handles are -1 while
// not open. The records APVendor and APVendorBalance and the files' keys are declared in
// ics/icapvend.h.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "ics/icapvend.h"

// Handles of "APVnDes" key 1 and key 2 (index 0 is key 1) and of "APVnBal", -1 when closed.
extern int16_t VendHandles[2];
extern int16_t VendBalHandle;
// The open mode a read uses when it has to open key 1 itself: 1.
extern int16_t VendOpenMode;

// Opens key 1 with mode (OpenVendorKey).
void OpenVendors(int16_t mode, host::Status& status);

// When the key's handle is -1, opens that key of "APVnDes" with mode and then, when
// "APVnBal" is not open yet, its key 1. Returns 0 (also when the key was open) or the
// failing open status (a failed "APVnBal" open leaves the vendor key open). A key other than
// 1 or 2 gives kStatusBadArgument.
host::Status OpenVendorKey(int16_t key, int16_t mode);

// Opens key 1 when needed (VendOpenMode), then reads on key 1 with readMode. The caller
// sets VendorNo and uses mode 0: status 0 found, 101 not on file, others failures.
void ReadVendor(APVendor& record, int16_t readMode, host::Status& status);

// Closes each open handle of "APVnDes" and "APVnBal" and sets it to -1. status is the last
// close failure, or 0.
void CloseVendors(host::Status& status);
