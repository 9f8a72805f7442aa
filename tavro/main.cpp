// The tavro entry program's executable: counter-ticket batch entry under the host.
#include "frame/frame.h"
#include "tavro/tavro.h"

namespace {

const EntryProgram kTavro{"tavro", "counter-ticket batch entry", 4 * 1024, TavroMain,
                          TavroCleanUp};

}  // namespace

int main(int argc, char** argv) { return RunEntryProgram(argc, argv, kTavro); }
