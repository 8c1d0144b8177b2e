// The window host's pure parts: key mapping, image placement and the checks before a hand-over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/HandOver.h"
#include "screen/ErrnoCodes.h"
#include "host/sdl/SdlKeys.h"
#include "host/sdl/SdlWindow.h"
#include "screen/RuntimeError.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

std::optional<MachineKey> Char(std::uint8_t code) { return MachineKey{code, 0}; }
std::optional<MachineKey> Ext(std::uint8_t scan) { return MachineKey{0, scan}; }

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode symbol;
  std::uint16_t modifiers;
  std::optional<MachineKey> expected;
};

TEST(SdlKeys, KeyPressesWithoutText) {
  const KeyCase cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Char(13)},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, Char(13)},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Char(27)},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Char(8)},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Char(9)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Ext(72)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Ext(80)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Ext(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Ext(77)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Ext(71)},
      {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Ext(79)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Ext(82)},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Ext(83)},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Ext(59)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Ext(68)},
      {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, Ext(115)},
      {"Ctrl+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, Ext(116)},
      {"Ctrl+End", SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, Ext(117)},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, Char(3)},
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Char(3)},
      {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Ext(72)},
      {"keypad . without Num Lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Ext(83)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyForKeyDown(c.scancode, c.symbol, c.modifiers), c.expected) << c.name;
  }
}

TEST(SdlKeys, KeysThatTypeTextOrAreTheWindowsOwnGiveNoKeyPress) {
  // These arrive as text input (or not at all); a key press code as well would deliver them twice.
  const KeyCase cases[] = {
      {"a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, std::nullopt},
      {"Shift+q", SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT, std::nullopt},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, std::nullopt},
      {"digit", SDL_SCANCODE_1, SDLK_1, KMOD_NONE, std::nullopt},
      {"keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, std::nullopt},
      {"AltGr+q as Ctrl+Alt", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, std::nullopt},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, std::nullopt},
      {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, std::nullopt},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyForKeyDown(c.scancode, c.symbol, c.modifiers), c.expected) << c.name;
  }
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
}

TEST(SdlKeys, TextBecomesCodePage437AndDropsWhatItLacks) {
  EXPECT_EQ(CodesForText("q"), "q");
  EXPECT_EQ(CodesForText("\xC3\xA9"), "\x82");                   // é
  EXPECT_EQ(CodesForText("a\xC3\xA9\xE2\x82\xAC" "b"), "a\x82" "b");  // the euro sign is not in code page 437
  EXPECT_EQ(CodesForText("\xCE\xA9"), "\xEA");                   // Ω
  EXPECT_EQ(CodesForText("\xFF" "x"), "x");                      // a byte that is not UTF-8 is skipped
  EXPECT_EQ(CodesForText(""), "");
}

TEST(SdlKeys, PushKeyPutsExtendedKeysAsZeroAndScanCode) {
  Keyboard keyboard;
  PushKey(keyboard, MachineKey{0, 72});
  PushKey(keyboard, MachineKey{13, 0});
  ASSERT_TRUE(keyboard.HasKey());
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_EQ(keyboard.Take(), 72);
  EXPECT_EQ(keyboard.Take(), 13);
  EXPECT_FALSE(keyboard.HasKey());
}

TEST(SdlWindow, ImagePlacement) {
  struct Case {
    int outputWidth, outputHeight, imageWidth, imageHeight;
    Placement expected;
  };
  const Case cases[] = {
      {1280, 960, 640, 480, {0, 0, 1280, 960}},
      {1280, 960, 720, 400, {0, 0, 1280, 960}},      // the text screen fills the same area
      {1920, 1080, 640, 480, {320, 60, 1280, 960}},  // whole factor 2, letterboxed
      {1920, 1080, 720, 400, {320, 60, 1280, 960}},
      {700, 500, 640, 480, {30, 10, 640, 480}},
      {1919, 1439, 640, 480, {319, 239, 1280, 960}},  // 2 fits, 3 does not
      {320, 240, 640, 480, {0, 0, 320, 240}},        // smaller than one screen: shrunk to fit
      {320, 240, 720, 400, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    Placement p = PlaceImage(c.outputWidth, c.outputHeight, c.imageWidth, c.imageHeight);
    EXPECT_EQ(p, c.expected) << c.outputWidth << "x" << c.outputHeight << " " << c.imageWidth << "x" << c.imageHeight
                    << ": got " << p.x << "," << p.y << " " << p.width << "x" << p.height;
  }
}

TEST(SdlWindow, InitialScaleIsTheLargestWholeFactorThatFits) {
  EXPECT_EQ(InitialScale(1280, 1024), 2);
  EXPECT_EQ(InitialScale(1920, 1040), 2);
  EXPECT_EQ(InitialScale(2560, 1400), 2);
  EXPECT_EQ(InitialScale(2560, 1440), 3);
  EXPECT_EQ(InitialScale(1279, 959), 1);
  EXPECT_EQ(InitialScale(600, 400), 1);  // never below 1
}

// Programs to hand over to, in a scratch directory.
class HandOverTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content, mode_t mode) {
    const std::string path = scratch_.Write(name, content);
    chmod(path.c_str(), mode);
    return path;
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  tests::ScratchDirectory scratch_;
};

