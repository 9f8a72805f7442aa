// ICPO: purchase-order files and the key form of document numbers.
#include "ics/icpo.h"

#include <algorithm>
#include <string>

#include "host/messages.h"
#include "ics/icbatch.h"
#include "ics/icchain.h"
#include "ics/icfile.h"
#include "ics/icgetiid.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// Keeps purchase orders as a header with a chain of lines, handing the work to the batch and chain
// routines on one slot. InitPOFiles must run first; afterwards a header is bound to the slot by
// starting a new order or reading one, and the line operations act on that bound order. Order
// numbers are put into fixed-width key form before a header operation, since the file is keyed on
// that form. Apart from the reads, NewPOHeader and the end of batching, a failure ends the program
// and does not return to the caller.
constexpr int16_t kHeaderFile = 40;
constexpr int16_t kDetailFile = 41;
constexpr int16_t kSlot = 1;

}  // namespace

void TrimBlanks(PStrRef text) { TrimSpaces(text, kTrimBoth); }

void FormatKeyField(PStrRef text, int16_t width) {
  // A negative width counts as 0 and the width never exceeds the text's capacity, so the result
  // fits and w - n below cannot wrap around.
  size_t w = width < 0 ? 0 : std::min<size_t>(static_cast<size_t>(width), text.max());
  TrimBlanks(text);
  std::string t(text.view());
  // A text that is too long becomes blank instead of being cut, because a cut number could equal
  // the key of another order.
  size_t n = t.size() > w ? 0 : t.size();
  bool digits = n > 0;
  for (size_t i = 0; i < n && digits; ++i) digits = t[i] >= '0' && t[i] <= '9';
  std::string out;
  if (digits) {
    // For width 8, "123" gets five blanks in front. Compared byte by byte it then sorts before
    // "1000" with its four, as the numbers do.
    out = std::string(w - n, ' ') + t;
  } else {
    // "A12" gets five trailing blanks; an empty text also comes here, as it has no digits, and
    // becomes all blanks.
    out = t.substr(0, n) + std::string(w - n, ' ');
  }
  text.assign(out);
}

void FormatPONumber(PStr<8>& number) {
  // The length byte is checked before the text is read through it, since a PStr of 8 has no
  // characters beyond the eighth.
  if (number.len > 8) number.clear();
  FormatKeyField(number, 8);
}

void TrimPONumber(PStr<8>& number) {
  if (number.len > 8) {
    number.clear();
    return;
  }
  TrimBlanks(number);
}

void InitPOFiles(Status& status, POHeaderRecord& header) {
  OpenICFile(status, kDetailFile, 1);
  CheckICStatus(status, "ictPO open podtl");
  OpenICFile(status, kHeaderFile, 1);
  CheckICStatus(status, "ictPO open pohdr");
  // The handles are taken after both opens have been checked, and BeginDetails follows because it
  // needs the slot set up here.
  InitBatching(status, ICHandle(kHeaderFile, 1), ICHandle(kDetailFile, 1), -1, -1);
  CheckICStatus(status, "init batching");
  BeginDetails(status, header, kSlot);
  CheckICStatus(status, "init batch file1");
}

void NewPOHeader(Status& status, POHeaderRecord& header) {
  ClearRecord(header);
  BeginDetails(status, header, kSlot);
}

void ReadPOHeader(POHeaderRecord& header, int16_t mode, Status& status) {
  FormatPONumber(header.PONumber);
  ReadBatchHeader(status, kSlot, header, mode);
  // A found record brings its number in key form and a failed read leaves the formatted search
  // key, so both cases need the trim.
  TrimPONumber(header.PONumber);
}

void AddPOHeader(POHeaderRecord& header) {
  FormatPONumber(header.PONumber);
  // header is not passed on: the call works on the record bound to the slot, so the number
  // formatted above reaches the file only if header is that record.
  ChangeHeaderOrEnd(AddBatchHeader, kSlot, "add PO hdr");
}

void ModPOHeader(POHeaderRecord& header) {
  FormatPONumber(header.PONumber);
  ChangeHeaderOrEnd(ModBatchHeader, kSlot, "mod PO hdr");
  TrimPONumber(header.PONumber);
}

void DelPOHeader(POHeaderRecord& header) {
  FormatPONumber(header.PONumber);
  ChangeHeaderOrEnd(DelBatchHeader, kSlot, "del PO hdr");
}

void GetPODetail(Status& status, PODetailRecord& line, int16_t mode, int16_t position,
                 int32_t& recNo) {
  GetDetail(status, kSlot, line, mode, position, recNo);
}

void AddPODetail(PODetailRecord& line) { AppendDetailOrEnd(kSlot, line, "add PO dtl"); }

void UpdPODetail(int16_t position, PODetailRecord& line) {
  UpdateDetailOrEnd(kSlot, line, position, "upd PO dtl");
}

void DelPODetail(int16_t position) { DeleteDetailOrEnd(kSlot, position, "del PO dtl"); }

void DelAllPODetails() { FreeAllDetailsOrEnd(kSlot, "del all perm dtl"); }

void EndPOBatching() {
  // The status is local and dropped, so a caller gets no sign of how the ending went.
  Status status = kStatusOk;
  EndBatching(status);
}

void ShowStarredMessage(const PStr<9>& text) {
  std::string line = "**";
  line += text.view();
  line += "**";
  MsgText(line);
}
