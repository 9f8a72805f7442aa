// ICAPVEND: the records of the payables vendor files "APVnDes" and "APVnBal" and their keys.
//
// The files belong to the payables programs; their operations are APVENDES's
// (aps/apvendes.h). The records live here, below the payables library, so that the suite's
// file catalogue (ics/icfiledefs.h) takes the files' definitions from them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"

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

// Keys of APVnDes: 1 the vendor number, unique; 2 the name, case folded, duplicates.
inline constexpr host::RecordKey<APVendor> kAPVendorKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(APVendor, VendorNo, kSegInt)},
    {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(APVendor, VendorName, kSegPText)},
};

// APVendorBalance, 128 bytes (a record of "APVnBal"). Only the vendor number is known here;
// the rest belongs to the payables programs.
//
//   offset  width  name      meaning
//   0       4      VendorNo  vendor number; key 1
//   4       124    -         payables bytes
struct APVendorBalance {
  host::I32 VendorNo;
  uint8_t Payables4[124];
};
static_assert(sizeof(APVendorBalance) == 128 && alignof(APVendorBalance) == 1);
static_assert(offsetof(APVendorBalance, VendorNo) == 0);

// Key of APVnBal: the vendor number, unique.
inline constexpr host::RecordKey<APVendorBalance> kAPVendorBalanceKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(APVendorBalance, VendorNo, kSegInt)},
};
