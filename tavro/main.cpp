// The tavro entry program's executable: counter-ticket batch entry under the host.
#include <cstdio>

#include "frame/frame.h"

namespace {

void TavroMain() {
  std::fprintf(stderr, "tavro: counter-ticket entry is not built yet; returning to the host.\n");
  ReturnToHost();
}

const EntryProgram kTavro{"tavro", "counter-ticket batch entry", 4 * 1024, TavroMain, nullptr};

}  // namespace

int main(int argc, char** argv) { return RunEntryProgram(argc, argv, kTavro); }
