// The programs' command lines, each a table of argument lists: what the words ask for, or the
// sentence that refuses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/ReplayCommandLine.h"
#include "programs/WindowCommandLine.h"
#include "programs/thumbnailer/Thumbnailer.h"

namespace kov {
namespace {

using Words = std::vector<std::string>;

// What a case expects: the kind, and for a refusal the words its sentence holds.
struct Expected {
  // ParsedCommandLine nests its Kind in a template, so each program has a different type there;
  // this copy lets one table form serve them all.
  enum class Kind { kRun, kHelp, kVersion, kProblem } kind;
  std::string problem;  // kProblem: a part of the sentence
};

constexpr Expected::Kind kRun = Expected::Kind::kRun, kHelp = Expected::Kind::kHelp,
                         kVersion = Expected::Kind::kVersion, kProblem = Expected::Kind::kProblem;

// Request is deduced from the parser's result, so one check serves all three programs. The ASSERT
// below leaves only this function: the caller's loop carries on with its next row.
template <typename Request>
void ExpectParsed(const ParsedCommandLine<Request>& parsed, const Expected& expected) {
  using Kind = typename ParsedCommandLine<Request>::Kind;
  switch (expected.kind) {
    case Expected::Kind::kRun: EXPECT_EQ(parsed.kind, Kind::kRun) << parsed.problem; break;
    case Expected::Kind::kHelp: EXPECT_EQ(parsed.kind, Kind::kShowHelp); break;
    case Expected::Kind::kVersion: EXPECT_EQ(parsed.kind, Kind::kShowVersion); break;
    case Expected::Kind::kProblem:
      // The sentence is worth searching only in a refusal, so a wrong kind ends the check here.
      ASSERT_EQ(parsed.kind, Kind::kProblem);
      EXPECT_NE(parsed.problem.find(expected.problem), std::string::npos) << parsed.problem;
      break;
  }
}

// Brackets keep word borders visible in a failure: -s, 128, an empty word and out.png give
// [-s][128][][out.png], where plain joining would hide the empty one.
std::string Joined(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += "[" + word + "]";
  return text;
}

// The table checks kinds and sentences only; the two parses after it check that values land in the
// right members. The rows show --scale refused with a script and --no-vga refused with a graph,
// while --out goes with either.
TEST(ReplayCommandLine, EachArgumentList) {
  const struct {
    Words words;
    Expected expected;
  } cases[] = {
      {{"script.txt"}, {kRun, ""}},
      {{"-"}, {kRun, ""}},
      {{"--out", "shots", "--no-vga", "-"}, {kRun, ""}},
      {{"--graph", "RUN1", "--scale", "0.1v", "--reference", "1.5", "--samples", "25", "--window", "3"}, {kRun, ""}},
      {{"--graph", "RUN1", "--all"}, {kRun, ""}},
      {{"--help"}, {kHelp, ""}},
      {{"--version"}, {kVersion, ""}},
      {{}, {kProblem, "a SCRIPT, or --graph NAME, is needed"}},
      {{"--help", "-"}, {kProblem, "--help takes no other arguments"}},
      {{"-", "--version"}, {kProblem, "--version takes no other arguments"}},
      {{"--out"}, {kProblem, "--out needs a value"}},
      {{"--graph", "--out", "o"}, {kProblem, "'--out' is an option"}},
      {{"--bogus", "-"}, {kProblem, "unknown option '--bogus'"}},
      {{"a", "b"}, {kProblem, "unexpected argument 'b'"}},
      {{"--graph", "A", "--graph", "B"}, {kProblem, "--graph is given twice"}},
      {{"--graph", "A", "-"}, {kProblem, "one too many"}},
      {{"--graph", "A", "--no-vga"}, {kProblem, "--no-vga cannot show"}},
      {{"--graph", "A", "--window", "1", "--all"}, {kProblem, "cannot be given together"}},
      {{"--graph", "A", "--scale", "2v"}, {kProblem, "--scale takes auto, 1v or 0.1v, not '2v'"}},
      {{"--graph", "A", "--samples", "0500"}, {kProblem, "not '0500'"}},
      {{"--graph", "A", "--window", "-1"}, {kProblem, "--window takes a whole number"}},
      {{"--scale", "auto", "-"}, {kProblem, "--scale is only for --graph"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.words));
    ExpectParsed(ParseReplayArguments(c.words), c.expected);
  }
  // Each option gets a value unlike the others, so a value stored in the wrong member shows up.
  const ParsedReplayArguments graph = ParseReplayArguments(
      {"--graph", "RUN1", "--scale", "1v", "--reference", "1.5", "--samples", "250", "--window", "3", "--out", "o"});
  EXPECT_EQ(graph.request.kind, ReplayRequest::Kind::kGraph);
  EXPECT_EQ(graph.request.graph.name, "RUN1");
  // The word 1v selects kTenMillivolt; auto and 0.1v are the other words that the refusal of 2v
  // lists.
  EXPECT_EQ(graph.request.graph.scale, GraphScale::kTenMillivolt);
  // The reference stays text at this stage, while samples and window are already numbers.
  EXPECT_EQ(graph.request.graph.reference, "1.5");
  EXPECT_EQ(graph.request.graph.samplesPerScreen, 250);
  EXPECT_EQ(graph.request.graph.window, 3);
  EXPECT_EQ(graph.request.outDirectory, "o");
  const ParsedReplayArguments script = ParseReplayArguments({"--no-vga", "-"});
  EXPECT_EQ(script.request.kind, ReplayRequest::Kind::kScript);
  EXPECT_EQ(script.request.script, "-");
  EXPECT_TRUE(script.request.noVga);
}

// The form is fixed: four words with -s first, or --help or --version alone. Other shapes get the
// usage sentence, even --version with an extra word, which the other two programs answer with a
// sentence of its own. SIZE is checked at both edges: 2048 passes, 0 and 2049 do not.
TEST(ThumbnailerCommandLine, WhatFileManagersPassAndNothingElse) {
  const struct {
    Words words;
    Expected expected;
  } cases[] = {
      {{"-s", "256", "in put.kov", "/tmp/out.png"}, {kRun, ""}},
      {{"-s", "2048", "in.kov", "out.png"}, {kRun, ""}},
      {{"--help"}, {kHelp, ""}},
      {{"--version"}, {kVersion, ""}},
      {{}, {kProblem, "expected -s SIZE INPUT OUTPUT"}},
      {{"-s", "128", "in.kov"}, {kProblem, "expected -s SIZE INPUT OUTPUT"}},
      {{"-s", "0", "in.kov", "out.png"}, {kProblem, "SIZE takes a whole number from 1 to 2048, not '0'"}},
      {{"-s", "2049", "in.kov", "out.png"}, {kProblem, "not '2049'"}},
      {{"-s", "12x", "in.kov", "out.png"}, {kProblem, "not '12x'"}},
      {{"-s", "-5", "in.kov", "out.png"}, {kProblem, "not '-5'"}},
      {{"-x", "128", "in.kov", "out.png"}, {kProblem, "expected -s SIZE INPUT OUTPUT"}},
      {{"-s", "128", "", "out.png"}, {kProblem, "INPUT and OUTPUT cannot be empty"}},
      {{"--version", "extra"}, {kProblem, "expected -s SIZE INPUT OUTPUT"}},
      {{"-s", "128", "in.kov", "out.png", "more"}, {kProblem, "expected -s SIZE INPUT OUTPUT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.words));
    ExpectParsed(ParseThumbnailArguments(c.words), c.expected);
  }
  // A path with a blank in it arrives as one word and must leave as one; the two paths differ, so
  // swapping them would fail.
  const ParsedThumbnailArguments parsed = ParseThumbnailArguments({"-s", "256", "in put.kov", "/tmp/out.png"});
  EXPECT_EQ(parsed.request.size, 256);
  EXPECT_EQ(parsed.request.input, "in put.kov");
  EXPECT_EQ(parsed.request.output, "/tmp/out.png");
}

// After -- a word is a name, so --help and even a second -- can be paths there. The rows also fix
// which complaint wins: a and -x together are too many words, although -x alone is an unknown
// option.
TEST(WindowCommandLine, ARecordingOrAFolderAtMost) {
  const struct {
    Words words;
    Expected expected;
    const char* path;  // kRun: the path given, or null for none
  } cases[] = {
      {{}, {kRun, ""}, nullptr},
      {{"RUN1.KOV"}, {kRun, ""}, "RUN1.KOV"},
      {{"-"}, {kRun, ""}, "-"},  // a lone dash is a name
      {{"--", "-odd.kov"}, {kRun, ""}, "-odd.kov"},
      {{"--", "--help"}, {kRun, ""}, "--help"},
      {{"--", "--"}, {kRun, ""}, "--"},
      {{"--help"}, {kHelp, ""}, nullptr},
      {{"--version"}, {kVersion, ""}, nullptr},
      {{"RUN1.KOV", "--help"}, {kProblem, "--help takes no other arguments"}, nullptr},
      {{"--version", "x"}, {kProblem, "--version takes no other arguments"}, nullptr},
      {{"-x"}, {kProblem, "unknown option -x"}, nullptr},
      {{"a", "b"}, {kProblem, "one recording or folder at most"}, nullptr},
      {{"a", "-x"}, {kProblem, "one recording or folder at most"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.words));
    const ParsedWindowArguments parsed = ParseWindowArguments(c.words);
    ExpectParsed(parsed, c.expected);
    if (c.expected.kind != kRun) continue;
    // This must be an ASSERT, since the comparison below dereferences the optional. Unlike the one
    // in ExpectParsed it ends the whole test, so later rows do not run.
    ASSERT_EQ(parsed.request.path.has_value(), c.path != nullptr);
    if (c.path != nullptr) {
      EXPECT_EQ(*parsed.request.path, c.path);
    }
  }
}

}  // namespace
}  // namespace kov
