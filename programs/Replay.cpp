#include "programs/Replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/RunToEnd.h"
#include "host/StreamWrite.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "programs/GraphPictureHost.h"
#include "programs/GraphRequest.h"
#include "programs/ReadingCommand.h"
#include "programs/ReplayCommandLine.h"
#include "programs/Version.h"
#include "screen/RuntimeError.h"

namespace kov {

namespace {

constexpr const char* kProgram = "kovgraph-replay: ";

// Far beyond any script of keys a person or a program writes, yet small enough that an endless
// one (/dev/zero, a pipe that never ends) is refused long before it costs the machine its memory.
constexpr std::size_t kLongestScript = 4 * 1024 * 1024;

// Everything `fd` holds up to its end; the errno of a read that fails, EFBIG past the limit,
// else 0.
int ReadToEnd(int fd, std::string& text) {
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (text.size() + static_cast<std::size_t>(got) > kLongestScript) return EFBIG;
    text.append(block, static_cast<std::size_t>(got));
  }
}

std::string ReadFailure(int failure) {
  if (failure == EFBIG) return "it is longer than " + std::to_string(kLongestScript / (1024 * 1024)) + " MiB";
  return std::strerror(failure);
}

// A script that cannot be read (a folder, a file the system refuses, a closed standard input) is
// refused with the system's reason, never taken for an empty one.
bool ReadScript(const std::string& script, std::istream& standardInput, std::string& text, std::ostream& errors) {
  int failure = 0;
  if (script == "-" && &standardInput != &std::cin) {
    // A stream handed in (the tests' own) has no descriptor to ask.
    char block[64 * 1024];
    while (standardInput.read(block, sizeof block) || standardInput.gcount() > 0) {
      if (text.size() + static_cast<std::size_t>(standardInput.gcount()) > kLongestScript) {
        errors << kProgram << "cannot read the script from standard input: " << ReadFailure(EFBIG) << "\n";
        return false;
      }
      text.append(block, static_cast<std::size_t>(standardInput.gcount()));
    }
  } else if (script == "-") {
    // Only the descriptor tells a read that fails from an empty script.
    failure = ReadToEnd(STDIN_FILENO, text);
    if (failure != 0) {
      errors << kProgram << "cannot read the script from standard input: " << ReadFailure(failure) << "\n";
      return false;
    }
  } else {
    // Blocking, as a script may come down a pipe (a process substitution).
    const int fd = ::open(script.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    failure = fd < 0 ? errno : ReadToEnd(fd, text);
    if (fd >= 0) ::close(fd);
    if (failure != 0) {
      errors << kProgram << "cannot read script '" << script << "': " << ReadFailure(failure) << "\n";
      return false;
    }
  }
  return true;
}

bool MakeOutDirectory(const std::string& directory, std::ostream& errors) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  if (std::filesystem::is_directory(directory)) return true;
  errors << kProgram << "cannot create the directory '" << directory << "'\n";
  return false;
}

// --help and --version: like an event line, a text that cannot be written is not passed over.
void PrintOut(std::ostream& out, const std::string& text) {
  if (std::optional<std::string> failure = WriteFailure(out, text)) {
    throw OutputLost("cannot write to standard output" + *failure);
  }
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EndingLine(const ProgramEnding& ending) {
  switch (ending.kind) {
    case ProgramEnding::Kind::kExit:
    case ProgramEnding::Kind::kBreak: return "exit " + std::to_string(ending.status);
    case ProgramEnding::Kind::kHandOver: return "handover " + BaseName(ending.handOverPath);
    case ProgramEnding::Kind::kError:
      return "error " + std::to_string(ending.errorCode) + " \"" + ErrorMessage(ending.errorCode) + "\"";
  }
  return "exit " + std::to_string(ending.status);
}

std::string NotReachedMessage(const GraphNotReached& stop, const GraphRequest& request) {
  const std::string path = GraphDataFilePath(request);
  std::string why;
  switch (stop.reason) {
    case GraphNotReached::Reason::kMissingFileBox:
      why = path + " cannot be read" + (stop.cause.empty() ? std::string() : " (" + stop.cause + ")") +
            ": the viewer shows \"" + path + " data file DOES NOT EXIST\"";
      break;
    case GraphNotReached::Reason::kSetUpRefused:
      why = "the viewer refused a key of the set-up for " + path + " (it beeped)";
      break;
    case GraphNotReached::Reason::kNoSuchWindow:
      why = path + " has no window " + std::to_string(request.window) + " at " +
            std::to_string(request.samplesPerScreen) + " samples per screen (its last is window " +
            std::to_string(stop.lastWindow) + ")";
      break;
    case GraphNotReached::Reason::kNotTheGraph:
      why = "the graph of " + path + " was not on the screen when its picture was due";
      break;
  }
  return why + "; no picture was written";
}

// Runs the program on the host to its end and writes the last event line. `graph` is the
// one-command picture being made, if it is one.
int Play(HeadlessHost& host, std::ostream& events, std::ostream& errors, const GraphRequest* graph) {
  try {
    ProgramEnding ending = RunToEnd(host);
    host.FinishShots();
    WriteEventLine(events, EndingLine(ending));
    return ending.status;
  } catch (const ScriptEnded&) {
  } catch (const AllScreensWritten&) {
  } catch (const GraphNotReached& stop) {
    host.FinishShots();
    errors << kProgram << NotReachedMessage(stop, *graph) << "\n";
    return 2;
  }
  host.FinishShots();
  WriteEventLine(events, "end of script");
  return 0;
}

int RunScript(const ReplayRequest& request, std::istream& standardInput, std::ostream& events, std::ostream& errors) {
  std::string text;
  if (!ReadScript(request.script, standardInput, text, errors)) return 2;
  auto parsed = ParseScript(text);
  if (auto* problem = std::get_if<ScriptError>(&parsed)) {
    errors << kProgram << "script line " << problem->line << ": " << problem->message << "\n";
    return 2;
  }
  if (!MakeOutDirectory(request.outDirectory, errors)) return 2;
  HeadlessHost host(std::get<std::vector<ScriptCommand>>(std::move(parsed)), request.outDirectory, events,
                    !request.noVga);
  host.TellCausesOn(errors);
  return Play(host, events, errors, nullptr);
}

int RunGraph(const ReplayRequest& request, std::ostream& events, std::ostream& errors) {
  if (std::optional<std::string> problem = GraphRequestProblem(request.graph)) {
    errors << kProgram << *problem << "\n";
    return 2;
  }
  if (!MakeOutDirectory(request.outDirectory, errors)) return 2;
  // The set-up as every one-step opening takes it; the pictures the same road as a script of the
  // user's: the same commands, played by the same host.
  GraphPictureHost host(SetUpGuide(GraphSetUpKeys(GraphSetUpOf(request.graph))), GraphScriptCommands(request.graph),
                        request.outDirectory, events, request.graph.all);
  host.Hand(OpenGraphRecording(request.graph));
  return Play(host, events, errors, &request.graph);
}

}  // namespace

int RunReplay(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& events,
              std::ostream& errors) {
  if (IsReadingCommand(arguments)) {
    ParsedReadingArguments reading = ParseReadingArguments(arguments);
    if (!reading.request) {
      errors << kProgram << reading.problem << "\n" << ReplayUsage();
      return 2;
    }
    return RunReading(*reading.request, events, errors);
  }
  const ParsedReplayArguments parsed = ParseReplayArguments(arguments);
  try {
    switch (parsed.kind) {
      case ParsedReplayArguments::Kind::kProblem:
        errors << kProgram << parsed.problem << "\n" << ReplayUsage();
        return 2;
      case ParsedReplayArguments::Kind::kShowHelp: PrintOut(events, ReplayHelp()); return 0;
      case ParsedReplayArguments::Kind::kShowVersion:
        PrintOut(events, std::string("kovgraph-replay ") + kVersion + "\n");
        return 0;
      case ParsedReplayArguments::Kind::kRun:
        if (parsed.request.kind == ReplayRequest::Kind::kGraph) return RunGraph(parsed.request, events, errors);
        return RunScript(parsed.request, standardInput, events, errors);
    }
  } catch (const OutputLost& lost) {
    errors << kProgram << lost.what() << "\n";
    return 3;
  } catch (const std::runtime_error& failure) {
    errors << kProgram << failure.what() << "\n";
    return 2;
  }
  return 2;
}

}  // namespace kov
