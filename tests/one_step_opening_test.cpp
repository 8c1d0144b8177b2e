// Opening a recording in one step: what a path is planned as, the keys of the set-up and the
// guide's watch over them, entering the folder, and a run started afresh on a fresh machine.
#include "host/OneStepOpening.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/RunToEnd.h"
#include "app/SetUpPlan.h"
#include "host/SetUpGuide.h"
#include "screen/Channels.h"
#include "screen/Display.h"
#include "screen/Keyboard.h"
#include "screen/StopExceptions.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

using namespace std::string_literals;

TEST(OneStepOpening, WhatAPathIsPlannedAs) {
  tests::ScratchDirectory scratch;
  scratch.Write("Capacitor-charge-2026.kov", "");
  scratch.Write("run1.kov", "");
  scratch.Write("notes.txt", "");
  scratch.Write("locked.kov", "");
  ASSERT_EQ(::chmod(scratch.PathOf("locked.kov").c_str(), 0), 0);
  std::filesystem::create_directory(scratch.PathOf("folder.kov"));
  const std::string at = scratch.path() + "/";
  const struct {
    std::string path;
    std::optional<OneStepOpening> planned;
    std::string refusalHas;  // when not planned
  } cases[] = {
      {at + "Capacitor-charge-2026.kov",
       OneStepOpening{scratch.path(), "Capacitor-charge-2026.kov", "CAPACI~1", true, std::nullopt}, ""},
      {at + "run1.kov", OneStepOpening{scratch.path(), "run1.kov", "RUN1", false, std::nullopt}, ""},
      // A file that cannot be read is opened all the same: the program shows what it shows for it.
      {at + "locked.kov", OneStepOpening{scratch.path(), "locked.kov", "LOCKED", false, std::nullopt}, ""},
      {at + "notes.txt", std::nullopt, "notes.txt is not a recording"},
      {at + "folder.kov", std::nullopt, "is a folder"},
      {at + "missing.kov", std::nullopt, "No such file"},
      {"", std::nullopt, "no file was named"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::variant<OneStepOpening, std::string> plan = PlanOneStepOpening(c.path);
    if (c.planned) {
      ASSERT_TRUE(std::holds_alternative<OneStepOpening>(plan)) << std::get<std::string>(plan);
      const OneStepOpening& got = std::get<OneStepOpening>(plan);
      EXPECT_EQ(got.folder, c.planned->folder);
      EXPECT_EQ(got.fileName, c.planned->fileName);
      EXPECT_EQ(got.typed, c.planned->typed);
      EXPECT_EQ(got.isShort, c.planned->isShort);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(plan));
      EXPECT_NE(std::get<std::string>(plan).find(c.refusalHas), std::string::npos) << std::get<std::string>(plan);
    }
  }
}

// The names a folder gives may change between the plan and the program's opening (a recording
// that sorts first appears): the program still reads the file the user opened.
TEST(OneStepOpening, TheFileMeantIsReadWhateverTheShortNamesBecome) {
  tests::ScratchDirectory scratch;
  scratch.Write("Capacitor-b.kov", "meant\r\n");
  const auto plan = PlanOneStepOpening(scratch.PathOf("Capacitor-b.kov"));
  ASSERT_TRUE(std::holds_alternative<OneStepOpening>(plan));
  const OneStepOpening& opening = std::get<OneStepOpening>(plan);
  ASSERT_EQ(opening.typed, "CAPACI~1");
  OneStepOpener opener([](const Text& typed) { return OneStepSetUpKeys(typed); });
  opener.Begin(opening);
  scratch.Write("Capacitor-a.kov", "not meant\r\n");
  scratch.Enter();
  ASSERT_EQ(FindOnDisk("CAPACI~1.KOV"), "Capacitor-a.kov");  // the folder's names did change
  Channels channels;
  channels.HandedFilesFrom([&](const Text& path) { return opener.HandedFileFor(path); });
  channels.OpenForReading("CAPACI~1.KOV", 1);
  EXPECT_EQ(channels.ReadField(1), "meant");
  EXPECT_EQ(opener.HandedFileFor("CAPACI~2.KOV"), nullptr);  // other names are the folder's
}

