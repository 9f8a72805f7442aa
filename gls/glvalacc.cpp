// GLVALACC: whether a ledger account may be used for a purpose.
#include "gls/glvalacc.h"

#include "gls/glstatus.h"
#include "host/messages.h"

using namespace host;

namespace {

// The number of the first failing check of options on the account read with readStatus,
// or 0 when all pass.
int16_t FirstFailure(const GLAccount& rec, Status readStatus, uint8_t options) {
  if (readStatus == kStatusNotFound) return 25;
  if (readStatus != kStatusOk) return 26;
  if ((options & kValFlagNot1) && rec.AccountFlag58 == 1) return 27;
  if ((options & kValFlagNot0) && rec.AccountFlag58 == 0) return 309;
  if ((options & kValNotStatusAcc1) && SameAccount(rec.AccountNo, GLStatusRec.GLStatusAccount1))
    return 310;
  if ((options & kValNotStatusAcc2) && SameAccount(rec.AccountNo, GLStatusRec.GLStatusAccount2))
    return 311;
  if (options & kValCountsBZero) {
    for (int i = 0; i < 7; ++i)
      if (rec.AccountCountsB[i] != 0) return static_cast<int16_t>(312 + i);
  }
  if (options & kValCountsAZero) {
    for (int i = 0; i < 7; ++i)
      if (rec.AccountCountsA[i] != 0) return static_cast<int16_t>(319 + i);
  }
  if ((options & kValKindNot11) && rec.AccountKind == 11) return 29;
  return 0;
}

}  // namespace

void ValGLAccount(GLAccount& record, uint8_t options, bool show, int16_t& messageNo) {
  Status status;
  ReadGLAccount(status, 0, record);
  messageNo = FirstFailure(record, status, options);
  if (messageNo != 0 && show) {
    MsgParams params{};
    MsgParamNumber(params, static_cast<int16_t>(status), 1);
    MsgShow(messageNo, 1, params, "ValGLAccount");
  }
}
