// The brisel entry program's executable: item receipt entry under the host.
#include "brisel/brisel.h"
#include "frame/frame.h"

namespace {

const EntryProgram kBrisel{"brisel", "item receipt entry", 32 * 1024, BriselMain,
                           BriselCleanUp};

}  // namespace

int main(int argc, char** argv) { return RunEntryProgram(argc, argv, kBrisel); }
