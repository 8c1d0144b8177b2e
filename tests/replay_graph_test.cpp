// kovgraph-replay --graph: the one-command picture is the very shot its key script gives, and a
// request the viewer's dialogs would not take as asked gives a message and no picture at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunToEnd.h"
#include "host/headless/Script.h"
#include "programs/GraphPictureHost.h"
#include "programs/GraphRequest.h"
#include "programs/Replay.h"
#include "screen/Machine.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov::tests {
namespace {

namespace fs = std::filesystem;

// Runs the replay program in-process through RunReplay and compares what --graph draws with what a
// hand-written key script draws. The fixture copies the example recordings into a scratch folder
// and makes it current, so recordings are found by bare name and output folders are relative.
// Graph and Script both go through Replay, which gathers the status, event lines and errors.
// SetUpKeys writes the script for a request, and the files of both runs must then match byte for
// byte. The last test drives GraphPictureHost directly instead, to reach stops that the command
// line's checks keep away.
struct ReplayOutcome {
  int status;
  std::string events, errors;
};

// The example recordings in a scratch folder that serves as the current directory.
class GraphPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"FAST2V.KOV", "REF1V5.KOV", "TIMED20V.KOV", "LONG5000.KOV"}) {
      fs::copy_file(fs::path(KOVGRAPH_SOURCE_DIR) / "examples" / name, scratch_.PathOf(name));
    }
    scratch_.Enter();
  }

  ReplayOutcome Replay(std::vector<std::string> arguments, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream events, errors;
    int status = RunReplay(arguments, in, events, errors);
    return {status, events.str(), errors.str()};
  }
  ReplayOutcome Graph(std::vector<std::string> arguments, const std::string& out) {
    // The output option goes last, so a case's arguments stand exactly as listed before it.
    arguments.insert(arguments.end(), {"--out", out});
    return Replay(arguments);
  }
  ReplayOutcome Script(const std::string& script, const std::string& out) {
    // The "-" makes the replay read its script from the input stream, which Replay fills with the
    // text.
    return Replay({"--out", out, "-"}, script);
  }

  // The names of the files in a folder, none when it is missing.
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With an error code the iterator of a missing folder is simply at its end instead of
    // throwing. A refused request may thus leave no folder or an empty one, and both give an empty
    // list.
    for (const auto& entry : fs::directory_iterator(folder, missing)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so comparing with a fixed list needs the names sorted.
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchDirectory scratch_;
};

// A Fast recording of 30 samples: shorter than any screen but the one of 25 samples.
Recording ThirtySamples() {
  Recording recording;
  recording.caption = "Thirty samples";
  recording.count = 30;
  // 29 samples and the one added below make the 30 that count announces; a test further down
  // breaks that match on purpose.
  recording.samples = Repeated("0.5", 29);
  recording.samples.push_back("1.9");
  return recording;
}

