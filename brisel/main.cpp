// The brisel entry program's executable: hands its command line to the host's launcher.
#include <cstdio>

int main() {
  std::fprintf(stderr, "brisel: the program is not built yet; this is a placeholder.\n");
  return 2;
}
