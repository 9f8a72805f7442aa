// The data-set tool's field tables, one per record kind, and the files' shapes.
#include "tools/icdata/icschema.h"

#include <array>
#include <cctype>
#include <cstring>

#include "aps/apstatus.h"
#include "aps/apvendes.h"
#include "ars/arcust.h"
#include "ics/icrc.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "gls/glfincal.h"
#include "gls/glgenldg.h"
#include "gls/glstatus.h"
#include "ics/icassm.h"
#include "ics/icaux.h"
#include "ics/icfiledefs.h"
#include "ics/icloc.h"
#include "ics/icmaster.h"
#include "ics/icpo.h"
#include "ics/icsalesp.h"
#include "ics/icsohdr.h"
#include "ics/icstatus.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "ics/ictct.h"

namespace {

// ---- Inventory -------------------------------------------------------------------------------

constexpr FieldSpec kICStatus[] = {
    ICF_FIELD(ICStatus, ItemIDLength),
    ICF_ACCOUNT(ICStatus, ReceiptGLAccount),
    ICF_FIELD(ICStatus, CTHeaderCount),
    ICF_FIELD(ICStatus, DefaultLocation),
    ICF_DATE(ICStatus, ProcessingDate),
    ICF_DATE(ICStatus, EarliestDate),
    ICF_FIELD(ICStatus, ClosedGLPeriod),
    ICF_DATE(ICStatus, LastInitDate),
    ICF_FIELD(ICStatus, SetupLevel),
    ICF_FIELD(ICStatus, PendingFlag),
    ICF_FIELD(ICStatus, CTSetupWord),
    ICF_FIELD(ICStatus, ReceiptsInProcess),
    ICF_FIELD(ICStatus, CTInProcess),
    ICF_FIELD(ICStatus, LastReceiptNo),
    {"CTDrawerTable", offsetof(ICStatus, CTDrawerTable), FieldType::Text, 8, kCTDrawerCount,
     sizeof(CTDrawerEntry)},
    ICF_FIELD(ICStatus, ChangeCount),
};

// The order here is the order of the JSON members. ICF_FIELD takes the type from the struct
// member, and a member type without a Kind does not compile; ICF_FLAG narrows a byte to 0 or 1.
// SerialControl is not marked as a flag, so it keeps the range of its member type.
constexpr FieldSpec kICMaster[] = {
    ICF_FIELD(ICMasterRecord, ItemID),
    ICF_FIELD(ICMasterRecord, ItemDescription),
    ICF_FLAG(ICMasterRecord, ItemDeleted),
    ICF_FLAG(ICMasterRecord, NoAuxRecord),
    ICF_FLAG(ICMasterRecord, ItemTaxable),
    ICF_FIELD(ICMasterRecord, StockUnit),
    ICF_FIELD(ICMasterRecord, PurchaseUnit),
    ICF_FIELD(ICMasterRecord, PurchaseFactor),
    ICF_FIELD(ICMasterRecord, SellingPrice),
    ICF_FIELD(ICMasterRecord, SerialControl),
    ICF_FIELD(ICMasterRecord, ItemVendorNo),
    ICF_FIELD(ICMasterRecord, ItemVendorPartNo),
    ICF_FIELD(ICMasterRecord, ItemPartNo),
    ICF_FIELD(ICMasterRecord, ItemCost),
    ICF_FIELD(ICMasterRecord, ItemChangeCount),
};

// SerialTracked is a plain field here, so it is not held to 0 or 1 as the ICF_FLAG members of
// other tables are.
constexpr FieldSpec kICAux[] = {
    ICF_FIELD(ICAuxRecord, ItemID),
    ICF_FIELD(ICAuxRecord, AltUnit),
    ICF_FIELD(ICAuxRecord, AltFactor),
    ICF_FIELD(ICAuxRecord, SerialTracked),
    ICF_FIELD(ICAuxRecord, AuxCost),
    ICF_FIELD(ICAuxRecord, AuxChangeCount),
};

constexpr FieldSpec kICAssm[] = {
    ICF_FIELD(ICAssmRecord, AssemblyID),
    ICF_FIELD(ICAssmRecord, ComponentID),
    ICF_FIELD(ICAssmRecord, ComponentQty),
};

// ICF_ACCOUNT turns six bytes into one "A-B-C" text. With ICF_FIELD, a member declared as three
// U16 would show as a list of three numbers instead.
constexpr FieldSpec kICLoc[] = {
    ICF_FIELD(ICLocRecord, LocationNo),
    ICF_FIELD(ICLocRecord, LocationID),
    ICF_FIELD(ICLocRecord, LocationName),
    ICF_FLAG(ICLocRecord, LocationDeleted),
    ICF_FLAG(ICLocRecord, Warehouse),
    ICF_FIELD(ICLocRecord, AllocPct),
    ICF_FIELD(ICLocRecord, LocationSeq),
    ICF_ACCOUNT(ICLocRecord, LocAccount1),
    ICF_ACCOUNT(ICLocRecord, LocAccount2),
    ICF_ACCOUNT(ICLocRecord, LocAccount3),
    ICF_FIELD(ICLocRecord, LocationChangeCount),
};

constexpr FieldSpec kICSalesp[] = {
    ICF_FIELD(ICSalespRecord, SalespersonID),
    ICF_FIELD(ICSalespRecord, SalespersonName),
    ICF_FLAG(ICSalespRecord, SalespersonDeleted),
    ICF_FLAG(ICSalespRecord, SystemFlag),
    ICF_FLAG(ICSalespRecord, InvoiceFlag),
    ICF_FLAG(ICSalespRecord, ImportedFlag),
    ICF_FIELD(ICSalespRecord, SalespersonChangeCount),
};

// Shared by ICDPOHDR and ICPOHDR, so a change here alters the JSON of both files. PONumber is the
// member that kPOToFile and kPOFromFile rewrite.
constexpr FieldSpec kPOHeader[] = {
    ICF_FIELD(POHeaderRecord, PONumber),
    ICF_DATE(POHeaderRecord, PODate),
    ICF_FIELD(POHeaderRecord, Buyer),
    ICF_FLAG(POHeaderRecord, OnHold),
    ICF_FLAG(POHeaderRecord, StandingOrder),
    ICF_FLAG(POHeaderRecord, ToPrint),
    ICF_FLAG(POHeaderRecord, POFlag30),
    ICF_FIELD(POHeaderRecord, POLocation),
    ICF_FIELD(POHeaderRecord, POTerms),
    ICF_FIELD(POHeaderRecord, POVendorNo),
    ICF_FIELD(POHeaderRecord, POVendorName),
    ICF_FIELD(POHeaderRecord, POVendorAddress),
};

// Serves ICDPODTL and ICPODTL, and through POLineSpec also the lines given with either header.
constexpr FieldSpec kPODetail[] = {
    ICF_FIELD(PODetailRecord, POItemID),
    ICF_FIELD(PODetailRecord, VendorPartNo),
    ICF_FIELD(PODetailRecord, POUnit),
    ICF_FIELD(PODetailRecord, POUnitFactor),
    ICF_FIELD(PODetailRecord, POLineQty),
    ICF_FIELD(PODetailRecord, POUnitCost),
    ICF_FIELD(PODetailRecord, POQtyReceivedToDate),
    ICF_FIELD(PODetailRecord, POQtyCanceledToDate),
};

constexpr FieldSpec kSOHeader[] = {
    ICF_FIELD(SOHeaderRecord, SONumber),
    ICF_DATE(SOHeaderRecord, SODate),
    ICF_FIELD(SOHeaderRecord, SOLocation),
    ICF_FIELD(SOHeaderRecord, SOSalesperson),
    ICF_FIELD(SOHeaderRecord, SOCustomerNo),
};

// ---- Counter tickets -------------------------------------------------------------------------

constexpr FieldSpec kCTBatch[] = {
    ICF_DATE(CTBatchHeader, BatchDate),
    ICF_FIELD(CTBatchHeader, BatchLocation),
    ICF_FLAG(CTBatchHeader, BatchFlag),
    ICF_FIELD(CTBatchHeader, ErrorCount),
    ICF_FIELD(CTBatchHeader, TotalSales),
    ICF_FIELD(CTBatchHeader, TotalDeposit),
    ICF_FIELD(CTBatchHeader, RegisterShortage),
};

// Changes the type only; name, offset, count and stride stay as ICF_FIELD set them. The member
// must be a 32-bit day number.
constexpr FieldSpec MarkDate(FieldSpec f) {
  f.type = FieldType::Date;
  return f;
}
// For byte members. Wrapped around ICF_NAMED it also gives a nested flag a short name, where
// ICF_FLAG would use the whole path, such as "Item.ItemTaxable".
constexpr FieldSpec MarkFlag(FieldSpec f) {
  f.type = FieldType::Flag;
  return f;
}

// The fields of a struct that a record holds at byte at, as fields of that record.
template <size_t N>
constexpr std::array<FieldSpec, N> FieldsAt(size_t at, const FieldSpec (&fields)[N]) {
  // The result is a std::array because a function cannot return a plain array; the braces give it
  // a value from the start, so that it can be filled in a constant expression.
  std::array<FieldSpec, N> moved{};
  for (size_t i = 0; i < N; ++i) {
    moved[i] = fields[i];
    // Only the offset moves: with at 6, a field at byte 12 of the inner struct is at byte 18 of
    // the record. The stride is a distance between elements and stays right. The sum has to fit in
    // 16 bits.
    moved[i].offset = static_cast<uint16_t>(fields[i].offset + at);
  }
  return moved;
}

// The fields of first, then those of second.
template <size_t N, size_t M>
constexpr std::array<FieldSpec, N + M> Joined(const std::array<FieldSpec, N>& first,
                                              const std::array<FieldSpec, M>& second) {
  // The order of the arguments decides the order of the JSON members. For the temporary ticket
  // header N is 14 and M is 1, so the ticket fields take places 0 to 13 and StationNo takes place
  // 14.
  std::array<FieldSpec, N + M> both{};
  for (size_t i = 0; i < N; ++i) both[i] = first[i];
  for (size_t i = 0; i < M; ++i) both[N + i] = second[i];
  return both;
}

// The offsets count from the start of a CTHeader. ICCTHDR uses them as they are; kCTTempHeader
// moves them to where its Ticket begins. It stays a plain array because FieldsAt takes one.
constexpr FieldSpec kCTHeader[] = {
    MarkDate(ICF_FIELD(CTHeader, TicketDate)),
    ICF_FIELD(CTHeader, Location),
    ICF_FIELD(CTHeader, TicketNo),
    ICF_FIELD(CTHeader, TicketType),
    ICF_FIELD(CTHeader, CustomerNo),
    ICF_FIELD(CTHeader, CustomerName),
    ICF_FIELD(CTHeader, Salesperson),
    ICF_FIELD(CTHeader, Salesperson2),
    ICF_FIELD(CTHeader, Description),
    ICF_FIELD(CTHeader, TicketAmount),
    ICF_FIELD(CTHeader, TaxAmount),
    ICF_FIELD(CTHeader, SalesOrderNo),
    MarkFlag(ICF_FIELD(CTHeader, Taxable)),
    ICF_FIELD(CTHeader, InError),
};

// This and the next three tables are views of one record, CTDetail, and CTLineSpec picks among
// them by ticket type. ICF_NAMED drops the "Item." from the JSON names. InUse belongs to CTDetail
// itself, so each of the four tables lists it.
constexpr FieldSpec kCTItemLine[] = {
    ICF_NAMED("ItemID", CTDetail, Item.ItemID),
    MarkFlag(ICF_NAMED("ItemTaxable", CTDetail, Item.ItemTaxable)),
    ICF_NAMED("QtySold", CTDetail, Item.QtySold),
    ICF_NAMED("UnitPrice", CTDetail, Item.UnitPrice),
    ICF_NAMED("Extension", CTDetail, Item.Extension),
    ICF_NAMED("SerialNo", CTDetail, Item.SerialNo),
    MarkFlag(ICF_FIELD(CTDetail, InUse)),
};
// MakeAccount is called directly because ICF_ACCOUNT would name the field by its path,
// "Expense.GLAccount". LineAmount also occurs in the two tables below, each time at the offset of
// its own nested member.
constexpr FieldSpec kCTExpenseLine[] = {
    ICF_NAMED("LineAmount", CTDetail, Expense.LineAmount),
    icfields_detail::MakeAccount<GLAccountNo>("GLAccount", offsetof(CTDetail, Expense.GLAccount)),
    ICF_NAMED("AccountName", CTDetail, Expense.AccountName),
    MarkFlag(ICF_FIELD(CTDetail, InUse)),
};
constexpr FieldSpec kCTReceivedLine[] = {
    ICF_NAMED("LineAmount", CTDetail, Received.LineAmount),
    ICF_NAMED("InvoiceNo", CTDetail, Received.InvoiceNo),
    MarkFlag(ICF_FIELD(CTDetail, InUse)),
};
constexpr FieldSpec kCTDepositLine[] = {
    ICF_NAMED("LineAmount", CTDetail, Deposit.LineAmount),
    ICF_NAMED("SalesOrderNo", CTDetail, Deposit.SalesOrderNo),
    MarkFlag(ICF_FIELD(CTDetail, InUse)),
};

// The four specs share one length, as the lines are CTDetail records whatever their type. They
// live as long as the program, so CTLineSpec can return their addresses.
const RecordSpec kCTItemLineSpec{sizeof(CTDetail), kCTItemLine};
const RecordSpec kCTExpenseLineSpec{sizeof(CTDetail), kCTExpenseLine};
const RecordSpec kCTReceivedLineSpec{sizeof(CTDetail), kCTReceivedLine};
const RecordSpec kCTDepositLineSpec{sizeof(CTDetail), kCTDepositLine};

// The line fields of a counter ticket by its type; adjustments and voids have no lines.
const RecordSpec* CTLineSpec(const uint8_t* header) {
  // The bytes must be laid out as a CTHeader with its ticket type already filled in, because the
  // choice of line fields rests on it.
  const CTHeader* h = reinterpret_cast<const CTHeader*>(header);
  // A header with an empty type is treated as an item ticket.
  char type = h->TicketType.empty() ? 'I' : h->TicketType[0];
  // Lower-case types count too: 'e' becomes 'E' and gives the expense fields. The cast is needed
  // because toupper is undefined for a negative char, which a code page 437 character above 127
  // can be.
  switch (std::toupper(static_cast<unsigned char>(type))) {
    case 'I': return &kCTItemLineSpec;
    case 'E': return &kCTExpenseLineSpec;
    case 'R': return &kCTReceivedLineSpec;
    case 'D': return &kCTDepositLineSpec;
    // The caller has to expect nullptr, which means that this ticket has no line fields.
    default: return nullptr;
  }
}

// Used for both ICCTMP and ICCTTMP. ThirdPartyRef is written out by hand because its elements are
// structs, for which there is no Kind: four texts of at most 8 characters, one every
// sizeof(CTPaymentRef) bytes. Each text is taken from the first byte of its element, so the text
// has to stay first in that struct.
constexpr FieldSpec kCTPayment[] = {
    MarkDate(ICF_FIELD(CTPayment, TicketDate)),
    ICF_FIELD(CTPayment, Location),
    ICF_FIELD(CTPayment, TicketNo),
    ICF_FIELD(CTPayment, TicketType),
    ICF_FIELD(CTPayment, CashAmount),
    ICF_FIELD(CTPayment, ChargeAmount),
    ICF_FIELD(CTPayment, ThirdPartyAmount),
    ICF_FIELD(CTPayment, DepositAppliedAmount),
    ICF_FIELD(CTPayment, PayableAmount),
    ICF_FIELD(CTPayment, ThirdPartyCustomer),
    ICF_NAMED("PayableRef", CTPayment, PayableRef.Text),
    ICF_NAMED("ChargeRef", CTPayment, ChargeRef.Text),
    {"ThirdPartyRef", offsetof(CTPayment, ThirdPartyRef), FieldType::Text, 8, 4,
     sizeof(CTPaymentRef)},
    ICF_NAMED("DepositRef", CTPayment, DepositRef.Text),
};

// The temporary ticket header: the ticket fields and the owning workstation. Its lines live
// in the workstation's own ICTCD file, which the programs make; the tool shows headers only.
constexpr auto kCTTempHeader = Joined(FieldsAt(offsetof(CTTempHeader, Ticket), kCTHeader),
                                     std::array{ICF_FIELD(CTTempHeader, StationNo)});

// ---- Receipts --------------------------------------------------------------------------------

// The fields of a receipt, at their offsets in a ReceiptBody; both receipt headers hold them
// in their Receipt.
constexpr FieldSpec kReceiptBody[] = {
    ICF_FIELD(ReceiptBody, ReceiptNo),
    MarkDate(ICF_FIELD(ReceiptBody, ReceiptDate)),
    ICF_FIELD(ReceiptBody, Location),
    ICF_FIELD(ReceiptBody, VendorNo),
    ICF_FIELD(ReceiptBody, VendorName),
    ICF_FIELD(ReceiptBody, Address1),
    ICF_FIELD(ReceiptBody, Address2),
    ICF_FIELD(ReceiptBody, Address3),
    ICF_FIELD(ReceiptBody, InvoiceNo),
    MarkDate(ICF_FIELD(ReceiptBody, InvoiceDate)),
    ICF_FIELD(ReceiptBody, ReceiptsAmount),
    ICF_FIELD(ReceiptBody, ReturnsAmount),
    ICF_ACCOUNT(ReceiptBody, DistAccount),
    ICF_FIELD(ReceiptBody, DistAmount),
    ICF_FIELD(ReceiptBody, CODCheckAmount),
    ICF_FIELD(ReceiptBody, CODCheckRef),
    ICF_FIELD(ReceiptBody, CODCashAmount),
    ICF_FIELD(ReceiptBody, CODCashRef),
    ICF_FIELD(ReceiptBody, PrepaidAmount),
    ICF_FIELD(ReceiptBody, PrepaidRef),
    ICF_FIELD(ReceiptBody, APVoucherAmount),
    MarkDate(ICF_FIELD(ReceiptBody, DueDate)),
    MarkDate(ICF_FIELD(ReceiptBody, DiscountDate)),
    ICF_FIELD(ReceiptBody, DiscountPercent),
    ICF_FIELD(ReceiptBody, DiscountAmount),
    ICF_FIELD(ReceiptBody, APVoucherRef),
};

// Each receipt field moves by the offset of Receipt in ReceiptHeader. kReceiptTempHeader builds on
// the same list, so a field added to kReceiptBody appears in both headers.
constexpr auto kReceiptHeader = FieldsAt(offsetof(ReceiptHeader, Receipt), kReceiptBody);

constexpr FieldSpec kReceiptDetail[] = {
    ICF_FIELD(ReceiptDetail, ReceiptNo),
    ICF_FIELD(ReceiptDetail, PONumber),
    ICF_FIELD(ReceiptDetail, ItemID),
    ICF_FIELD(ReceiptDetail, PartNo),
    ICF_FIELD(ReceiptDetail, UnitOfMeasure),
    ICF_FIELD(ReceiptDetail, UnitFactor),
    ICF_FIELD(ReceiptDetail, Extension),
    ICF_FIELD(ReceiptDetail, SerialNo),
    ICF_FIELD(ReceiptDetail, QtyReceived),
    MarkFlag(ICF_FIELD(ReceiptDetail, CancelFlag)),
};
// The temporary receipt header (a workstation's claim record and receipt on the screens); its
// lines live in the workstation's own ICTRD file, which the program makes.
constexpr auto kReceiptTempHeader =
    Joined(std::array{ICF_FIELD(ReceiptTempHeader, StationNo)},
           FieldsAt(offsetof(ReceiptTempHeader, Receipt), kReceiptBody));

const RecordSpec kReceiptDetailSpec{sizeof(ReceiptDetail), kReceiptDetail};
// The header is not looked at, since receipts have one kind of line; the parameter is there so
// that the function fits the same FileSchema member as CTLineSpec.
const RecordSpec* ReceiptLineSpec(const uint8_t*) { return &kReceiptDetailSpec; }

const RecordSpec kPODetailSpec{sizeof(PODetailRecord), kPODetail};
// Purchase order lines do not depend on their header either, so one spec answers for ICDPOHDR and
// ICPOHDR.
const RecordSpec* POLineSpec(const uint8_t*) { return &kPODetailSpec; }

// Serial is a list of kSerialSlotsPerBlock texts of at most 20 characters, one at the start of
// each SerialSlot. No entry of kSchemas uses this table; it is reached through
// ICDataSerialBlockSpec.
constexpr FieldSpec kSerialBlock[] = {
    {"Serial", offsetof(SerialBlock, Serial), FieldType::Text, 20, kSerialSlotsPerBlock,
     sizeof(SerialSlot)},
    ICF_FLAG(SerialBlock, Freed),
    ICF_FIELD(SerialBlock, NextBlock),
    ICF_FIELD(SerialBlock, PrevBlock),
};

// ---- Ledger, receivables, payables -----------------------------------------------------------

constexpr FieldSpec kGLStatus[] = {
    ICF_FIELD(GLStatus, GLSeqA),
    ICF_FIELD(GLStatus, GLSeqB),
    ICF_FLAG(GLStatus, GLReady),
    ICF_ACCOUNT(GLStatus, GLStatusAccount1),
    ICF_ACCOUNT(GLStatus, GLStatusAccount2),
    ICF_FIELD(GLStatus, GLPendingCount),
};

// ICF_ACCOUNT makes AccountNo one "A-B-C" text, so a ledger account is written in JSON the same
// way as the accounts that other records hold.
constexpr FieldSpec kGLAccount[] = {
    ICF_ACCOUNT(GLAccount, AccountNo),
    ICF_FIELD(GLAccount, AccountName),
    ICF_FIELD(GLAccount, AccountFlag58),
    ICF_FIELD(GLAccount, AccountKind),
    ICF_FIELD(GLAccount, AccountCountsA),
    ICF_FIELD(GLAccount, AccountCountsB),
};

constexpr FieldSpec kARCustomer[] = {
    ICF_FIELD(ARCustomer, CustomerNo),
    ICF_FIELD(ARCustomer, CustName),
    ICF_FIELD(ARCustomer, CustName2),
    ICF_FIELD(ARCustomer, CustType),
    ICF_FIELD(ARCustomer, CustType2),
    ICF_FIELD(ARCustomer, CustCategory),
    ICF_FIELD(ARCustomer, CustCycle),
    ICF_FIELD(ARCustomer, CustBalance),
    ICF_FIELD(ARCustomer, CustChangeCount),
};

constexpr FieldSpec kAPVendor[] = {
    ICF_FIELD(APVendor, VendorNo),
    ICF_FIELD(APVendor, VendorName),
    ICF_FIELD(APVendor, VendorName2),
    ICF_FIELD(APVendor, VendorAddress),
    ICF_FLAG(APVendor, VendorDeleted),
    ICF_FIELD(APVendor, DueTermsType),
    ICF_FIELD(APVendor, DueDays),
    ICF_FIELD(APVendor, DiscTermsType),
    ICF_FIELD(APVendor, DiscDays),
    ICF_FIELD(APVendor, DiscPercent),
    ICF_FIELD(APVendor, VendorChangeCount),
};

// The one field shown of an APStatus. The other bytes are zero in a new record and keep their
// content when JSON is merged into a record on file.
constexpr FieldSpec kAPStatus[] = {
    ICF_ACCOUNT(APStatus, APDiscountAccount),
};

// A vendor-balance record and the ledger summary and chart image are carried as bytes.
constexpr FieldSpec kAPVendorBalance[] = {
    {"VendorNo", 0, FieldType::I32, 0, 0, 4},
};

// Document numbers in key form on file, trimmed in JSON.
template <typename R, auto Member>
void NumberToFile(uint8_t* record) {
  // Works in place: record must point to a whole R. The member is a template argument, so each
  // instance is a plain function of a byte pointer, which a FileSchema entry can hold.
  FormatPONumber(reinterpret_cast<R*>(record)->*Member);
}
// The counterpart of NumberToFile for the way out to JSON. It changes the record it is given, so a
// caller that still needs the key form has to pass a copy.
template <typename R, auto Member>
void NumberFromFile(uint8_t* record) {
  TrimPONumber(reinterpret_cast<R*>(record)->*Member);
}

// N is deduced but R must be named, and it has to be the struct that the table's offsets were
// taken from, because the record length comes from it. The span refers to the table without
// copying it, so the table must outlive the spec.
template <typename R, size_t N>
constexpr RecordSpec Spec(const FieldSpec (&fields)[N]) {
  return RecordSpec{sizeof(R), std::span<const FieldSpec>(fields, N)};
}
// The same for the tables that FieldsAt and Joined make, which are std::array and do not match the
// plain array above.
template <typename R, size_t N>
constexpr RecordSpec Spec(const std::array<FieldSpec, N>& fields) {
  return RecordSpec{sizeof(R), std::span<const FieldSpec>(fields)};
}

// These constants are function pointers, one pair for each kind of document number. An entry of
// kSchemas must take both of a pair, or numbers would be converted in one direction only.
constexpr auto kPOToFile = NumberToFile<POHeaderRecord, &POHeaderRecord::PONumber>;
constexpr auto kPOFromFile = NumberFromFile<POHeaderRecord, &POHeaderRecord::PONumber>;
constexpr auto kSOToFile = NumberToFile<SOHeaderRecord, &SOHeaderRecord::SONumber>;
constexpr auto kSOFromFile = NumberFromFile<SOHeaderRecord, &SOHeaderRecord::SONumber>;
// Ticket numbers use the same format and trim functions as order numbers. ICCTHDR is the one entry
// with this pair; the temporary headers and the payments carry a TicketNo but name no conversion.
constexpr auto kCTToFile = NumberToFile<CTHeader, &CTHeader::TicketNo>;
constexpr auto kCTFromFile = NumberFromFile<CTHeader, &CTHeader::TicketNo>;

// The empty places stand for the partner file, the line fields, the in-use offset and the two
// number conversions. A list that needs one of them, as ICSOHDR does, is written out in full in
// kSchemas.
constexpr FileSchema List(const char* name, RecordSpec spec) {
  return {name, FileShape::List, spec, nullptr, nullptr, 0, nullptr, nullptr};
}
constexpr FileSchema Single(const char* name, RecordSpec spec) {
  return {name, FileShape::Single, spec, nullptr, nullptr, 0, nullptr, nullptr};
}
// The fourth place holds the header file's name here, while a Header entry puts its detail file's
// name there.
constexpr FileSchema Detail(const char* name, RecordSpec spec, const char* header) {
  return {name, FileShape::Detail, spec, header, nullptr, 0, nullptr, nullptr};
}

// Header and detail entries name each other, so a rename must change both. ICCTHDR alone gives an
// in-use offset, that of InUse in CTDetail; the rest have 0. The ICCTDTL entry lists the item
// fields, but the fields that fit a given ticket come from CTLineSpec in its header's entry.
// GLSUM, Coa.img and GLFINCAL have a length and no fields. APVnBal gives its length as a number,
// 128, and names only the first four bytes.
const FileSchema kSchemas[] = {
    Single("ICSTATUS", Spec<ICStatus>(kICStatus)),
    List("ICMASTER", Spec<ICMasterRecord>(kICMaster)),
    List("ICAUX", Spec<ICAuxRecord>(kICAux)),
    List("ICSALESP", Spec<ICSalespRecord>(kICSalesp)),
    List("ICLOC", Spec<ICLocRecord>(kICLoc)),
    {"ICDPOHDR", FileShape::Header, Spec<POHeaderRecord>(kPOHeader), "ICDPODTL", POLineSpec, 0,
     kPOToFile, kPOFromFile},
    Detail("ICDPODTL", Spec<PODetailRecord>(kPODetail), "ICDPOHDR"),
    {"ICPOHDR", FileShape::Header, Spec<POHeaderRecord>(kPOHeader), "ICPODTL", POLineSpec, 0,
     kPOToFile, kPOFromFile},
    Detail("ICPODTL", Spec<PODetailRecord>(kPODetail), "ICPOHDR"),
    List("ICBTCHDR", Spec<CTBatchHeader>(kCTBatch)),
    {"ICCTHDR", FileShape::Header, Spec<CTHeader>(kCTHeader), "ICCTDTL", CTLineSpec,
     offsetof(CTDetail, InUse), kCTToFile, kCTFromFile},
    Detail("ICCTDTL", Spec<CTDetail>(kCTItemLine), "ICCTHDR"),
    List("ICTCTHDR", Spec<CTTempHeader>(kCTTempHeader)),
    List("ICCTMP", Spec<CTPayment>(kCTPayment)),
    {"ICRCPTHD", FileShape::Header, Spec<ReceiptHeader>(kReceiptHeader), "ICRCPTDT",
     ReceiptLineSpec, 0, nullptr, nullptr},
    Detail("ICRCPTDT", Spec<ReceiptDetail>(kReceiptDetail), "ICRCPTHD"),
    List("ICTRCPHD", Spec<ReceiptTempHeader>(kReceiptTempHeader)),
    {"ICSOHDR", FileShape::List, Spec<SOHeaderRecord>(kSOHeader), nullptr, nullptr, 0, kSOToFile,
     kSOFromFile},
    List("ICCTTMP", Spec<CTPayment>(kCTPayment)),
    List("ICASM", Spec<ICAssmRecord>(kICAssm)),
    List("GLBAL", Spec<GLAccount>(kGLAccount)),
    List("GLSUM", {sizeof(GLSummary), {}}),
    List("Coa.img", {sizeof(ChartImage), {}}),
    Single("GLSTATUS", Spec<GLStatus>(kGLStatus)),
    {"GLFINCAL", FileShape::Calendar, {sizeof(FiscalCalendar), {}}, nullptr, nullptr, 0, nullptr,
     nullptr},
    List("ARCUST", Spec<ARCustomer>(kARCustomer)),
    List("APVnDes", Spec<APVendor>(kAPVendor)),
    List("APVnBal", {128, kAPVendorBalance}),
    Single("APStatus", Spec<APStatus>(kAPStatus)),
};

}  // namespace

// Goes through the table in order and returns the first entry whose name ICFileNameIs accepts, or
// nullptr when there is none. The pointer leads into the static table, so it stays valid and must
// not be freed.
const FileSchema* ICDataSchema(std::string_view name) {
  for (const FileSchema& s : kSchemas)
    if (ICFileNameIs(s.name, name)) return &s;
  return nullptr;
}

// The span refers to the static table itself, in the order of its entries, so nothing is copied.
std::span<const FileSchema> ICDataSchemas() { return kSchemas; }

// Serial blocks have no entry in kSchemas, so a lookup by file name cannot give their fields. The
// spec is made on the first call and kept, which lets the returned reference stay valid.
const RecordSpec& ICDataSerialBlockSpec() {
  static const RecordSpec spec = Spec<SerialBlock>(kSerialBlock);
  return spec;
}
