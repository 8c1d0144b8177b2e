// The names the page lists a folder's files by: the same names every host gives them, and in the
// page's own folder the names once given, kept while their recordings are.
#include "host/web/PageNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screen/TextOps.h"

namespace kov {
namespace {

// The answer has one line for each name, in the order given, and a blank one for a file that is no
// recording, so the caller can pair them by position. The last name counts with or without a line
// end. Of the case twins, FAST2V.KOV comes first in byte order and keeps the plain name.
TEST(PageNames, EachNameOfAFolderAsTheDialogIsGivenIt) {
  const struct {
    const char* names;
    const char* typed;
  } cases[] = {
      {"Capacitor-charge-2026.kov\nnotes.txt\nFAST2V.KOV\nFast2V.Kov\n\xC3\xA9t\xC3\xA9.kov",
       "CAPACI~1\n\nFAST2V\nFAST2V~1\nT~1\n"},
      {"run1.kov\n", "RUN1\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(TypedNamesOfLines(c.names), c.typed);
  }
}

// The four names differ only in their last digit, so they all compete for the same short names,
// FIELDT~1 and up.
constexpr const char* kRun1 = "Field trip 2026 run 1.kov";
constexpr const char* kRun2 = "Field trip 2026 run 2.kov";
constexpr const char* kRun3 = "Field trip 2026 run 3.kov";
constexpr const char* kRun4 = "Field trip 2026 run 4.kov";

using Names = std::vector<std::pair<std::string, std::string>>;  // file name, typed, in byte order

// Leaves out isShort, which the test below checks by itself, so that lists can be compared as
// plain pairs.
Names Listed(const std::vector<TypedName>& names) {
  Names listed;
  for (const TypedName& name : names) listed.emplace_back(name.fileName, name.typed);
  return listed;
}

// Each case gives a folder's files in any order and the names handed out earlier, and expects the
// list in byte order, where capitals come before small letters. For a name given to two, run 2 is
// first and keeps ~3; run 3 falls back to its fresh name, ~2, which is free.
TEST(PageNames, ANameGivenStaysWithItsRecordingWhileItIsKept) {
  const struct {
    const char* what;
    std::vector<Text> entries;
    // From file name to typed name; it may hold files that are gone or names that do not fit.
    std::map<Text, Text> given;
    Names typed;
  } cases[] = {
      {"a fresh folder: the names every host gives",
       {kRun3, kRun1, "FAST2V.KOV", kRun2, "notes.txt"},
       {},
       {{"FAST2V.KOV", "FAST2V"}, {kRun1, "FIELDT~1"}, {kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}}},
      {"run 1 removed: the others keep theirs, though a fresh folder would number them ~1 and ~2",
       {kRun2, kRun3},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}}},
      {"a new file never takes a name in use: not ~3, which run 3 holds, but the lowest free",
       {kRun2, kRun3, kRun4},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}, {kRun4, "FIELDT~1"}}},
      {"a new file whose fresh name is free takes it: run 1 put back",
       {kRun1, kRun2, kRun3},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}},
       {{kRun1, "FIELDT~1"}, {kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}}},
      {"names given before and now are kept over a reload",
       {kRun2, kRun3, kRun4},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}, {kRun4, "FIELDT~1"}},
       {{kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}, {kRun4, "FIELDT~1"}}},
      {"case twins given together: the rule every host shares",
       {"a.kov", "A.KOV"},
       {},
       {{"A.KOV", "A"}, {"a.kov", "A~1"}}},
      {"a twin added beside a kept one: the kept one keeps its own name",
       {"a.kov", "A.KOV"},
       {{"a.kov", "A"}},
       {{"A.KOV", "A~1"}, {"a.kov", "A"}}},
      {"a twin left alone keeps its short name", {"a.kov"}, {{"a.kov", "A~1"}}, {{"a.kov", "A~1"}}},
      {"a new file whose own name a kept short name holds gets a short name",
       {kRun2, "FIELDT~2.KOV"},
       {{kRun2, "FIELDT~2"}},
       {{"FIELDT~2.KOV", "FIELDT~1"}, {kRun2, "FIELDT~2"}}},
      {"a name given that the recording could never have is not kept",
       {kRun1, kRun2, kRun3, "b.kov"},
       {{kRun1, "FAST2V"}, {kRun2, "FIELDT~02"}, {kRun3, "../X"}, {"b.kov", "b"}},
       {{kRun1, "FIELDT~1"}, {kRun2, "FIELDT~2"}, {kRun3, "FIELDT~3"}, {"b.kov", "B"}}},
      {"a name given to two is kept by the first in byte order",
       {kRun2, kRun3},
       {{kRun2, "FIELDT~3"}, {kRun3, "FIELDT~3"}},
       {{kRun2, "FIELDT~3"}, {kRun3, "FIELDT~2"}}},
      {"names given to files no longer there are passed over", {kRun3}, {{kRun1, "FIELDT~3"}}, {{kRun3, "FIELDT~1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TypedName> names = KeptTypedNames(c.entries, c.given);
    EXPECT_EQ(Listed(names), c.typed);
    for (const TypedName& name : names) {
      const Text stem = RecordingStem(name.fileName);
      // A name is short unless it is the file's own stem in capitals and the dialog can type that
      // stem. For a.kov, "A" is its own name, while "A~1" is short.
      EXPECT_EQ(name.isShort, !(DialogCanType(stem) && UpperCase(stem) == name.typed)) << name.fileName;
    }
    // With no earlier names to honour, the result must be what TypedNames gives.
    if (c.given.empty()) {
      EXPECT_EQ(Listed(names), Listed(TypedNames(c.entries)));
    }
  }
}

// The second text pairs with the first line by line, a blank meaning no name given yet. Run 3
// therefore keeps ~3, and run 2 gets its fresh name, ~1.
TEST(PageNames, TheFolderNamedForThePageOneALine) {
  std::vector<TypedName> names;
  const std::string typed =
      KeptTypedNamesOfLines(std::string(kRun3) + "\nnotes.txt\n" + kRun2 + "\n", "FIELDT~3\n\n\n", names);
  EXPECT_EQ(typed, "FIELDT~3\n\nFIELDT~1\n");
  // Unlike the returned text, which follows the order of the lines, the list is in byte order and
  // leaves out notes.txt.
  EXPECT_EQ(Listed(names), (Names{{kRun2, "FIELDT~1"}, {kRun3, "FIELDT~3"}}));
}

}  // namespace
}  // namespace kov
