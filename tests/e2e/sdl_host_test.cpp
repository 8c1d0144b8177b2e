// The window host's pure parts: key mapping, image placement and the checks before a hand-over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "host/sdl/HandOver.h"
#include "host/sdl/OverviewKeys.h"
#include "host/sdl/SdlKeys.h"
#include "screen/ErrnoCodes.h"
#include "screen/RuntimeError.h"
#include "tests/support/ReplayKeyNames.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov {
namespace {

// A key that has a character: the code is set and the scan code is 0.
std::optional<MachineKey> Char(std::uint8_t code) { return MachineKey{code, 0}; }
// A key without a character: the code is 0 and the scan code tells which key it is.
std::optional<MachineKey> Ext(std::uint8_t scan) { return MachineKey{0, scan}; }

// One key press and what KeyForKeyDown must make of it; std::nullopt means that it gives no key at
// all. Both tables of key presses below use it.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode symbol;
  std::uint16_t modifiers;
  std::optional<MachineKey> expected;
};

// Modifiers change the result for the same key: Left gives scan code 75, but 115 with either Ctrl.
// Keypad keys without Num Lock act as the navigation keys printed on them, so keypad 8 gives 72
// just as Up does.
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

// The counterpart of the table above: keypad 8 gives nothing once Num Lock is on, because it then
// types a digit. Ctrl with Alt counts as AltGr and not as Ctrl, so AltGr+q must not turn into a
// control code. Alt+Enter and Print are missing here because HostKeyFor claims them.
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
      {"Print", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, std::nullopt},
      {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, std::nullopt},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyForKeyDown(c.scancode, c.symbol, c.modifiers), c.expected) << c.name;
  }
}

// CodesForText takes UTF-8 and gives one byte for each character it can express, so the two bytes
// of é become the single byte 0x82.
TEST(SdlKeys, TextBecomesCodePage437AndDropsWhatItLacks) {
  EXPECT_EQ(CodesForText("q"), "q");
  // clang-format off
  EXPECT_EQ(CodesForText("\xC3\xA9"), "\x82");                   // é
  // The three bytes of the euro sign vanish together while a, é and b around them stay. The
  // literals are split before b because a hex escape takes in every hex digit that follows: \xAC
  // and b would be read as one number.
  EXPECT_EQ(CodesForText("a\xC3\xA9\xE2\x82\xAC" "b"), "a\x82" "b");  // the euro sign is not in code page 437
  EXPECT_EQ(CodesForText("\xCE\xA9"), "\xEA");                   // Ω
  EXPECT_EQ(CodesForText("\xFF" "x"), "x");                      // a byte that is not UTF-8 is skipped
  // clang-format on
  EXPECT_EQ(CodesForText(""), "");
}