// NAME-001, NAME-002, ...
std::string Numbered(const std::string& name, int number) {
  std::string digits = std::to_string(number);
  // Pads to three digits: 7 gives 007. The size test is needed because the subtraction is
  // unsigned, and a number of four digits would otherwise wrap round to a huge count of zeros.
  return name + "-" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// The keys a user would write for the same picture, in the order the viewer asks for them.
std::string SetUpKeys(const std::string& scaleKeys, const std::string& reference, const std::string& name,
                      const std::string& samplesKeys) {
  std::string script = "key Right Enter\n" + scaleKeys + "\n";
  // An empty reference means that the scale asks for none, so no keys are written for it. A case
  // that leaves the voltage empty on a scale that does ask must therefore write its script out by
  // hand, with just Enter and Y.
  if (!reference.empty()) script += "type " + reference + "\nkey Enter Y\n";
  return script + "type " + name + "\nkey Enter Y\nkey Space\n" + samplesKeys + "\n";
}

TEST_F(GraphPictures, EachFormGivesTheBytesOfItsScript) {
  // In these cases a window step is one press of Right and moves the left edge by a 25th of the
  // samples on the screen. At 100 samples window 3 starts at 3 * 4 = 12 and the label reads 12 -
  // 112; at 500 samples window 2 starts at 2 * 20 = 40. The reference " 1 .52" is typed with its
  // blanks and drawn as 1.52.
  struct Case {
    std::vector<std::string> arguments;
    std::string script;
    std::string name;
    std::vector<std::string> drawn;  // lines the picture's text must hold
  } cases[] = {
      {{"--graph", "fast2v"},
       SetUpKeys("key Enter", "", "fast2v", "key Enter"),
       "fast2v",
       {"text 88 455 12 0 2 14 \"FAST2V\"", "text 547 442 14 0 1 14 \" 0 - 500\""}},
      {{"--graph", "FAST2V", "--samples", "100", "--window", "3"},
       SetUpKeys("key Enter", "", "FAST2V", "key Down Down Enter") + "key Right Right Right\n",
       "FAST2V",
       {"text 547 442 14 0 1 14 \" 12 - 112\""}},
      {{"--graph", "ref1v5", "--scale", "1v", "--reference", "1.5", "--samples", "250"},
       SetUpKeys("key Down Enter", "1.5", "ref1v5", "key Down Enter"),
       "ref1v5",
       {"text 581 455 12 0 2 14 \" 1.5\"", "text 547 442 14 0 1 14 \" 0 - 250\""}},
      {{"--graph", "Ref1v5", "--scale", "0.1v", "--reference", " 1 .52", "--samples", "50", "--window", "7"},
       SetUpKeys("key Down Down Enter", " 1 .52", "Ref1v5", "key Down Down Down Enter") +
           "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n",
       "Ref1v5",
       {"text 581 455 12 0 2 14 \" 1.52\"", "text 547 442 14 0 1 14 \" 14 - 64\""}},
      {{"--graph", "ref1v5", "--scale", "0.1v", "--reference", ""},
       "key Right Enter\nkey Down Down Enter\nkey Enter Y\n"
       "type ref1v5\nkey Enter Y\nkey Space\nkey Enter\n",
       "ref1v5",
       {"text 581 455 12 0 2 14 \" 0\""}},
      {{"--graph", "timed20v", "--samples", "25", "--window", "10"},
       SetUpKeys("key Enter", "", "timed20v", "key Down Down Down Down Enter") +
           "key Right Right Right Right Right Right Right Right Right Right\n",
       "timed20v",
       {"text 547 442 14 0 1 14 \" 10 - 35\""}},
      {{"--graph", "long5000", "--window", "2"},
       SetUpKeys("key Enter", "", "long5000", "key Enter") + "key Right Right\n",
       "long5000",
       {"text 547 442 14 0 1 14 \" 40 - 540\""}},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case gets two folders of its own, so the list of files below holds nothing from an
    // earlier case.
    const std::string graphOut = "graph" + std::to_string(number), scriptOut = "script" + std::to_string(number);
    ++number;
    ReplayOutcome graph = Graph(c.arguments, graphOut);
    ASSERT_EQ(graph.status, 0) << graph.errors;
    // The shot keeps the request's spelling, fast2v, although the picture itself shows FAST2V.
    EXPECT_EQ(graph.events, "shot " + c.name + "\nend of script\n");
    ReplayOutcome script = Script(c.script + "shot " + c.name + "\n", scriptOut);
    ASSERT_EQ(script.status, 0) << script.errors;
    EXPECT_EQ(Files(graphOut), (std::vector<std::string>{c.name + ".png", c.name + ".txt"}));
    for (const char* extension : {".png", ".txt"}) {
      // The text alone could match while the pixels differ, so both files are compared in full.
      EXPECT_EQ(ReadAll(fs::path(graphOut) / (c.name + extension)), ReadAll(fs::path(scriptOut) / (c.name + extension)))
          << extension;
    }
    const std::string text = ReadAll(fs::path(graphOut) / (c.name + ".txt"));
    // Finding the text at position 0 is a test of how the file begins.
    EXPECT_EQ(text.rfind("mode 12\n", 0), 0u);
    // The added line end keeps a longer line from passing for the expected one.
    for (const std::string& line : c.drawn) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  }
}

// A recording whose name the dialog cannot take is asked for by its own name or its short one;
// either way the viewer is given the short name, and the picture is the one its script makes.
// The pictures' commands are the ones a script of the user's would give: one Right a line, then
// the shot; with --all a shot and a PgDn a screen, up to the most screens the store can hold.
TEST(GraphScriptCommands, TheRightsThenTheShotOrEveryScreen) {
  const MachineKey right = MachineKey::Extended(scan::kRight), pageDown = MachineKey::Extended(scan::kPgDn);
  GraphRequest request;
  request.name = "RUN1";
  request.window = 2;
  std::vector<ScriptCommand> commands = GraphScriptCommands(request);
  ASSERT_EQ(commands.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(commands[i].kind, ScriptCommand::Kind::kKeys);
    EXPECT_EQ(commands[i].keys, std::vector<MachineKey>{right});
  }
  EXPECT_EQ(commands[2].kind, ScriptCommand::Kind::kShot);
  EXPECT_EQ(commands[2].shotName, "RUN1");
  EXPECT_EQ(commands[2].line, 3);

  request.window = 0;
  request.all = true;
  request.samplesPerScreen = 500;
  commands = GraphScriptCommands(request);
  // Enough for a full store (5100 samples) at 500 a screen; a recording's last PgDn ends it sooner.
  ASSERT_EQ(commands.size(), 2u * 12);
  EXPECT_EQ(commands[0].shotName, "RUN1-001");
  EXPECT_EQ(commands[1].keys, std::vector<MachineKey>{pageDown});
  EXPECT_EQ(commands[22].shotName, "RUN1-012");
}

// A recording whose name the dialog cannot take is asked for by its own name or its short one;
// either way the viewer is given the short name, and the picture is the one its script makes.
TEST_F(GraphPictures, ALongNameIsTypedByItsShortName) {
  // The copy lands in the scratch folder, which is current. Its short name is the first six
  // letters and ~1, CAPACI~1, which fits the dialog's eight characters.
  fs::copy_file("FAST2V.KOV", "Capacitor-charge-2026.kov");
  // One script run serves all three spellings below, so its shot has the neutral name s.
  ReplayOutcome script = Script(SetUpKeys("key Enter", "", "CAPACI~1", "key Enter") + "shot s\n", "script");
  ASSERT_EQ(script.status, 0) << script.errors;
  const std::string text = ReadAll(fs::path("script") / "s.txt");
  EXPECT_NE(text.find("text 88 455 12 0 2 14 \"CAPACI~1\"\n"), std::string::npos) << text;
  for (const std::string name : {"Capacitor-charge-2026", "capacitor-CHARGE-2026", "CAPACI~1"}) {
    SCOPED_TRACE(name);
    const std::string out = "graph-" + name;
    ReplayOutcome graph = Graph({"--graph", name}, out);
    ASSERT_EQ(graph.status, 0) << graph.errors;
    // The files are named as the request spells the recording, while the contents must show the
    // short name.
    EXPECT_EQ(Files(out), (std::vector<std::string>{name + ".png", name + ".txt"}));
    EXPECT_EQ(ReadAll(fs::path(out) / (name + ".png")), ReadAll(fs::path("script") / "s.png"));
    EXPECT_EQ(ReadAll(fs::path(out) / (name + ".txt")), text);
  }
  // Without such a recording a long name is still one the dialog cannot take.
  ReplayOutcome refused = Graph({"--graph", "Capacitor-charge-2027"}, "refused");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.errors.find("takes at most 8 characters"), std::string::npos) << refused.errors;
}

