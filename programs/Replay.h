#pragma once
// kovgraph-replay: runs the program on the headless host with keys from a script.
#include <iosfwd>
#include <string>
#include <vector>

namespace kov {

// Returns the exit status: the program's own after it ended itself, 0 after a hand-over or the
// end of the script (and for --help and --version), 1 after an untrapped error, 2 for a script,
// command line or one-command picture that cannot be used or made, 3 when a shot or an event
// line cannot be written (with a message on `errors` for 2 and 3).
int RunReplay(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& events,
              std::ostream& errors);

}  // namespace kov