// Ties two ways of entering keys together: for each name the replay script knows, the window's
// path through KeyForKeyDown and CodesForText must give the bytes listed for that name.
TEST(SdlKeys, TheReplayScriptsKeysTypeTheSameBytesInTheWindow) {
  // How each key of the script is pressed in the window: its key press, and the text input it
  // brings when it has a character.
  struct WindowPress {
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    std::uint16_t modifiers;
    // The text input in UTF-8, empty for a key that types nothing. For Y the symbol is still
    // SDLK_y; only the modifier and this text show the capital.
    const char* text;
  };
  const std::map<std::string, WindowPress> presses = {
      {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, ""}},
      {"Esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, ""}},
      {"Tab", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, ""}},
      {"Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, ""}},
      {"Space", {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " "}},
      {"Up", {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, ""}},
      {"Down", {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, ""}},
      {"Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, ""}},
      {"Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, ""}},
      {"Home", {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, ""}},
      {"End", {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, ""}},
      {"PgUp", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, ""}},
      {"PgDn", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, ""}},
      {"Ins", {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, ""}},
      {"Del", {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, ""}},
      {"F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, ""}},
      {"F2", {SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, ""}},
      {"F3", {SDL_SCANCODE_F3, SDLK_F3, KMOD_NONE, ""}},
      {"F4", {SDL_SCANCODE_F4, SDLK_F4, KMOD_NONE, ""}},
      {"F5", {SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, ""}},
      {"F6", {SDL_SCANCODE_F6, SDLK_F6, KMOD_NONE, ""}},
      {"F7", {SDL_SCANCODE_F7, SDLK_F7, KMOD_NONE, ""}},
      {"F8", {SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, ""}},
      {"F9", {SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, ""}},
      {"F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, ""}},
      {"Ctrl+Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, ""}},
      {"Ctrl+Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL, ""}},
      {"Ctrl+End", {SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, ""}},
      {"Ctrl+C", {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, ""}},
      {"q", {SDL_SCANCODE_Q, SDLK_q, KMOD_NONE, "q"}},
      {"Y", {SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT, "Y"}},
      {"1", {SDL_SCANCODE_1, SDLK_1, KMOD_NONE, "1"}},
  };
  // The loop runs over the script's names and not over presses, so a name added to the script
  // without an entry above fails instead of being passed over.
  for (const tests::NamedKeyBytes& named : tests::ReplayKeyNames()) {
    SCOPED_TRACE(named.name);
    const auto press = presses.find(named.name);
    ASSERT_NE(press, presses.end()) << "no way to press it in the window";
    const WindowPress& p = press->second;
    // Checked before anything is typed: a combination the window takes for itself would not reach
    // the keyboard, and the comparison below would prove nothing about it.
    ASSERT_EQ(HostKeyFor(p.scancode, p.modifiers), HostKey::kNone) << "the window would keep it";
    // A new keyboard for each key, so that no bytes of the previous one are read.
    Keyboard keyboard;
    // The key press goes in before the text. Enter gives a key press and no text, q gives no key
    // press and the text "q"; if both gave something, the extra bytes would show in the
    // comparison.
    if (std::optional<MachineKey> key = KeyForKeyDown(p.scancode, p.symbol, p.modifiers)) keyboard.Push(*key);
    // The cast goes through an unsigned byte because char may be signed, and codes above 127 would
    // otherwise be negative.
    for (char code : CodesForText(p.text)) keyboard.Push(MachineKey::Character(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(tests::BytesRead(keyboard), named.bytes);
  }
}

// Modifiers must fit exactly, except that Num Lock is ignored: F11 with Num Lock still switches to
// full screen, while Shift+F11 is left alone. Ctrl+F5 takes a screenshot, but Ctrl+Alt+F5 does
// not.
TEST(SdlKeys, HostKeysAreTakenOnlyInTheirOwnCombinations) {
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    HostKey expected;
  };
  const Case cases[] = {
      {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, HostKey::kFullScreen},
      {"AltGr+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, HostKey::kFullScreen},
      {"F11", SDL_SCANCODE_F11, KMOD_NONE, HostKey::kFullScreen},
      {"F11 with Num Lock", SDL_SCANCODE_F11, KMOD_NUM, HostKey::kFullScreen},
      {"F12", SDL_SCANCODE_F12, KMOD_NONE, HostKey::kScaling},
      {"Print", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, HostKey::kScreenshot},
      {"Shift+Print", SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT, HostKey::kScreenshot},
      {"Ctrl+F5", SDL_SCANCODE_F5, KMOD_RCTRL, HostKey::kScreenshot},
      // The program's own keys stay the program's.
      {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, HostKey::kNone},
      {"F5", SDL_SCANCODE_F5, KMOD_NONE, HostKey::kNone},
      {"Ctrl+Alt+F5", SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LALT, HostKey::kNone},
      {"Shift+F11", SDL_SCANCODE_F11, KMOD_LSHIFT, HostKey::kNone},
      {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL, HostKey::kNone},
      {"Alt+Print (SysRq)", SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, HostKey::kNone},
      {"Ctrl+Pause", SDL_SCANCODE_PAUSE, KMOD_LCTRL, HostKey::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(HostKeyFor(c.scancode, c.modifiers), c.expected) << c.name;
}

// Programs to hand over to, in a scratch directory.
class HandOverTest : public ::testing::Test {
 protected:
  // Writes a file and returns its full path. The mode is set with chmod, which the umask does not
  // affect, so 0755 and 0644 hold exactly as the cases state them.
  std::string Write(const std::string& name, const std::string& content, mode_t mode) {
    const std::string path = scratch_.Write(name, content);
    chmod(path.c_str(), mode);
    return path;
  }

  // GoogleTest builds a new fixture for each test, so the programs of one test are not there in
  // the next.
  tests::ScratchDirectory scratch_;
};

// Esc depends on shown because the program has its own use for that key: while the overview is
// hidden the result must be kNone, so that the key is not swallowed. F3 gives kToggle in either
// state, and with Num Lock on, but not with Shift or Ctrl.
TEST(OverviewKeys, F3ShowsAndHidesEscHidesOnlyWhileShown) {
  const struct {
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    bool shown;
    OverviewKey key;
  } cases[] = {
      {SDL_SCANCODE_F3, KMOD_NONE, false, OverviewKey::kToggle},
      {SDL_SCANCODE_F3, KMOD_NONE, true, OverviewKey::kToggle},
      {SDL_SCANCODE_F3, KMOD_NUM, false, OverviewKey::kToggle},
      {SDL_SCANCODE_F3, KMOD_LSHIFT, false, OverviewKey::kNone},
      {SDL_SCANCODE_F3, KMOD_LCTRL, true, OverviewKey::kNone},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, true, OverviewKey::kHide},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, OverviewKey::kNone},
      {SDL_SCANCODE_ESCAPE, KMOD_LALT, true, OverviewKey::kNone},
      {SDL_SCANCODE_F4, KMOD_NONE, true, OverviewKey::kNone},
  };
  for (const auto& c : cases) {
    // The cases carry no names, so the trace is put together from the key, the modifiers and the
    // state.
    SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers << " shown "
                                    << c.shown);
    EXPECT_EQ(OverviewKeyFor(c.scancode, c.modifiers, c.shown), c.key);
  }
}

TEST_F(HandOverTest, WhatCannotBeStartedIsRefusedWithItsErrorCode) {
  // The running test is itself an ELF program that this machine can start, so its bytes serve as
  // the valid sample.
  const std::string elf = tests::ReadAll("/proc/self/exe");
  // Makes sure that there is a header to change at offset 18 below.
  ASSERT_GT(elf.size(), 64u);
  std::string otherMachine = elf;
  // XOR with a nonzero value is sure to change the byte: 0x3E, the value for x86-64, becomes 0x6B.
  // The rest of the file stays valid, so only the processor can be the reason for a refusal.
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x55);  // e_machine of another processor

  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    // 0 means that the program can be started.
    int expected;
  };
  // NOEXEC.EXE has the same content as SCRIPT.EXE and differs only in its mode. TEXT.EXE is text
  // that a shell would run, yet without a #! line the kernel does not start it. NOINTERP.EXE
  // exists although its interpreter does not, so it must give the access error and not
  // kFileNotFound. DOS.EXE has its length given because of the zero bytes in it.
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
  // A directory usually has its execute bits set, so a check of the permissions alone would let it
  // through.
  std::filesystem::create_directory(scratch_.PathOf("DIR.EXE"));
  EXPECT_EQ(ProgramStartError(scratch_.PathOf("DIR.EXE")), kPathFileAccessError);
}

// ENOENT alone means that the file is not there. Both limits on open files, the process's (EMFILE)
// and the system's (ENFILE), share one code, and a forbidden file and one of unknown format share
// another.
TEST_F(HandOverTest, ErrnoBecomesTheClosestErrorCode) {
  EXPECT_EQ(ProgramStartErrorCode(ENOENT), kFileNotFound);
  EXPECT_EQ(ProgramStartErrorCode(EMFILE), kTooManyFiles);
  EXPECT_EQ(ProgramStartErrorCode(ENFILE), kTooManyFiles);
  EXPECT_EQ(ProgramStartErrorCode(EACCES), kPathFileAccessError);
  EXPECT_EQ(ProgramStartErrorCode(ENOEXEC), kPathFileAccessError);
}

// With a slash in it, a name is taken as a path and not searched for in PATH. The case of the
// letters is kept, and a name that already starts with ./ does not get a second one.
TEST_F(HandOverTest, ProgramPathStaysInTheCurrentDirectory) {
  EXPECT_EQ(ProgramPath("ZEB.EXE"), "./ZEB.EXE");
  EXPECT_EQ(ProgramPath("zeb.exe"), "./zeb.exe");
  EXPECT_EQ(ProgramPath("./ZEB.EXE"), "./ZEB.EXE");
}

TEST_F(HandOverTest, TheProgramReplacesThisProcessWithoutArguments) {
  // The script writes its argument count and the name it was started by, which gives "0 ./ZEB.EXE"
  // when no arguments are passed.
  Write("ZEB.EXE", "#!/bin/sh\nprintf '%s %s' \"$#\" \"$0\" > started.txt\n", 0755);
  // A replacement that works does not return, so it runs in a child; otherwise the test program
  // itself would be gone.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The directory changes only in the child. It leaves through _exit so that the exit handlers
    // and buffered output copied from the parent do not run twice; 90 and 91 tell which step
    // failed.
    if (chdir(scratch_.path().c_str()) != 0) _exit(90);
    ReplaceProcess(ProgramPath("ZEB.EXE"));
    _exit(91);  // only when the replacement failed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status means something only after a normal exit, so a child ended by a signal stops
  // the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(tests::ReadAll(scratch_.PathOf("started.txt")), "0 ./ZEB.EXE");
}

// No child is needed, since this call is expected to return. errno is cleared first, so that an
// ENOENT left from earlier cannot make the test pass.
TEST_F(HandOverTest, AFailedReplacementReturnsWithErrno) {
  errno = 0;
  ReplaceProcess(scratch_.PathOf("MISSING.EXE"));
  EXPECT_EQ(ProgramStartErrorCode(errno), kFileNotFound);
}

}  // namespace
}  // namespace kov
