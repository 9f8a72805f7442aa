// RCVENDOR: screen 1 of the receipt form, vendor information: the receipt's purchase order,
// vendor and receiving location, a receipt taken over from an order, and a stored receipt's
// header brought onto the screens.
//
// Handlers and lookups set LookupResult, FieldOK and MessageNo of brisel/brisel.h. Lookup
// results: 0 unchanged, 1 nothing chosen (the previous value comes back), 2 found or changed,
// 3 rejected. Messages (kind 3, "BRISEL"): 24 location not on file, 80 vendor not on file,
// 144 purchase order not on file, 149 and 150 warnings about a vendor changed on a receipt
// with order lines.
#pragma once

#include <cstdint>
#include <span>

#include "brisel/rcform.h"
#include "host/fields.h"
#include "ics/icpo.h"

// Fields of screen 1.
enum : int16_t {
  kFReceiptNo = 0,
  kFAsOfDate = 1,
  kFReceiptDate = 2,
  kFInvoiceNo = 3,
  kFInvoiceDate = 4,
  kFPONumber = 5,
  kFVendorNo = 6,
  kFVendorName = 7,
  kFAddress1 = 8,
  kFAddress3 = 10,
  kFLocation = 11,
  kFLocationName = 12,
};

// The labels (0 to 13) and fields (0 to 12) of screen 1 (brisel/rcform.h).
std::span<const ReceiptLabel> VendorScreenLabels();
std::span<const ReceiptField> VendorScreenFields();

// Field 5 (EntryMode): a changed PO number is looked up; a new order, after
// ConfirmPOChange when the receipt has lines, replaces the receipt by the order (TakeOrder).
void POField();
// Field 6: a changed vendor number (or F2) is looked up (VendorByNumber); 0 clears the
// vendor. Message 149 when a line carries a purchase order.
void VendorNoField();
// Field 7: a vendor by name (VendorByName); "@NAME" a one-time vendor.
void VendorNameField();
// Field 11: LookupLocation.
void LocationField();

// Looks up the PO number in buffer.PONumber against previous: "*" in it opens the order
// list; otherwise the order is read (not found: 3, MessageNo 144). With result 1 or 3
// buffer.PONumber is previous again.
void LookupPO(const host::PStr<8>& previous, int16_t key, POHeaderRecord& buffer,
              int16_t& result);

// Looks up CurHeader.VendorNo (key 26: the vendor list by number) against previous; found
// or picked (2): TakeVendor; otherwise VendorNo := previous. Not on file: 3, MessageNo 80.
void VendorByNumber(int32_t previous, int16_t key, int16_t& result);
// Looks up CurHeader.VendorName against previous: "@NAME" makes a one-time vendor NAME
// ("@" alone is rejected, message 122); otherwise the vendor list by name. Found (2):
// TakeVendor or TakeOneTimeVendor; otherwise VendorName := previous. result is left as it was
// when the name did not change.
void VendorByName(const host::PStr<40>& previous, int16_t key, int16_t& result);

// EntryMode only: the vendor in VendorWork becomes the receipt's vendor (number, name,
// address) with its payment terms (rcinvoice.h).
void TakeVendor();
// EntryMode only: a vendor that is not on file: no address, the due date the invoice date,
// no discount, the vendor work record cleared.
void TakeOneTimeVendor();

// Looks up the location ID against previous ("*": the location list); found or picked (2):
// location := it, its name into field 12 and its default accounts into the first
// distribution lines; otherwise location := previous. Not on file: 3, MessageNo 24.
void LookupLocation(const host::PStr<1>& previous, host::PStr<1>& location, int16_t& result);

// True when some line of the receipt (the temporary chain) carries a purchase order.
bool AnyLineOnOrder();

// EntryMode: the receipt is made afresh from the order in OrderBuffer (its location, vendor
// and one line per order line), keeping the receipt date, invoice number and date and the
// PO number.
void TakeOrder();

// EditMode: the stored receipt in PermHeader comes onto the screens with the accounts it
// was stored with; its vendor and location are checked to exist still.
void LoadReceiptHeader();
