// The data-set tool's executable.
#include <iostream>

#include "tools/icdata/icdatacli.h"

int main(int argc, char** argv) { return IcdataMain(argc, argv, std::cout, std::cerr); }
