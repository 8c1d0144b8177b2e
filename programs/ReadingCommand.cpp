/*
 * Turns the arguments of --csv, --summary and --figure into one ReadingRequest and carries it out.
 * ParseReadingArguments settles which options go together and checks each name as a graph
 * request's, so RunReading only has to choose by kind. The CSV and the summary resolve a name to
 * its data file, read it, build the whole text in memory and write it at the end; the figure goes
 * to RunFigure. For the first two the status is 0 when all went well, 1 when a recording was
 * refused and 3 when the output could not be written.
 */
#include "programs/ReadingCommand.h"

#include <algorithm>

#include "datafile/RecordingReading.h"
#include "host/StreamWrite.h"
#include "host/TemporaryFile.h"
#include "programs/FigureCommand.h"
#include "programs/GraphRequest.h"
#include "programs/RecordingTables.h"
#include "screen/Channels.h"
#include "screen/ShortNames.h"

namespace kov {

namespace {

constexpr const char* kProgram = "kovgraph-replay: ";

ParsedReadingArguments Problem(std::string message) { return {std::nullopt, std::move(message)}; }

// A lone "-" is not an option, so the parser takes it as a NAME.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// The file the viewer opens for a name as --graph takes it, and what the dialog is given for it.
struct Resolved {
  std::string dataFilePath;
  RecordingNames names;
};

// Goes through a request that has only its name set, so a name leads to the same data file here as
// for a graph. The stem comes from that path, not from the text as typed.
Resolved Resolve(const std::string& name) {
  GraphRequest request;
  request.name = name;
  Resolved resolved;
  resolved.dataFilePath = GraphDataFilePath(request);
  resolved.names.file = FindOnDisk(resolved.dataFilePath);
  resolved.names.name = RecordingStem(resolved.dataFilePath);
  return resolved;
}

// The whole output, to standard output or whole to its file.
int WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out,
                std::ostream& errors) {
  if (!file) {
    // WriteFailure gives a reason only when the write failed; nothing means the text went out.
    if (std::optional<std::string> failure = WriteFailure(out, text)) {
      errors << kProgram << "cannot write to standard output" << *failure << "\n";
      return 3;
    }
    return 0;
  }
  try {
    TemporaryFile written(*file);
    written.WriteAll(text);
    // Comes last, after the whole text is written: a failure in WriteAll jumps to the catch and
    // the name is never given.
    written.GiveItsName();
  } catch (const FileNotWritten& failure) {
    errors << kProgram << failure.what() << "\n";
    return 3;
  }
  return 0;
}

int RunCsv(const ReadingRequest& request, std::ostream& out, std::ostream& errors) {
  const Resolved resolved = Resolve(request.names.front());
  const RecordingReading reading = ReadRecording(resolved.dataFilePath);
  // Only a reading that stops before the samples leaves nothing to write; a time too long for
  // the summary, or a value beyond the graph, leaves the samples as read.
  if (!reading.headerRead || !reading.samplesRead) {
    errors << kProgram << resolved.names.file << ": " << reading.problem << "; nothing was written\n";
    return 1;
  }
  return WriteOutput(request.out, SamplesCsv(reading), out, errors);
}

// A refused recording does not stop the run: it gets its row like the others and only raises the
// status at the end.
int RunSummary(const ReadingRequest& request, std::ostream& out, std::ostream& errors) {
  std::string csv = SummaryHeaderRow();
  bool refused = false;
  for (const std::string& name : request.names) {
    const Resolved resolved = Resolve(name);
    const RecordingReading reading = ReadRecording(resolved.dataFilePath);
    refused = refused || !reading.problem.empty();
    csv += SummaryRow(resolved.names, reading);
  }
  const int written = WriteOutput(request.out, csv, out, errors);
  // A failed write outranks a refusal: with one recording refused and the output not written the
  // status is 3, not 1.
  return written != 0 ? written : refused ? 1 : 0;
}

}  // namespace

// Looks at every argument wherever it stands, so "--out o.csv --csv A" counts as well as "--csv A
// --out o.csv".
bool IsReadingCommand(const std::vector<std::string>& arguments) {
  return std::ranges::any_of(arguments, [](const std::string& argument) {
    return argument == "--csv" || argument == "--summary" || argument == "--figure";
  });
}

