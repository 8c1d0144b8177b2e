// The recording's thumbnail: the arguments file managers pass, and whole runs on good and
// hostile files, which must leave nothing behind but the thumbnail itself.
#include "programs/thumbnailer/Thumbnailer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/PngFile.h"
#include "programs/Replay.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

TEST(CopyNameFor, TheRecordingsOwnNameTypedAsTheWindowTypesIt) {
  EXPECT_EQ(CopyNameFor("/x/FAST2V.KOV"), "FAST2V.KOV");
  EXPECT_EQ(CopyNameFor("/x/.kov"), "T.KOV");  // no stem: no name the dialog could open it by
  EXPECT_EQ(CopyNameFor("/x/no-extension"), "T.KOV");
  EXPECT_EQ(TypedNameFor("FAST2V.KOV"), "FAST2V");
  EXPECT_EQ(TypedNameFor("fast2v.kov"), "FAST2V");
  EXPECT_EQ(TypedNameFor("T.KOV"), "T");
  // Names the dialog cannot type get their short name: at most 6 typable characters and "~1".
  const std::string shortName = TypedNameFor("Capacitor-charge-2026.kov");
  // The stem's first six characters in capitals, then "~1": eight in all.
  EXPECT_EQ(shortName, "CAPACI~1");
  // Just the ending is checked, which leaves open what becomes of the comma.
  EXPECT_EQ(TypedNameFor("a,b.kov").substr(TypedNameFor("a,b.kov").size() - 2), "~1");
}

class ThumbnailerRun : public ::testing::Test {
 protected:
  // Runs the thumbnailer in this process with its arguments in the order size, input, output, and
  // returns its exit status. The messages are emptied first, so errors_ tells of the latest run
  // alone.
  int Run(const std::string& input, const std::string& output, const std::string& size = "128") {
    std::ostringstream out;
    errors_.str("");
    return RunThumbnailer({"-s", size, input, output}, out, errors_);
  }
  // The names directly in the scratch folder, without descending into subfolders. They are sorted
  // because a directory iterator gives no fixed order, and the tests compare whole lists.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  tests::ScratchDirectory scratch_;
  std::ostringstream errors_;
};

// An example that cannot be read comes back empty rather than as an error, so a test that depends
// on the content should assert that it is not empty.
std::string Example(const std::string& name) { return tests::ReadAll(KOVGRAPH_SOURCE_DIR "/examples/" + name); }

TEST_F(ThumbnailerRun, ThePictureIsTheReplaysGraphOfTheSameRecording) {
  const std::string content = Example("FAST2V.KOV");
  ASSERT_FALSE(content.empty());
  scratch_.Write("FAST2V.KOV", content);
  // The replay is given relative names, so both FAST2V and the shots folder are found from the
  // current directory.
  scratch_.Enter();
  std::istringstream noInput;
  std::ostringstream events, errors;
  ASSERT_EQ(RunReplay({"--graph", "FAST2V", "--out", "shots"}, noInput, events, errors), 0) << errors.str();
  scratch_.Leave();
  const IndexedImage replay = ReadPng(scratch_.PathOf("shots/FAST2V.png"));

  // From a folder where FAST2V.KOV is something else: the bytes handed over are what is drawn.
  fs::create_directory(scratch_.PathOf("private"));
  // A decoy under the same name: a picture drawn from the current folder's file instead of from
  // the bytes would not match the replay's.
  scratch_.Write("private/FAST2V.KOV", Example("LONG5000.KOV"));
  // Read after the decoy is in place, because adding an entry changes the folder's own time. From
  // here on, a file made or removed in it would show as a later time, even if nothing was left
  // behind.
  const auto before = fs::last_write_time(scratch_.PathOf("private"));
  std::string why;
  const fs::path previous = fs::current_path();
  fs::current_path(scratch_.PathOf("private"));
  const std::optional<IndexedImage> picture = FirstGraphPicture(content, "FAST2V.KOV", why);
  // Restored before the assertion below, which returns from the test on failure and would
  // otherwise leave the process in a folder about to be removed.
  fs::current_path(previous);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 480);
  // Pixels are palette indexes, so equal pixels mean equal colours only together with the equal
  // palette.
  EXPECT_EQ(picture->pixels, replay.pixels);
  EXPECT_EQ(picture->palette, replay.palette);
  EXPECT_EQ(fs::last_write_time(scratch_.PathOf("private")), before) << "something was written in the folder";
}

