// kovgraph-replay never loses its output silently: an event line or a shot that cannot be written
// ends the run with status 3 and the reason on standard error; and its own command line.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "programs/Replay.h"
#include "programs/Version.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

namespace fs = std::filesystem;

// A stream that takes `room` characters and then refuses everything, as a full device does.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken.size() >= room_) return traits_type::eof();
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

struct Outcome {
  int status;
  std::string out, errors;
};

Outcome ReplayInto(std::ostream& events, const std::vector<std::string>& arguments, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream errors;
  int status = RunReplay(arguments, in, events, errors);
  return {status, "", errors.str()};
}

Outcome Replay(const std::vector<std::string>& arguments, const std::string& script = "") {
  std::ostringstream events;
  Outcome outcome = ReplayInto(events, arguments, script);
  outcome.out = events.str();
  return outcome;
}

TEST(ReplayOutput, AnEventLineThatCannotBeWrittenEndsTheRunWithThree) {
  struct Case {
    std::size_t room;        // characters the output takes before it is full
    std::string script;
    std::string lostLine;
  } cases[] = {
      {0, "shot s\n", "shot s"},
      {0, "key Right\n", "end of script"},
      {7, "shot s\nkey Right\nshot t\n", "shot t"},  // "shot s\n" fits, the next line does not
      {0, "key Enter Enter\n", "exit 0"},
      {0, "key ?\n", "beep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScratchDirectory scratch;
    scratch.Enter();
    FillingBuffer buffer(c.room);
    std::ostream events(&buffer);
    Outcome outcome = ReplayInto(events, {"-"}, c.script);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.errors.find("cannot write the event line '" + c.lostLine + "'"), std::string::npos)
        << outcome.errors;
  }
}

TEST(ReplayOutput, AShotThatCannotBeWrittenEndsTheRunWithThreeAndNamesTheFile) {
  ScratchDirectory scratch;
  scratch.Enter();
  // A folder where the picture should go: no file can take its name.
  fs::create_directories("out/blocked.png");
  Outcome outcome = Replay({"--out", "out", "-"}, "shot fine\nkey Right\nshot blocked\n");
  EXPECT_EQ(outcome.status, 3);
  EXPECT_NE(outcome.errors.find("blocked.png"), std::string::npos) << outcome.errors;
  EXPECT_EQ(outcome.out, "shot fine\n");
}

TEST(ReplayCommandLine, HelpAndVersionPrintOnStandardOutput) {
  Outcome version = Replay({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kovgraph-replay ") + kVersion + "\n");
  EXPECT_EQ(version.errors, "");

  Outcome help = Replay({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  for (const char* option : {"--out", "--no-vga", "SCRIPT", "--graph", "--scale", "--reference", "--samples",
                             "--window", "--all", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST(ReplayCommandLine, UnknownOptionsGiveTheUsageOnStandardErrorAndTwo) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--frobnicate"}, {"-x", "-"}, {"--help", "-"}, {"--version", "--out", "x"}, {"--graph"}}) {
    SCOPED_TRACE(arguments.front());
    Outcome outcome = Replay(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.errors.find("usage: kovgraph-replay"), std::string::npos) << outcome.errors;
  }
}

// The real program, its standard output closed or on a full device.
struct ProcessOutcome {
  int status = -1;
  std::string errors;
};

ProcessOutcome RunProgram(const std::vector<std::string>& arguments, const std::string& standardOutput) {
  int errorPipe[2];
  if (pipe(errorPipe) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(errorPipe[1], 2);
    close(errorPipe[0]);
    close(errorPipe[1]);
    if (standardOutput == "closed") {
      close(1);
    } else {
      int fd = open(standardOutput.c_str(), O_WRONLY);
      dup2(fd, 1);
      close(fd);
    }
    std::vector<char*> argv;
    std::string program = KOVGRAPH_REPLAY_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(errorPipe[1]);
  ProcessOutcome outcome;
  char chunk[512];
  for (ssize_t n; (n = read(errorPipe[0], chunk, sizeof chunk)) > 0;) outcome.errors.append(chunk, static_cast<std::size_t>(n));
  close(errorPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

TEST(ReplayOutput, AClosedOrFullStandardOutputGivesThreeAndTheReason) {
  ScratchDirectory scratch;
  const std::string script = scratch.Write("keys.txt", "shot s\n");
  const std::string out = scratch.PathOf("shots");
  struct Case {
    std::string standardOutput, reason;
    std::vector<std::string> arguments;
  } cases[] = {
      {"/dev/full", "No space left on device", {"--out", out, script}},
      {"closed", "Bad file descriptor", {"--out", out, script}},
      {"/dev/full", "No space left on device", {"--version"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standardOutput + " " + c.arguments.back());
    ProcessOutcome outcome = RunProgram(c.arguments, c.standardOutput);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
  }
}

}  // namespace
}  // namespace kov::tests
