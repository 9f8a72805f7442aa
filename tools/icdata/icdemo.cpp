// The demo data set, built as a seed document.
//
// Every date is taken from the processing date D: the fiscal calendar covers the year before
// D's year, D's year and the year after, in calendar months; the period of D and the one
// after it are open, the earlier ones closed, the later ones not yet in use. The stored
// counter-ticket batch is dated two days before D (D itself on the first two days of a
// month), so it lies in D's month as the batch screen asks; the stored receipt three days
// before D, within the accepted date range (from the first day of the month before D's).
#include "tools/icdata/icdemo.h"

#include <string>

#include "host/dataset.h"
#include "host/dates.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

using Json = nlohmann::ordered_json;

namespace {

// Builds a seed document from constant tables and one processing date, then has it checked and
// written out as a data set. DemoSeed fills one entry per data file, using the small builders
// above it to shape records, and DemoDataSet passes the result through BuildSeed and
// CreateDataSet. Records refer to one another by literal item ids, customer, vendor and order
// numbers, and several hold totals of others, so a change to one has to be followed through the
// rest. Date arithmetic stays in day numbers; this function makes the ISO text at the point where
// a date enters the document.
std::string Iso(int32_t date) { return host::DateToIso(date); }

// ---- Reference data ------------------------------------------------------------------------

struct DemoItem {
  // DemoSeed compares this id with literals to pick the special items, and order, ticket, receipt
  // and assembly records repeat it, so renaming an item here means renaming it there too.
  const char* id;
  const char* description;
  const char* stockUnit;
  const char* purchaseUnit;
  // Stock units in one purchase unit: 12 for a case of 12 hammers, 1 where both units are the
  // same. Order lines in the purchase unit repeat this number as their own factor.
  int factor;
  // Price and cost are decimal text, so an amount such as 0.10 reaches the seed exactly instead of
  // as a rounded binary fraction. Both are per stock unit: 20 boxes of 5 lb of NAILS-2IN at 1.10
  // make the 110.00 on order 4002.
  const char* price;
  const char* cost;
  int serial;  // 1: serial numbers are asked for
  // Number of a record in APVnDes, or 0 with an empty vendorPart for an item that has no vendor.
  int vendor;
  const char* vendorPart;
  int taxable;
};

// The store's items. TOOLKIT is an assembly (ICASM below); GIFTCARD has no auxiliary record;
// NAILS-2IN has an alternate unit; DRILL-18V, SAW-CIRC and GENERATOR are serialized.
constexpr DemoItem kItems[] = {
    {"HAMMER-16", "Claw hammer 16 oz", "EA", "CS", 12, "19.99", "8.50", 0, 100, "VH-16", 1},
    {"HAMMER-20", "Framing hammer 20 oz", "EA", "CS", 12, "24.99", "11.00", 0, 100, "VH-20", 1},
    {"MALLET-RUB", "Rubber mallet", "EA", "EA", 1, "9.49", "3.80", 0, 100, "VM-1", 1},
    {"SCREWDRIVER", "Screwdriver set", "EA", "CS", 12, "12.00", "5.00", 0, 100, "VS-6", 1},
    {"PLIERS-8", "Slip-joint pliers 8 in", "EA", "EA", 1, "8.99", "3.60", 0, 100, "VP-8", 1},
    {"WRENCH-ADJ", "Adjustable wrench 10 in", "EA", "EA", 1, "14.99", "6.20", 0, 100, "VW-10", 1},
    {"TAPE-25", "Tape measure 25 ft", "EA", "EA", 1, "11.49", "4.75", 0, 100, "VT-25", 1},
    {"LEVEL-24", "Spirit level 24 in", "EA", "EA", 1, "17.99", "7.90", 0, 100, "VL-24", 1},
    {"DRILL-18V", "Cordless drill 18 V", "EA", "EA", 1, "129.00", "70.00", 1, 100, "VD-18", 1},
    {"SAW-CIRC", "Circular saw 7 1/4 in", "EA", "EA", 1, "119.00", "64.00", 1, 100, "VC-7", 1},
    {"GENERATOR", "Portable generator 3500 W", "EA", "EA", 1, "499.00", "310.00", 1, 400,
     "PG-35", 1},
    {"BITS-SET", "Drill bit set 21 pc", "EA", "EA", 1, "22.99", "9.80", 0, 100, "VB-21", 1},
    {"NAILS-2IN", "Common nails 2 in", "LB", "BOX", 5, "2.49", "1.10", 0, 200, "NF-2", 1},
    {"NAILS-3IN", "Common nails 3 in", "LB", "BOX", 5, "2.59", "1.15", 0, 200, "NF-3", 1},
    {"SCREWS-DECK", "Deck screws 2 1/2 in", "LB", "BOX", 5, "5.99", "2.70", 0, 200, "NF-D25", 1},
    {"BOLT-3/8", "Hex bolt 3/8 x 3", "EA", "BOX", 50, "0.45", "0.12", 0, 200, "NF-B38", 1},
    {"WASHER-3/8", "Flat washer 3/8", "EA", "BOX", 100, "0.10", "0.02", 0, 200, "NF-W38", 1},
    {"ANCHOR-KIT", "Wall anchor kit", "EA", "EA", 1, "6.49", "2.40", 0, 200, "NF-AK", 1},
    {"PAINT-WHITE", "Interior paint white 1 gal", "GAL", "CS", 4, "29.99", "14.00", 0, 300,
     "VP-W1", 1},
    {"PAINT-GRAY", "Exterior paint gray 1 gal", "GAL", "CS", 4, "34.99", "16.50", 0, 300,
     "VP-G1", 1},
    {"PRIMER", "Primer 1 gal", "GAL", "CS", 4, "21.99", "10.00", 0, 300, "VP-P1", 1},
    {"BRUSH-3IN", "Paint brush 3 in", "EA", "EA", 1, "7.99", "2.90", 0, 300, "VP-B3", 1},
    {"ROLLER-KIT", "Roller and tray kit", "EA", "EA", 1, "12.49", "5.10", 0, 300, "VP-RK", 1},
    {"TARP-8X10", "Drop cloth 8 x 10 ft", "EA", "EA", 1, "9.99", "3.70", 0, 300, "VP-T8", 1},
    {"PIPE-PVC-1", "PVC pipe 1 in x 10 ft", "EA", "EA", 1, "6.79", "2.85", 0, 400, "PR-P1", 1},
    {"ELBOW-PVC-1", "PVC elbow 1 in", "EA", "BOX", 25, "0.89", "0.28", 0, 400, "PR-E1", 1},
    {"FAUCET-KIT", "Kitchen faucet", "EA", "EA", 1, "89.00", "41.00", 0, 400, "PR-FK", 1},
    {"VALVE-1/2", "Shut-off valve 1/2 in", "EA", "EA", 1, "8.49", "3.30", 0, 400, "PR-V12", 1},
    {"GLOVES-WORK", "Work gloves", "PR", "DZ", 12, "4.99", "1.80", 0, 0, "", 1},
    {"GOGGLES", "Safety goggles", "EA", "EA", 1, "6.99", "2.20", 0, 0, "", 1},
    {"TOOLKIT", "Starter tool kit", "EA", "EA", 1, "39.00", "18.00", 0, 0, "", 1},
    {"GIFTCARD", "Gift card", "EA", "EA", 1, "25.00", "0", 0, 0, "", 0},
};

// One row of the customer table. It has no number field, because DemoSeed numbers the rows by
// position; type also decides CustType2 and CustCycle there.
struct DemoCustomer {
  const char* name;
  const char* name2;
  const char* type;
  const char* category;
  const char* balance;
};

// Row order matters. Numbers run from 1001, so the first row is 1001, the second 1002 and the
// sixth 1006, and the tickets and sales orders below use exactly these. Add new customers at the
// end; a row inserted near the top would silently move those documents to other customers.
constexpr DemoCustomer kCustomers[] = {
    {"SMITH", "JOHN", "R", "RETAIL", "250.00"},
    {"BAKER HARDWARE", "", "W", "TRADE", "1200.00"},
    {"SMITHFIELD FARMS", "", "R", "FARM", "0"},
    {"JOHNSON", "MARY", "R", "RETAIL", "45.10"},
    {"WILLIAMS", "ROBERT", "R", "RETAIL", "0"},
    {"BROWN CONSTRUCTION", "", "W", "CONTRACT", "3875.40"},
    {"JONES", "PATRICIA", "R", "RETAIL", "12.99"},
    {"GARCIA", "LUIS", "R", "RETAIL", "0"},
    {"MILLER ROOFING", "", "W", "CONTRACT", "940.00"},
    {"DAVIS", "LINDA", "R", "RETAIL", "0"},
    {"RODRIGUEZ", "CARLOS", "R", "RETAIL", "88.75"},
    {"MARTINEZ PLUMBING", "", "W", "CONTRACT", "612.30"},
    {"HERNANDEZ", "ANA", "R", "RETAIL", "0"},
    {"LOPEZ", "JOSE", "R", "RETAIL", "19.99"},
    {"GONZALEZ LANDSCAPING", "", "W", "CONTRACT", "455.00"},
    {"WILSON", "JAMES", "R", "RETAIL", "0"},
    {"ANDERSON", "SUSAN", "R", "RETAIL", "230.15"},
    {"THOMAS ELECTRIC", "", "W", "CONTRACT", "1790.60"},
    {"TAYLOR", "KAREN", "R", "RETAIL", "0"},
    {"MOORE", "DAVID", "R", "RETAIL", "64.00"},
    {"JACKSON PAINTING", "", "W", "CONTRACT", "310.25"},
    {"MARTIN", "NANCY", "R", "RETAIL", "0"},
    {"LEE", "KEVIN", "R", "RETAIL", "7.49"},
    {"PEREZ", "SOFIA", "R", "RETAIL", "0"},
    {"THOMPSON FARMS", "", "R", "FARM", "520.00"},
    {"WHITE", "BRIAN", "R", "RETAIL", "0"},
    {"HARRIS", "EMILY", "R", "RETAIL", "143.20"},
    {"SANCHEZ DECKS", "", "W", "CONTRACT", "0"},
    {"CLARK", "STEVEN", "R", "RETAIL", "33.33"},
    {"RAMIREZ", "ELENA", "R", "RETAIL", "0"},
    {"LEWIS", "PAUL", "R", "RETAIL", "5.00"},
    {"COUNTY SCHOOLS", "MAINTENANCE", "W", "PUBLIC", "2210.00"},
};

// The two terms groups are independent: a type letter with its days for the due date, and another
// for the discount. An empty discType goes with 0 days and 0 percent, meaning no discount. The
// address always has three lines, the last one empty here.
Json Vendor(int no, const char* name, const char* name2, const char* street, const char* town,
            int deleted, const char* dueType, int dueDays, const char* discType, int discDays,
            const char* discPercent) {
  return {{"VendorNo", no},
          {"VendorName", name},
          {"VendorName2", name2},
          {"VendorAddress", {street, town, ""}},
          {"VendorDeleted", deleted},
          {"DueTermsType", dueType},
          {"DueDays", dueDays},
          {"DiscTermsType", discType},
          {"DiscDays", discDays},
          {"DiscPercent", discPercent}};
}

// The braces give an object, not a list, because nlohmann::json reads an initializer list whose
// elements are all pairs beginning with a string as members. Callers add further members to the
// result for the special accounts.
Json Account(const char* no, const char* name) { return {{"AccountNo", no}, {"AccountName", name}}; }

// An order line of qty units; received is in stock units. amount (POUnitCost) is what is still
// open on the line at the item's cost: the receipt program offers it as the extension of the
// whole open quantity.
Json POLine(const char* item, const char* part, const char* unit, int factor, int qty,
            const char* amount, int received) {
  // The quantities are in different units: POLineQty counts order units, POQtyReceivedToDate stock
  // units. For PAINT-WHITE on order 4003, 6 cases of 4 are 24 gallons; less 8 received, 16 remain
  // open, and at 14.00 each that is the amount 224.00. The amount is passed in, not computed, so
  // it must be reworked whenever qty, factor, received or the item's cost changes.
  return {{"POItemID", item},        {"VendorPartNo", part},  {"POUnit", unit},
          {"POUnitFactor", factor},  {"POLineQty", qty},      {"POUnitCost", amount},
          {"POQtyReceivedToDate", received}, {"POQtyCanceledToDate", 0}};
}

// The vendor's name and address are stored in the order itself, so they are passed in even when
// vendorNo names a vendor record, and have to be kept equal to that record by hand. With vendorNo
// 0 they are the only description of the vendor. The lines are taken by value and moved into the
// order.
Json PO(const char* no, int32_t date, const char* location, const char* terms, int vendorNo,
        const char* vendor, const char* street, const char* town, Json lines) {
  return {{"PONumber", no},         {"PODate", Iso(date)},
          {"Buyer", "B"},           {"OnHold", 0},
          {"StandingOrder", 0},     {"ToPrint", 0},
          {"POFlag30", 0},          {"POLocation", location},
          {"POTerms", terms},       {"POVendorNo", vendorNo},
          {"POVendorName", vendor}, {"POVendorAddress", {street, town, ""}},
          {"Lines", std::move(lines)}};
}

// The fiscal calendar: years Y-1, Y and Y+1 of twelve calendar months, Y the year of D.
Json Calendar(int year, int month) {
  Json years = Json::array();
  for (int yi = 0; yi < 3; ++yi) {
    int fy = year - 1 + yi;
    Json periods = Json::array();
    for (int m = 1; m <= 12; ++m) {
      // Periods are numbered through all three years without a restart: 1 to 12, 13 to 24, 25 to
      // 36.
      int no = yi * 12 + m;
      // D's year is the second of the three, so its months come after the 12 periods of the first
      // year. DemoSeed works out currentPeriod by the same formula, and the two must stay in step.
      int current = 12 + month;
      // For a D in December, current is 24: periods 1 to 23 get state 2, 24 and 25 get state 1,
      // and 26 to 36 get state 3. Period 25 is January of the following year, which is why the
      // calendar needs its third year; without it a December date would have no open period after
      // it.
      int state = no < current ? 2 : (no <= current + 1 ? 1 : 3);
      // The end day is looked up per year and month, so February ends on the 29th in a leap year
      // and each period meets the next without a gap.
      periods.push_back({{"Start", Iso(host::DateOf(fy, m, 1))},
                         {"End", Iso(host::DateOf(fy, m, host::DaysInMonth(fy, m)))},
                         {"PeriodNo", no},
                         {"PeriodInYear", m},
                         {"PeriodState", state}});
    }
    years.push_back({{"PeriodCount", 12}, {"FiscalYearNo", fy}, {"Periods", std::move(periods)}});
  }
  return {{"LastClosedPeriod", month - 1}, {"Years", std::move(years)}};
}

// Date, location, number and type repeat those of the ticket header, since the export looks a
// payment up by a key set from that header. The amount goes to cash or to charge, with "0" in the
// other.
Json Payment(int32_t date, const char* ticket, const char* type, const char* cash,
             const char* charge) {
  return {{"TicketDate", Iso(date)}, {"Location", "A"},      {"TicketNo", ticket},
          {"TicketType", type},      {"CashAmount", cash}, {"ChargeAmount", charge}};
}

}  // namespace

