#pragma once
// kovgraph-replay's command line: a script to run, or the one-command picture of a graph.
#include <optional>
#include <string>
#include <vector>

#include "programs/CommandLine.h"
#include "programs/GraphRequest.h"

namespace kov {

struct ReplayRequest {
  enum class Kind { kScript, kGraph } kind = Kind::kScript;
  std::string outDirectory = ".";
  bool noVga = false;
  std::string script;  // kScript: a file, or "-" for standard input
  GraphRequest graph;  // kGraph
};

using ParsedReplayArguments = ParsedCommandLine<ReplayRequest>;
ParsedReplayArguments ParseReplayArguments(const std::vector<std::string>& arguments);

// The synopsis, one line a form.
std::string ReplayUsage();
// --help: the synopsis and what each option does.
std::string ReplayHelp();

}  // namespace kov