TEST(OneStepOpening, ARecordingWithoutAFolderPartIsInTheCurrentOne) {
  tests::ScratchDirectory scratch;
  scratch.Write("Long-recording-name.KOV", "");
  // The bare name below is looked up in the current folder, so the scratch folder has to be
  // entered first.
  scratch.Enter();
  const auto plan = PlanOneStepOpening("Long-recording-name.KOV");
  ASSERT_TRUE(std::holds_alternative<OneStepOpening>(plan));
  // The folder is planned as "." and not as an empty path, so it can be entered like any other.
  EXPECT_EQ(std::get<OneStepOpening>(plan).folder, ".");
  EXPECT_EQ(std::get<OneStepOpening>(plan).typed, "LONG-R~1");
}

TEST(OneStepOpening, TheKeysOfTheSetUp) {
  const MachineKey right = MachineKey::Extended(scan::kRight), down = MachineKey::Extended(scan::kDown),
                   enter = MachineKey::Character(key::kEnter), yes = MachineKey::Character('Y'),
                   space = MachineKey::Character(' ');
  const struct {
    const char* what;
    GraphSetUp setUp;
    std::vector<KeyGroup> keys;
  } cases[] = {
      {"the one step: auto scale, the name, 500 samples",
       GraphSetUp{GraphScale::kAuto, std::nullopt, "CAPACI~1", 500},
       {{right, enter}, {enter}, TypedKeys("CAPACI~1"), {enter, yes}, {space}, {enter}}},
      {"a fine scale asks for the reference; 25 samples are the menu's last entry",
       GraphSetUp{GraphScale::kOneMillivolt, Text("1.5"), "RUN1", 25},
       {{right, enter},
        {down, down, enter},
        TypedKeys("1.5"),
        {enter, yes},
        TypedKeys("RUN1"),
        {enter, yes},
        {space},
        {down, down, down, down, enter}}},
      {"an empty reference is confirmed alone",
       GraphSetUp{GraphScale::kTenMillivolt, Text(), "RUN1", 250},
       {{right, enter}, {down, enter}, {enter, yes}, TypedKeys("RUN1"), {enter, yes}, {space}, {down, enter}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GraphSetUpKeys(c.setUp), c.keys);
  }
  EXPECT_EQ(OneStepSetUpKeys("CAPACI~1"), GraphSetUpKeys(cases[0].setUp));
}

// The plan is read from the menus' tables: reorder a menu and the keys follow it.
TEST(OneStepOpening, TheKeysFollowTheMenusTheyAreFor) {
  const MachineKey right = MachineKey::Extended(scan::kRight), down = MachineKey::Extended(scan::kDown),
                   enter = MachineKey::Character(key::kEnter);
  const std::vector<KeyGroup> shipped = OneStepSetUpKeys("RUN1");

  // The automatic scale moved to the bottom of the scale menu.
  const ScaleMenuEntry scales[] = {kScaleMenuEntries[1], kScaleMenuEntries[2], kScaleMenuEntries[0]};
  SetUpMenus autoLast;
  autoLast.scaleMenu = scales;
  std::vector<KeyGroup> keys = OneStepSetUpKeys("RUN1", autoLast);
  EXPECT_EQ(keys[1], (KeyGroup{down, down, enter}));
  keys[1] = shipped[1];
  EXPECT_EQ(keys, shipped);  // nothing else changes

  // The graph's entry first on the bar, and 250 the samples menu's first choice.
  const MainBarEntry bar[] = {kMainBarEntries[1], kMainBarEntries[0], kMainBarEntries[2]};
  const std::int16_t samples[] = {250, 500};
  SetUpMenus moved;
  moved.mainBar = bar;
  moved.samplesMenu = samples;
  keys = OneStepSetUpKeys("RUN1", moved);
  EXPECT_EQ(keys.front(), (KeyGroup{enter}));
  EXPECT_EQ(keys.back(), (KeyGroup{enter}));
  GraphSetUp fiveHundred;
  fiveHundred.name = "RUN1";
  fiveHundred.samplesPerScreen = 500;
  EXPECT_EQ(GraphSetUpKeys(fiveHundred, moved).back(), (KeyGroup{down, enter}));
  EXPECT_EQ(shipped.front(), (KeyGroup{right, enter}));

  // A choice the menu does not offer is the caller's fault, not a plan of other keys.
  fiveHundred.samplesPerScreen = 400;
  EXPECT_THROW(GraphSetUpKeys(fiveHundred), std::invalid_argument);
}

// The guide presses one group a wait and stops at the first sign that the keys land elsewhere.
TEST(SetUpGuideTest, StopsAtTheFirstSignOfAnotherScreen) {
  enum class Event { kWait, kWaitOnGraph, kBeep, kMissingFileBox, kUserKey };
  const struct {
    const char* what;
    std::vector<Event> events;
    SetUpGuide::State state;
    int pressed;  // groups pressed
  } cases[] = {
      {"every group taken, then the graph",
       {Event::kWait, Event::kWait, Event::kWaitOnGraph},
       SetUpGuide::State::kGraphShown,
       2},
      {"every group taken, but no graph",
       {Event::kWait, Event::kWait, Event::kWait},
       SetUpGuide::State::kNotTheGraph,
       2},
      {"a beep before the graph",
       {Event::kWait, Event::kBeep, Event::kWait, Event::kWait},
       SetUpGuide::State::kRefused,
       1},
      {"the missing-file box",
       {Event::kWait, Event::kMissingFileBox, Event::kWait},
       SetUpGuide::State::kMissingFileBox,
       1},
      {"the user's own keys", {Event::kWait, Event::kUserKey, Event::kWait}, SetUpGuide::State::kTakenOver, 1},
      {"a beep on the graph is the graph's own",
       {Event::kWait, Event::kWait, Event::kWaitOnGraph, Event::kBeep},
       SetUpGuide::State::kGraphShown,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpGuide guide({TypedKeys("a"), TypedKeys("b")});
    Display display;
    Keyboard keyboard;
    int pressed = 0;
    for (Event event : c.events) {
      if (event == Event::kWaitOnGraph) guide.GraphShown();
      switch (event) {
        case Event::kWait:
        case Event::kWaitOnGraph:
          if (guide.PressNext(HostView{display, keyboard})) ++pressed;
          keyboard.Clear();
          break;
        case Event::kBeep: guide.Beeped(); break;
        case Event::kMissingFileBox: guide.MissingFileShown(); break;
        case Event::kUserKey: guide.TakenOver(); break;
      }
    }
    EXPECT_EQ(guide.state(), c.state);
    EXPECT_EQ(pressed, c.pressed);
  }
}

// A screen shown while keys are left is one on the way to the view; once the last group is
// pressed it may be the view itself, and a guide that stopped has nothing left.
TEST(SetUpGuideTest, HasKeysLeftUntilItsLastGroupIsPressed) {
  Display display;
  Keyboard keyboard;
  SetUpGuide guide({TypedKeys("a"), TypedKeys("b")});
  EXPECT_TRUE(guide.KeysLeft());
  guide.PressNext(HostView{display, keyboard});
  EXPECT_TRUE(guide.KeysLeft());
  guide.PressNext(HostView{display, keyboard});
  EXPECT_FALSE(guide.KeysLeft());
  EXPECT_TRUE(guide.Guiding()) << "the graph is still to be seen";

  SetUpGuide refused({TypedKeys("a"), TypedKeys("b")});
  refused.Beeped();
  EXPECT_FALSE(refused.KeysLeft());
  EXPECT_FALSE(SetUpGuide().KeysLeft());
}

TEST(SetUpGuideTest, PressesEachGroupIntoTheKeyboardAsItHoldsKeys) {
  SetUpGuide guide({{MachineKey::Extended(scan::kRight), MachineKey::Character(key::kEnter)}});
  Display display;
  Keyboard keyboard;
  // Fatal, since the reads below need the keys to be there.
  ASSERT_TRUE(guide.PressNext(HostView{display, keyboard}));
  // An extended key is read as two codes, a zero and then its scan code, 77 for Right; Enter is
  // the single code 13.
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_EQ(keyboard.Take(), 77);
  EXPECT_EQ(keyboard.Take(), 13);
  EXPECT_FALSE(keyboard.HasKey());
}

TEST(OneStepOpener, EntersTheFolderOfTheOpeningAskedFor) {
  tests::ScratchDirectory scratch;
  scratch.Write("RUN1.KOV", "");
  std::filesystem::create_directory(scratch.PathOf("gone"));
  scratch.Enter();  // left again at its end
  OneStepOpener opener([](const Text& typed) { return OneStepSetUpKeys(typed); });
  std::string refusal;
  EXPECT_FALSE(opener.BeginAsked(refusal));  // none asked for
  EXPECT_EQ(refusal, "");

  opener.Ask(OneStepOpening{scratch.PathOf("gone"), "X.KOV", "X", false, std::nullopt});
  std::filesystem::remove(scratch.PathOf("gone"));
  EXPECT_FALSE(opener.BeginAsked(refusal));
  EXPECT_NE(refusal.find("cannot enter"), std::string::npos) << refusal;
  EXPECT_FALSE(opener.current());

  std::filesystem::create_directory(scratch.PathOf("sub"));
  opener.Ask(OneStepOpening{scratch.PathOf("sub"), "RUN1.KOV", "RUN1", false, std::nullopt});
  EXPECT_TRUE(opener.BeginAsked(refusal));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(scratch.PathOf("sub")));
  ASSERT_TRUE(opener.current());
  EXPECT_EQ(opener.current()->typed, "RUN1");
  EXPECT_TRUE(opener.guide().Guiding());
}

// The text screen's codes and attributes, row by row.
std::string TextScreen(const Display& display) {
  // Two bytes a cell, code then attribute, so two screens with the same text but another highlight
  // still differ. Rows and columns count from 1. Zero bytes do no harm, as std::string compares by
  // its length.
  std::string screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= Display::kColumns; ++column) {
      screen += static_cast<char>(display.At(row, column).code);
      screen += static_cast<char>(display.At(row, column).attribute);
    }
  }
  return screen;
}

