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

const LabelDecl kLabels[] = {
    {.Column = 1, .Row = 7, .Text = "*"},
    {.Column = 3, .Row = 7, .Text = "Payee"},
    {.Column = 3, .Row = 8, .Text = "Description"},
    {.Column = 56, .Row = 9, .Text = "Total Amount"},
    {.Column = 8, .Row = 11, .Text = "* G/L Account"},
    {.Column = 63, .Row = 11, .Text = "Amount"},
    {.Column = 45, .Row = 23, .Text = "Total Distributed"},
};

// The account of line p fills its name; the name of a line picks its account from the list.
// An account typed, picked by number (F2) or picked by name is checked by the ledger alike;
// refused (or no account picked), the line keeps its previous account and name.
void EnterAccount(ScreenBlock& block, int16_t field, int16_t p, int k) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  CTExpenseBody& body = line.Detail.Expense;
  const int16_t accountField = static_cast<int16_t>(field - (k - 1));
  GLAccount account{};
  uint8_t result = kListPicked;
  if (k == 1 && KeyCode == kTKList) {
    GLSelAcc(account, result);
  } else if (k == 1) {
    if (!OtherAccount(body.GLAccount, prev.Detail.Expense.GLAccount)) return;
    account.AccountNo = body.GLAccount;
  } else {
    if (!StrDiffer(body.AccountName, prev.Detail.Expense.AccountName)) return;
    if (body.AccountName.empty()) {
      body.AccountName = prev.Detail.Expense.AccountName;
      FieldPut(block, field);
      return;
    }
    GLSelAccByName(Str80::of(body.AccountName.view()), account, result);
  }
  int16_t messageNo = 0;
  if (result == kListPicked) ValGLAccount(account, kValEntryOptions, true, messageNo);
  if (result != kListPicked || messageNo != 0) {
    FieldOK = 0;
    body.GLAccount = prev.Detail.Expense.GLAccount;
    body.AccountName = prev.Detail.Expense.AccountName;
  } else {
    body.GLAccount = account.AccountNo;
    body.AccountName = account.AccountName;
    prev.Detail.Expense.GLAccount = body.GLAccount;
    prev.Detail.Expense.AccountName = body.AccountName;
    line.Detail.Dirty = 1;
    line.Detail.InUse = 1;
  }
  FieldPut(block, accountField);
  FieldPut(block, static_cast<int16_t>(accountField + 1));
}

bool HasAccountLine(const CTLine& line) { return HasAccount(line.Detail.Expense.GLAccount); }

const DistRefColumn kRefs[] = {
    {.Column = 8, .Width = 14, .Format = kFmtAccount,
     .Offset = offsetof(CTLine, Detail.Expense.GLAccount)},
    {.Column = 24, .Width = 30, .Format = kFmtText,
     .Offset = offsetof(CTLine, Detail.Expense.AccountName)},
};

const DistLayout kLayout = {
    .Type = 'E',
    .Where = "TAVRO2",
    .Labels = kLabels,
    .CustomerNoColumn = 16,
    .CustomerNameColumn = 24,
    .DescriptionColumn = 16,
    .TotalAmountColumn = 69,
    .LineNoColumn = 1,
    .Refs = kRefs,
    .AmountColumn = 63,
    .DistributedColumn = 63,
    .EnterReference = EnterAccount,
    .HasReference = HasAccountLine,
};

ScreenForm Form{.FormNo = 62, .FirstCode = 6200};

}  // namespace

void ExpenseScreen() { RunDistributionScreen(kLayout, Form); }
