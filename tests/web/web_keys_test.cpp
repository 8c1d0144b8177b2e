/*
 * Checks how a key pressed in the browser becomes what the program reads. Each press goes through
 * KeyForBrowserKeyPress, which yields an action and perhaps a machine key, and BytesTyped then
 * turns that result into the bytes read from a keyboard. One test compares action and bytes with a
 * table of cases written out here; the other takes its expected bytes from the replay script's key
 * names, so the page and the script cannot drift apart. No state passes from one press to the
 * next.
 */
#include "host/web/WebKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ReplayKeyNames.h"

namespace kov {
namespace {

// One row of the table. Where the action is not kMachineKeys the codes are empty, because
// BytesTyped pushes nothing for such a press.
struct Case {
  const char* what;
  // Both the key and the code matter: "ArrowRight" from Numpad6 must still give 0, 77, while Ctrl
  // with a Cyrillic letter on KeyC gives 3, which only the code can tell.
  BrowserKeyPress press;
  PageKeyAction action;
  // A character is a single code, while a key without one gives 0 and then its own code, as Up
  // gives 0, 72. Ctrl with a letter gives the letter's place in the alphabet: C gives 3 and E
  // gives 5.
  std::vector<int> codes;  // the machine's codes, in order
};

// The modifiers are positional, in the order shift, ctrl, alt, meta, so an earlier one has to be
// spelled out to reach a later one: Alt+F2 is Press("F2", "F2", false, false, true). Characters
// outside ASCII are written as UTF-8 bytes, such as C3 A9 for the e acute that code page 437 holds
// at 130.
BrowserKeyPress Press(const char* key, const char* code, bool shift = false, bool ctrl = false, bool alt = false,
                      bool meta = false) {
  // The order must match the fields of BrowserKeyPress. The four flags are all bool, so two
  // swapped ones would still compile and test another key.
  return BrowserKeyPress{key, code, shift, ctrl, alt, meta};
}

constexpr PageKeyAction kTyped = PageKeyAction::kMachineKeys;
// Covers both the presses left to the browser, such as Ctrl+R, and those that have nothing to
// type, such as a dead key or a modifier alone.
constexpr PageKeyAction kIgnored = PageKeyAction::kIgnore;

// The same codes the window gives for the same keys, and that the replay script names.
const Case kCases[] = {
    {"a letter", Press("q", "KeyQ"), kTyped, {'q'}},
    {"a capital", Press("Y", "KeyY", true), kTyped, {'Y'}},
    {"a digit", Press("1", "Digit1"), kTyped, {'1'}},
    {"space", Press(" ", "Space"), kTyped, {32}},
    {"a keypad digit with Num Lock on", Press("8", "Numpad8"), kTyped, {'8'}},
    {"a character of code page 437", Press("\xC3\xA9", "KeyE"), kTyped, {130}},
    {"a character code page 437 lacks", Press("\xE2\x82\xAC", "KeyE"), kIgnored, {}},
    {"a dead key", Press("Dead", "BracketLeft"), kIgnored, {}},
    {"Enter", Press("Enter", "Enter"), kTyped, {13}},
    {"the keypad's Enter", Press("Enter", "NumpadEnter"), kTyped, {13}},
    {"Esc", Press("Escape", "Escape"), kTyped, {27}},
    {"Backspace", Press("Backspace", "Backspace"), kTyped, {8}},
    {"Tab", Press("Tab", "Tab"), kTyped, {9}},
    {"Shift+Tab", Press("Tab", "Tab", true), kTyped, {0, 15}},
    {"Up", Press("ArrowUp", "ArrowUp"), kTyped, {0, 72}},
    {"Down", Press("ArrowDown", "ArrowDown"), kTyped, {0, 80}},
    {"Left", Press("ArrowLeft", "ArrowLeft"), kTyped, {0, 75}},
    {"Right", Press("ArrowRight", "ArrowRight"), kTyped, {0, 77}},
    {"the keypad's 6 with Num Lock off", Press("ArrowRight", "Numpad6"), kTyped, {0, 77}},
    {"Home", Press("Home", "Home"), kTyped, {0, 71}},
    {"End", Press("End", "End"), kTyped, {0, 79}},
    {"PgUp", Press("PageUp", "PageUp"), kTyped, {0, 73}},
    {"PgDn", Press("PageDown", "PageDown"), kTyped, {0, 81}},
    {"Ins", Press("Insert", "Insert"), kTyped, {0, 82}},
    {"Del", Press("Delete", "Delete"), kTyped, {0, 83}},
    {"Ctrl+Left", Press("ArrowLeft", "ArrowLeft", false, true), kTyped, {0, 115}},
    {"Ctrl+Right", Press("ArrowRight", "ArrowRight", false, true), kTyped, {0, 116}},
    {"Ctrl+End", Press("End", "End", false, true), kTyped, {0, 117}},
    {"Ctrl+Home", Press("Home", "Home", false, true), kTyped, {0, 119}},
    {"F1", Press("F1", "F1"), kTyped, {0, 59}},
    {"F10", Press("F10", "F10"), kTyped, {0, 68}},
    {"F6 alone moves to the toolbar", Press("F6", "F6"), PageKeyAction::kFocusToolbar, {}},
    {"Shift+F6 stays the program's", Press("F6", "F6", true), kTyped, {0, 89}},
    {"Shift+F1", Press("F1", "F1", true), kTyped, {0, 84}},
    {"Ctrl+F10", Press("F10", "F10", false, true), kTyped, {0, 103}},
    {"Alt+F2", Press("F2", "F2", false, false, true), kTyped, {0, 105}},
    {"F11 stays the browser's", Press("F11", "F11"), kIgnored, {}},
    {"F12 stays the browser's", Press("F12", "F12"), kIgnored, {}},
    {"a name like a function key", Press("F0", "F0"), kIgnored, {}},
    {"Ctrl+C", Press("c", "KeyC", false, true), kTyped, {3}},
    {"Ctrl+Shift+C", Press("C", "KeyC", true, true), kTyped, {3}},
    {"Ctrl with a letter the layout does not name", Press("\xD1\x81", "KeyC", false, true), kTyped, {3}},
    {"Ctrl+Break", Press("Cancel", "Pause", false, true), kTyped, {3}},
    {"Pause alone", Press("Pause", "Pause"), kIgnored, {}},
    {"Ctrl with a digit", Press("1", "Digit1", false, true), kIgnored, {}},
    {"AltGr as Ctrl+Alt types its character", Press("@", "KeyQ", false, true, true), kTyped, {'@'}},
    {"the system's shortcuts", Press("c", "KeyC", false, false, false, true), kIgnored, {}},
    {"F5 reloads the page", Press("F5", "F5"), kIgnored, {}},
    {"Ctrl+F5 reloads it past the cache", Press("F5", "F5", false, true), kIgnored, {}},
    {"Ctrl+R reloads", Press("r", "KeyR", false, true), kIgnored, {}},
    {"Ctrl+Shift+R reloads past the cache", Press("R", "KeyR", true, true), kIgnored, {}},
    {"Ctrl+F finds", Press("f", "KeyF", false, true), kIgnored, {}},
    {"Ctrl+P prints", Press("p", "KeyP", false, true), kIgnored, {}},
    {"Ctrl+L goes to the address bar", Press("l", "KeyL", false, true), kIgnored, {}},
    {"Ctrl+D bookmarks", Press("d", "KeyD", false, true), kIgnored, {}},
    {"Alt+Left goes back", Press("ArrowLeft", "ArrowLeft", false, false, true), kIgnored, {}},
    {"Alt+Right goes forward", Press("ArrowRight", "ArrowRight", false, false, true), kIgnored, {}},
    {"Ctrl+Alt+R is a character where AltGr types one", Press("r", "KeyR", false, true, true), kTyped, {'r'}},
    {"Ctrl+E is still a control code", Press("e", "KeyE", false, true), kTyped, {5}},
    {"a modifier alone", Press("Shift", "ShiftLeft", true), kIgnored, {}},
    {"Alt+Enter switches full screen",
     Press("Enter", "Enter", false, false, true),
     PageKeyAction::kToggleFullScreen,
     {}},
};

// What the program reads after the press: nothing unless the page typed the key.
std::vector<int> BytesTyped(const PageKey& key) {
  // A new keyboard for each press, so that bytes left from one case cannot show up in the next.
  Keyboard keyboard;
  // The action decides whether key.key counts; for the toolbar, full screen and ignored presses
  // the keyboard stays empty.
  if (key.action == PageKeyAction::kMachineKeys) keyboard.Push(key.key);
  return tests::BytesRead(keyboard);
}

// Action and bytes are checked separately because neither is enough: F6 and F5 both type nothing
// and differ only in their action, while F1 and F10 share an action and differ only in their
// codes.
TEST(WebKeysTest, EachBrowserKeyGivesTheWindowsCodes) {
  for (const Case& c : kCases) {
    // All rows fail at the same source lines, so the trace is what tells which key went wrong.
    SCOPED_TRACE(c.what);
    const PageKey key = KeyForBrowserKeyPress(c.press);
    EXPECT_EQ(key.action, c.action);
    EXPECT_EQ(BytesTyped(key), c.codes);
  }
}

// The loop runs over the script's names, not over the map. A key added to the script therefore
// needs an entry here or the test fails, whereas an entry the script does not name goes unnoticed.
TEST(WebKeysTest, TheReplayScriptsKeysTypeTheSameBytesOnThePage) {
  // How each key of the script is pressed on the page.
  const std::map<std::string, BrowserKeyPress> presses = {
      {"Enter", Press("Enter", "Enter")},
      {"Esc", Press("Escape", "Escape")},
      {"Tab", Press("Tab", "Tab")},
      {"Backspace", Press("Backspace", "Backspace")},
      {"Space", Press(" ", "Space")},
      {"Up", Press("ArrowUp", "ArrowUp")},
      {"Down", Press("ArrowDown", "ArrowDown")},
      {"Left", Press("ArrowLeft", "ArrowLeft")},
      {"Right", Press("ArrowRight", "ArrowRight")},
      {"Home", Press("Home", "Home")},
      {"End", Press("End", "End")},
      {"PgUp", Press("PageUp", "PageUp")},
      {"PgDn", Press("PageDown", "PageDown")},
      {"Ins", Press("Insert", "Insert")},
      {"Del", Press("Delete", "Delete")},
      {"F1", Press("F1", "F1")},
      {"F2", Press("F2", "F2")},
      {"F3", Press("F3", "F3")},
      {"F4", Press("F4", "F4")},
      {"F7", Press("F7", "F7")},
      {"F8", Press("F8", "F8")},
      {"F9", Press("F9", "F9")},
      {"F10", Press("F10", "F10")},
      {"Ctrl+Left", Press("ArrowLeft", "ArrowLeft", false, true)},
      {"Ctrl+Right", Press("ArrowRight", "ArrowRight", false, true)},
      {"Ctrl+End", Press("End", "End", false, true)},
      {"Ctrl+C", Press("c", "KeyC", false, true)},
      {"q", Press("q", "KeyQ")},
      {"Y", Press("Y", "KeyY", true)},
      {"1", Press("1", "Digit1")},
  };
  for (const tests::NamedKeyBytes& named : tests::ReplayKeyNames()) {
    SCOPED_TRACE(named.name);
    // F6 on the page moves to its toolbar and F5 reloads it (the cases above): keys the program
    // has no use for.
    if (named.name == std::string("F6") || named.name == std::string("F5")) continue;
    const auto press = presses.find(named.name);
    // ASSERT rather than EXPECT, since the next line dereferences the iterator. A missing name
    // ends the test, and the names after it are not tried.
    ASSERT_NE(press, presses.end()) << "no way to press it on the page";
    EXPECT_EQ(BytesTyped(KeyForBrowserKeyPress(press->second)), named.bytes);
  }
}

}  // namespace
}  // namespace kov
