// ICPO: purchase-order files and the key form of document numbers.
#include "ics/icpo.h"

#include <cstring>
#include <string>

using namespace host;

namespace {

bool IsBlank(char c) { return c == ' '; }

}  // namespace

void TrimBlanks(PStrRef text) {
  std::string_view v = text.view();
  size_t b = 0, e = v.size();
  while (b < e && IsBlank(v[b])) ++b;
  while (e > b && IsBlank(v[e - 1])) --e;
  std::string t(v.substr(b, e - b));
  text.assign(t);
}

void FormatKeyField(PStrRef text, int16_t width) {
  size_t w = width < 0 ? 0 : std::min<size_t>(static_cast<size_t>(width), text.max());
  TrimBlanks(text);
  std::string t(text.view());
  size_t n = t.size() > w ? 0 : t.size();
  bool digits = n > 0;
  for (size_t i = 0; i < n && digits; ++i) digits = t[i] >= '0' && t[i] <= '9';
  std::string out;
  if (digits) {
    out = std::string(w - n, ' ') + t;
  } else {
    out = t.substr(0, n) + std::string(w - n, ' ');
  }
  text.assign(out);
}

void FormatPONumber(PStr<8>& number) {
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
  (void)header;
  status = kStatusNotOpen;
}

void NewPOHeader(Status& status, POHeaderRecord& header) {
  ClearRecord(header);
  status = kStatusNotOpen;
}

void ReadPOHeader(POHeaderRecord& header, int16_t mode, Status& status) {
  (void)mode;
  TrimPONumber(header.PONumber);
  status = kStatusNotOpen;
}

void AddPOHeader(POHeaderRecord& header) { FormatPONumber(header.PONumber); }

void ModPOHeader(POHeaderRecord& header) { (void)header; }

void DelPOHeader(POHeaderRecord& header) { (void)header; }

void GetPODetail(Status& status, PODetailRecord& line, int16_t mode, int16_t position,
                 int32_t& recNo) {
  (void)line;
  (void)mode;
  (void)position;
  recNo = 0;
  status = kStatusNotOpen;
}

void AddPODetail(PODetailRecord& line) { (void)line; }

void UpdPODetail(int16_t position, PODetailRecord& line) {
  (void)position;
  (void)line;
}

void DelPODetail(int16_t position) { (void)position; }

void DelAllPODetails() {}

void EndPOBatching() {}

void ShowStarredMessage(const PStr<9>& text) { (void)text; }
