// RCPAGE: the page of lines of screen 2 over the temporary detail file.
#include "brisel/rcpage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "brisel/brisel.h"
#include "brisel/rcform.h"
#include "brisel/rclinecalc.h"
#include "brisel/rcsave.h"
#include "brisel/rcserial.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "host/messages.h"
#include "host/status.h"
#include "ics/icbatch.h"
#include "ics/icdelok.h"
#include "ics/icedlin.h"
#include "ics/icfile.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/ictrans.h"

using namespace host;

namespace {

// Where each page line stands in the temporary chain (its position), 0 while it was never
// stored. Lines appended by WritePage take the next position, whatever page lines before them
// were left empty, so this and not LineNo says where to write them again.
int16_t StoredAt[kPageLines + 1]{};

constexpr int16_t kLabelsPerLine = 12;
constexpr int16_t kFirstStarLabel = 18;  // the "*" before "PO Number" of page line 1

// The chain's anchor in CurHeader is the chain's, not a value of the screens: PrevHeader
// follows it, so that taking back a screen's previous values never loses lines.
void AnchorFollows() {
  std::memcpy(&PrevHeader, &CurHeader, offsetof(ReceiptTempHeader, StationNo));
}

}  // namespace

void ClearPage() {
  for (int16_t k = 1; k <= kPageLines; ++k) {
    ClearRecord(LinePage[k]);
    ClearRecord(PrevLinePage[k]);
    LineNo[k] = static_cast<int16_t>(FirstLine + k - 1);
    StoredAt[k] = 0;
  }
  PODefaulted = 0;
}

void LoadPage() {
  if (FirstLine < 1) FirstLine = 1;
  ClearPage();
  // The receipt's first lines are its order's lines only as long as it has them.
  OrderLineCount = std::min<int16_t>(OrderLineCount, CurHeader.DetailCount);
  for (int16_t k = 1; k <= kPageLines; ++k) {
    Status status = kStatusOk;
    int32_t recno = 0;
    ReadTRCDtl(status, LinePage[k], k == 1 ? kDetailAt : kDetailNext, FirstLine, recno);
    if (status == kStatusNotFound) break;
    if (status != kStatusOk) CheckICStatus(status, "rd trc dtl");
    StoredAt[k] = LineNo[k];
  }
  for (int16_t k = 1; k <= kPageLines; ++k) {
    PrevLinePage[k] = LinePage[k];
    ConfigureSerialField(k);
    SetLineFieldStates(k);
  }
}

void WritePage() {
  if (ScreenOf(CurField) != 2) return;
  // The lines of the page go to the file in one transaction, all of them or none (inside the
  // caller's transaction when one is open).
  const bool own = !InTransaction;
  bool begun = false;
  for (int16_t k = 1; k <= kPageLines; ++k) {
    if (StoredAt[k] > CurHeader.DetailCount) StoredAt[k] = 0;  // the receipt was emptied since
    if (StoredAt[k] == 0 && LineIsEmpty(k)) continue;
    if (own && !begun) {
      CheckICStatus(ICTransBegin(), "begin");
      begun = true;
    }
    if (StoredAt[k] > 0) {
      ModTRCDtl(StoredAt[k], LinePage[k]);
    } else {
      AddTRCDtl(LinePage[k]);
      StoredAt[k] = CurHeader.DetailCount;
    }
  }
  if (begun) CheckICStatus(ICTransCommit(), "commit");
  AnchorFollows();
}

void ShowPageOf(int16_t n) {
  WritePage();
  FirstLine = n <= 1 ? 1 : static_cast<int16_t>(3 * ((n - 1) / 3) + 1);
  LoadPage();
  KeyCode = kRKStart;
}

bool LineIsEmpty(int16_t k) {
  const ReceiptLine& line = LinePage[k];
  return line.Detail.ItemID.empty() && line.ItemDescription.empty() &&
         (line.Detail.PONumber.empty() || PODefaulted);
}

int16_t FirstEmptyLine() {
  for (int16_t k = 1; k <= kPageLines; ++k)
    if (LineIsEmpty(k)) return k;
  return 0;
}

void GoToLineField(int16_t f, int16_t k) {
  GoToField(static_cast<int16_t>(f + kFirstFieldOfLine[k] - kFirstFieldOfLine[1]));
}

void SetLineFieldStates(int16_t k) {
  const int16_t f = kFirstFieldOfLine[k];
  const int16_t star = static_cast<int16_t>(kFirstStarLabel + kLabelsPerLine * (k - 1));
  const int16_t canceled = static_cast<int16_t>(f + 5);
  auto stars = [star](bool po, bool item, bool part) {
    HideLabel(star, !po);
    HideLabel(static_cast<int16_t>(star + 2), !item);
    HideLabel(static_cast<int16_t>(star + 4), !part);
  };
  const bool fromOrder = LineNo[k] <= OrderLineCount;
  for (int16_t i = 0; i < 4; ++i) SetDisplayOnly(static_cast<int16_t>(f + i), fromOrder);
  if (fromOrder) {
    SetDisplayOnly(canceled, false);
    stars(false, false, false);
  } else if (!LinePage[k].Detail.PONumber.empty()) {
    SetDisplayOnly(static_cast<int16_t>(f + 2), true);
    SetDisplayOnly(canceled, false);
    stars(true, true, true);
  } else {
    SetDisplayOnly(canceled, true);
    stars(true, true, false);
  }
  PassFieldMasks();
}

void DeleteLine(bool& deleted) {
  deleted = false;
  WritePage();
  const int16_t k = CurLine;
  const int16_t at = StoredAt[k];
  if (at == 0) {
    MsgShow(75, 3, MsgParams{}, "BRISEL");
    return;
  }
  if (!DeleteOK()) return;
  deleted = true;
  if (at <= OrderLineCount) --OrderLineCount;
  ReceiptLine& line = LinePage[k];
  line.Detail.Extension = DecZero;
  UpdateTotalsForLine(k);
  line.Detail.QtyReceived = 0;
  line.QtyCanceled = 0;
  // A deleted line stores nothing at all.
  DetailRecordCount -= ReceiptLineDetails(PrevLinePage[k]);
  FreeSerialChain(line);
  ReceiptLine stored{};
  Status status = kStatusOk;
  int32_t recno = 0;
  ReadTRCDtl(status, stored, kDetailAt, at, recno);
  if (status == kStatusOk) {
    ICTransBegin();
    DelTRCDtl(at);
    ICTransCommit();
  }
  AnchorFollows();
  ReceiptChanged = 1;
  LoadPage();
  FieldPut(ReceiptForm(), 0);
  if (!LinePage[k].InUse) GoToLineField(kFirstFieldOfLine[1], k);
}

void ReviewLine() {
  WritePage();
  int16_t n = LinePage[CurLine].InUse ? LineNo[CurLine] : static_cast<int16_t>(LineNo[CurLine] - 1);
  n = std::max<int16_t>(n, 1);
  GetLineNumber(CurHeader.DetailCount, n);
  if (n == 0) return;
  ShowPageOf(n);
  GoToLineField(kFirstFieldOfLine[1], static_cast<int16_t>((n - 1) % kPageLines + 1));
}
