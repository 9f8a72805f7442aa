/*
 * Passes each decimal operation to a host service and returns the result by value. The four
 * arithmetic functions share Arith, which reports an overflow to the current handler; the
 * comparisons set their operand against DecZero. The handler is one setting for the whole process,
 * so a caller that replaces it for a while has to put the old one back.
 */
#include "frame/icmath.h"

#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"

using host::Decimal10;

const Decimal10 DecZero{};

namespace {

void DefaultOverflow(const char* operation) {
  std::fprintf(stderr, "decimal overflow in %s\n", operation);
  if (FrameStartWord() != 0) {  // inside an entry program: its own way out
    // ReturnToHost does not run the clean-up itself, and nothing after it runs, so the clean-up
    // comes first.
    ProgramCleanup();
    ReturnToHost(host::HostReturnReason::FileFailure);
  }
  std::exit(1);
}

DecOverflowHandler g_overflow = DefaultOverflow;

// When the handler returns, the caller goes on with what the host service left in r.
Decimal10 Arith(int16_t op, const Decimal10& a, const Decimal10& b, const char* name) {
  Decimal10 r;
  if (host::DecArith(op, a, b, r) == host::kDecOverflow) g_overflow(name);
  return r;
}

}  // namespace

Decimal10 AddDec(const Decimal10& a, const Decimal10& b) { return Arith(0, a, b, "AddDec"); }
Decimal10 SubDec(const Decimal10& a, const Decimal10& b) { return Arith(1, a, b, "SubDec"); }
Decimal10 MulDec(const Decimal10& a, const Decimal10& b) { return Arith(2, a, b, "MulDec"); }
Decimal10 DivDec(const Decimal10& a, const Decimal10& b) { return Arith(3, a, b, "DivDec"); }

bool IsPosDec(const Decimal10& x) { return host::DecCompare(0, x, DecZero); }
bool IsNegDec(const Decimal10& x) { return host::DecCompare(1, x, DecZero); }
bool IsNonZeroDec(const Decimal10& x) { return host::DecCompare(2, x, DecZero); }
bool IsZeroDec(const Decimal10& x) { return host::DecCompare(3, x, DecZero); }

Decimal10 LongToDec(int32_t n) {
  Decimal10 r;
  host::DecFromLong(n, r);
  return r;
}

DecOverflowHandler SetDecOverflowHandler(DecOverflowHandler handler) {
  DecOverflowHandler old = g_overflow;
  g_overflow = handler ? handler : DefaultOverflow;
  return old;
}
