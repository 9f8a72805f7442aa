// The steps shared by the inventory list modules.
#include "ics/icselect.h"

#include "ics/icunit.h"

using namespace host;

void ICListPick(int16_t fileNo, int16_t keyNo, const ListColumn* columns, int16_t columnCount,
                PStrArg header, void* low, const void* high, uint8_t& result) {
  PStr<81> path;
  ICFilePath(fileNo, path);  // a number without a name gives an empty path: an empty list
  ListPick(path, keyNo, columnCount, header, columns, 2, 6, 78, 21, low, high, result);
}
