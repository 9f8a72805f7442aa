// GLMISC: ledger account numbers and their comparisons.
#include "gls/glmisc.h"

// Builds account numbers and compares them. The equality tests rest on CompareAccount, which lets
// the first differing part decide, while the "no account" tests look for three zero parts.
GLAccountNo GLAccountOf(uint16_t a, uint16_t b, uint16_t c) {
  GLAccountNo acc;
  acc.Part[0] = a;
  acc.Part[1] = b;
  acc.Part[2] = c;
  return acc;
}

GLAccountNo GLAccountOfSys(const host::U16 (&parts)[3]) {
  return GLAccountOf(parts[0], parts[1], parts[2]);
}

int CompareAccount(const GLAccountNo& a, const GLAccountNo& b) {
  for (int i = 0; i < 3; ++i) {
    // Subtracting as int keeps the sign: 1-9999-9999 against 2-0-0 gives -1 at the first part.
    int d = static_cast<int>(a.Part[i].get()) - static_cast<int>(b.Part[i].get());
    if (d != 0) return d;
  }
  return 0;
}

bool SameAccount(const GLAccountNo& a, const GLAccountNo& b) { return CompareAccount(a, b) == 0; }

bool OtherAccount(const GLAccountNo& a, const GLAccountNo& b) { return !SameAccount(a, b); }

bool NoAccount(const GLAccountNo& a) {
  return a.Part[0] == 0 && a.Part[1] == 0 && a.Part[2] == 0;
}

bool HasAccount(const GLAccountNo& a) { return !NoAccount(a); }
