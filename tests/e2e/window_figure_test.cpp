// What the window's figure keys write: a whole PDF of the recording shown, named like the
// screenshots beside it and never over one; a recording that cannot be read is said, not written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/sdl/FigureKeys.h"
#include "programs/WindowFigure.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

// Writes figures from recordings in a scratch folder, reads the files back as raw bytes, and
// checks the key mapping separately without a window. Each writing test stores its recording and
// enters the folder before calling WriteWindowFigure, because the recording is given by bare name.
// The output folder is passed separately and does not exist beforehand, so its presence afterwards
// shows whether anything was written.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowFigure, WritesAPdfBesideTheScreenshotsUnderANameOfItsOwn) {
  tests::ScratchDirectory folder;
  folder.Write("RUN1.KOV", tests::RecordingFile(tests::CyclingRecording(300)));
  folder.Enter();
  const std::filesystem::path pictures = std::filesystem::path(folder.path()) / "Pictures";
  const std::time_t when = 1767225600;  // any moment: the name takes its local time
  // All three calls share one time and recording, so their names would collide and must be told
  // apart by a suffix.
  const std::filesystem::path first = WriteWindowFigure({"RUN1.KOV", 0, 0}, pictures, when);
  const std::filesystem::path second = WriteWindowFigure({"RUN1.KOV", 101, 200}, pictures, when);
  // One sample still makes a figure.
  const std::filesystem::path third = WriteWindowFigure({"RUN1.KOV", 300, 300}, pictures, when);
  EXPECT_EQ(first.filename().string(), WindowFigureName("RUN1.KOV", when));
  // The number goes between stem and extension: X.pdf is followed by X-2.pdf, then X-3.pdf.
  EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.pdf");
  EXPECT_EQ(third.filename().string(), first.stem().string() + "-3.pdf");
  for (const auto& file : {first, second, third}) {
    const std::string pdf = Bytes(file);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << file;
    // The end marker shows that the file was not cut short.
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << file;
  }
  // Exactly three entries: no figure replaced another and no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 3);
}

TEST(WindowFigure, ARecordingThatCannotBeReadIsSaidWithItsCause) {
  tests::ScratchDirectory folder;
  folder.Write("SHORT.KOV", "a\r\nb\r\n");
  folder.Enter();
  const std::filesystem::path pictures = std::filesystem::path(folder.path()) / "Pictures";
  try {
    WriteWindowFigure({"SHORT.KOV", 0, 0}, pictures, 0);
    // Without this, a call that throws nothing would pass unnoticed.
    ADD_FAILURE() << "a figure of a recording without its header";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "SHORT.KOV: the header has 2 fields, fewer than 14");
  }
  // The failure must come before the output folder is made.
  EXPECT_FALSE(std::filesystem::exists(pictures));
}

TEST(FigureKeys, F6AndShiftF6OnlyWithoutOtherModifiers) {
  EXPECT_EQ(FigureKeyFor(SDL_SCANCODE_F6, KMOD_NONE), FigureKey::kShownWindow);
  EXPECT_EQ(FigureKeyFor(SDL_SCANCODE_F6, KMOD_LSHIFT), FigureKey::kWholeRecording);
  EXPECT_EQ(FigureKeyFor(SDL_SCANCODE_F6, KMOD_LCTRL), FigureKey::kNone);
  EXPECT_EQ(FigureKeyFor(SDL_SCANCODE_F6, KMOD_RALT), FigureKey::kNone);
  EXPECT_EQ(FigureKeyFor(SDL_SCANCODE_F5, KMOD_NONE), FigureKey::kNone);
}

}  // namespace
}  // namespace kov
