#include "programs/Replay.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/ProgramEnding.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"

namespace kov {

namespace {

constexpr const char* kUsage = "usage: kovgraph-replay [--out DIR] [--no-vga] SCRIPT";

struct Options {
  std::string outDirectory = ".";
  bool noVga = false;
  std::string script;
};

bool ParseArguments(const std::vector<std::string>& arguments, Options& options, std::ostream& errors) {
  bool haveScript = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--out") {
      if (i + 1 >= arguments.size()) {
        errors << "kovgraph-replay: --out needs a directory\n" << kUsage << "\n";
        return false;
      }
      options.outDirectory = arguments[++i];
    } else if (a == "--no-vga") {
      options.noVga = true;
    } else if (!haveScript && (a == "-" || a.rfind("--", 0) != 0)) {
      options.script = a;
      haveScript = true;
    } else {
      errors << "kovgraph-replay: unexpected argument '" << a << "'\n" << kUsage << "\n";
      return false;
    }
  }
  if (!haveScript) errors << kUsage << "\n";
  return haveScript;
}

bool ReadScript(const Options& options, std::istream& standardInput, std::string& text, std::ostream& errors) {
  std::ostringstream content;
  if (options.script == "-") {
    content << standardInput.rdbuf();
  } else {
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
      errors << "kovgraph-replay: cannot read script '" << options.script << "'\n";
      return false;
    }
    content << file.rdbuf();
  }
  text = content.str();
  return true;
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunReplay(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& events,
              std::ostream& errors) {
  Options options;
  if (!ParseArguments(arguments, options, errors)) return 2;
  std::string text;
  if (!ReadScript(options, standardInput, text, errors)) return 2;
  auto parsed = ParseScript(text);
  if (auto* problem = std::get_if<ScriptError>(&parsed)) {
    errors << "kovgraph-replay: script line " << problem->line << ": " << problem->message << "\n";
    return 2;
  }
  std::error_code ignored;
  std::filesystem::create_directories(options.outDirectory, ignored);
  if (!std::filesystem::is_directory(options.outDirectory)) {
    errors << "kovgraph-replay: cannot create the directory '" << options.outDirectory << "'\n";
    return 2;
  }

  HeadlessHost host(std::get<std::vector<ScriptCommand>>(std::move(parsed)), options.outDirectory, events,
                    !options.noVga);
  Machine machine(host);
  ProgramEnding ending;
  try {
    ending = RunToEnd(machine.services());
  } catch (const ScriptEnded&) {
    events << "end of script" << std::endl;
    return 0;
  } catch (const std::runtime_error& failure) {
    errors << "kovgraph-replay: " << failure.what() << "\n";
    return 2;
  }
  switch (ending.kind) {
    case ProgramEnding::Kind::kExit:
    case ProgramEnding::Kind::kBreak: events << "exit " << ending.status << std::endl; break;
    case ProgramEnding::Kind::kHandOver: events << "handover " << BaseName(ending.handOverPath) << std::endl; break;
    case ProgramEnding::Kind::kError:
      events << "error " << ending.errorCode << " \"" << ErrorMessage(ending.errorCode) << "\"" << std::endl;
      break;
  }
  return ending.status;
}

}  // namespace kov
