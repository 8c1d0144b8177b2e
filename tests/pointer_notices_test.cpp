// Where the program says its pointer targets are, at each key wait of a whole run: the menu
// shown (entries, the current one, a pop-up's box), the confirmation line's keys and the graph's
// legend. A host's clicks are made from these alone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/Shell.h"
#include "screen/Machine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

class PlacesHost : public FakeHost {
 public:
  void MenuShown(const MenuNotice& notice) override { menu = notice; }
  void MenuLeft() override { menu.reset(); }
  void KeyPlacesShown(const std::vector<KeyPlace>& shown) override { places = shown; }
  std::optional<MenuNotice> menu;
  std::vector<KeyPlace> places;
};

std::vector<int> FirstColumns(const MenuNotice& menu) {
  std::vector<int> columns;
  for (const CellSpan& entry : menu.entries) columns.push_back(entry.firstColumn);
  return columns;
}

TEST(PointerNotices, EachWaitTellsWhatAClickCanReach) {
  ScratchDirectory directory;
  directory.Write("FAST2V.KOV", RecordingFile(WithSamples(FastHeader(), 500, "1.000")));
  directory.Enter();
  PlacesHost host;
  Machine machine(host);
  std::vector<std::function<void(Keyboard&)>> steps = {
      // The main bar on Exit.
      [&](Keyboard& k) {
        ASSERT_TRUE(host.menu);
        EXPECT_TRUE(host.menu->bar);
        EXPECT_EQ(host.menu->current, 1);
        EXPECT_EQ(FirstColumns(*host.menu), (std::vector<int>{1, 9, 32}));
        EXPECT_EQ(host.menu->entries[0], (CellSpan{1, 1, 6}));  // " Exit "
        EXPECT_TRUE(host.places.empty());
        k.PushExtended(scan::kRight);
      },
      [&](Keyboard& k) {
        ASSERT_TRUE(host.menu);
        EXPECT_EQ(host.menu->current, 2);
        k.PushCharacter(key::kEnter);
      },
      // The scale menu: three entries at column 9, rows 3 to 5.
      [&](Keyboard& k) {
        ASSERT_TRUE(host.menu);
        EXPECT_FALSE(host.menu->bar);
        ASSERT_EQ(host.menu->entries.size(), 3u);
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(host.menu->entries[static_cast<std::size_t>(i)].row, 3 + i);
          EXPECT_EQ(host.menu->entries[static_cast<std::size_t>(i)].firstColumn, 9);
        }
        EXPECT_EQ(host.menu->boxTop, 2);
        EXPECT_EQ(host.menu->boxLeft, 8);
        EXPECT_EQ(host.menu->boxBottom, 6);
        k.PushCharacter(key::kEnter);
      },
      // The file-name dialog's line entry: no menu.
      [&](Keyboard& k) {
        EXPECT_FALSE(host.menu);
        Type(k, "FAST2V\r");
      },
      // Its confirmation line on row 25: Y, N and Esc in their brackets.
      [&](Keyboard& k) {
        ASSERT_EQ(host.places.size(), 3u);
        EXPECT_EQ(host.places[0].cells, (CellSpan{25, 1, 20}));  // "<Y or ENTER=correct>"
        EXPECT_EQ(host.places[0].key, MachineKey::Character('Y'));
        EXPECT_EQ(host.places[1].cells, (CellSpan{25, 26, 53}));  // "<N=incorrect, re-enter name>"
        EXPECT_EQ(host.places[1].key, MachineKey::Character('N'));
        EXPECT_EQ(host.places[2].key, MachineKey::Character(key::kEsc));
        Type(k, "Y");
      },
      // The summary: the line is answered.
      [&](Keyboard& k) {
        EXPECT_TRUE(host.places.empty());
        Type(k, " ");
      },
      // The samples menu: its box rows 2 to 8, columns 33 to 40.
      [&](Keyboard& k) {
        ASSERT_TRUE(host.menu);
        EXPECT_EQ(host.menu->entries.size(), 5u);
        EXPECT_EQ((std::vector<int>{host.menu->boxTop, host.menu->boxLeft, host.menu->boxBottom, host.menu->boxRight}),
                  (std::vector<int>{2, 33, 8, 40}));
        EXPECT_EQ(host.menu->entries[3], (CellSpan{6, 34, 37}));  // " 50 ", one column narrower
        k.PushCharacter(key::kEnter);
      },
      // The graph: no menu; the legend's Q and arrows on row 60.
      [&](Keyboard& k) {
        EXPECT_FALSE(host.menu);
        ASSERT_EQ(host.places.size(), 3u);
        EXPECT_EQ(host.places[0].cells, (CellSpan{60, 1, 35}));
        EXPECT_EQ(host.places[0].key, MachineKey::Character('Q'));
        EXPECT_EQ(host.places[1].cells, (CellSpan{60, 38, 54}));
        EXPECT_EQ(host.places[1].key, MachineKey::Extended(scan::kLeft));
        EXPECT_EQ(host.places[2].cells, (CellSpan{60, 56, 70}));
        EXPECT_EQ(host.places[2].key, MachineKey::Extended(scan::kRight));
        Type(k, "q");
      },
      // Back on the main bar, the legend gone.
      [&](Keyboard&) {
        EXPECT_TRUE(host.places.empty());
        ASSERT_TRUE(host.menu);
        EXPECT_TRUE(host.menu->bar);
      },
  };
  std::size_t next = 0;
  host.onWait = [&](const HostView& view) {
    ASSERT_LT(next, steps.size());
    SCOPED_TRACE("key wait " + std::to_string(next + 1));
    steps[next++](view.keyboard);
  };
  EXPECT_THROW(RunKovgraph(machine.services()), NoMoreKeys);
  EXPECT_EQ(next, steps.size());
}

}  // namespace
}  // namespace kov::tests
