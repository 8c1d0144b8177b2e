// kovgraph-replay: the viewer on a headless screen, driven by a script of keys.
#include <iostream>
#include <string>
#include <vector>

#include "host/TemporaryFile.h"
#include "programs/Replay.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Ended by SIGTERM or SIGINT (even in a read that never returns), the runner leaves no partial shot behind.
  kov::RemoveTemporaryFilesOnSignals();
  return kov::RunReplay(arguments, std::cin, std::cout, std::cerr);
}
