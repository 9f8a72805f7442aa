// RCORDER: order operations inside the slot exchange, and the order-line pick list.
#include "brisel/rcorder.h"

#include "brisel/pickcard.h"
#include "host/keyline.h"
#include "host/messages.h"
#include "host/windows.h"
#include "ics/icfile.h"

using namespace host;

// Opens and reads the order files through InOrderSlots, and lets the user pick one line of an
// order in a window. PickOrderLine hands PickCard a callback, and FormatOrderLine turns a position
// into a row by reading that line. OpenOrderFiles starts from an empty OrderSlotTable, so calling
// it again drops what the table held.
BatchSlotTable OrderSlotTable;

void OpenOrderFiles(Status& status, POHeaderRecord& header) {
  OrderSlotTable = BatchSlotTable{};
  InOrderSlots([&] { InitPOFiles(status, header); });
}

void ReadOrderHeader(POHeaderRecord& header, int16_t mode, Status& status) {
  InOrderSlots([&] { ReadPOHeader(header, mode, status); });
}

void ReadOrderLine(Status& status, PODetailRecord& line, int16_t mode, int16_t position,
                   int32_t& recNo) {
  InOrderSlots([&] { GetPODetail(status, line, mode, position, recNo); });
}

namespace {

// text padded with blanks to width characters.
void PadTo(std::string& text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
}

constexpr int16_t kListRows = 14;
constexpr int16_t kListWidth = 62;

}  // namespace

// Each call reads into the caller's lineBuffer, replacing the line formatted before it.
std::string FormatOrderLine(int16_t position, PODetailRecord& lineBuffer) {
  Status status = kStatusOk;
  int32_t recNo = 0;
  ReadOrderLine(status, lineBuffer, 0, position, recNo);
  if (status != kStatusOk) {
    // The list window is closed before the failed status is reported.
    WinClose();
    CheckICStatus(status, "pickitm");
  }
  std::string text(lineBuffer.POItemID.view());
  PadTo(text, 24);
  text += lineBuffer.VendorPartNo.view();
  PadTo(text, 46);
  text += lineBuffer.POUnit.view();
  std::string quantity = std::to_string(static_cast<int32_t>(lineBuffer.POLineQty));
  // Right-aligns the quantity to end at column 61: "125" pads the text to 58 characters. The
  // comparison keeps the unsigned subtraction from wrapping.
  PadTo(text, 61 > quantity.size() ? 61 - quantity.size() : 0);
  text += quantity;
  return text;
}

void PickOrderLine(const POHeaderRecord& order, PODetailRecord& lineBuffer, int16_t& result,
                   int16_t& position) {
  position = 0;
  const int16_t lines = order.DetailCount;
  // An order without lines ends like Escape, with position 0.
  if (lines <= 0) {
    MsgText("PO Has No Line Items");
    result = kKeyEscape;
    return;
  }
  WinOpen(9, 6, 71, 22);
  WinGoto(2, 1);
  std::string title = "PO Number: ";
  title += order.PONumber.view();
  WinWrite(title);
  WinNewLine();
  WinWrite("Item ID                 Part No               Unit    Ordered ");
  WinNewLine();
  WinWrite("---------------------   --------------------  ----    ------- ");
  WinNewLine();
  PickCard(kListRows, kListWidth, lines,
           [&](int16_t item) { return FormatOrderLine(item, lineBuffer); }, position, result);
  // Only result 0 keeps the position PickCard set.
  if (result != 0) position = 0;
  WinClose();
}
