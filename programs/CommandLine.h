#pragma once
// The one shape of the programs' command lines (kovgraph, kovgraph-replay, the thumbnailer):
// the words are parsed apart from running what they ask for, into what to run, a text to write
// (--help, --version) or why they cannot be used, so that each parser is tested as a table of
// argument lists.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kov {

template <typename Request>
struct ParsedCommandLine {
  enum class Kind {
    kRun,          // run `request`
    kShowHelp,     // write the help
    kShowVersion,  // write the version
    kProblem,      // refuse: `problem` says why, as a sentence without the usage
  };
  Kind kind = Kind::kRun;
  Request request;
  std::string problem;

  static ParsedCommandLine Run(Request request) { return {Kind::kRun, std::move(request), {}}; }
  static ParsedCommandLine Asked(Kind kind) { return {kind, Request{}, {}}; }
  static ParsedCommandLine Problem(std::string problem) { return {Kind::kProblem, Request{}, std::move(problem)}; }
};

// `option` when it is --help or --version: asked for alone, as everyone expects, it is that
// request; beside other arguments, a mistake. Nothing for any other word.
template <typename Request>
std::optional<ParsedCommandLine<Request>> HelpOrVersion(const std::string& option,
                                                        const std::vector<std::string>& arguments) {
  using Parsed = ParsedCommandLine<Request>;
  if (option != "--help" && option != "--version") return std::nullopt;
  if (arguments.size() != 1) return Parsed::Problem(option + " takes no other arguments");
  return Parsed::Asked(option == "--help" ? Parsed::Kind::kShowHelp : Parsed::Kind::kShowVersion);
}

}  // namespace kov
