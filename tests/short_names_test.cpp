// The names a folder's recordings are typed by: their own where the file-name dialog can give
// them, else a short name; and what a typed name opens.
#include "screen/ShortNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "screen/TextOps.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/SetupScenario.h"
#include "tests/support/ShortNamesReference.h"

namespace kov {
namespace {

using namespace std::string_literals;

// Member-wise equality lets a whole expected listing be compared with one EXPECT_EQ, so order and
// length count as well as content.
struct Typed {
  Text fileName;
  Text typed;
  bool isShort;
  bool operator==(const Typed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Typed; without it a failed comparison would show raw bytes instead of names.
void PrintTo(const Typed& t, std::ostream* out) {
  *out << "{" << t.fileName << " as " << t.typed << (t.isShort ? " (short)" : "") << "}";
}

std::vector<Typed> NamesOf(const std::vector<Text>& entries) {
  std::vector<Typed> names;
  for (const TypedName& name : TypedNames(entries)) names.push_back({name.fileName, name.typed, name.isShort});
  return names;
}

// The expected rows stand in byte order, where capitals sort before small letters:
// "Capacitor-charge-2026.kov" precedes "capaci~1.kov" because C is 0x43 and c is 0x63. A short
// name is at most six characters of the upper-cased stem plus "~1", hence CAPACI~1.
TEST(ShortNames, TheNameEachRecordingIsTypedBy) {
  const struct {
    const char* what;
    std::vector<Text> folder;  // in the order a directory might list it
    std::vector<Typed> typed;  // in the byte order of the names
  } cases[] = {
      {"two long names with the same beginning, numbered in byte order",
       {"Capacitor-charge-2026.kov", "Capacitor-charge-2025.kov"},
       {{"Capacitor-charge-2025.kov", "CAPACI~1", true}, {"Capacitor-charge-2026.kov", "CAPACI~2", true}}},
      {"a short name that would equal a real name passes to the next number",
       {"capaci~1.kov", "Capacitor-charge-2026.kov"},
       {{"Capacitor-charge-2026.kov", "CAPACI~2", true}, {"capaci~1.kov", "CAPACI~1", false}}},
      {"letters outside a to z are left out, and a stand-in takes the place of none",
       {"\xC3\xA9t\xC3\xA9.kov", "\xC3\xA9\xC3\xA9.KOV"},
       {{"\xC3\xA9t\xC3\xA9.kov", "T~1", true}, {"\xC3\xA9\xC3\xA9.KOV", "KOV~1", true}}},
      {"exactly 8 characters the dialog takes keep their name; 9 do not",
       {"abcdefgh.kov", "ABCDEFGHI.KOV"},
       {{"ABCDEFGHI.KOV", "ABCDEF~1", true}, {"abcdefgh.kov", "ABCDEFGH", false}}},
      {"letter case only: the exact upper-case name is typed as itself, the other gets a short name",
       {"Fast2V.Kov", "FAST2V.KOV"},
       {{"FAST2V.KOV", "FAST2V", false}, {"Fast2V.Kov", "FAST2V~1", true}}},
      {"letter case only, neither in upper case: the first in byte order keeps the name",
       {"fast.kov", "Fast.kov"},
       {{"Fast.kov", "FAST", false}, {"fast.kov", "FAST~1", true}}},
      {"characters the dialog takes apart or drops",
       {"a,b.kov", "q\"x.kov", " lead.kov", "end .kov", "in side.kov", "c\x01.kov"},
       {{" lead.kov", "LEAD~1", true},
        {"a,b.kov", "AB~1", true},
        {"c\x01.kov", "C~1", true},
        {"end .kov", "END~1", true},
        {"in side.kov", "IN SIDE", false},
        {"q\"x.kov", "QX~1", true}}},
      {"printable characters other than letters are typed as they are",
       {"R-1_(2).KOV", "~.kov"},
       {{"R-1_(2).KOV", "R-1_(2)", false}, {"~.kov", "~", false}}},
      {"only names ending in .KOV in any case are recordings",
       {"notes.txt", "run.kov.bak", "kov", "Long-recording.KoV", "folder"},
       {{"Long-recording.KoV", "LONG-R~1", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NamesOf(c.folder), c.typed);
  }
}

// The start gives up a character when the number gains one, so that the total stays at 8: LONGNA
// plus ~9 is 6 + 2, LONGN plus ~10 is 5 + 3.
TEST(ShortNames, ANumberOfTwoDigitsShortensTheStart) {
  std::vector<Text> folder;
  // Counting from 10 keeps every number at two digits, so byte order is also numeric order and
  // index 9 is Longname-19.
  for (int i = 10; i <= 20; ++i) folder.push_back("Longname-" + std::to_string(i) + ".kov");
  const std::vector<TypedName> names = TypedNames(folder);
  // An assertion rather than an expectation, because the indexed reads below would run past the
  // end of a shorter list.
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0].typed, "LONGNA~1");
  EXPECT_EQ(names[8].typed, "LONGNA~9");
  EXPECT_EQ(names[9].typed, "LONGN~10");
  EXPECT_EQ(names[10].typed, "LONGN~11");
  for (const TypedName& name : names) {
    EXPECT_LE(name.typed.size(), kLongestTypedName) << name.typed;
    EXPECT_TRUE(DialogCanType(name.typed)) << name.typed;
  }
}

TEST(ShortNames, WhatANameOpens) {
  // The 2026 file is listed before the 2025 one, yet CAPACI~1 must open 2025: numbers follow byte
  // order, not the order of the listing. The last two entries are not recordings; they open by
  // their own names in any case but get no short name, so NOTES~1.KOV opens nothing.
  const std::vector<Text> folder = {"Capacitor-charge-2026.kov",
                                    "Capacitor-charge-2025.kov",
                                    "Fast2V.Kov",
                                    "FAST2V.KOV",
                                    "fast.kov",
                                    "Fast.kov",
                                    "notes.txt",
                                    "PROG.EXE"};
  const struct {
    Text name;
    std::optional<Text> opens;
  } cases[] = {
      {"CAPACI~1.KOV", "Capacitor-charge-2025.kov"},
      {"capaci~2.kov", "Capacitor-charge-2026.kov"},
      {"CAPACI~3.KOV", std::nullopt},
      {"Capacitor-charge-2026.kov", "Capacitor-charge-2026.kov"},  // its own name, as it stands
      {"FAST2V.KOV", "FAST2V.KOV"},                                // an exact match first
      {"Fast2V.Kov", "Fast2V.Kov"},
      {"fast2v.kov", "FAST2V.KOV"},  // else the first in byte order
      {"FAST2V~1.KOV", "Fast2V.Kov"},
      {"FAST.KOV", "Fast.kov"},
      {"FAST~1.KOV", "fast.kov"},
      {"NOTES.TXT", "notes.txt"},
      {"prog.exe", "PROG.EXE"},
      {"NOTES~1.KOV", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EntryForName(folder, c.name), c.opens);
  }
}

// The one-pass lookup opens what the whole listing's names say, in folders made to crowd the
// short names: shared starts, starts one letter apart, names that already look like short
// names, twins in letter case, and numbers into two and three digits.
TEST(ShortNames, TheOnePassLookupAgreesWithTheListing) {
  // Pieces such as "é" and "," add nothing to a short name, so an entry made only of them falls
  // back to the KOV start.
  const std::vector<Text> pieces = {"rec", "Rec",     "REC",   "reco",  "record", "recordi",  "recordin",
                                    "a~1", "RECOR~1", "RE~12", "R~100", "x",      "é",        ",",
                                    " ",   "~",       "-",     "recor", "rec~1",  "recording"};
  // A fixed seed builds the same folders on every run, so the folder number in a failure message
  // can be reproduced. Adding, removing or reordering draws changes all the folders that follow.
  unsigned seed = 12345;
  const auto next = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after very few steps, the lowest simply alternating,
    // so the upper ones are used. `below` must not be 0.
    return (seed >> 16) % below;
  };
  for (int folder = 0; folder < 300; ++folder) {
    std::vector<Text> entries;
    // The first 250 folders hold 1 to 30 entries and the last 50 up to 300, enough for shared
    // starts to need long numbers. The count is at least 1, which entries.front() relies on.
    const unsigned count = 1 + next(folder < 250 ? 30 : 300);
    for (unsigned i = 0; i < count; ++i) {
      Text entry = pieces[next(static_cast<unsigned>(pieces.size()))];
      if (next(2) == 0) entry += pieces[next(static_cast<unsigned>(pieces.size()))];
      if (next(3) == 0) entry += std::to_string(next(20));
      entry += next(4) == 0 ? ".txt" : (next(2) == 0 ? ".kov" : ".KOV");
      // Nothing keeps an entry from being drawn twice, so the two lookups must also agree on
      // folders with duplicates.
      entries.push_back(entry);
    }
    const std::vector<TypedName> listing = TypedNames(entries);
    std::vector<Text> names;
    // A listing holds typed names without their suffix, while the lookup takes a full file name.
    for (const TypedName& typed : listing) names.push_back(typed.typed + ".KOV");
    for (int n = 1; n <= 120; ++n) {
      for (const Text start : {"REC", "RECORD", "RECOR", "RE", "R", "RECO", "KOV", "A~1", "X"}) {
        const Text tail = "~" + std::to_string(n);
        // Cuts the start so that start and tail fit in 8 characters: RECORD with ~12 keeps 8 - 3 =
        // 5 and gives RECOR~12.KOV. The min keeps the unsigned subtraction from wrapping should a
        // tail ever exceed 8.
        names.push_back(start.substr(0, 8 - std::min<std::size_t>(tail.size(), 8)) + tail + ".KOV");
      }
    }
    names.push_back(entries.front());
    // No piece begins with N, so this name must open nothing in any folder.
    names.push_back("NOTHING.KOV");
    for (const Text& name : names) {
      // Stops at the first disagreement, since one wrong rule could otherwise fail for thousands
      // of names.
      ASSERT_EQ(EntryForName(entries, name), tests::OpenedTheLongWay(entries, listing, name))
          << name << " in folder " << folder;
    }
  }
}

TEST(ShortNames, TheFileATypedNameOpens) {
  // Upper-cased as the dialog takes it, the suffix added, and no directory.
  EXPECT_EQ(TypedNamePath("RUN1"), "RUN1.KOV");
  EXPECT_EQ(TypedNamePath("run1"), "RUN1.KOV");
  EXPECT_EQ(TypedNamePath(""), ".KOV");
  EXPECT_EQ(TypedNamePath("a:x"), "A:X.KOV");
  EXPECT_EQ(TypedNamePath("\x84"), "\x84.KOV");  // only a to z change
  // The stem loses its suffix but keeps its letter case, unlike the typed path.
  EXPECT_EQ(RecordingStem("Run1.kov"), "Run1");
}

// Blanks are accepted inside a name but not at either end, and the empty name counts as typable.
// The row of punctuation is exactly 8 characters long, so it tests the length limit too.
TEST(ShortNames, WhatTheDialogCanType) {
  const struct {
    Text stem;
    bool typable;
  } cases[] = {
      {"RUN1", true},  {"run1", true},  {"ABCDEFGH", true},   {"ABCDEFGHI", false}, {"", true},
      {"A B", true},   {" AB", false},  {"AB ", false},       {"A,B", false},       {"A\"B", false},
      {"A\tB", false}, {"\x7F", false}, {"\x82T\x82", false}, {"CAPACI~1", true},   {"#!$%&'()", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    EXPECT_EQ(DialogCanType(c.stem), c.typable);
  }
}

// The runner looks names up as every host does: the short name typed in the dialog opens the
// long-named file it stands for, in any letter case.
TEST(ShortNames, TypingAShortNameInTheRunnerOpensItsFile) {
  tests::Scenario scenario;
  // One file is Timed and the other Fast, so the mode shown on the panel tells which of the two
  // was opened.
  scenario.AddFile("Capacitor-charge-2025.kov", tests::RecordingFile(tests::WithSamples(tests::TimedHeader(), 10)));
  scenario.AddFile("Capacitor-charge-2026.kov", tests::RecordingFile(tests::WithSamples(tests::FastHeader(), 10)));
  const struct {
    const char* typed;
    const char* mode;
  } cases[] = {{"capaci~1", "Timed Mode"}, {"CAPACI~2", "Fast Mode"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const tests::ScenarioResult r = scenario.Run(tests::OpenDataFile(c.typed) + "shot panel\n");
    // A failed run may not have reached the shot, so the status is checked before the panel is
    // read.
    ASSERT_EQ(r.status, 0) << r.errors;
    const tests::Shot& panel = r.shot("panel");
    // The rows vector counts from 0, so index 18 is screen row 19, where the summary panel prints
    // the mode.
    EXPECT_NE(panel.rows[18].find(c.mode), std::string::npos) << panel.rows[18];
  }
}

}  // namespace
}  // namespace kov
