/*
 * Turns the replay's argument list into a request for a script or for a graph's picture, or into a
 * message about the first thing wrong, and builds the usage and help texts. One pass from left to
 * right fills the request and stops at the first bad argument. Checks on combinations wait until
 * the pass is over, so options and the script may come in any order. The samples menu's table
 * serves both the help and the check of --samples, so the two cannot drift apart.
 */
#include "programs/ReplayCommandLine.h"

#include <algorithm>
#include <charconv>

#include "programs/ReadingCommand.h"

namespace kov {

namespace {

// The samples-per-screen menu's choices, in the menu's order.
std::string SamplesAlternatives() {
  std::string text;
  for (std::int16_t samples : kSamplesPerScreenChoices) {
    // An empty text marks the first entry, which gets no bar before it: 25, 50 and 100 would give
    // 25|50|100.
    text += (text.empty() ? "" : "|") + std::to_string(samples);
  }
  return text;
}

// The default is the menu's first entry, where it starts.
std::string SamplesHelp() {
  // The insertion point is the length of the first choice's digits, so SamplesChoicesText has to
  // begin with exactly that number. A list starting with 25 gets the mark at index 2 and begins
  // "25 (default)".
  return SamplesChoicesText("or").insert(std::to_string(kSamplesPerScreenChoices.front()).size(), " (default)");
}

std::string Usage() {
  // RunReplay prints this straight after a problem's message, and ReadingUsage is spliced between
  // two of its lines, so each part has to bring its own line end.
  return "usage: kovgraph-replay [--out DIR] [--no-vga] SCRIPT\n"
         "       kovgraph-replay --graph NAME [--scale auto|1v|0.1v] [--reference VOLTS]\n"
         "                       [--samples " +
         SamplesAlternatives() + "] [--window N | --all] [--out DIR]\n" + ReadingUsage() +
         "       kovgraph-replay --help | --version\n";
}

// The leading empty line sets this apart from the synopsis, which ReplayHelp puts in front.
std::string Options() {
  return "\n"
         "Runs the kovgraph viewer on a headless screen, in the current directory, with its keys\n"
         "from SCRIPT (a file, or - for standard input), and writes shots of the screen as\n"
         "NAME.png and NAME.txt. One line an event goes to standard output.\n"
         "\n"
         "  --out DIR          where shots are written (created if missing; default: .)\n"
         "  --no-vga           the display cannot show the graphics mode\n"
         "  --graph NAME       the graph of the recording NAME.KOV as NAME.png, without a script\n"
         "  --scale S          auto (default), 1v or 0.1v around the reference voltage\n"
         "  --reference VOLTS  the reference voltage of the scales 1v and 0.1v\n"
         "  --samples N        samples per screen: " +
         SamplesHelp() +
         "\n"
         "  --window N         the window N Right moves from the first (default: 0)\n"
         "  --all              every screen, as PgDn steps through them: NAME-001.png ...\n" +
         ReadingOptionsHelp() +
         "  --help             this text\n"
         "  --version          the version\n"
         "\n"
         "Exit status: the program's own after it exits, 0 at the end of the script, 1 after an\n"
         "untrapped error, 2 for a command line, script or picture that cannot be used or made,\n"
         "3 when a shot or an event line cannot be written. See kovgraph-replay(1).\n";
}

ParsedReplayArguments Problem(std::string message) { return ParsedReplayArguments::Problem(std::move(message)); }

// A lone "-" is no option: it names standard input as the script.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12x" is caught by stop != end,
  // and a number too large for an int by the error code. The minus sign needs its own test, or
  // "-0" would pass as 0. Leading zeros are accepted: "007" is 7.
  if (text.empty() || error != std::errc() || stop != end || text[0] == '-' || text[0] == '+') return std::nullopt;
  return value;
}

}  // namespace

std::string ReplayUsage() { return Usage(); }
std::string ReplayHelp() { return Usage() + Options(); }

