// ARSELCID: pick a customer from a list.
#include "ars/arselcid.h"

#include <string>

#include "ars/arscust.h"
#include "gls/glselacc.h"
#include "host/lists.h"
#include "host/messages.h"
#include "host/sysinfo.h"
#include "host/text.h"

using namespace host;

namespace {

constexpr int32_t kHighCustomerNo = 1000000;

// Shows the customer list over keyNo between low and high and hands a picked customer to
// record.
void PickCustomer(int16_t keyNo, ARCustomer& low, const ARCustomer& high, ARCustomer& record,
                  uint8_t& result) {
  SysInfo info;
  SysInfoGet(info);
  std::string path;
  FileNameBuild("ARCUST", info.SysPath1, info.SysPath2, path);
  // low serves twice: it is the lower bound of the range and, after a pick, holds the chosen
  // customer. That is why it is passed non-const and copied to record only on kListPicked.
  ListPick(path, keyNo, kCustColumnCount, kCustListHeader, CustColumns, 2, 4, 78, 23, &low,
           &high, result);
  if (result == kListPicked) {
    record = low;
  } else if (result == kListEmpty) {
    MsgShow(1, 2, MsgParams{}, "SelectCustNum");
  }
}

}  // namespace

PStr<40> CustNamePattern(const Str80& text) {
  std::string s = text.str();
  size_t comma = s.find(',');
  // A comma at position 0 is kept, since cutting there would leave an empty name; in "SMITH, JOHN"
  // it is at 5, so five characters remain.
  if (comma != std::string::npos && comma > 0) s.resize(comma);
  return ListNamePattern(s);
}

void SelectCustNum(uint8_t& result, ARCustomer& record) {
  // PickCustomer hands CustColumns to the list, so the table has to be filled first.
  FillCustColumns();
  ARCustomer low{}, high{};
  low.CustomerNo = 0;
  high.CustomerNo = kHighCustomerNo;
  PickCustomer(1, low, high, record, result);
}

void SelectCustByName(uint8_t& result, const Str80& text, ARCustomer& record) {
  PStr<40> pattern = CustNamePattern(text);
  FillCustColumns();
  ARCustomer low{}, high{};
  // The one pattern yields both name bounds of the key 2 range.
  StrPad(80, pattern, 40, low.CustName, 40, high.CustName);
  PickCustomer(2, low, high, record, result);
}