// A host that starts the run afresh once, after the first run has moved on from the start-up
// screen, and ends the second run at its first wait.
class AfreshHost : public tests::FakeHost {
 public:
  // Three waits make up the test: the first run's start-up screen, its screen after the keys, and
  // the first wait of the new run. The exceptions thrown here leave the program from inside its
  // wait and are dealt with in RunToEnd.
  void WaitForKey(const HostView& machine) override {
    // Counted here because this override does not call the one it replaces.
    ++waits;
    if (waits == 1) {
      firstScreen = TextScreen(machine.display);
      // The s suffix keeps the leading zero, at which a plain C string would end. The bytes are 0
      // and 'M', which is 77, for Right, and then 13 for Enter.
      tests::Type(machine.keyboard, "\0M\r"s);  // Select display graph: the scale menu
      return;
    }
    if (waits == 2) {
      afterKeys = TextScreen(machine.display);
      throw ProgramStartedAfresh{};
    }
    restartedScreen = TextScreen(machine.display);
    keysLeft = machine.keyboard.HasKey();
    // The status 7 is looked for in the ending, which shows that the run ended by this exit.
    throw ProgramExit{7};
  }
  std::string firstScreen, afterKeys, restartedScreen;
  // True until the third wait sets it, so a run that never gets that far fails the test.
  bool keysLeft = true;
};

TEST(RunToEndOnAHost, ARunStartedAfreshBeginsOnAFreshMachine) {
  tests::ScratchDirectory scratch;
  scratch.Enter();
  AfreshHost host;
  const ProgramEnding ending = RunToEnd(host);
  EXPECT_EQ(ending.kind, ProgramEnding::Kind::kExit);
  EXPECT_EQ(ending.status, 7);
  EXPECT_EQ(host.waits, 3);
  // Without this check the next one would prove little: had the keys changed nothing, the screens
  // would be equal even if the old display had been kept.
  EXPECT_NE(host.afterKeys, host.firstScreen);        // the first run had moved on
  EXPECT_EQ(host.restartedScreen, host.firstScreen);  // the new one starts where every run starts
  EXPECT_FALSE(host.keysLeft);
}

}  // namespace
}  // namespace kov
