// TAVROL: the page of ticket lines.
#include "tavro/tavrol.h"

#include <vector>

#include "frame/icmath.h"
#include "host/forms.h"
#include "ics/icbatch.h"
#include "ics/icedlin.h"
#include "ics/icfile.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"

using namespace host;

namespace {

// Every loop over the page tests p against both PageSize and kPageMax, so a PageSize above
// kPageMax can't index past the arrays. Lines start at position 1.
bool AnyDirtyLine() {
  for (int16_t p = 1; p <= PageSize && p <= kPageMax; ++p)
    if (LinePage[p].Detail.Dirty) return true;
  return false;
}

}  // namespace

void AddTempLines(CTLine* lines, size_t count) {
  Status status = kStatusOk;
  AppendDetails(status, 2, lines, count);  // slot 2: the temporary ticket
  CheckICStatus(status, "add temp CT dtl");
}

// Returns before a transaction is opened when no line is Dirty, so moving about an unchanged page
// writes nothing and leaves TicketChanged alone.
void WriteDirtyLines() {
  if (!AnyDirtyLine()) return;
  CheckICStatus(WriteDetailsTogether([] {
                  // Lines the ticket has are rewritten; the new ones, which come after them on
                  // the page, are appended together.
                  std::vector<CTLine> added;
                  std::vector<int16_t> positions;
                  for (int16_t p = 1; p <= PageSize && p <= kPageMax; ++p) {
                    CTLine& line = LinePage[p];
                    if (!line.Detail.Dirty) continue;
                    TicketChanged = 1;
                    // Cleared before the line is copied or written, so neither the stored record
                    // nor PrevLinePage carries the mark.
                    line.Detail.Dirty = 0;
                    int16_t n = static_cast<int16_t>(PageFirst + p - 1);
                    if (n > TempHeader.Ticket.DetailCount) {
                      added.push_back(line);
                      positions.push_back(p);
                      continue;
                    }
                    UpdTCTDtl(n, line);
                    PrevLinePage[p] = line;
                  }
                  AddTempLines(added.data(), added.size());
                  for (size_t i = 0; i < added.size(); ++i) {
                    LinePage[positions[i]] = added[i];  // with the links it was written with
                    PrevLinePage[positions[i]] = added[i];
                  }
                  return Status{kStatusOk};  // a failed write has ended the program
                }),
                "wr temp CT dtls");
}

// Overwrites the page without looking at Dirty, so callers that must keep edits run
// WriteDirtyLines first.
void LoadLinePage(ScreenBlock* block) {
  for (int p = 0; p <= kPageMax; ++p) {
    ClearRecord(LinePage[p]);
    ClearRecord(PrevLinePage[p]);
    LineNo[p] = static_cast<int16_t>(p == 0 ? 0 : PageFirst + p - 1);
  }
  Status status = kStatusOk;
  int32_t recno = 0;
  for (int16_t p = 1; p <= PageSize && p <= kPageMax; ++p) {
    // Only the first read seeks line PageFirst; the later ones step on from it, with recno carried
    // between calls.
    ReadTCTDtl(status, LinePage[p], p == 1 ? kDetailAt : kDetailNext, PageFirst, recno);
    if (status == kStatusNotFound) {
      // The ticket ended here: this position is blanked again, and the ones after it are still
      // clear from the first loop.
      ClearRecord(LinePage[p]);
      break;
    }
    CheckICStatus(status, "rdtctdtl");
    LinePage[p].Detail.Dirty = 0;
  }
  for (int p = 0; p <= kPageMax; ++p) PrevLinePage[p] = LinePage[p];
  if (block != nullptr) FieldPut(*block, 0);
}

int16_t FirstFreeLine() {
  for (int16_t p = 1; p <= PageSize && p <= kPageMax; ++p)
    if (!LinePage[p].Detail.InUse) return p;
  return static_cast<int16_t>(PageSize + 1);
}

void ScrollLines(int direction, int16_t n, ScreenBlock* block) {
  WriteDirtyLines();
  if (direction < 0) {
    PageFirst = static_cast<int16_t>(PageFirst - PageSize);
    if (PageFirst < 1) PageFirst = 1;
  } else if (direction > 0) {
    PageFirst = static_cast<int16_t>(PageFirst + PageSize);
  } else {
    if (n < 1) n = 1;
    // Integer division finds the page: with PageSize 10, n = 23 gives 22 / 10 * 10 + 1 = 21, and
    // CurLine below becomes 23 - 21 + 1 = 3.
    PageFirst = static_cast<int16_t>((n - 1) / PageSize * PageSize + 1);
  }
  LoadLinePage(block);
  if (direction < 0) {
    CurLine = PageSize;
  } else if (direction > 0) {
    // This is PageSize + 1, a position off the page, when the new page is full.
    CurLine = FirstFreeLine();
  } else {
    CurLine = static_cast<int16_t>(n - PageFirst + 1);
  }
}

void DeleteLine(ScreenBlock* block, void (*adjustTotal)(const CTLine& removed)) {
  if (CurLine < 1 || CurLine > PageSize || CurLine > kPageMax) return;
  CTLine& line = LinePage[CurLine];
  bool item = TicketTypeOf(CurTicket) == 'I';
  if (item ? line.Detail.Item.QtySold == 0 : IsZeroDec(line.Detail.Expense.LineAmount)) return;
  // Must come before the amount is zeroed: line refers to the page itself, and adjustTotal needs
  // the old amount.
  if (adjustTotal != nullptr) adjustTotal(line);
  if (item)
    line.Detail.Item.Extension = DecZero;
  else
    line.Detail.Expense.LineAmount = DecZero;
  line.Detail.Dirty = 1;
  const int16_t n = LineNo[CurLine];
  CheckICStatus(WriteDetailsTogether([n] {
                  WriteDirtyLines();
                  // DetailCount is tested after WriteDirtyLines, which may just have appended this
                  // very line.
                  if (n >= 1 && n <= TempHeader.Ticket.DetailCount) DelTCTDtl(n);
                  return Status{kStatusOk};
                }),
                "del temp CT dtl");
  TicketChanged = 1;
  // Rereads the page, since the lines after the deleted one have moved up.
  LoadLinePage(block);
}

int16_t ReviewLine(ScreenBlock* block) {
  WriteDirtyLines();
  int16_t n = LineNo[CurLine];
  GetLineNumber(TempHeader.Ticket.DetailCount, n);
  if (n <= 0) return 0;
  ScrollLines(0, n, block);
  return n;
}

// Reads the stored lines, not the page, so an edit still Dirty on screen isn't counted until
// WriteDirtyLines has run.
Decimal10 SumOfTicketLines(Decimal10 (*amountOf)(CTLine& line)) {
  Decimal10 sum = DecZero;
  if (TempHeader.Ticket.DetailCount <= 0) return sum;
  Status status = kStatusOk;
  int32_t recno = 0;
  CTLine line{};
  for (int16_t how = kDetailFirst;; how = kDetailNext) {
    ReadTCTDtl(status, line, how, 0, recno);
    if (status == kStatusNotFound) break;
    CheckICStatus(status, "rdtctdtl");
    sum = AddDec(sum, amountOf(line));
  }
  return sum;
}
