// The data-set tool: create, load, dump, check and export data sets.
#include <cstdio>

int main() {
  std::fprintf(stderr, "icdata: the data-set tool is not built yet; this is a placeholder.\n");
  return 2;
}
