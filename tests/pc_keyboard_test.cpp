// The PC keyboard's codes, the one form every host pushes its keys in, and the replay script's
// key names.
#include "screen/PcKeyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/headless/Script.h"
#include "screen/Keyboard.h"
#include "tests/support/ReplayKeyNames.h"

namespace kov {
namespace {

// Checks how keys become the codes the machine reads. FunctionKeyPress, PcKeyPress and
// ControlLetterPress each turn a press into an optional MachineKey, empty when the press types
// nothing, and Keyboard::Push queues such a key as one or two codes. The tables pair presses with
// expected keys, and the last test follows the replay script's names through KeyByName and Push to
// the bytes read back. Modifiers are given in the order shift, ctrl, alt.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlAlt{false, true, true};
constexpr KeyModifiers kCtrlShift{true, true, false};

TEST(Keyboard, PushPutsExtendedKeysAsZeroAndScanCode) {
  Keyboard keyboard;
  // A first field of 0 marks an extended key, so the scan code follows it as a second code. In the
  // next key the 0 is in the second field and is not queued: three codes are taken in all.
  keyboard.Push(MachineKey{0, 72});
  keyboard.Push(MachineKey{13, 0});
  ASSERT_TRUE(keyboard.HasKey());
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_EQ(keyboard.Take(), 72);
  EXPECT_EQ(keyboard.Take(), 13);
  EXPECT_FALSE(keyboard.HasKey());
}

TEST(PcKeyboard, FunctionKeysAloneShiftedWithCtrlAndWithAlt) {
  struct Case {
    int number;
    KeyModifiers modifiers;
    std::optional<int> scan;
  };
  // F1 to F10 fill runs of ten that start at 59, 84, 94 and 104; F11 and F12 go in pairs from 133.
  // With Ctrl and Alt both held F2 gives 104 + 1 = 105, the Alt run.
  const Case cases[] = {
      {1, kPlain, 59},
      {10, kPlain, 68},
      {1, kShift, 84},
      {10, kShift, 93},
      {1, kCtrl, 94},
      {10, kCtrl, 103},
      {1, kAlt, 104},
      {10, kAlt, 113},
      {11, kPlain, 133},
      {12, kPlain, 134},
      {11, kShift, 135},
      {12, kShift, 136},
      {11, kCtrl, 137},
      {12, kCtrl, 138},
      {11, kAlt, 139},
      {12, kAlt, 140},
      // Alt wins over Ctrl, Ctrl over Shift.
      {2, kCtrlAlt, 105},
      {2, kCtrlShift, 95},
      {0, kPlain, std::nullopt},
      {13, kPlain, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("F" + std::to_string(c.number) + " shift " + std::to_string(c.modifiers.shift) + " ctrl " +
                 std::to_string(c.modifiers.ctrl) + " alt " + std::to_string(c.modifiers.alt));
    const std::optional<MachineKey> key = FunctionKeyPress(c.number, c.modifiers);
    // Numbers outside 1 to 12 have no key, and c.scan must not be read for them.
    if (!c.scan) {
      EXPECT_FALSE(key.has_value());
      continue;
    }
    // An empty optional compares unequal to a key, so a missing press fails here without being
    // dereferenced.
    EXPECT_EQ(key, MachineKey::Extended(static_cast<std::uint8_t>(*c.scan)));
  }
}

TEST(PcKeyboard, KeysWithoutACharacterAloneAndWithModifiers) {
  struct Case {
    const char* what;
    PcKey key;
    KeyModifiers modifiers;
    std::optional<MachineKey> expected;
  };
  const Case cases[] = {
      {"Enter with Ctrl is Enter", PcKey::kEnter, kCtrl, MachineKey::Character(13)},
      {"Esc with Shift is Esc", PcKey::kEsc, kShift, MachineKey::Character(27)},
      {"Backspace", PcKey::kBackspace, kPlain, MachineKey::Character(8)},
      {"Tab", PcKey::kTab, kPlain, MachineKey::Character(9)},
      {"Shift+Tab", PcKey::kTab, kShift, MachineKey::Extended(15)},
      {"Ctrl+Up", PcKey::kUp, kCtrl, MachineKey::Extended(141)},
      {"Ctrl+Down", PcKey::kDown, kCtrl, MachineKey::Extended(145)},
      {"Ctrl+Home", PcKey::kHome, kCtrl, MachineKey::Extended(119)},
      {"Ctrl+PgUp", PcKey::kPgUp, kCtrl, MachineKey::Extended(132)},
      {"Ctrl+PgDn", PcKey::kPgDn, kCtrl, MachineKey::Extended(118)},
      {"Ctrl+Ins", PcKey::kIns, kCtrl, MachineKey::Extended(146)},
      {"Ctrl+Del", PcKey::kDel, kCtrl, MachineKey::Extended(147)},
      {"Shift leaves Up as it is", PcKey::kUp, kShift, MachineKey::Extended(72)},
      {"Alt leaves Del as it is", PcKey::kDel, kAlt, MachineKey::Extended(83)},
      {"Ctrl+Break", PcKey::kPause, kCtrl, MachineKey::Character(3)},
      {"Pause alone", PcKey::kPause, kPlain, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PcKeyPress(c.key, c.modifiers), c.expected) << c.what;
}

TEST(PcKeyboard, CtrlWithALetterTypesItsControlCode) {
  EXPECT_EQ(ControlLetterPress('a'), MachineKey::Character(1));
  // The code is the letter's place in the alphabet whatever its case, so C gives 3.
  EXPECT_EQ(ControlLetterPress('C'), MachineKey::Character(3));
  EXPECT_EQ(ControlLetterPress('z'), MachineKey::Character(26));
  EXPECT_EQ(ControlLetterPress('1'), std::nullopt);
  // '@' stands just before 'A' in ASCII; subtracting 64 without a range check would give 0 here.
  EXPECT_EQ(ControlLetterPress('@'), std::nullopt);
}

TEST(ReplayScript, EachKeyNameTypesItsBytes) {
  for (const tests::NamedKeyBytes& named : tests::ReplayKeyNames()) {
    SCOPED_TRACE(named.name);
    MachineKey key;
    // Stops at an unknown name, before a key that was not filled in is pushed.
    ASSERT_TRUE(KeyByName(named.name, key));
    Keyboard keyboard;
    keyboard.Push(key);
    EXPECT_EQ(tests::BytesRead(keyboard), named.bytes);
  }
}

}  // namespace
}  // namespace kov
