#pragma once
// kovgraph's command line: at most one recording or folder, or --help, or --version.
#include <optional>
#include <string>
#include <vector>

#include "programs/CommandLine.h"

namespace kov {

struct WindowRequest {
  std::optional<std::string> path;  // the recording to open or the folder to start in
};

// "--" ends the options, so that a name starting with "-" can be given after it.
using ParsedWindowArguments = ParsedCommandLine<WindowRequest>;
ParsedWindowArguments ParseWindowArguments(const std::vector<std::string>& arguments);

// The synopsis, and --help's text after it.
std::string WindowUsage();
std::string WindowHelp();

}  // namespace kov
