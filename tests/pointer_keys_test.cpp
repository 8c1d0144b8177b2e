// A click turned into keys: on a menu's entries, outside a pop-up, and on keys a screen names.
#include "host/PointerKeys.h"

#include <gtest/gtest.h>

namespace kov::tests {
namespace {

const MachineKey kEnterKey = MachineKey::Character(key::kEnter), kEscKey = MachineKey::Character(key::kEsc),
                 kRightKey = MachineKey::Extended(scan::kRight), kLeftKey = MachineKey::Extended(scan::kLeft),
                 kUpKey = MachineKey::Extended(scan::kUp), kDownKey = MachineKey::Extended(scan::kDown);

// The main bar: " Exit " at column 1, " Select display graph " at 9, the third at 32.
MenuNotice MainBar(int current) { return MenuNotice{true, {{1, 1, 6}, {1, 9, 30}, {1, 32, 72}}, current, 0, 0, 0, 0}; }

// The samples menu: five entries on rows 3 to 7 at column 34, its box rows 2 to 8, columns 33 to 40.
MenuNotice SamplesMenu(int current) {
  return MenuNotice{false, {{3, 34, 38}, {4, 34, 38}, {5, 34, 38}, {6, 34, 37}, {7, 34, 38}}, current, 2, 33, 8, 40};
}

TEST(PointerKeys, AClickOnAMenuEntryMovesTheShorterWayThenEnters) {
  const struct {
    const char* what;
    MenuNotice menu;
    int row, column;
    KeyGroup keys;
  } cases[] = {
      {"bar: the entry on the right", MainBar(1), 1, 15, {kRightKey, kEnterKey}},
      {"bar: the current entry", MainBar(2), 1, 9, {kEnterKey}},
      {"bar: the last from the first, round to the left", MainBar(1), 1, 40, {kLeftKey, kEnterKey}},
      {"bar: off every entry", MainBar(1), 1, 7, {}},
      {"bar: below it", MainBar(1), 10, 10, {}},
      {"pop-up: two down", SamplesMenu(1), 5, 36, {kDownKey, kDownKey, kEnterKey}},
      {"pop-up: the last from the first, up round", SamplesMenu(1), 7, 38, {kUpKey, kEnterKey}},
      {"pop-up: the narrow label's last cell, up round", SamplesMenu(1), 6, 37, {kUpKey, kUpKey, kEnterKey}},
      {"pop-up: past the narrow label, inside the box", SamplesMenu(1), 6, 38, {}},
      {"pop-up: its frame", SamplesMenu(1), 2, 33, {}},
      {"pop-up: outside the box", SamplesMenu(3), 12, 60, {kEscKey}},
      {"pop-up: on the bar above it", SamplesMenu(3), 1, 10, {kEscKey}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysForClick(c.menu, {}, c.row, c.column), c.keys) << c.what;
  }
  EXPECT_TRUE(KeysForClick(std::nullopt, {}, 1, 1).empty()) << "no menu, no place";
}

TEST(PointerKeys, AKeyTheScreenNamesIsPressed) {
  const std::vector<KeyPlace> legend = {{{60, 1, 35}, MachineKey::Character('Q')}, {{60, 38, 54}, kLeftKey}};
  EXPECT_EQ(KeysForClick(std::nullopt, legend, 60, 2), KeyGroup{MachineKey::Character('Q')});
  EXPECT_EQ(KeysForClick(std::nullopt, legend, 60, 54), KeyGroup{kLeftKey});
  EXPECT_TRUE(KeysForClick(std::nullopt, legend, 60, 36).empty());
  EXPECT_TRUE(KeysForClick(std::nullopt, legend, 59, 2).empty());
}

}  // namespace
}  // namespace kov::tests
