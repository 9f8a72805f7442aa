// RCPENDING: the calls the main loop and screen 1 make into the receipt files, the order
// access, the lines, serial-number and invoice screens, with stand-ins while a module is
// not in this tree yet.
//
// Each group includes its module's header when the module is present; otherwise it declares
// the calls as the main loop makes them, with stand-ins that do nothing, so the program
// builds and its loop can run. The stand-ins go away by themselves when the module arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "brisel/rcform.h"
#include "gls/glmisc.h"
#include "host/status.h"
#include "host/text.h"
#include "ics/icpo.h"
#include "ics/icrc.h"
#include "ics/icrct.h"

// ---- Receipt files and order access (brisel/rcclaim.h, rcsave.h, rcorder.h, icselpo.h) ----

#if __has_include("brisel/rcsave.h")
#include "brisel/rcclaim.h"
#include "brisel/rcorder.h"
#include "brisel/rcsave.h"
#include "ics/icrcser.h"
#include "ics/icselpo.h"
#else
inline void InitTRC(bool, host::Status& status, ReceiptHeader&, ReceiptTempHeader&) {
  status = 0;
}
inline void ReadRCHdr(ReceiptHeader&, int16_t, host::Status& status) { status = 101; }
inline void ReadTRCDtl(host::Status& status, ReceiptLine&, int16_t, int16_t, int32_t&) {
  status = 101;
}
inline void FreeTRCDtls(host::Status& status) { status = 0; }
inline void DelTRCHdr(host::Status& status) { status = 0; }
inline void DropTRCFile() {}
inline void DropSerialFile() {}
inline void AddClaimRecord(ReceiptTempHeader&) {}
inline bool CheckReceiptFree(int32_t, ReceiptHeader&) { return false; }
inline void ClaimReceipt(ReceiptTempHeader&, int32_t) {}
inline void ReleaseReceipt(ReceiptTempHeader&) {}
inline int32_t NextReceiptNo() { return 1; }
inline void SaveReceipt(bool, ReceiptTempHeader&, ReceiptHeader&) {}
inline bool DeleteReceipt(ReceiptHeader&) { return false; }
using LoadedLineRefresh = std::function<void(ReceiptLine& line)>;
inline void LoadReceiptLines(ReceiptLine&, ReceiptLine&, const LoadedLineRefresh&, bool&,
                             int32_t&) {}
inline void OpenOrderFiles(host::Status& status, POHeaderRecord&) { status = 0; }
inline void ReadOrderHeader(POHeaderRecord&, int16_t, host::Status& status) { status = 101; }
inline void SelectPO(bool, bool, POHeaderRecord&, uint8_t& result) { result = 3; }
#endif

// ---- Screen 2: the lines (brisel/rclines.h, rcpage.h, rcfill.h) -------------------------------

#if __has_include("brisel/rcpage.h")
#include "brisel/rcpage.h"
#else
inline void ClearPage() {}
inline void LoadPage() {}
inline void WritePage() {}
inline void ShowPageOf(int16_t) {}
inline void DeleteLine(bool& deleted) { deleted = false; }
inline void ReviewLine() {}
inline int16_t FirstEmptyLine() { return 1; }
#endif

#if __has_include("brisel/rcfill.h")
#include "brisel/rcfill.h"
#else
inline void FillLinesFromOrder() {}
// A line loaded from a stored detail completed from its item and order (LoadReceiptLines).
inline void RefreshLoadedLine(ReceiptLine&) {}
#endif

#if __has_include("brisel/rclines.h")
#include "brisel/rclines.h"
#else
// Stand-in tables of the right sizes: empty labels, shown fields on a scratch value.
inline std::span<const ReceiptLabel> LinesScreenLabels() {
  static ReceiptLabel labels[kScreen3FirstLabel - kScreen2FirstLabel];
  for (ReceiptLabel& l : labels) l = {.Column = 1, .Row = 2, .Text = ""};
  return labels;
}
inline std::span<const ReceiptField> LinesScreenFields() {
  static host::PStr<1> scratch;
  static ReceiptField fields[kScreen3FirstField - kScreen2FirstField];
  for (ReceiptField& f : fields)
    f = {.Column = 1, .Row = 2, .Width = 1, .Flags = host::kFieldDisplayOnly, .Current = &scratch};
  return fields;
}
// The handlers of the line fields (page line CurLine).
inline void LinePOField() {}
inline void ItemField() {}
inline void DescriptionField() {}
inline void PartNoField() {}
inline void UnitField() {}
inline void CanceledField() {}
inline void ReceivedField() {}
inline void UnitCostField() {}
inline void ExtensionField() {}
// The line moves after Enter or Down on a field of screen 2.
inline void AfterLineMove() {}
// The screen-2 part of CheckScreenComplete: MessageNo and the cursor (GoToField) on the
// first failing field; true when complete.
inline bool LinesScreenComplete() { return true; }
#endif

// ---- Serial numbers (brisel/rcserial.h) ----------------------------------------------------

#if __has_include("brisel/rcserial.h")
#include "brisel/rcserial.h"
#else
inline void SerialField() {}
#endif

// ---- Screen 3: invoice information ---------------------------------------------------------

#include "brisel/rcinvoice.h"