TEST_F(ThumbnailerRun, AnyNameGivesAThumbnailAndNothingElseIsLeft) {
  // The name is 193 bytes long, which still fits the usual limit of 255 for a file name, and its
  // extension is in mixed case.
  const std::string name =
      "a recording, with spaces and a name far longer than the dialog takes " + std::string(120, 'x') + ".Kov";
  scratch_.Write(name, Example("LONG5000.KOV"));
  ASSERT_EQ(Run(scratch_.PathOf(name), scratch_.PathOf("thumb.png"), "256"), 0) << errors_.str();
  EXPECT_EQ(Entries(), (std::vector<std::string>{name, "thumb.png"}));
  struct stat info {};
  ASSERT_EQ(::stat(scratch_.PathOf("thumb.png").c_str(), &info), 0);
  const std::string png = tests::ReadAll(scratch_.PathOf("thumb.png"));
  ASSERT_GT(png.size(), 24u);
  // The PNG header: 256 by 192 pixels, 8-bit RGB.
  const auto number = [&](std::size_t at) {
    // PNG numbers are big-endian: 256 is stored as 0, 0, 1, 0. The casts keep a byte of 128 or
    // more from being sign-extended over the higher ones.
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type. The
  // height comes next, and 480 * 256 / 640 = 192 keeps the picture's proportions.
  EXPECT_EQ(number(16), 256);
  EXPECT_EQ(number(20), 192);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
}

TEST_F(ThumbnailerRun, WhatIsNoReadableRecordingGivesNoFileAndStatusOne) {
  std::string binary;
  // The factor is odd, so the bytes run through all 256 values before they repeat, and they are
  // the same on every run.
  for (int i = 0; i < 40000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  const std::string header = Example("FAST2V.KOV").substr(0, 200);
  struct Case {
    const char* what;
    std::string name;
    std::string content;  // none written when empty
  };
  const Case cases[] = {
      {"a binary file", "binary.kov", binary},
      {"an empty file", "empty.kov", std::string()},
      {"a header cut short", "cut.kov", header},
      {"larger than any recording", "huge.kov", std::string(kLargestRecording + 1, '1')},
      {"a missing file", "missing.kov", std::string()},
      {"a folder", "folder.kov", std::string()},
      {"a FIFO", "fifo.kov", std::string()},
  };
  fs::create_directory(scratch_.PathOf("folder.kov"));
  // No one opens the FIFO for writing, so an ordinary blocking open for reading would wait for
  // ever and hang the test.
  ASSERT_EQ(::mkfifo(scratch_.PathOf("fifo.kov").c_str(), 0600), 0);
  scratch_.Write("empty.kov", "");
  for (const Case& c : cases) {
    // Empty content means nothing to write here: the folder, the FIFO and the empty file were made
    // above, and the missing file has to stay missing.
    if (!c.content.empty()) scratch_.Write(c.name, c.content);
    // Listed anew for each case, since the inputs of earlier cases stay in the folder.
    const std::vector<std::string> before = Entries();
    EXPECT_EQ(Run(scratch_.PathOf(c.name), scratch_.PathOf("out.png")), 1) << c.what;
    EXPECT_EQ(Entries(), before) << c.what << ": something was left behind";
    EXPECT_NE(errors_.str().find(c.name), std::string::npos) << c.what << ": " << errors_.str();
  }
}

TEST_F(ThumbnailerRun, AnOutputThatCannotBeWrittenIsStatusOne) {
  scratch_.Write("FAST2V.KOV", Example("FAST2V.KOV"));
  EXPECT_EQ(Run(scratch_.PathOf("FAST2V.KOV"), scratch_.PathOf("no/such/folder/out.png")), 1);
  EXPECT_FALSE(errors_.str().empty());
  // Neither the missing folders of the output path nor a temporary file may appear.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FAST2V.KOV"}));
}

}  // namespace
}  // namespace kov
