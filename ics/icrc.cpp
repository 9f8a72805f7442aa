// ICRC: copies between the receipt on the screens and its stored form.
#include "ics/icrc.h"

#include <cstring>

static_assert(offsetof(ReceiptTempHeader, APVoucherRef) -
                  offsetof(ReceiptTempHeader, ReceiptNo) == kReceiptFieldsLength);
static_assert(offsetof(ReceiptHeader, APVoucherRef) - offsetof(ReceiptHeader, ReceiptNo) ==
              kReceiptFieldsLength);

void CopyReceiptFields(const ReceiptTempHeader& from, ReceiptHeader& to) {
  std::memcpy(&to.ReceiptNo, &from.ReceiptNo, kReceiptFieldsLength);
  to.APVoucherRef = from.APVoucherRef;
}

void CopyReceiptFields(const ReceiptHeader& from, ReceiptTempHeader& to) {
  std::memcpy(&to.ReceiptNo, &from.ReceiptNo, kReceiptFieldsLength);
  to.APVoucherRef = from.APVoucherRef;
}

ReceiptDetail ReceiptDetailOf(const ReceiptLine& line) {
  ReceiptDetail d;
  std::memcpy(&d, &line, sizeof d);
  return d;
}

void ReceiptLineFrom(const ReceiptDetail& detail, ReceiptLine& line) {
  std::memcpy(&line, &detail, sizeof detail);
}
