// The demo data set, built as a seed document.
#include "tools/icdata/icdemo.h"

#include "host/dates.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

int DemoDataSet(const std::string&, int32_t, std::ostream& err) {
  err << "icdata demo: not built yet\n";
  return 2;
}
