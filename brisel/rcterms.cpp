// RCTERMS: the payment terms of a purchase order's terms text (brisel/rcterms.h).
#include "brisel/rcterms.h"

#include <string>
#include <string_view>

#include "brisel/brisel.h"
#include "frame/icmath.h"
#include "host/decimal.h"

using namespace host;

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPercentChars = "0123456789.";

// The first run of characters of set in text: what comes before it and after it is dropped.
std::string FirstRunOf(std::string_view text, std::string_view set) {
  size_t from = text.find_first_of(set);
  if (from == std::string_view::npos) return {};
  size_t to = text.find_first_not_of(set, from);
  return std::string(text.substr(from, to == std::string_view::npos ? to : to - from));
}

// A percentage of at most two decimals and at most 100.00; anything else is 0.
Decimal10 ParsePercent(const std::string& text) {
  size_t dot = text.find('.');
  if (dot != std::string::npos && text.size() - dot - 1 > 2) return DecZero;
  Decimal10 percent{};
  if (DecFromStr(text, percent) != kDecOk) return DecZero;
  Decimal10 hundred{};
  DecFromStr("100.00", hundred);
  return DecCompare(0, percent, hundred) ? DecZero : percent;
}

// The days and type of one part of a terms text (upper case).
void ParseTermDays(std::string_view text, I16& days, PStr<1>& type) {
  if (text.find("EOM") != std::string_view::npos) {
    type = "E";
    days = 0;
    return;
  }
  type = text.find("TH") != std::string_view::npos ? "M" : "D";
  std::string digits = FirstRunOf(text, kDigits);
  days = digits.empty() ? int16_t{0} : StrToInt(digits);
}

}  // namespace

void ParseOrderTerms(PStrArg terms, APVendor& vendor) {
  vendor.DueTermsType.clear();
  vendor.DiscTermsType.clear();
  vendor.DueDays = 0;
  vendor.DiscDays = 0;
  std::string_view text = terms.view();
  std::string upper = UpperText(text);
  size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    vendor.DiscPercent = ParsePercent(FirstRunOf(text.substr(0, slash), kPercentChars));
    if (IsZeroDec(vendor.DiscPercent)) {
      vendor.DiscDays = 0;
      vendor.DiscTermsType = "D";
    } else {
      std::string_view rest = std::string_view(upper).substr(slash + 1);
      if (rest.find("NET") != std::string_view::npos) rest = rest.substr(0, rest.find('N'));
      ParseTermDays(rest, vendor.DiscDays, vendor.DiscTermsType);
    }
  }
  size_t net = upper.find("NET");
  if (net != std::string::npos)
    ParseTermDays(std::string_view(upper).substr(net + 1), vendor.DueDays, vendor.DueTermsType);
}

void ApplyOrderTerms() {
  if (!TermsTaken.empty() || CurWork.PONumber.empty()) return;
  TermsTaken = OrderBuffer.POTerms;
  ParseOrderTerms(TermsTaken, VendorWork);
}