// Letters outside a to z: typed, they are the machine's code page 437 codes, and open the file
// whose UTF-8 name has the same letters in the same case (only a to z match in either case, as
// the dialog upper-cases only those). --graph, a script's typed keys and the short name agree.
TEST_F(GraphPictures, LettersOutsideAToZOpenTheFileOfThoseLetters) {
  fs::copy_file("FAST2V.KOV", "\xC3\xA9t\xC3\xA9.kov");  // été.kov
  fs::copy_file("REF1V5.KOV", "\xC3\x89T\xC3\x89.KOV");  // ÉTÉ.KOV
  const struct {
    const char* what;
    std::string typed;
    const char* opens;  // the example it is a copy of, or nothing for the missing-file box
  } cases[] = {
      {"été", "\xC3\xA9t\xC3\xA9", "FAST2V"},
      {"ÉTÉ", "\xC3\x89T\xC3\x89", "REF1V5"},
      {"éTé", "\xC3\xA9T\xC3\xA9", "FAST2V"},
      {"ÉtÉ", "\xC3\x89t\xC3\x89", "REF1V5"},
      {"ÉTé: é is not É", "\xC3\x89T\xC3\xA9", nullptr},
      {"ÉTÉ.KOV's short name, first in byte order", "T~1", "REF1V5"},
      {"été.kov's short name", "T~2", "FAST2V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = std::string("typed-") + std::to_string(&c - cases);
    if (c.opens == nullptr) {
      ReplayOutcome typed = Script("key Right Enter\nkey Enter\ntype " + c.typed + "\nkey Enter Y\nshot s\n", out);
      ASSERT_EQ(typed.status, 0) << typed.errors;
      EXPECT_NE(ReadAll(fs::path(out) / "s.txt").find("DOES NOT EXIST"), std::string::npos);
      EXPECT_EQ(Graph({"--graph", c.typed}, out + "-graph").status, 2);
      continue;
    }
    ReplayOutcome typed = Script(SetUpKeys("key Enter", "", c.typed, "key Enter") + "shot s\n", out);
    ASSERT_EQ(typed.status, 0) << typed.errors;
    // The graph of the recording meant, told by its sample time (the name drawn is the one typed).
    const std::string sampleTime =
        std::string(c.opens) == "FAST2V" ? "\"S/S time (sec): .0001\"" : "\"S/S time (sec): .000500\"";
    EXPECT_NE(ReadAll(fs::path(out) / "s.txt").find(sampleTime), std::string::npos) << "typed: another recording";
    ReplayOutcome graph = Graph({"--graph", c.typed}, out + "-graph");
    ASSERT_EQ(graph.status, 0) << graph.errors;
    EXPECT_NE(ReadAll(fs::path(out + "-graph") / (c.typed + ".txt")).find(sampleTime), std::string::npos)
        << "--graph: another recording";
  }
}

// The screens PgDn steps through, each as a script gives it: the first after no PgDn, the k-th
// after k - 1; the last one is the one where a further PgDn beeps.
TEST_F(GraphPictures, AllWritesEveryScreenPgDnReachesAndNoMore) {
  struct Case {
    std::string name, samples, samplesKeys;
    // The script loop finds the number of screens; these bounds guard against both sides stopping
    // too early in the same way.
    int fewestScreens, mostScreens;  // what the recording's length allows
  } cases[] = {
      {"FAST2V", "100", "key Down Down Enter", 5, 6},
      {"timed20v", "250", "key Down Enter", 4, 5},
      {"thirty", "100", "key Down Down Enter", 1, 1},  // one screen holds the whole recording
  };
  scratch_.Write("THIRTY.KOV", RecordingFile(ThirtySamples()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " at " + c.samples);
    const std::string out = "all-" + c.name + "-" + c.samples;
    ReplayOutcome all = Graph({"--graph", c.name, "--samples", c.samples, "--all"}, out);
    ASSERT_EQ(all.status, 0) << all.errors;
    const std::string setUp = SetUpKeys("key Enter", "", c.name, c.samplesKeys);
    std::string pages;
    int screens = 0;
    // Replays the set-up from the start with one more PgDn each time. On leaving, screens is the
    // number of pictures found: for the 30 samples at 100 the first script gives picture 001, the
    // second beeps, and the count stays 1.
    for (;; ++screens) {
      const std::string shot = Numbered(c.name, screens + 1);
      const std::string scriptOut = out + "-script" + std::to_string(screens);
      ReplayOutcome script = Script(setUp + pages + "shot " + shot + "\n", scriptOut);
      ASSERT_EQ(script.status, 0) << script.errors;
      // The first script holds no PgDn, so a beep there would not mean the end. The break comes
      // before the comparison because this last shot merely repeats the last screen.
      if (screens > 0 && script.events.find("beep\n") != std::string::npos) break;  // PgDn moved no further
      ASSERT_TRUE(fs::exists(fs::path(out) / (shot + ".png"))) << shot;
      for (const char* extension : {".png", ".txt"}) {
        EXPECT_EQ(ReadAll(fs::path(out) / (shot + extension)), ReadAll(fs::path(scriptOut) / (shot + extension)))
            << shot << extension;
      }
      pages += "key PgDn\n";
      // Keeps a viewer that never beeps from looping without end.
      ASSERT_LT(screens, 50) << "PgDn never stopped";
    }
    // Every screen has a picture and a text. The loop has shown that none is missing; the count
    // shows that none is left over.
    EXPECT_EQ(Files(out).size(), 2u * static_cast<std::size_t>(screens)) << "a screen more than PgDn reaches";
    std::string expected;
    for (int screen = 1; screen <= screens; ++screen) {
      expected += "shot " + Numbered(c.name, screen) + "\n";
    }
    // The whole set comes from one run: the shots in order, then a single end of script.
    EXPECT_EQ(all.events, expected + "end of script\n");
    EXPECT_GE(screens, c.fewestScreens);
    EXPECT_LE(screens, c.mostScreens);
  }
}

TEST_F(GraphPictures, WhatTheDialogsWouldRefuseGivesAMessageAndNoPicture) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--graph", "FAST2VXYZ"}, "at most 8 characters"},
      {{"--graph", "a,b"}, "refuses 'a,b'"},
      {{"--graph", "\"FAST2V\""}, "would take"},
      {{"--graph", " FAST2V"}, "would take"},
      {{"--graph", ""}, "empty"},
      {{"--graph", "a/b"}, "cannot name"},
      {{"--graph", "FAST\nkey"}, "control character"},
      {{"--graph", "REF1V5", "--scale", "1v"}, "--reference"},
      {{"--graph", "REF1V5", "--scale", "0.1v"}, "--reference"},
      {{"--graph", "REF1V5", "--reference", "1.5"}, "only for the scales"},
      {{"--graph", "REF1V5", "--scale", "1v", "--reference", "abc"}, "refuses 'abc' (Redo from start)"},
      {{"--graph", "REF1V5", "--scale", "1v", "--reference", "1,5"}, "refuses '1,5' (Redo from start)"},
      {{"--graph", "REF1V5", "--scale", "1v", "--reference", "1 2 x"}, "(Redo from start)"},
      {{"--graph", "REF1V5", "--scale", "0.1v", "--reference", "1e39"}, "(Overflow)"},
      {{"--graph", "REF1V5", "--scale", "0.1v", "--reference", std::string(300, ' ') + "1.5"}, "at most 255"},
      {{"--graph", "REF1V5", "--scale", "0.1v", "--reference", "1.5\nkey"}, "control character"},
      {{"--graph", "FAST2V", "--samples", "300"}, "--samples"},
      {{"--graph", "FAST2V", "--samples", "0500"}, "--samples"},
      {{"--graph", "FAST2V", "--scale", "2v"}, "--scale"},
      {{"--graph", "FAST2V", "--window", "-1"}, "--window"},
      {{"--graph", "FAST2V", "--window", "two"}, "--window"},
      {{"--graph", "FAST2V", "--window", "99999"}, "--window"},
      {{"--graph", "FAST2V", "--window", "0", "--all"}, "together"},
      {{"--graph", "FAST2V", "--no-vga"}, "--no-vga"},
      {{"--graph", "FAST2V", "keys.txt"}, "one too many"},
      {{"--graph", "FAST2V", "--graph", "REF1V5"}, "twice"},
      {{"--scale", "1v", "-"}, "only for --graph"},
      // Taken by the dialogs, but the recording or its window is not there.
      {{"--graph", "NOPE"},
       "NOPE.KOV cannot be read (the file cannot be opened: No such file or directory): the viewer shows "
       "\"NOPE.KOV data file DOES NOT EXIST\""},
      {{"--graph", "short"}, "SHORT.KOV cannot be read"},
      {{"--graph", "short", "--all"}, "SHORT.KOV cannot be read"},
      {{"--graph", "lying", "--samples", "25"}, "LYING.KOV cannot be read"},  // fails after the summary
      {{"--graph", "thirty", "--samples", "100", "--window", "1"},
       "THIRTY.KOV has no window 1 at 100 samples per screen (its last is window 0)"},
      {{"--graph", "FAST2V", "--samples", "250", "--window", "40"}, "its last is window"},
  };
  scratch_.Write("SHORT.KOV", CrLfLines({"1", "2", "3", "4", "caption"}));
  scratch_.Write("THIRTY.KOV", RecordingFile(ThirtySamples()));
  Recording lying = ThirtySamples();
  lying.count = 90;
  scratch_.Write("LYING.KOV", RecordingFile(lying));
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string out = "refused" + std::to_string(number++);
    ReplayOutcome run = Graph(c.arguments, out);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(run.events.find("shot"), std::string::npos) << run.events;
    EXPECT_EQ(Files(out), std::vector<std::string>{});
  }
}

