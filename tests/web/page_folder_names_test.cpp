// The machine opens, for a name typed on the page, the recording the page's list shows under it.
#include "host/web/PageFolderNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "host/Cp437.h"
#include "host/web/PageNames.h"
#include "screen/Channels.h"
#include "screen/RuntimeError.h"
#include "tests/support/RaisedErrorCode.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

TEST(PageFolderNames, ATypedNameOpensTheRecordingListedUnderIt) {
  tests::ScratchDirectory scratch;
  for (const char* run : {"2", "3"})
    scratch.Write(std::string("Field trip 2026 run ") + run + ".kov", std::string("run ") + run + "\r\n");
  scratch.Write("a.kov", "lower\r\n");
  scratch.Write("A.KOV", "upper\r\n");
  scratch.Write("\xC3\xA9t\xC3\xA9.kov", "accented\r\n");
  const std::string folder = std::filesystem::canonical(scratch.path()).string();
  PageFolderNames page;
  // Run 1 removed; a.kov was kept before its twin came.
  page.Give(
      folder,
      KeptTypedNames(
          {"Field trip 2026 run 2.kov", "Field trip 2026 run 3.kov", "a.kov", "A.KOV", "\xC3\xA9t\xC3\xA9.kov"},
          {{"Field trip 2026 run 2.kov", "FIELDT~2"}, {"Field trip 2026 run 3.kov", "FIELDT~3"}, {"a.kov", "A"}}));
  scratch.Enter();
  ASSERT_EQ(FindOnDisk("FIELDT~1.KOV"), "Field trip 2026 run 2.kov");  // what the folder alone would open

  Channels channels;
  channels.HandedFilesFrom([&](const Text& path) { return page.HandedFileFor(path); });
  channels.FileSystemNamesFrom([](const Text& name) { return Cp437ToUtf8(name); });  // as the page spells names
  const struct {
    const char* opened;
    const char* reads;  // nothing: no such file
  } cases[] = {
      {"FIELDT~2.KOV", "run 2"}, {"fieldt~3.kov", "run 3"}, {"FIELDT~1.KOV", nullptr}, {"FIELDT~4.KOV", nullptr},
      {"A.KOV", "lower"},        {"A~1.KOV", "upper"},      {"T~1.KOV", "accented"},   {"\x82T\x82.KOV", "accented"},
      {"NOTHERE.KOV", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    if (c.reads == nullptr) {
      EXPECT_EQ(tests::RaisedErrorCode([&] { channels.OpenForReading(c.opened, 1); }), kFileNotFound);
      continue;
    }
    channels.OpenForReading(c.opened, 1);
    EXPECT_EQ(channels.ReadField(1), c.reads);
    channels.CloseChannel(1);
  }
  // A recording removed behind the page's back opens nothing by its name.
  std::filesystem::remove(scratch.PathOf("Field trip 2026 run 3.kov"));
  EXPECT_EQ(tests::RaisedErrorCode([&] { channels.OpenForReading("FIELDT~3.KOV", 1); }), kFileNotFound);
  // Another folder's names are that folder's own.
  EXPECT_EQ(page.HandedFileFor("sub/FIELDT~1.KOV"), nullptr);
  scratch.Leave();
  EXPECT_EQ(page.HandedFileFor("FIELDT~2.KOV"), nullptr);
}

}  // namespace
}  // namespace kov
