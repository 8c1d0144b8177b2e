// kovgraph-replay never loses its output silently: an event line or a shot that cannot be written
// ends the run with status 3 and the reason on standard error; and its own command line.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <streambuf>

#include "programs/Replay.h"
#include "programs/Version.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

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
    std::size_t room;  // characters the output takes before it is full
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

// Many shots in a row are written while the program goes on, yet what is seen is what writing
// each at once shows: every event line in order, a beep after the shots before it, and at the
// first shot that fails the run ends there, with the shots after it nowhere and no file left over.
TEST(ReplayOutput, ShotsInARowKeepTheirOrderAndEndAtTheFirstThatFails) {
  std::string script;
  std::string expected;
  for (int i = 1; i <= 40; ++i) {
    script += "shot s" + std::to_string(i) + "\nkey " + (i % 2 ? "Right" : "Left") + "\n";
    if (i < 25) expected += "shot s" + std::to_string(i) + "\n";
    if (i == 10) script += "key x\nshot again\n";  // a key the main menu beeps at
  }
  ScratchDirectory scratch;
  scratch.Enter();
  fs::create_directories("out/s25.png");
  Outcome outcome = Replay({"--out", "out", "-"}, script);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_NE(outcome.errors.find("s25.png"), std::string::npos) << outcome.errors;
  // The beep and the shot after it come between the tenth and the eleventh.
  const std::size_t tenth = expected.find("shot s11\n");
  ASSERT_NE(tenth, std::string::npos);
  EXPECT_EQ(outcome.out.substr(0, tenth), expected.substr(0, tenth));
  EXPECT_NE(outcome.out.find("shot s10\nbeep\nshot again\nshot s11\n"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - 9), "shot s24\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("out")) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> written{"again.png", "again.txt", "s25.png"};
  for (int i = 1; i < 25; ++i) {
    written.push_back("s" + std::to_string(i) + ".png");
    written.push_back("s" + std::to_string(i) + ".txt");
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(left, written);
}

// A shot that fails costs no earlier shot: whichever of its two files cannot take its name, the
// earlier files of that name stay as they were, and nothing else is left in the folder.
TEST(ReplayOutput, AShotThatFailsLeavesTheEarlierFilesOfItsNameAsTheyWere) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // the earlier shot's files, each with "earlier" in it
    std::string folder;              // a folder in the way of one of the new files
  } cases[] = {
      {"the picture's name taken by a folder", {"s.txt"}, "s.png"},
      {"the text's name taken by a folder", {"s.png"}, "s.txt"},
      {"the picture's name taken by a folder, no earlier text", {}, "s.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    scratch.Enter();
    fs::create_directories("out/" + c.folder);
    for (const std::string& file : c.files) scratch.Write("out/" + file, "earlier");
    Outcome outcome = Replay({"--out", "out", "-"}, "shot s\n");
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.errors.find(c.folder), std::string::npos) << outcome.errors;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("out")) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = c.files;
    expected.push_back(c.folder);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    for (const std::string& file : c.files) EXPECT_EQ(ReadAll("out/" + file), "earlier") << file;
  }
  // A shot that succeeds replaces both earlier files.
  ScratchDirectory scratch;
  scratch.Enter();
  fs::create_directory("out");
  scratch.Write("out/s.txt", "earlier");
  scratch.Write("out/s.png", "earlier");
  Outcome outcome = Replay({"--out", "out", "-"}, "shot s\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(ReadAll("out/s.txt").rfind("mode 0\n", 0), 0u);
  EXPECT_EQ(ReadAll("out/s.png").substr(1, 3), "PNG");
  EXPECT_EQ(std::distance(fs::directory_iterator("out"), fs::directory_iterator()), 2);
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
  long largestResidentKiB = 0;
};

// Makes `fd` the file at `path` (opened with `flags`), or closes it for "closed".
void Redirect(int fd, const std::string& path, int flags) {
  if (path == "closed") {
    close(fd);
    return;
  }
  int opened = open(path.c_str(), flags);
  dup2(opened, fd);
  close(opened);
}

