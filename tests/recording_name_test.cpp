/*
 * Checks by sample paths that a recording's name is .kov, in any letter case, after at least one
 * character of file name; a bare extension, a further extension or a trailing slash does not
 * count.
 */
#include "host/RecordingName.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(IsRecordingName, DotKovInAnyLetterCaseAfterAName) {
  struct Case {
    const char* path;
    bool recording;
  };
  const Case cases[] = {
      {"FAST2V.KOV", true},         {"fast2v.kov", true},        {"/a/b/Mixed.Kov", true},
      {"with spaces.kOV", true},    {"/etc/passwd", false},      {".kov", false},
      {"/x/.KOV", false},           {"FAST2V.KOV.png", false},   {"FAST2V.KO", false},
      {"a.kov/", false},            {"", false},                 {"kov", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRecordingName(c.path), c.recording) << c.path;
}

}  // namespace
}  // namespace kov
