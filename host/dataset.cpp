// The data set (first stand-in: nothing opens until the storage lands).
#include "host/dataset.h"

namespace host {

Status DataSetCreate(const std::string&) { return kStatusIoError; }
Status DataSetOpen(const std::string&) { return kStatusNoFile; }
void DataSetClose() {}
std::string DataSetDir() { return std::string(); }
void DataSetBusyWait(int) {}
Status SettingGet(std::string_view, std::string& value) { value.clear(); return kStatusNotOpen; }
Status SettingSet(std::string_view, std::string_view) { return kStatusNotOpen; }

}  // namespace host