// Standard output goes to `standardOutput` (a path or "closed"); standard input comes from
// `standardInput` (the same, or empty for the test's own).
ProcessOutcome RunProgram(const std::vector<std::string>& arguments, const std::string& standardOutput,
                          const std::string& standardInput = "") {
  int errorPipe[2];
  if (pipe(errorPipe) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(errorPipe[1], 2);
    close(errorPipe[0]);
    close(errorPipe[1]);
    Redirect(1, standardOutput, O_WRONLY);
    if (!standardInput.empty()) Redirect(0, standardInput, O_RDONLY);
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
  for (ssize_t n; (n = read(errorPipe[0], chunk, sizeof chunk)) > 0;)
    outcome.errors.append(chunk, static_cast<std::size_t>(n));
  close(errorPipe[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  outcome.largestResidentKiB = usage.ru_maxrss;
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

namespace kov::tests {
namespace {

// A script that cannot be read is refused with the system's reason, never run as an empty one.
TEST(ReplayCommandLine, AScriptThatCannotBeReadGivesTwoAndTheReason) {
  struct Case {
    std::string script, standardInput, reason;
  } cases[] = {
      {"/tmp", "", "Is a directory"},
      {"/proc/self/mem", "", "Input/output error"},
      {"/nonexistent/script.txt", "", "No such file or directory"},
      {"-", "closed", "Bad file descriptor"},
      {"-", "/tmp", "Is a directory"},
  };
  ScratchDirectory scratch;
  const std::string out = scratch.PathOf("shots");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + " < " + c.standardInput);
    ProcessOutcome outcome = RunProgram({"--out", out, c.script}, "/dev/null", c.standardInput);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.errors.find("cannot read"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
  }
  // A script without end, as a file and down standard input: refused once it passes the limit,
  // long before it takes the machine's memory.
  for (const std::vector<std::string>& endless :
       {std::vector<std::string>{"/dev/zero"}, std::vector<std::string>{"-", "/dev/zero"}}) {
    SCOPED_TRACE(endless.size() == 1 ? "the script /dev/zero" : "- < /dev/zero");
    ProcessOutcome outcome = RunProgram({"--out", out, endless[0]}, "/dev/null", endless.size() > 1 ? endless[1] : "");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.errors.find("longer than 4 MiB"), std::string::npos) << outcome.errors;
    EXPECT_LT(outcome.largestResidentKiB, 100 * 1024);
  }
  // An empty standard input is an empty script, which runs.
  ProcessOutcome empty = RunProgram({"--out", out, "-"}, "/dev/null", "/dev/null");
  EXPECT_EQ(empty.status, 0) << empty.errors;
}

// An option's value is never the next option: "--graph --out o" names no recording "--out".
TEST(ReplayCommandLine, AValueThatBeginsWithTwoDashesIsRefusedNamingTheOption) {
  for (const std::string option : {"--graph", "--out", "--scale", "--reference", "--samples", "--window"}) {
    for (const std::string value : {"--out", "--all", "--"}) {
      SCOPED_TRACE(option + " " + value);
      Outcome outcome = Replay({option, value, "o"});
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, "");
      EXPECT_NE(outcome.errors.find(option + " needs a value"), std::string::npos) << outcome.errors;
      EXPECT_NE(outcome.errors.find("usage: kovgraph-replay"), std::string::npos) << outcome.errors;
    }
  }
  // A single dash still begins a value: a negative reference voltage is the dialog's to judge.
  ScratchDirectory scratch;
  Outcome negative =
      Replay({"--graph", "FAST2V", "--scale", "1v", "--reference", "-1.5", "--out", scratch.PathOf("o")});
  EXPECT_EQ(negative.errors.find("needs a value"), std::string::npos) << negative.errors;
}

}  // namespace
}  // namespace kov::tests
