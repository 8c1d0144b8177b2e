#pragma once
// kovgraph-replay's outputs that read recordings rather than run the viewer: the samples as CSV
// (--csv), one summary row a recording (--summary) and a figure (--figure).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kov {

struct ReadingRequest {
  enum class Kind { kCsv, kSummary, kFigure } kind = Kind::kCsv;
  std::vector<std::string> names;  // as --graph takes them
  std::optional<std::string> out;  // --out FILE; standard output without it
  // --figure only.
  std::string figureFile;
  std::optional<std::string> from, to, size, dpi, title;
};

// Whether the arguments ask for one of these outputs (their first option names it).
bool IsReadingCommand(const std::vector<std::string>& arguments);

struct ParsedReadingArguments {
  std::optional<ReadingRequest> request;
  std::string problem;  // what is wrong, without the usage
};
ParsedReadingArguments ParseReadingArguments(const std::vector<std::string>& arguments);

// Runs the request in the current folder. Status: 0, 1 when a recording was refused (its cause
// on `errors`), 2 for a request that cannot be used, 3 when the output cannot be written.
int RunReading(const ReadingRequest& request, std::ostream& out, std::ostream& errors);

// The usage lines and the options' help, for the runner's --help.
std::string ReadingUsage();
std::string ReadingOptionsHelp();

}  // namespace kov
