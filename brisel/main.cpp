// The brisel entry program's executable: item receipt entry under the host.
#include <cstdio>

#include "frame/frame.h"

namespace {

void BriselMain() {
  std::fprintf(stderr, "brisel: item receipt entry is not built yet; returning to the host.\n");
  ReturnToHost();
}

const EntryProgram kBrisel{"brisel", "item receipt entry", 32 * 1024, BriselMain, nullptr};

}  // namespace

int main(int argc, char** argv) { return RunEntryProgram(argc, argv, kBrisel); }
