// GLSELACC: pick a ledger account from a list, by name or by number.
#include "gls/glselacc.h"

#include <string>

#include "gls/glrecfile.h"
#include "host/lists.h"
#include "host/messages.h"
#include "host/sysinfo.h"
#include "host/text.h"

using namespace host;

namespace {

constexpr const char* kHeader = "Account Number         Account Name       ";

// The two columns of both account lists.
constexpr ListColumn kColumns[2] = {
    ListColumnOf(offsetof(GLAccount, AccountNo), 1, 15, kListAccount),
    ListColumnOf(offsetof(GLAccount, AccountName), 20, 40, kListText),
};

// Shows the list over key keyNo between low and high; the picked record goes to record.
void PickAccount(int16_t keyNo, GLAccount& low, const GLAccount& high, GLAccount& record,
                 uint8_t& result) {
  std::string path;
  GLFilePath("GLBAL", path);
  ListPick(path, keyNo, 2, kHeader, kColumns, 3, 2, 75, 20, &low, &high, result);
  if (result == kListPicked) {
    record = low;
  } else if (result == kListEmpty) {
    MsgShow(308, 1, MsgParams{}, "GLSelAcc");
  }
}

}  // namespace

PStr<40> ListNamePattern(PStrArg text) {
  std::string s(text.view());
  if (s.size() >= 40) {
    s.resize(40);
    s[39] = '*';
  } else if (s.find('*') == std::string::npos) {
    s += '*';
  }
  return PStr<40>::of(s);
}

void GLSelAccByName(const Str80& pattern, GLAccount& record, uint8_t& result) {
  PStr<40> p = ListNamePattern(pattern);
  GLAccount low{}, high{};
  StrPad(40, p, 40, low.AccountName, 40, high.AccountName);
  PickAccount(2, low, high, record, result);
}

void GLSelAcc(GLAccount& record, uint8_t& result) {
  SysInfo info;
  SysInfoGet(info);
  GLAccount low{}, high{};
  low.AccountNo = GLAccountOfSys(info.SysGLAccount);
  high.AccountNo = GLAccountOf(kGLAccountPartMax, kGLAccountPartMax, kGLAccountPartMax);
  PickAccount(1, low, high, record, result);
}
