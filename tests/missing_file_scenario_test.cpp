// The missing-file box: every failure between the file name and the summary ends there, and
// then on the main menu.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/RunToEnd.h"
#include "app/SetUpPlan.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SetupScenario.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

// The box, and rows 1 and 25 as the file-name dialog left them.
::testing::AssertionResult IsBoxOverTheDialog(const Shot& shot, const std::string& path) {
  // The remaining checks read text cells, so a shot of another kind is reported at once; after
  // this the findings are collected and reported together.
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(IsMissingFileBox(shot, path));
  findings.Add(shot.AllAttr(1, 1, 1, 80, kBarAttr), "the bar");
  findings.Add(IsHelpLine(shot, 1, kYesNoLine));
  return findings.Result();
}

// A Fast header without its 14th line.
std::string ShortHeader() {
  std::vector<std::string> lines = RecordingLines(FastHeader());
  lines.pop_back();
  return CrLfLines(lines);
}

TEST(MissingFileScreen, EveryFailureBeforeTheSummaryEndsThere) {
  // What is typed and what the box names differ: the name is typed without its ending, and the box
  // shows it in capitals with .KOV added. An empty name therefore becomes ".KOV".
  struct Case {
    const char* why;
    const char* typed;
    const char* path;
    std::string bytes;  // empty: no such file
  } cases[] = {
      {"no such file", "nofile", "NOFILE.KOV", {}},
      {"empty name", "", ".KOV", {}},
      {"13 header fields", "short", "SHORT.KOV", ShortHeader()},
      {"count of five nines", "nines", "NINES.KOV",
       RecordingFile(WithSamples(FastHeader("Number of samples: 99999"), 20))},
      {"timed count of five nines", "tnines", "TNINES.KOV", RecordingFile(WithSamples(TimedHeader("99999"), 20))},
      {"sample time too long to round", "slow", "SLOW.KOV",
       RecordingFile(WithSamples(FastHeader("500", "0.05", "25"), 500))},
      {"sample period too long to round", "long", "LONG.KOV",
       RecordingFile(WithSamples(FastHeader("500", "0.0001", "2148"), 500))},
  };
  // A new scenario for each case keeps the files, the beeps and the events of one case out of the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Scenario scenario;
    if (!c.bytes.empty()) scenario.AddFile(c.path, c.bytes);
    // The sound file is Timed while the failing ones are mostly Fast, and its header text is what
    // the last shot looks for.
    scenario.AddFile("GOOD.KOV", RecordingFile(WithSamples(TimedHeader(), 999)));
    // Order matters in the script: the box is shot while its pause runs, "wait 5" lets the pause
    // run out, and only then is the main menu there to be shot and to take the keys of the second
    // opening.
    ScenarioResult r =
        scenario.Run(OpenDataFile(c.typed) + "shot box\nwait 5\nshot main\n" + OpenDataFile("good") + "shot next\n");
    EXPECT_TRUE(IsBoxOverTheDialog(r.shot("box"), c.path));
    EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
    // The count covers the whole run, so the one beep belongs to the box and the opening of
    // GOOD.KOV adds none.
    EXPECT_EQ(r.Count("beep"), 1);
    EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
    // Nothing was left open: the next graph reads its header.
    EXPECT_EQ(r.shot("next").TextAt(19, 25, 10), "Timed Mode");
  }
}

// The program tells its host of the box, with the file it names and the error that led there,
// before the box's own beep and pause: a host's guide stops on the notice, not on those.
TEST(MissingFileScreen, TellsTheHostWhatTheBoxNames) {
  struct NoticeHost : FakeHost {
    void MissingFileShown(const MissingFileNotice& notice) override {
      notices.push_back(notice);
      beepsBefore = beeps;
      pausesBefore = pauses.size();
    }
    std::vector<MissingFileNotice> notices;
    int beepsBefore = -1;
    std::size_t pausesBefore = 0;
  } host;
  ScratchDirectory scratch;
  scratch.Enter();
  Machine machine(host);
  for (const KeyGroup& group : OneStepSetUpKeys("nofile")) {
    for (const MachineKey& key : group) machine.keyboard().Push(key);
  }
  EXPECT_THROW(RunToEnd(machine.services()), NoMoreKeys);
  ASSERT_EQ(host.notices.size(), 1u);
  const MissingFileNotice& notice = host.notices[0];
  EXPECT_EQ(notice.dataFilePath, "NOFILE.KOV");
  EXPECT_EQ(notice.errorCode, kFileNotFound);
  EXPECT_EQ(notice.errorMessage, "File not found");
  EXPECT_EQ(notice.cause, "the file cannot be opened: No such file or directory");
  EXPECT_EQ(host.beepsBefore, 0);
  EXPECT_EQ(host.pausesBefore, 0u);
  ASSERT_FALSE(host.pauses.empty());
  EXPECT_EQ(host.pauses.front(), 5);
}

// Named like a recording but not a regular file: each would keep a reader waiting or reading for
// ever, and is refused at once instead.
TEST(MissingFileScreen, WhatIsNotARegularFileNamedLikeTheDataFile) {
  // Declared outside the cases because the FIFO's lambda sets it and the descriptor must stay open
  // during the run that follows; -1 means that no FIFO was opened.
  int silentWriter = -1;
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a link to an endless device",
       [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a FIFO whose writer stays silent",
       [&silentWriter](const std::string& path) {
         // ASSERT_ macros need a function returning void, which the lambda is; a failure here
         // leaves the lambda alone.
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         // On Linux, opening a FIFO for both reading and writing does not wait for a partner.
         // Holding this end means that a reader would find a writer present and get neither data
         // nor an end of file.
         silentWriter = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_GE(silentWriter, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario scenario;
    // Made straight in the scenario's folder, under the name in capitals that typing "run1" leads
    // to.
    c.make(scenario.directory() + "/RUN1.KOV");
    ScenarioResult r = scenario.Run(OpenDataFile("run1") + "shot box\nwait 5\nshot main\n");
    EXPECT_TRUE(IsBoxOverTheDialog(r.shot("box"), "RUN1.KOV"));
    EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
    EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
  }
  // Closed after the loop, when the run on the FIFO is over.
  if (silentWriter >= 0) ::close(silentWriter);
}

TEST(MissingFileScreen, KeepsTheReferenceVoltage) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  // The reference 1.5 is entered once, before the file that is missing. The second way to a graph,
  // from the scale menu, does not enter it again, so the value on the graph must have outlived the
  // box and the return to the main menu.
  ScenarioResult r =
      scenario.Run(ChooseScale(2, "1.5") + "type nofile\nkey Enter Enter\nshot box\nwait 5\nshot main\n" +
                   kOpenScaleMenu + AutoGraphFromScaleMenu("run1") + "shot graph\n");
  EXPECT_TRUE(IsBoxOverTheDialog(r.shot("box"), "NOFILE.KOV"));
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
  EXPECT_EQ(ReferenceOnGraph(r.shot("graph")), "\" 1.5\"");
}

TEST(MissingFileScreen, AKeyEndsThePauseAndActsOnTheMainMenu) {
  Scenario scenario;
  // There is no "wait 5" here: Right arrives during the pause, ends it and is still there for the
  // main menu, which moves from entry 1 to entry 2.
  ScenarioResult r = scenario.Run(OpenDataFile("nofile") + "key Right\nshot main\n");
  EXPECT_TRUE(r.HasEvent("pause 5 key"));
  EXPECT_FALSE(r.HasEvent("pause 5 timeout"));
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 2));
  EXPECT_EQ(r.Count("beep"), 1);
}

}  // namespace
}  // namespace kov::tests
