// kovgraph-replay: the viewer on a headless screen, driven by a script of keys.
#include <iostream>
#include <string>
#include <vector>

#include "programs/Replay.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return kov::RunReplay(arguments, std::cin, std::cout, std::cerr);
}