// Walks the arguments once, then checks what can be judged only when all are known, since options
// may come before their command. "--csv A --out o.csv" ends with names {A} and out "o.csv". A
// result has either a request and an empty problem, or a problem and no request.
ParsedReadingArguments ParseReadingArguments(const std::vector<std::string>& arguments) {
  ReadingRequest request;
  std::optional<std::string> command;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool commandOption = option == "--csv" || option == "--summary" || option == "--figure";
    const bool takesValue = option == "--out" || option == "--csv" || option == "--figure" || option == "--from" ||
                            option == "--to" || option == "--size" || option == "--dpi" || option == "--title";
    // Checked before any branch below, so each arguments[++i] there has an element to read.
    if (takesValue && i + 1 >= arguments.size()) return Problem(option + " needs a value");
    // "--csv --out o" is a forgotten name, not a recording called "--out".
    if (takesValue && arguments[i + 1].rfind("--", 0) == 0) {
      return Problem(option + " needs a value, and '" + arguments[i + 1] + "' is an option");
    }
    if (commandOption) {
      // This refuses the same command twice as well: "--csv A --csv B" stops at the second --csv.
      if (command) return Problem(option + " cannot be given with " + *command);
      command = option;
    }
    if (option == "--csv") {
      request.kind = ReadingRequest::Kind::kCsv;
      request.names.push_back(arguments[++i]);
    } else if (option == "--summary") {
      request.kind = ReadingRequest::Kind::kSummary;
    } else if (option == "--figure") {
      request.kind = ReadingRequest::Kind::kFigure;
      request.figureFile = arguments[++i];
    } else if (option == "--out") {
      if (request.out) return Problem("--out is given twice");
      request.out = arguments[++i];
    } else if (takesValue) {
      // --from, --to, --size, --dpi, --title: the figure's.
      std::optional<std::string>* slot = option == "--from"   ? &request.from
                                         : option == "--to"   ? &request.to
                                         : option == "--size" ? &request.size
                                         : option == "--dpi"  ? &request.dpi
                                                              : &request.title;
      // `slot` points to the optional inside the request, so this asks whether an earlier argument
      // filled it, even with an empty text.
      if (*slot) return Problem(option + " is given twice");
      *slot = arguments[++i];
    } else if (IsOption(option)) {
      // Names the command only if it came earlier: "--csv A -x" is answered for --csv, "-x --csv
      // A" for all three.
      return Problem("unknown option '" + option + "' for " + command.value_or("--csv, --summary and --figure"));
    } else {
      request.names.push_back(option);
    }
  }
  if (!command) return Problem("--csv, --summary or --figure is needed");
  const bool figure = request.kind == ReadingRequest::Kind::kFigure;
  for (const auto* figureOnly : {&request.from, &request.to, &request.size, &request.dpi, &request.title}) {
    if (*figureOnly && !figure) return Problem("--from, --to, --size, --dpi and --title are only for --figure");
  }
  if (figure && request.out) return Problem("--figure writes FILE itself; --out is not for it");
  // --csv has already put its own value in `names`, so another size than 1 means extra names:
  // "--csv A B" gives {A, B} and the message tells of B.
  if (request.kind == ReadingRequest::Kind::kCsv && request.names.size() != 1) {
    return Problem("--csv reads one recording; '" + request.names.back() + "' is one too many");
  }
  if (request.names.empty()) return Problem(*command + " needs at least one NAME");
  for (const std::string& name : request.names) {
    // Only the name is set; the other fields keep defaults that pass the check, so a problem found
    // here is about the name.
    GraphRequest asGraph;
    asGraph.name = name;
    if (std::optional<std::string> problem = GraphRequestProblem(asGraph)) return Problem(*problem);
  }
  return {request, ""};
}

int RunReading(const ReadingRequest& request, std::ostream& out, std::ostream& errors) {
  switch (request.kind) {
    case ReadingRequest::Kind::kCsv: return RunCsv(request, out, errors);
    case ReadingRequest::Kind::kSummary: return RunSummary(request, out, errors);
    // RunFigure gets no `out`, since the figure goes to the request's own file.
    case ReadingRequest::Kind::kFigure: return RunFigure(request, errors);
  }
  return 2;
}

std::string ReadingUsage() {
  return "       kovgraph-replay --csv NAME [--out FILE]\n"
         "       kovgraph-replay --summary NAME... [--out FILE]\n"
         "       kovgraph-replay --figure FILE [--from N|Ts] [--to N|Ts] [--size WxH] [--dpi N]\n"
         "                       [--title TEXT] NAME...\n";
}

std::string ReadingOptionsHelp() {
  return "  --csv NAME         the samples of NAME.KOV as CSV: sample,time_s,volts\n"
         "  --summary NAME...  one CSV row a recording: its header, its figures and why the\n"
         "                     viewer refuses it (status 1 when it refuses one)\n"
         "  --out FILE         with --csv and --summary: the CSV to FILE, not standard output\n"
         "  --figure FILE      one figure of the recordings: .svg, .pdf or .png by FILE's suffix\n"
         "  --from, --to N|Ts  the time axis from and to sample N, or T seconds (12.5s)\n"
         "  --size WxH         the figure's size: points for .svg and .pdf (842x595), pixels for\n"
         "                     .png (A4 landscape at its dots per inch)\n"
         "  --dpi N            a .png figure's dots per inch (default 96)\n"
         "  --title TEXT       the title, in place of the recording's caption and file name\n";
}

}  // namespace kov
