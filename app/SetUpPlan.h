#pragma once
// The keys that take the program through the set-up of one graph as a user would, from the main
// menu as start-up leaves it: the hosts' guides press them (host/SetUpGuide.h) but learn them
// only from here. Each key is found in the table of the menu or dialog it is meant for, so a
// change to a menu changes the plan.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/MainScreen.h"
#include "screen/Keyboard.h"
#include "screen/Text.h"
#include "setup/SamplesMenu.h"
#include "setup/ScaleMenu.h"
#include "state/GraphSettings.h"

namespace kov {

// The choices of the set-up of one graph.
struct GraphSetUp {
  GraphScale scale = GraphScale::kAuto;
  std::optional<Text> reference;  // typed in the reference-voltage dialog (code page 437)
  Text name;                      // typed in the file-name dialog (code page 437)
  int samplesPerScreen = kSamplesPerScreenChoices.front();
};

// The menus the plan walks; the program's own unless a test gives others.
struct SetUpMenus {
  std::span<const MainBarEntry> mainBar = kMainBarEntries;
  std::span<const ScaleMenuEntry> scaleMenu = kScaleMenuEntries;
  std::span<const std::int16_t> samplesMenu = kSamplesPerScreenChoices;
};

// One group for each wait: the graph's entry of the bar, the scale, the reference and its
// confirmation, the name and its confirmation, a key past the summary, the samples per screen.
// A choice that its menu does not offer is a fault of the caller: std::invalid_argument.
std::vector<KeyGroup> GraphSetUpKeys(const GraphSetUp& setUp, const SetUpMenus& menus = {});

// A graph the set-up can reach again: its choices, and the window moved to start at
// `windowStart` (the first number of the window text) in a recording of `lineCount` entries.
struct GraphView {
  GraphSetUp setUp;
  int windowStart = 0;
  int lineCount = 0;
};

// The moves from the first window of `samplesPerScreen` to the one that starts at
// `windowStart`, or to the nearest before it that PgDn and Right reach: those, or End and then
// PgUp and Left where they reach the same window in fewer keys. None that the graph would refuse.
KeyGroup WindowMoveKeys(int samplesPerScreen, int windowStart, int lineCount);

// Where the graph's keys take the window, and those keys.
struct WindowMoves {
  KeyGroup keys;
  int windowStart = 0;  // the first number of the window text they land on
  bool operator==(const WindowMoves&) const = default;
};

// The moves from the window that starts at `fromStart` towards `toStart`: on or back from where
// it is, or from the first window (Home) or the last (End), in the fewest keys that land within
// half a division of it (or, where the ends keep every landing further off, on the nearest
// window the keys reach). None that the graph would refuse.
WindowMoves WindowMovesBetween(int samplesPerScreen, int fromStart, int toStart, int lineCount);

// The set-up of `view` and then its moves, as one group more.
std::vector<KeyGroup> GraphViewKeys(const GraphView& view, const SetUpMenus& menus = {});

// The samples menu's entry `steps` below (positive: fewer samples a screen) the one for
// `samplesPerScreen`; none past either end, or for a count the menu does not offer.
std::optional<int> NeighbourSamplesPerScreen(int samplesPerScreen, int steps, const SetUpMenus& menus = {});

// The samples menu's count whose window best holds `samples` samples: the smallest whose window
// (a count less one) holds them all, or the largest where none does.
int FittingSamplesPerScreen(int samples, const SetUpMenus& menus = {});

// The scale menu's scales around a reference, in its order (the coarser first).
std::vector<GraphScale> ScalesAroundReference(const SetUpMenus& menus = {});

// `volts` to the millivolt, as the reference dialog reads it back.
float ToTheMillivolt(double volts);

// How the reference dialog is given `volts`: the shortest decimal that reads back as it.
Text ReferenceText(float volts);

// The set-up of every one-step opening (kovgraph FILE, a drop, the page): the automatic scale,
// `typedName` in the file-name dialog, the samples menu's first entry.
std::vector<KeyGroup> OneStepSetUpKeys(const Text& typedName, const SetUpMenus& menus = {});

}  // namespace kov
