// kovgraph-thumbnailer: a recording's thumbnail for file managers.
#include <iostream>
#include <string>
#include <vector>

#include "programs/thumbnailer/Thumbnailer.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return kov::RunThumbnailer(arguments, std::cout, std::cerr);
}
