// What a drop's text/uri-list names: the first local file, a count of the rest, and the reason
// a line that names no local file names none.
#include "host/DropList.h"

#include <gtest/gtest.h>

#include <string>

namespace kov {
namespace {

// Each case pairs a list with the path expected first, the number of further local files and a
// piece of the refusal's text. In the three-line case /a.kov comes first and the other two local
// lines give others = 2.
TEST(DropList, TheFirstLocalFileAndACountOfTheRest) {
  struct Case {
    const char* what;
    std::string list, first;
    std::size_t others;
    std::string refusalHas;
  };
  const Case cases[] = {
      {"one file", "file:///home/ann/FAST2V.KOV\r\n", "/home/ann/FAST2V.KOV", 0, ""},
      {"escapes decoded, LF alone", "file:///home/ann/Ref%20cell%2C%20drift.kov\n", "/home/ann/Ref cell, drift.kov", 0,
       ""},
      {"localhost, the host's own name, and file:/", "file://localhost/a.kov\r\nfile://box/b.kov\r\nfile:/c.kov\r\n",
       "/a.kov", 2, ""},
      {"the own host's name", "file://box/b.kov", "/b.kov", 0, ""},
      {"file:/ alone", "file:/c.kov", "/c.kov", 0, ""},
      {"comments and blank lines passed over", "# from a file manager\r\n\r\nfile:///x/A.KOV\r\n", "/x/A.KOV", 0, ""},
      {"a relative name", "rel.kov\r\n", "", 0, "only a relative name"},
      {"file: and a relative name", "file:rel.kov\r\n", "", 0, "only a relative name"},
      {"a comment alone", "# nothing\r\n", "", 0, ""},
      {"another computer", "file://elsewhere/x.kov\r\n", "", 0, "another computer"},
      {"another scheme", "https://example.org/x.kov\r\n", "", 0, "not a local file"},
      {"a zero byte", "file:///x%00.kov\r\n", "", 0, "escape"},
      {"a cut escape", "file:///x%4\r\n", "", 0, "escape"},
      {"a raw zero byte", std::string("file:///x\0.kov\r\n", 16), "", 0, "control character"},
      {"a raw tab", "file:///x\t.kov\r\n", "", 0, "control character"},
      {"a host without a path", "file://localhost", "", 0, "no file"},
      {"a refusal, then a file", "rel.kov\r\nfile:///x/A.KOV\r\n", "/x/A.KOV", 0, "relative"},
      {"no ending", "", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DroppedFiles dropped = ReadUriList(c.list, "box");
    EXPECT_EQ(dropped.first, c.first);
    EXPECT_EQ(dropped.others, c.others);
    // An empty refusalHas leaves firstRefusal unchecked; it does not claim that there was no
    // refusal.
    if (!c.refusalHas.empty()) {
      EXPECT_NE(dropped.firstRefusal.find(c.refusalHas), std::string::npos) << dropped.firstRefusal;
    }
  }
}

TEST(DropList, ALongListIsCountedNotRead) {
  std::string list;
  // The numbers run from 0 to 9999, so the first path ends in recording-0 and 9999 files remain
  // for the count.
  for (int i = 0; i < 10000; ++i) list += "file:///data/recording-" + std::to_string(i) + ".kov\r\n";
  const DroppedFiles dropped = ReadUriList(list, "box");
  EXPECT_EQ(dropped.first, "/data/recording-0.kov");
  EXPECT_EQ(dropped.others, 9999u);
}

}  // namespace
}  // namespace kov