Json DemoSeed(int32_t processingDate) {
  const int32_t d = processingDate;
  int year = 0, month = 0, day = 0;
  host::DateParts(d, year, month, day);
  const int32_t monthStart = host::DateOf(year, month, 1);
  // In January the month before lies in the previous year, so month - 1 would give month 0; that
  // case goes to December 1 of year - 1 instead.
  const int32_t earliest = month == 1 ? host::DateOf(year - 1, 12, 1)
                                      : host::DateOf(year, month - 1, 1);
  // Two days back, but never out of D's month: for a D on the 1st or 2nd, d - 2 falls in the month
  // before and the first of the month is taken. From the 3rd on, d - 2 is used as it is.
  const int32_t batchDate = std::max(monthStart, d - 2);
  // This one may fall in the previous month, unlike the batch date. For January 2 it is December
  // 30, still after the earliest accepted date of December 1.
  const int32_t receiptDate = d - 3;
  const int currentPeriod = 12 + month;

  Json files = Json::object();
  files["SYSINFO"] = {{"SysGLAccount", "1000-0-0"}};
  // The in-process counters and LastReceiptNo describe the single batch and single receipt stored
  // further down, so they have to change along with those. ClosedGLPeriod uses the calendar's
  // running number: for a D in March the current period is 15 and the closed one 14.
  files["ICSTATUS"] = {{"ItemIDLength", 20},
                       {"ReceiptGLAccount", "5010-0-0"},
                       {"CTHeaderCount", 3},
                       {"DefaultLocation", "A"},
                       {"ProcessingDate", Iso(d)},
                       {"EarliestDate", Iso(earliest)},
                       {"ClosedGLPeriod", currentPeriod - 1},
                       {"LastInitDate", 0},
                       {"SetupLevel", 4},
                       {"PendingFlag", 0},
                       {"CTSetupWord", 1},
                       {"ReceiptsInProcess", 1},
                       {"CTInProcess", 1},
                       {"LastReceiptNo", 1},
                       {"CTDrawerTable", {"103", "", ""}},
                       {"ChangeCount", 0}};
  files["GLSTATUS"] = {{"GLSeqA", 0},
                       {"GLSeqB", 0},
                       {"GLReady", 1},
                       {"GLStatusAccount1", "3900-0-0"},
                       {"GLStatusAccount2", "3950-0-0"},
                       {"GLPendingCount", 2}};
  files["GLFINCAL"] = Calendar(year, month);

  // The chart of accounts. Refused by the entry programs' validation: 3950 (the ledger's
  // second status account), 6800-10-0 (budget-controlled), 6900 (closed).
  Json chart = Json::array();
  // Accounts named elsewhere in the seed, in the status records, the locations, the payables
  // status and the receipt's distribution, each have an entry here, apart from the filler 0-0-0.
  // Keep it so when adding a reference to a new account.
  const char* accounts[][2] = {
      {"1000-0-0", "Cash in bank"},          {"1010-0-0", "Cash on hand"},
      {"1200-0-0", "Accounts receivable"},   {"1300-0-0", "Inventory"},
      {"2000-0-0", "Accounts payable"},      {"2100-0-0", "Sales tax payable"},
      {"3900-0-0", "Retained earnings"},     {"3950-0-0", "Current earnings"},
      {"4000-0-0", "Sales"},                 {"4100-0-0", "Sales returns"},
      {"5010-0-0", "Inventory purchases"},   {"5200-0-0", "Freight in"},
      {"5300-0-0", "Purchase discounts"},    {"6100-0-0", "Office supplies"},
      {"6200-0-0", "Store maintenance"},     {"6300-0-0", "Utilities"},
      {"6400-0-0", "Advertising"},           {"6500-0-0", "Delivery expense"},
      {"6500-10-0", "Delivery fuel"},        {"7000-0-0", "Miscellaneous expense"},
  };
  for (const auto& a : accounts) chart.push_back(Account(a[0], a[1]));
  Json budget = Account("6800-10-0", "Budget-controlled repairs");
  // The 1 in the third of the seven counts is what makes this account budget-controlled; the
  // accounts from the table carry no such member.
  budget["AccountCountsB"] = {0, 0, 1, 0, 0, 0, 0};
  chart.push_back(budget);
  Json closed = Account("6900-0-0", "Closed account");
  closed["AccountFlag58"] = 1;
  chart.push_back(closed);
  Json heading = Account("6000-0-0", "Operating expenses (heading)");
  heading["AccountKind"] = 11;
  chart.push_back(heading);
  files["GLBAL"] = std::move(chart);
  files["APStatus"] = {{"APDiscountAccount", "5300-0-0"}};

  // The allocation percentages of the two usable locations add up to 100, and the deleted one has
  // 0. That third location also leaves out its default accounts, which a seed record may do.
  files["ICLOC"] = Json::array({
      {{"LocationNo", 1}, {"LocationID", "A"}, {"LocationName", "Main Street Store"},
       {"LocationDeleted", 0}, {"Warehouse", 0}, {"AllocPct", 60}, {"LocationSeq", 1},
       {"LocAccount1", "5200-0-0"}, {"LocAccount2", "0-0-0"}, {"LocAccount3", "6500-0-0"}},
      {{"LocationNo", 2}, {"LocationID", "W"}, {"LocationName", "River Road Warehouse"},
       {"LocationDeleted", 0}, {"Warehouse", 1}, {"AllocPct", 40}, {"LocationSeq", 2},
       {"LocAccount1", "0-0-0"}, {"LocAccount2", "5200-0-0"}, {"LocAccount3", "0-0-0"}},
      {{"LocationNo", 3}, {"LocationID", "X"}, {"LocationName", "Closed Outlet"},
       {"LocationDeleted", 1}, {"Warehouse", 0}, {"AllocPct", 0}, {"LocationSeq", 3}},
  });
  // Tickets and sales orders use only JD and RK; the entry marked deleted is there without being
  // used by any document.
  files["ICSALESP"] = Json::array({
      {{"SalespersonID", "JD"}, {"SalespersonName", "Jane Doe"}, {"InvoiceFlag", 1}},
      {{"SalespersonID", "RK"}, {"SalespersonName", "Ravi Kumar"}, {"InvoiceFlag", 1}},
      {{"SalespersonID", "MS"}, {"SalespersonName", "Maria Santos"}, {"InvoiceFlag", 1}},
      {{"SalespersonID", "OLD"}, {"SalespersonName", "Former Employee"},
       {"SalespersonDeleted", 1}},
  });

  Json items = Json::array(), aux = Json::array();
  for (const DemoItem& it : kItems) {
    // The conversion to std::string makes this a comparison of text; comparing the two char
    // pointers directly would compare addresses.
    bool noAux = std::string(it.id) == "GIFTCARD";
    // NoAuxRecord must agree with the loop's continue below: the item that says 1 here is the one
    // for which nothing is added to ICAUX. ItemPartNo is simply the item id again.
    items.push_back({{"ItemID", it.id},
                     {"ItemDescription", it.description},
                     {"ItemDeleted", 0},
                     {"NoAuxRecord", noAux ? 1 : 0},
                     {"ItemTaxable", it.taxable},
                     {"StockUnit", it.stockUnit},
                     {"PurchaseUnit", it.purchaseUnit},
                     {"PurchaseFactor", it.factor},
                     {"SellingPrice", it.price},
                     {"SerialControl", it.serial},
                     {"ItemVendorNo", it.vendor},
                     {"ItemVendorPartNo", it.vendorPart},
                     {"ItemPartNo", it.id},
                     {"ItemCost", it.cost}});
    // Skipping the rest of the loop leaves this item in ICMASTER only.
    if (noAux) continue;
    bool alt = std::string(it.id) == "NAILS-2IN";
    // The serial flag and the cost are written from the same table row as in ICMASTER, so the two
    // files cannot disagree. An item without an alternate unit gets an empty unit and factor 0;
    // NAILS-2IN gets a keg of 50.
    aux.push_back({{"ItemID", it.id},
                   {"AltUnit", alt ? "KEG" : ""},
                   {"AltFactor", alt ? 50 : 0},
                   {"SerialTracked", it.serial},
                   {"AuxCost", it.cost}});
  }
  files["ICMASTER"] = std::move(items);
  files["ICAUX"] = std::move(aux);
  // Each row is one component of the assembly, with the quantity that goes into one kit; the
  // assembly and its components are all items of kItems.
  files["ICASM"] = Json::array({
      {{"AssemblyID", "TOOLKIT"}, {"ComponentID", "HAMMER-16"}, {"ComponentQty", "1"}},
      {{"AssemblyID", "TOOLKIT"}, {"ComponentID", "SCREWDRIVER"}, {"ComponentQty", "2"}},
      {{"AssemblyID", "TOOLKIT"}, {"ComponentID", "TAPE-25"}, {"ComponentQty", "1"}},
  });

  Json customers = Json::array();
  int n = 0;
  for (const DemoCustomer& c : kCustomers) {
    // The type letter decides, not the category: W rows with category CONTRACT or PUBLIC count as
    // trade as well, while the farms are of type R and do not.
    bool trade = c.type[0] == 'W';
    // The customer number comes from the row's position, 1001 for n = 0.
    customers.push_back({{"CustomerNo", 1001 + n},
                         {"CustName", c.name},
                         {"CustName2", c.name2},
                         {"CustType", c.type},
                         {"CustType2", trade ? "B" : "A"},
                         {"CustCategory", c.category},
                         {"CustCycle", trade ? 2 : 1},
                         {"CustBalance", c.balance}});
    ++n;
  }
  files["ARCUST"] = std::move(customers);

  // Vendors 100 to 400 are those the items refer to; 500 is marked deleted and no item or order
  // uses it. Vendor 100 is due in 45 days while its order 4001 says NET 30, so a due date worked
  // out for that order shows which of the two terms was used.
  files["APVnDes"] = Json::array({
      Vendor(100, "ACME TOOL SUPPLY", "", "12 Forge Road", "Springfield", 0, "D", 45, "D", 10,
             "2.00"),
      Vendor(200, "NORTHERN FASTENERS", "", "88 Bolt Street", "Lakeside", 0, "E", 0, "", 0, "0"),
      Vendor(300, "VALLEY PAINT", "WHOLESALE", "3 Color Court", "Hillview", 0, "M", 15, "M", 10,
             "1.50"),
      Vendor(400, "PLUMB-RITE SUPPLY", "", "410 Pipe Lane", "Brookfield", 0, "D", 45, "", 0, "0"),
      Vendor(500, "BYGONE TRADING", "", "1 Old Mill Row", "Springfield", 1, "D", 30, "", 0, "0"),
  });

  // Open purchase orders, each with its terms text. 4001 orders screwdriver sets by the case
  // of 12 and has received 30 of them, two and a half cases, so that line is received in
  // stock units; 4002 is from a one-time vendor.
  files["ICPOHDR"] = Json::array({
      PO("4001", d - 20, "A", "2/10 NET 30", 100, "ACME TOOL SUPPLY", "12 Forge Road",
         "Springfield",
         {POLine("HAMMER-16", "VH-16", "EA", 1, 24, "161.50", 5),
          POLine("SCREWDRIVER", "VS-CASE", "CS", 12, 10, "375.00", 30),
          POLine("DRILL-18V", "VD-18", "EA", 1, 4, "280.00", 0),
          POLine("SAW-CIRC", "VC-7", "EA", 1, 2, "128.00", 0)}),
      PO("4002", d - 12, "W", "NET 30", 0, "CORNER LUMBER", "4 Mill Lane", "Riverton",
         {POLine("NAILS-2IN", "CL-N2", "BOX", 5, 20, "110.00", 0)}),
      PO("4003", d - 9, "A", "1.5/10TH NET 15TH", 300, "VALLEY PAINT", "3 Color Court",
         "Hillview",
         {POLine("PAINT-WHITE", "VP-W1", "CS", 4, 6, "224.00", 8),
          POLine("PRIMER", "VP-P1", "CS", 4, 3, "120.00", 0),
          POLine("BRUSH-3IN", "VP-B3", "EA", 1, 24, "69.60", 0)}),
      PO("4004", d - 5, "W", "NET EOM", 200, "NORTHERN FASTENERS", "88 Bolt Street", "Lakeside",
         {POLine("BOLT-3/8", "NF-B38", "BOX", 50, 4, "24.00", 0),
          POLine("SCREWS-DECK", "NF-D25", "BOX", 5, 10, "135.00", 0)}),
      PO("4005", d - 4, "A", "NET 45", 400, "PLUMB-RITE SUPPLY", "410 Pipe Lane", "Brookfield",
         {POLine("GENERATOR", "PG-35", "EA", 1, 2, "620.00", 0),
          POLine("VALVE-1/2", "PR-V12", "EA", 1, 12, "39.60", 0)}),
  });
  // The customer numbers point at the first and the sixth row of kCustomers.
  files["ICSOHDR"] = Json::array({
      {{"SONumber", "5001"}, {"SODate", Iso(d - 6)}, {"SOLocation", "A"},
       {"SOSalesperson", "JD"}, {"SOCustomerNo", 1001}},
      {{"SONumber", "5002"}, {"SODate", Iso(d - 1)}, {"SOLocation", "A"},
       {"SOSalesperson", "RK"}, {"SOCustomerNo", 1006}},
  });

  // One stored counter-ticket batch of three tickets at the store: a cash invoice, a payment
  // on account and an invoice charged to a customer.
  files["ICBTCHDR"] = Json::array({{{"BatchDate", Iso(batchDate)},
                                    {"BatchLocation", "A"},
                                    {"BatchFlag", 0},
                                    {"ErrorCount", 0},
                                    {"TotalSales", "207.45"},
                                    {"TotalDeposit", "219.42"},
                                    {"RegisterShortage", "0"}}});
  // Date and location are the batch's own, so a ticket cannot stray from the batch it belongs to.
  // Only invoices, type I, are marked taxable. The shape of lines depends on the type: items for
  // an invoice, an amount with an invoice number for a payment.
  auto ticket = [&](const char* no, const char* type, int customer, const char* name,
                    const char* salesperson, const char* amount, const char* tax, Json lines) {
    return Json{{"TicketDate", Iso(batchDate)}, {"Location", "A"},
                {"TicketNo", no},               {"TicketType", type},
                {"CustomerNo", customer},       {"CustomerName", name},
                {"Salesperson", salesperson},   {"Salesperson2", ""},
                {"Description", ""},            {"TicketAmount", amount},
                {"TaxAmount", tax},             {"SalesOrderNo", ""},
                {"Taxable", type[0] == 'I' ? 1 : 0},
                {"InError", 0},                 {"Lines", std::move(lines)}};
  };
  // ItemTaxable is fixed at 1, which holds for the items sold here; a line for GIFTCARD, which is
  // not taxable, would need it as a parameter.
  auto itemLine = [](const char* item, int qty, const char* price, const char* ext,
                     const char* serial) {
    return Json{{"ItemID", item},   {"ItemTaxable", 1}, {"QtySold", qty},
                {"UnitPrice", price}, {"Extension", ext}, {"SerialNo", serial}};
  };
  // A ticket's amount is its extensions plus tax: 39.98 + 24.90 + 4.54 = 69.42 for A101, and
  // 129.00 + 9.03 = 138.03 for A103. The batch header above sums them in two ways: TotalSales is
  // the two invoices, 69.42 + 138.03 = 207.45, and TotalDeposit is the cash taken, 69.42 + 150.00
  // = 219.42. Changing a quantity or a price means redoing all of these and the payments.
  files["ICCTHDR"] = Json::array({
      ticket("A101", "I", 0, "CASH", "JD", "69.42", "4.54",
             {itemLine("HAMMER-16", 2, "19.99", "39.98", ""),
              itemLine("NAILS-2IN", 10, "2.49", "24.90", "")}),
      ticket("A102", "R", 1002, "BAKER HARDWARE", "", "150.00", "0",
             {{{"LineAmount", "150.00"}, {"InvoiceNo", "7001"}}}),
      ticket("A103", "I", 1001, "SMITH", "RK", "138.03", "9.03",
             {itemLine("DRILL-18V", 1, "129.00", "129.00", "DR18-0001")}),
  });
  // One payment per ticket, for the full ticket amount. A103 is the charged invoice, so its amount
  // stands under charge and stays out of the batch's deposit.
  files["ICCTMP"] = Json::array({
      Payment(batchDate, "A101", "I", "69.42", "0"),
      Payment(batchDate, "A102", "R", "150.00", "0"),
      Payment(batchDate, "A103", "I", "0", "138.03"),
  });

  // One stored receipt against order 4001, as the receipt program stores it: five hammers,
  // two serialized drills (a detail each) and one of the two saws canceled. Its accounts are
  // the defaults of location A (LocAccount1, ReceiptGLAccount, LocAccount3), freight on the
  // first; the voucher is due on the order's terms, 2/10 NET 30 from the invoice date, with
  // its 2 % discount. ICSTATUS counts it in ReceiptsInProcess and LastReceiptNo, GLSTATUS in
  // GLPendingCount (with the batch).
  const int32_t invoiceDate = receiptDate - 1;
  // Receipt number, order number, unit and factor are fixed, as every detail belongs to receipt 1
  // against order 4001 and is counted in single pieces. With cancel set, qty is the quantity
  // canceled, not received, which is how the export reads it.
  auto receiptLine = [](const char* item, const char* part, const char* ext,
                        const char* serial, int qty, int cancel) {
    return Json{{"ReceiptNo", 1},       {"PONumber", "4001"},   {"ItemID", item},
                {"PartNo", part},       {"UnitOfMeasure", "EA"}, {"UnitFactor", 1},
                {"Extension", ext},     {"SerialNo", serial},   {"QtyReceived", qty},
                {"CancelFlag", cancel}};
  };
  // The amounts build on each other. The details give 42.50 + 70.00 + 70.00 = 182.50, the canceled
  // saw adding 0; the 12.00 of freight brings the voucher to 194.50; 2 percent of that, freight
  // included, is 3.89, stored as a negative amount. DistAccount and DistAmount are matched by
  // position, with 0-0-0 and 0 in unused places. Each drill needs a detail of its own because a
  // detail holds one serial number.
  files["ICRCPTHD"] = Json::array({{
      {"ReceiptNo", 1},
      {"ReceiptDate", Iso(receiptDate)},
      {"Location", "A"},
      {"VendorNo", 100},
      {"VendorName", "ACME TOOL SUPPLY"},
      {"Address1", "12 Forge Road"},
      {"Address2", "Springfield"},
      {"Address3", ""},
      {"InvoiceNo", "INV-2041"},
      {"InvoiceDate", Iso(invoiceDate)},
      {"ReceiptsAmount", "182.50"},
      {"ReturnsAmount", "0"},
      {"DistAccount", {"5200-0-0", "5010-0-0", "6500-0-0", "0-0-0", "0-0-0", "0-0-0"}},
      {"DistAmount", {"12.00", "0", "0", "0", "0", "0"}},
      {"APVoucherAmount", "194.50"},
      {"DueDate", Iso(invoiceDate + 30)},
      {"DiscountDate", Iso(invoiceDate + 10)},
      {"DiscountPercent", "2.00"},
      {"DiscountAmount", "-3.89"},
      {"Lines",
       {receiptLine("HAMMER-16", "VH-16", "42.50", "", 5, 0),
        receiptLine("DRILL-18V", "VD-18", "70.00", "DR18-0101", 1, 0),
        receiptLine("DRILL-18V", "VD-18", "70.00", "DR18-0102", 1, 0),
        receiptLine("SAW-CIRC", "VC-7", "0", "", 1, 1)}},
  }});
  return Json{{"files", std::move(files)}};
}

int DemoDataSet(const std::string& dir, int32_t processingDate, std::ostream& err) {
  // 0 stands for today and has to be replaced before DemoSeed runs, which expects a real day
  // number.
  if (processingDate == 0) processingDate = host::DateToday();
  SeedData seed;
  std::string error;
  // The order counts: the seed is built and checked first, and because || stops at the first
  // failure, CreateDataSet is not called for a seed that was refused. Either step leaves its
  // reason in error, which is printed below.
  if (!BuildSeed(DemoSeed(processingDate), seed, error) ||
      !CreateDataSet(dir, &seed, error)) {
    err << "icdata demo: " << error << '\n';
    return 2;
  }
  host::DataSetClose();
  return 0;
}