ParsedReplayArguments ParseReplayArguments(const std::vector<std::string>& arguments) {
  ReplayRequest request;
  // haveWindow is kept apart from the window's number because --window 0 is a real choice that
  // equals the default; without the flag, --window 0 --all would go through.
  bool haveScript = false, haveGraph = false, haveWindow = false;
  std::vector<std::string> graphOnly;  // options that mean nothing without --graph
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (auto asked = HelpOrVersion<ReplayRequest>(option, arguments)) return *asked;
    const bool takesValue = option == "--out" || option == "--graph" || option == "--scale" ||
                            option == "--reference" || option == "--samples" || option == "--window";
    // Each arguments[++i] below relies on this check to stay within the list, so a new option with
    // a value must be added to takesValue as well.
    if (takesValue && i + 1 >= arguments.size()) return Problem(option + " needs a value");
    // "--graph --out o" is a forgotten name, not a recording called "--out".
    if (takesValue && arguments[i + 1].rfind("--", 0) == 0) {
      // Only two dashes count as an option here. A single one passes, so --reference -0.5 keeps
      // its minus sign and --out -x names a directory.
      return Problem(option + " needs a value, and '" + arguments[i + 1] + "' is an option");
    }
    if (option == "--out") {
      request.outDirectory = arguments[++i];
    } else if (option == "--no-vga") {
      request.noVga = true;
    } else if (option == "--graph") {
      // Among the options, only a second --graph is refused; a repeated --out, --scale or --window
      // replaces the earlier value.
      if (haveGraph) return Problem("--graph is given twice");
      haveGraph = true;
      request.graph.name = arguments[++i];
    } else if (option == "--scale") {
      graphOnly.push_back(option);
      const std::string& scale = arguments[++i];
      if (scale == "auto") {
        request.graph.scale = GraphScale::kAuto;
      } else if (scale == "1v") {
        // The enumerators carry a hundredth of the option's figure: 1v is kTenMillivolt and 0.1v
        // is kOneMillivolt. Match them by that ratio, not by the digits.
        request.graph.scale = GraphScale::kTenMillivolt;
      } else if (scale == "0.1v") {
        request.graph.scale = GraphScale::kOneMillivolt;
      } else {
        return Problem("--scale takes auto, 1v or 0.1v, not '" + scale + "'");
      }
    } else if (option == "--reference") {
      graphOnly.push_back(option);
      // Kept as typed, with no check here that it is a number; RunGraph passes the whole request
      // to GraphRequestProblem before anything is drawn.
      request.graph.reference = arguments[++i];
    } else if (option == "--samples") {
      graphOnly.push_back(option);
      const std::string& samples = arguments[++i];
      // Written as the menu shows them: "0500" or "+25" is not one of its entries.
      const auto* chosen = std::find_if(kSamplesPerScreenChoices.begin(), kSamplesPerScreenChoices.end(),
                                        [&](std::int16_t choice) { return std::to_string(choice) == samples; });
      if (chosen == kSamplesPerScreenChoices.end()) {
        return Problem("--samples takes " + SamplesChoicesText("or") + ", not '" + samples + "'");
      }
      // The matching entry of the table is stored, so the text needs no conversion of its own.
      request.graph.samplesPerScreen = *chosen;
    } else if (option == "--window") {
      graphOnly.push_back(option);
      std::optional<int> window = WholeNumber(arguments[++i]);
      // Only the upper limit needs testing, as WholeNumber gives nothing for a negative number.
      if (!window || *window > MostWindowMoves()) {
        // The ++i above has already moved to the value, so arguments[i] is the text the user gave,
        // not "--window".
        return Problem("--window takes a whole number from 0 to " + std::to_string(MostWindowMoves()) + ", not '" +
                       arguments[i] + "'");
      }
      haveWindow = true;
      request.graph.window = *window;
    } else if (option == "--all") {
      graphOnly.push_back(option);
      request.graph.all = true;
    } else if (!haveScript && (option == "-" || !IsOption(option))) {
      // Only the first plain argument lands here. A second one, even "-", falls through to
      // "unexpected argument".
      request.script = option;
      haveScript = true;
    } else if (IsOption(option)) {
      return Problem("unknown option '" + option + "'");
    } else {
      return Problem("unexpected argument '" + option + "'");
    }
  }
  // These conflicts can be judged only now: --no-vga may stand before or after --graph, and --all
  // before or after --window.
  if (haveGraph) {
    if (haveScript) return Problem("--graph makes its own script; '" + request.script + "' is one too many");
    if (request.noVga) return Problem("--graph draws a graph, which --no-vga cannot show");
    if (haveWindow && request.graph.all) return Problem("--window and --all cannot be given together");
    request.kind = ReplayRequest::Kind::kGraph;
    return ParsedReplayArguments::Run(request);
  }
  // The list keeps the order of the command line, so --window 3 --all without --graph names
  // --window. This comes before the check for a missing script, so the user hears about the option
  // first.
  if (!graphOnly.empty()) return Problem(graphOnly.front() + " is only for --graph");
  if (!haveScript) return Problem("a SCRIPT, or --graph NAME, is needed");
  return ParsedReplayArguments::Run(request);
}

}  // namespace kov
