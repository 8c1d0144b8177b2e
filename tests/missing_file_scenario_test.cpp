// The missing-file box: every failure between the file name and the summary ends there, and
// then on the main menu.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/SetupScenario.h"

namespace kov::testing {
namespace {

constexpr std::uint8_t kWhiteOnRed = 0x4F;

void ExpectMissingFileBox(const Shot& shot, const std::string& path) {
  ASSERT_EQ(shot.mode, 0);
  ExpectCorners(shot, {10, 17, 14, 62});
  EXPECT_TRUE(shot.AllCode(10, 18, 10, 61, 196));
  EXPECT_TRUE(shot.AllCode(11, 17, 13, 17, 179));
  EXPECT_TRUE(shot.AllAttr(10, 17, 14, 62, kWhiteOnRed));
  const std::string message = path + " data file DOES NOT EXIST";
  const int end = 21 + static_cast<int>(message.size());
  EXPECT_EQ(shot.TextAt(12, 21, static_cast<int>(message.size())), message);
  EXPECT_TRUE(shot.AllCode(12, 18, 12, 20, ' '));
  EXPECT_TRUE(shot.AllCode(12, end, 12, 61, ' '));
  EXPECT_TRUE(shot.AllCode(11, 18, 11, 61, ' '));
  EXPECT_TRUE(shot.AllCode(13, 18, 13, 61, ' '));
  // No shadow: the desktop all around, and nothing left of the dialog or the panel.
  EXPECT_TRUE(shot.AllAttr(2, 1, 9, 80, kDesktopAttr));
  EXPECT_TRUE(shot.AllAttr(10, 63, 14, 80, kDesktopAttr));
  EXPECT_TRUE(shot.AllAttr(15, 1, 24, 80, kDesktopAttr));
  EXPECT_TRUE(shot.AllCode(15, 1, 24, 80, kBlock));
  // Rows 1 and 25 keep what they showed.
  EXPECT_TRUE(shot.AllAttr(1, 1, 1, 80, kBarAttr));
  ExpectHelpLine(shot, 1, kYesNoLine);
}

std::vector<std::string> ShortHeader() {
  std::vector<std::string> lines = FastHeader();
  lines.pop_back();
  return lines;
}

TEST(MissingFileScreen, EveryFailureBeforeTheSummaryEndsThere) {
  struct Case {
    const char* why;
    const char* typed;
    const char* path;
    std::vector<std::string> lines;  // empty: no such file
  } cases[] = {
      {"no such file", "nofile", "NOFILE.KOV", {}},
      {"empty name", "", ".KOV", {}},
      {"13 header fields", "short", "SHORT.KOV", ShortHeader()},
      {"count of five nines", "nines", "NINES.KOV", WithSamples(FastHeader("Number of samples: 99999"), 20)},
      {"timed count of five nines", "tnines", "TNINES.KOV", WithSamples(TimedHeader("99999"), 20)},
      {"sample time too long to round", "slow", "SLOW.KOV", WithSamples(FastHeader("500", "0.05", "25"), 500)},
      {"sample period too long to round", "long", "LONG.KOV", WithSamples(FastHeader("500", "0.0001", "2148"), 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Scenario scenario;
    if (!c.lines.empty()) scenario.AddFile(c.path, CrLfLines(c.lines));
    scenario.AddFile("GOOD.KOV", CrLfLines(WithSamples(TimedHeader(), 999)));
    ScenarioResult r = scenario.Run(OpenDataFile(c.typed) + "shot box\nwait 5\nshot main\n" + OpenDataFile("good") +
                                    "shot next\n");
    ExpectMissingFileBox(r.shot("box"), c.path);
    EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
    EXPECT_EQ(r.Count("beep"), 1);
    ExpectMainScreen(r.shot("main"), 1);
    // Nothing was left open: the next graph reads its header.
    EXPECT_EQ(r.shot("next").TextAt(19, 25, 10), "Timed Mode");
  }
}

// Named like a recording but not a regular file: each would keep a reader waiting or reading for
// ever, and is refused at once instead.
TEST(MissingFileScreen, WhatIsNotARegularFileNamedLikeTheDataFile) {
  int silentWriter = -1;
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a link to an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a FIFO whose writer stays silent",
       [&silentWriter](const std::string& path) {
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         silentWriter = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_GE(silentWriter, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario scenario;
    c.make(scenario.directory() + "/RUN1.KOV");
    ScenarioResult r = scenario.Run(OpenDataFile("run1") + "shot box\nwait 5\nshot main\n");
    ExpectMissingFileBox(r.shot("box"), "RUN1.KOV");
    EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
    ExpectMainScreen(r.shot("main"), 1);
  }
  if (silentWriter >= 0) ::close(silentWriter);
}

TEST(MissingFileScreen, KeepsTheReferenceVoltage) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", CrLfLines(WithSamples(FastHeader(), 500)));
  ScenarioResult r = scenario.Run(ChooseScale(2, "1.5") + "type nofile\nkey Enter Enter\nshot box\nwait 5\nshot main\n" +
                                  kOpenScaleMenu + AutoGraphFromScaleMenu("run1") + "shot graph\n");
  ExpectMissingFileBox(r.shot("box"), "NOFILE.KOV");
  ExpectMainScreen(r.shot("main"), 1);
  EXPECT_EQ(ReferenceOnGraph(r.shot("graph")), "\" 1.5\"");
}

TEST(MissingFileScreen, AKeyEndsThePauseAndActsOnTheMainMenu) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(OpenDataFile("nofile") + "key Right\nshot main\n");
  EXPECT_TRUE(r.HasEvent("pause 5 key"));
  EXPECT_FALSE(r.HasEvent("pause 5 timeout"));
  ExpectMainScreen(r.shot("main"), 2);
  EXPECT_EQ(r.Count("beep"), 1);
}

}  // namespace
}  // namespace kov::testing
