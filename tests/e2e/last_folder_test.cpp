// The folder last opened, kept between runs: read back only when it still names a folder, and
// written whole or not at all.
#include "host/sdl/LastFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

TEST(LastFolder, KeptAndReadBack) {
  tests::ScratchDirectory scratch;
  const fs::path file = fs::path(scratch.path()) / "config" / "kovgraph" / "last-folder";
  fs::create_directory(scratch.PathOf("recordings"));
  EXPECT_EQ(ReadLastFolder(file), std::nullopt);  // nothing kept yet
  EXPECT_EQ(KeepLastFolder(file, scratch.PathOf("recordings")), std::nullopt);
  EXPECT_EQ(ReadLastFolder(file), scratch.PathOf("recordings"));
  EXPECT_EQ(tests::ReadAll(file.string()), scratch.PathOf("recordings") + "\n");
  EXPECT_EQ(KeepLastFolder(file, "/"), std::nullopt);  // replaced whole
  EXPECT_EQ(ReadLastFolder(file), "/");
  // Only the file itself is left in its folder: no temporary file.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_EQ(entry.path().filename(), "last-folder");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(LastFolder, WhatIsNotKept) {
  tests::ScratchDirectory scratch;
  const fs::path file = fs::path(scratch.path()) / "last-folder";
  for (const std::string& folder : {std::string("relative/folder"), std::string(""), scratch.path() + "/a\nb"}) {
    SCOPED_TRACE(folder);
    EXPECT_NE(KeepLastFolder(file, folder), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_NE(KeepLastFolder({}, "/"), std::nullopt);  // no settings folder
}

TEST(LastFolder, AnEntryThatCannotBeUsedIsIgnored) {
  tests::ScratchDirectory scratch;
  fs::create_directory(scratch.PathOf("there"));
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a folder that is gone", scratch.PathOf("gone") + "\n"},
      {"a relative path", "there\n"},
      {"no line end", scratch.PathOf("there")},
      {"two lines", scratch.PathOf("there") + "\n/\n"},
      {"empty", ""},
      {"a file, not a folder", scratch.PathOf("last") + "\n"},
      {"far too long", "/" + std::string(100000, 'x') + "\n"},
      {"binary", std::string("/\0\xff\n", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scratch.Write("last", c.text);
    EXPECT_EQ(ReadLastFolder(scratch.PathOf("last")), std::nullopt);
  }
  ASSERT_EQ(::mkfifo(scratch.PathOf("fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadLastFolder(scratch.PathOf("fifo")), std::nullopt);   // and no hang
  EXPECT_EQ(ReadLastFolder(scratch.PathOf("there")), std::nullopt);  // a folder for a file
  EXPECT_EQ(ReadLastFolder({}), std::nullopt);
}

}  // namespace
}  // namespace kov
