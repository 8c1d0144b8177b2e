#pragma once
// kovgraph-replay: runs the program on the headless host with keys from a script.
#include <iosfwd>
#include <string>
#include <vector>

namespace kov {

// Returns the exit status: the program's own after it ended itself, 0 after a hand-over or the
// end of the script, 1 after an untrapped error, 2 for a script or command line that cannot be
// used (with a message on `errors`).
int RunReplay(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& events,
              std::ostream& errors);

}  // namespace kov