// The host's own watch, where no request that passes the checks above can lead: the keys of a
// script meet a screen that refuses one, or a shot falls due away from the graph.
TEST_F(GraphPictures, HostStopsWhereTheKeysLandElsewhere) {
  // The keys that lead from the first screen into the graph's set-up, the same Right and Enter
  // that SetUpKeys begins with.
  const KeyGroup kSelectDisplayGraph = {MachineKey::Extended(scan::kRight), MachineKey::Character(key::kEnter)};
  struct Case {
    // The set-up keys are passed in groups, apart from the script that follows them. A group the
    // screen refuses, like the x here, gives kSetUpRefused; a shot due with no set-up, or with one
    // that stops short of the graph, gives kNotTheGraph.
    std::vector<KeyGroup> setUp;
    std::string script;
    GraphNotReached::Reason reason;
  } cases[] = {
      {{kSelectDisplayGraph, TypedKeys("x"), TypedKeys("\r")}, "shot s\n", GraphNotReached::Reason::kSetUpRefused},
      {{}, "shot s\n", GraphNotReached::Reason::kNotTheGraph},
      {{kSelectDisplayGraph}, "key Enter\nshot s\n", GraphNotReached::Reason::kNotTheGraph},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto commands = ParseScript(c.script);
    // The result holds either commands or something else, and std::get below would throw on the
    // latter; this stops with a plain failure instead.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(commands));
    std::ostringstream events;
    // Creating a folder that is already there is no error, so the cases can share it as long as
    // each leaves it empty.
    fs::create_directory("watch");
    GraphPictureHost host(SetUpGuide(c.setUp), std::get<std::vector<ScriptCommand>>(commands), "watch", events, false);
    Machine machine(host);
    try {
      RunToEnd(machine.services());
      // Records the failure without leaving the test, so the other cases still run.
      ADD_FAILURE() << "the run went on";
    } catch (const GraphNotReached& stop) {
      EXPECT_EQ(stop.reason, c.reason);
    }
    EXPECT_EQ(Files("watch"), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kov::tests
