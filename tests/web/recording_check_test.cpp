/*
 * Writes valid, truncated, empty and binary recordings to a scratch folder and compares the reason
 * RecordingHeaderProblem gives for each with the expected one, nullopt meaning the file is taken.
 */
#include "programs/RecordingCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  std::optional<std::string> problem;  // the reason the page lists it with, or none
};

TEST(RecordingCheckTest, OnlyAHeaderTheProgramReadsIsTaken) {
  tests::Recording fast;
  fast.count = 2;
  fast.samples = {"0.5", "0.6"};
  // A copy, so the two valid recordings differ in the fast flag alone.
  tests::Recording timed = fast;
  timed.fast = false;
  std::string binary;
  // The bytes 0 to 255 twice, then 0 to 87, so zero bytes and line ends are among them.
  for (int i = 0; i < 600; ++i) binary += static_cast<char>(i % 256);
  const Case cases[] = {
      {"a Fast recording", tests::RecordingFile(fast), std::nullopt},
      {"a Timed recording", tests::RecordingFile(timed), std::nullopt},
      {"an empty file", "", "Input past end of file"},
      {"a header cut short", tests::CrLfLines({"KOVALENTOMETER", "Fast", "x"}), "Input past end of file"},
      {"binary data", binary, "Input past end of file"},
  };
  tests::ScratchDirectory scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RecordingHeaderProblem(scratch.Write("CHECKED.KOV", c.bytes)), c.problem);
  }
  // No case writes this name, so the file is missing.
  EXPECT_EQ(RecordingHeaderProblem(scratch.PathOf("ABSENT.KOV")), std::optional<std::string>("File not found"));
}

}  // namespace
}  // namespace kov
