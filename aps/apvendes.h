// APVENDES: the payables vendor file "APVnDes" and its balance file "APVnBal".
//
// The files belong to the payables programs; the receipt program only reads vendors. Key 1
// of "APVnDes" is the vendor number, key 2 the name (which folds case). "APVnBal" is opened
// and closed together with the vendor keys; nothing is read from it. Handles are -1 while
// not open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/status.h"

// APVendor, 300 bytes (a record of "APVnDes"). Bytes not named belong to the payables
// programs and are carried unread.
//
//   offset  width  name               meaning
//   0       4      VendorNo           vendor number; key 1
//   4       41     VendorName         PStr of 40: vendor name; key 2 (case folded)
//   45      1      -                  spare
//   46      16     VendorName2        PStr of 15: second part of the name, after a comma
//   62      3x30   VendorAddress      three PStr of 29: address lines 1 to 3
//   152     48     -                  payables bytes
//   200     1      VendorDeleted      1: marked deleted (list column "Deleted")
//   201     11     -                  payables bytes
//   212     2      DueTermsType       PStr of 1: "D", "E" or "M" (CalcDueDate)
//   214     2      DueDays            the number that goes with DueTermsType
//   216     2      DiscTermsType      PStr of 1: the same letters for the discount date
//   218     2      DiscDays           the number that goes with DiscTermsType
//   220     10     DiscPercent        Decimal10 discount percentage; zero: no discount
//   230     66     -                  payables bytes
//   296     2      VendorChangeCount  maintained by the payables programs
//   298     2      -                  payables bytes
struct APVendor {
  host::I32 VendorNo;
  host::PStr<40> VendorName;
  uint8_t Spare45;
  host::PStr<15> VendorName2;
  host::PStr<29> VendorAddress[3];
  uint8_t Payables152[48];
  uint8_t VendorDeleted;
  uint8_t Payables201[11];
  host::PStr<1> DueTermsType;
  host::I16 DueDays;
  host::PStr<1> DiscTermsType;
  host::I16 DiscDays;
  host::Decimal10 DiscPercent;
  uint8_t Payables230[66];
  host::I16 VendorChangeCount;
  uint8_t Payables298[2];
};
static_assert(sizeof(APVendor) == 300 && alignof(APVendor) == 1);
static_assert(offsetof(APVendor, VendorName) == 4 && offsetof(APVendor, VendorName2) == 46 &&
              offsetof(APVendor, VendorAddress) == 62 &&
              offsetof(APVendor, VendorDeleted) == 200 &&
              offsetof(APVendor, DueTermsType) == 212 && offsetof(APVendor, DueDays) == 214 &&
              offsetof(APVendor, DiscTermsType) == 216 && offsetof(APVendor, DiscDays) == 218 &&
              offsetof(APVendor, DiscPercent) == 220 &&
              offsetof(APVendor, VendorChangeCount) == 296);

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
