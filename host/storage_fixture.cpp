// A second workstation for the storage tests: opens a data set and does one thing to it.
//
//   storage_fixture DIR delete NAME KEY HEX   deletes the record of file NAME that key KEY
//                                             finds equal to the record given in hex
//   storage_fixture DIR add NAME HEX          adds the record given in hex to file NAME
//   storage_fixture DIR hold                  holds a write transaction until its standard
//                                             input ends, writing "held" to standard output
//                                             once it has it
// Exit status: 0 done; 1 bad arguments; otherwise 2 and the failing status on standard error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/storage.h"

using namespace host;

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

int Fail(const char* what, Status st) {
  std::fprintf(stderr, "storage_fixture: %s: status %d\n", what, st);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() < 2) return 1;
  Status st = DataSetOpen(a[0]);
  if (st != kStatusOk) return Fail("open", st);
  if (a[1] == "delete" && a.size() == 5) {
    Handle h;
    KeyedOpen(st, a[2], static_cast<int16_t>(std::stoi(a[3])), kOpenShared, h);
    if (st != kStatusOk) return Fail("KeyedOpen", st);
    std::vector<uint8_t> rec = FromHex(a[4]);
    KeyedRead(st, h, rec.data(), kReadEqual);
    if (st != kStatusOk) return Fail("KeyedRead", st);
    KeyedDelete(st, h);
    if (st != kStatusOk) return Fail("KeyedDelete", st);
  } else if (a[1] == "add" && a.size() == 4) {
    Handle h;
    KeyedOpen(st, a[2], 1, kOpenShared, h);
    if (st != kStatusOk) return Fail("KeyedOpen", st);
    std::vector<uint8_t> rec = FromHex(a[3]);
    KeyedAdd(st, h, rec.data());
    if (st != kStatusOk) return Fail("KeyedAdd", st);
  } else if (a[1] == "hold" && a.size() == 2) {
    TransBegin(st);
    if (st != kStatusOk) return Fail("TransBegin", st);
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    TransCommit(st);
    if (st != kStatusOk) return Fail("TransCommit", st);
  } else {
    return 1;
  }
  DataSetClose();
  return 0;
}