TEST_F(HandOverTest, WhatCannotBeStartedIsRefusedWithItsErrorCode) {
  const std::string elf = ReadAll("/proc/self/exe");
  ASSERT_GT(elf.size(), 64u);
  std::string otherMachine = elf;
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x55);  // e_machine of another processor

  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    int expected;
  };
  const Case cases[] = {
      {"ELF.EXE", elf, 0755, 0},
      {"SCRIPT.EXE", "#!/bin/sh\nexit 0\n", 0755, 0},
      {"NOEXEC.EXE", "#!/bin/sh\nexit 0\n", 0644, kPathFileAccessError},
      {"DOS.EXE", std::string("MZ\x90\0\3\0\0\0", 8) + std::string(200, '\0'), 0755, kPathFileAccessError},
      {"TEXT.EXE", "echo hello\n", 0755, kPathFileAccessError},
      {"NOINTERP.EXE", "#!/no/such/interpreter\n", 0755, kPathFileAccessError},
      {"OTHERCPU.EXE", otherMachine, 0755, kPathFileAccessError},
      {"EMPTY.EXE", "", 0755, kPathFileAccessError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramStartError(Write(c.name, c.content, c.mode)), c.expected) << c.name;
  }
  EXPECT_EQ(ProgramStartError(scratch_.PathOf("MISSING.EXE")), kFileNotFound);
  std::filesystem::create_directory(scratch_.PathOf("DIR.EXE"));
  EXPECT_EQ(ProgramStartError(scratch_.PathOf("DIR.EXE")), kPathFileAccessError);
}

TEST_F(HandOverTest, ErrnoBecomesTheClosestErrorCode) {
  EXPECT_EQ(ProgramStartErrorCode(ENOENT), kFileNotFound);
  EXPECT_EQ(ProgramStartErrorCode(EMFILE), kTooManyFiles);
  EXPECT_EQ(ProgramStartErrorCode(ENFILE), kTooManyFiles);
  EXPECT_EQ(ProgramStartErrorCode(EACCES), kPathFileAccessError);
  EXPECT_EQ(ProgramStartErrorCode(ENOEXEC), kPathFileAccessError);
}

TEST_F(HandOverTest, ProgramPathStaysInTheCurrentDirectory) {
  EXPECT_EQ(ProgramPath("ZEB.EXE"), "./ZEB.EXE");
  EXPECT_EQ(ProgramPath("zeb.exe"), "./zeb.exe");
  EXPECT_EQ(ProgramPath("./ZEB.EXE"), "./ZEB.EXE");
}

TEST_F(HandOverTest, TheProgramReplacesThisProcessWithoutArguments) {
  Write("ZEB.EXE", "#!/bin/sh\nprintf '%s %s' \"$#\" \"$0\" > started.txt\n", 0755);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(scratch_.path().c_str()) != 0) _exit(90);
    ReplaceProcess(ProgramPath("ZEB.EXE"));
    _exit(91);  // only when the replacement failed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(scratch_.PathOf("started.txt")), "0 ./ZEB.EXE");
}

TEST_F(HandOverTest, AFailedReplacementReturnsWithErrno) {
  errno = 0;
  ReplaceProcess(scratch_.PathOf("MISSING.EXE"));
  EXPECT_EQ(ProgramStartErrorCode(errno), kFileNotFound);
}

}  // namespace
}  // namespace kov
