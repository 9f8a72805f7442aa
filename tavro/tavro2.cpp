// TAVRO2: the expense ("E") ticket screen.
//
// An expense paid out of the register: an optional payee, a description, the total amount
// and up to ten ledger accounts with the amount charged to each.
#include "tavro/tavro2.h"

#include <cstddef>

#include "frame/frame.h"
#include "gls/glselacc.h"
#include "gls/glvalacc.h"
#include "host/forms.h"
#include "host/lists.h"
#include "tavro/tavro.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr uint8_t kFormNo = 62;

#define TAVRO2_LABEL(col, row, text) \
  { col, row, 1, 1, static_cast<uint8_t>(sizeof(text) - 1), kFormNo, text }

const LabelEntry kLabels[] = {
    TAVRO2_LABEL(1, 7, "*"),
    TAVRO2_LABEL(3, 7, "Payee"),
    TAVRO2_LABEL(3, 8, "Description"),
    TAVRO2_LABEL(56, 9, "Total Amount"),
    TAVRO2_LABEL(8, 11, "* G/L Account"),
    TAVRO2_LABEL(63, 11, "Amount"),
    TAVRO2_LABEL(45, 23, "Total Distributed"),
};

#undef TAVRO2_LABEL

// The account of line p fills its name; the name of a line picks its account from the list.
void EnterAccount(ScreenBlock& block, int16_t field, int16_t p, int k) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  CTExpenseBody& body = line.Expense;
  GLAccount account{};
  bool changed = false;
  if (k == 1) {
    if (KeyCode == kTKList) {
      uint8_t result = kListEscape;
      GLSelAcc(account, result);
      if (result != kListPicked) {
        FieldOK = 0;
        return;
      }
      body.GLAccount = account.AccountNo;
      changed = true;
    } else if (OtherAccount(body.GLAccount, prev.Expense.GLAccount)) {
      account.AccountNo = body.GLAccount;
      int16_t messageNo = 0;
      ValGLAccount(account, kValEntryOptions, true, messageNo);
      if (messageNo != 0) {
        FieldOK = 0;
        body.GLAccount = prev.Expense.GLAccount;
        body.AccountName = prev.Expense.AccountName;
        FieldPut(block, field);
        FieldPut(block, static_cast<int16_t>(field + 1));
        return;
      }
      changed = true;
    }
  } else if (StrDiffer(body.AccountName, prev.Expense.AccountName)) {
    if (body.AccountName.empty()) {
      body.AccountName = prev.Expense.AccountName;
      FieldPut(block, field);
      return;
    }
    uint8_t result = kListEscape;
    GLSelAccByName(Str80::of(body.AccountName.view()), account, result);
    if (result != kListPicked) {
      FieldOK = 0;
      body.AccountName = prev.Expense.AccountName;
      FieldPut(block, field);
      return;
    }
    body.GLAccount = account.AccountNo;
    changed = true;
  }
  if (!changed) return;
  body.AccountName = account.AccountName;
  prev.Expense.GLAccount = body.GLAccount;
  prev.Expense.AccountName = body.AccountName;
  line.Dirty = 1;
  line.InUse = 1;
  int16_t accountField = static_cast<int16_t>(field - (k - 1));
  FieldPut(block, accountField);
  FieldPut(block, static_cast<int16_t>(accountField + 1));
}

bool HasAccountLine(const CTLine& line) { return HasAccount(line.Expense.GLAccount); }

const DistLayout kLayout = {
    'E', "TAVRO2", kFormNo, 17,
    kLabels, static_cast<int>(sizeof kLabels / sizeof kLabels[0]),
    16, 24, 16, 69, 1,
    {{8, 14, kFmtAccount, offsetof(CTLine, Expense.GLAccount)},
     {24, 30, kFmtText, offsetof(CTLine, Expense.AccountName)}},
    2, 63, 63,
    EnterAccount, HasAccountLine, nullptr,
};

DistForm Form{};

}  // namespace

void ExpenseScreen() { RunDistributionScreen(kLayout, Form); }
