#include "app/SetUpPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "graph/GraphWindow.h"
#include "graph/Scaling.h"

#include "datafile/SummaryPanel.h"
#include "setup/EntryDialog.h"

namespace kov {

namespace {

// How many entries below (or right of) `from` the entry for which `is` holds lies.
template <typename Entry, typename Match>
std::size_t StepsTo(std::span<const Entry> entries, std::size_t from, Match is, const char* what) {
  const auto found = std::find_if(entries.begin(), entries.end(), is);
  if (found == entries.end()) throw std::invalid_argument(std::string("the menu offers no ") + what);
  const auto index = static_cast<std::size_t>(std::distance(entries.begin(), found));
  if (index < from) throw std::invalid_argument(std::string("the plan cannot step back to ") + what);
  return index - from;
}

// A pop-up's entries are chosen from the first one down.
KeyGroup MenuChoice(std::size_t downs) {
  KeyGroup keys(downs, MachineKey::Extended(scan::kDown));
  keys.push_back(MachineKey::Character(key::kEnter));
  return keys;
}

// An entry ended and the question that follows answered yes.
KeyGroup Confirmed() {
  return {MachineKey::Character(key::kEnter), MachineKey::Character(static_cast<std::uint8_t>(kAcceptEntryKey))};
}

}  // namespace

std::vector<KeyGroup> GraphSetUpKeys(const GraphSetUp& setUp, const SetUpMenus& menus) {
  const std::size_t rights = StepsTo(
      menus.mainBar, static_cast<std::size_t>(kMainBarFirstSelection - 1),
      [](const MainBarEntry& entry) { return entry.action == MainBarAction::kGraph; }, "graph entry");
  KeyGroup bar(rights, MachineKey::Extended(scan::kRight));
  bar.push_back(MachineKey::Character(key::kEnter));
  std::vector<KeyGroup> keys = {bar};
  keys.push_back(MenuChoice(StepsTo(
      menus.scaleMenu, 0, [&](const ScaleMenuEntry& entry) { return entry.scale == setUp.scale; }, "such scale")));
  if (setUp.reference) {
    if (!setUp.reference->empty()) keys.push_back(TypedKeys(*setUp.reference));
    keys.push_back(Confirmed());
  }
  // An empty name is no key: the dialog is answered by its confirmation alone.
  if (!setUp.name.empty()) keys.push_back(TypedKeys(setUp.name));
  keys.push_back(Confirmed());
  keys.push_back({MachineKey::Character(kPastSummaryKey)});
  keys.push_back(MenuChoice(StepsTo(
      menus.samplesMenu, 0, [&](std::int16_t count) { return count == setUp.samplesPerScreen; },
      "such samples per screen")));
  return keys;
}

KeyGroup WindowMoveKeys(int samplesPerScreen, int windowStart, int lineCount) {
  const HorizontalSteps steps = StepsForSamplesPerScreen(static_cast<std::int16_t>(samplesPerScreen));
  if (steps.samplesPerDivision <= 0) throw std::invalid_argument("the graph cannot show such samples per screen");
  const int target = kFirstWindowEntry + std::max(windowStart, 0);
  // Each move as the graph makes it; one that would not move the window would be refused with
  // a beep, so none is planned.
  auto movedFrom = [&](int first, WindowMove move) {
    return static_cast<int>(MovedFirstEntry(move, static_cast<std::int16_t>(first),
                                            static_cast<std::int16_t>(samplesPerScreen), steps.samplesPerDivision,
                                            static_cast<std::int16_t>(lineCount)));
  };
  // On from the first window: a screen while that stays before the target, then a division.
  int first = kFirstWindowEntry;
  KeyGroup keys;
  for (const auto& [move, scanCode] :
       {std::pair{WindowMove::kScreenOn, scan::kPgDn}, std::pair{WindowMove::kDivisionOn, scan::kRight}}) {
    for (int next = movedFrom(first, move); next != first && next <= target; next = movedFrom(first, move)) {
      first = next;
      keys.push_back(MachineKey::Extended(scanCode));
    }
  }
  // Back from the last window, where that reaches the very same one in fewer keys: each move
  // redraws the graph, so near the end of a long recording this is much the quicker way.
  int back = movedFrom(kFirstWindowEntry, WindowMove::kLast);
  KeyGroup backKeys = {MachineKey::Extended(scan::kEnd)};
  for (const auto& [move, scanCode] :
       {std::pair{WindowMove::kScreenBack, scan::kPgUp}, std::pair{WindowMove::kDivisionBack, scan::kLeft}}) {
    for (int next = movedFrom(back, move); next != back && next >= first && backKeys.size() < keys.size();
         next = movedFrom(back, move)) {
      back = next;
      backKeys.push_back(MachineKey::Extended(scanCode));
    }
  }
  if (back == first && backKeys.size() < keys.size()) return backKeys;
  return keys;
}

WindowMoves WindowMovesBetween(int samplesPerScreen, int fromStart, int toStart, int lineCount) {
  const HorizontalSteps steps = StepsForSamplesPerScreen(static_cast<std::int16_t>(samplesPerScreen));
  if (steps.samplesPerDivision <= 0) throw std::invalid_argument("the graph cannot show such samples per screen");
  auto movedFrom = [&](int first, WindowMove move) {
    return static_cast<int>(MovedFirstEntry(move, static_cast<std::int16_t>(first),
                                            static_cast<std::int16_t>(samplesPerScreen), steps.samplesPerDivision,
                                            static_cast<std::int16_t>(lineCount)));
  };
  const int from = kFirstWindowEntry + std::max(fromStart, 0);
  const int target = kFirstWindowEntry + std::max(toStart, 0);
  std::vector<std::pair<int, KeyGroup>> landings;  // where the window lands, and the keys
  auto consider = [&](int landing, const KeyGroup& keys) { landings.emplace_back(landing, keys); };
  // From `origin`, reached by `keys`: screens then divisions towards the target without passing
  // it, and one division past it, which may land nearer.
  auto walkFrom = [&](int origin, KeyGroup keys) {
    const bool on = target >= origin;
    const std::pair<WindowMove, std::uint8_t> screen =
        on ? std::pair{WindowMove::kScreenOn, scan::kPgDn} : std::pair{WindowMove::kScreenBack, scan::kPgUp};
    const std::pair<WindowMove, std::uint8_t> division =
        on ? std::pair{WindowMove::kDivisionOn, scan::kRight} : std::pair{WindowMove::kDivisionBack, scan::kLeft};
    auto short_of_target = [&](int next) { return on ? next <= target : next >= target; };
    int first = origin;
    for (const auto& [move, scanCode] : {screen, division}) {
      for (int next = movedFrom(first, move); next != first && short_of_target(next); next = movedFrom(first, move)) {
        first = next;
        keys.push_back(MachineKey::Extended(scanCode));
      }
    }
    consider(first, keys);
    if (const int past = movedFrom(first, division.first); past != first) {
      keys.push_back(MachineKey::Extended(division.second));
      consider(past, keys);
    }
  };
  walkFrom(from, {});
  // Home or End where they move the window at all; otherwise they would be refused.
  if (const int lowest = movedFrom(from, WindowMove::kFirst); lowest != from) {
    walkFrom(lowest, {MachineKey::Extended(scan::kHome)});
  }
  if (const int highest = movedFrom(from, WindowMove::kLast); highest != from) {
    walkFrom(highest, {MachineKey::Extended(scan::kEnd)});
  }
  // Any landing within half a division of the target shows it as well as the nearest does, so
  // the fewest keys of those; where the ends keep every landing further off, the nearest.
  const auto distance = [&](const std::pair<int, KeyGroup>& landing) { return std::abs(landing.first - target); };
  const auto close = [&](const std::pair<int, KeyGroup>& landing) {
    return 2 * distance(landing) <= steps.samplesPerDivision;
  };
  const auto better = [&](const std::pair<int, KeyGroup>& a, const std::pair<int, KeyGroup>& b) {
    if (close(a) != close(b)) return close(a);
    if (!close(a) && distance(a) != distance(b)) return distance(a) < distance(b);
    return a.second.size() < b.second.size();
  };
  const auto& best = *std::min_element(landings.begin(), landings.end(), better);
  return WindowMoves{best.second, best.first - kFirstWindowEntry};
}

std::vector<KeyGroup> GraphViewKeys(const GraphView& view, const SetUpMenus& menus) {
  std::vector<KeyGroup> keys = GraphSetUpKeys(view.setUp, menus);
  KeyGroup moves = WindowMoveKeys(view.setUp.samplesPerScreen, view.windowStart, view.lineCount);
  if (!moves.empty()) keys.push_back(std::move(moves));
  return keys;
}

std::optional<int> NeighbourSamplesPerScreen(int samplesPerScreen, int steps, const SetUpMenus& menus) {
  const auto found = std::find(menus.samplesMenu.begin(), menus.samplesMenu.end(), samplesPerScreen);
  if (found == menus.samplesMenu.end()) return std::nullopt;
  const auto index = std::distance(menus.samplesMenu.begin(), found) + steps;
  if (index < 0 || index >= std::ssize(menus.samplesMenu)) return std::nullopt;
  return menus.samplesMenu[static_cast<std::size_t>(index)];
}

int FittingSamplesPerScreen(int samples, const SetUpMenus& menus) {
  std::optional<int> fitting;
  int largest = 0;
  for (const std::int16_t count : menus.samplesMenu) {
    largest = std::max<int>(largest, count);
    if (count - 1 >= samples && (!fitting || count < *fitting)) fitting = count;
  }
  return fitting.value_or(largest);
}

std::vector<GraphScale> ScalesAroundReference(const SetUpMenus& menus) {
  std::vector<GraphScale> scales;
  for (const ScaleMenuEntry& entry : menus.scaleMenu) {
    if (entry.scale != GraphScale::kAuto) scales.push_back(entry.scale);
  }
  return scales;
}

float ToTheMillivolt(double volts) { return static_cast<float>(std::round(volts * 1000.0) / 1000.0); }

Text ReferenceText(float volts) {
  // The fewest decimals that read back as the same single; nine always do.
  std::array<char, 64> digits{};
  for (int decimals = 0;; ++decimals) {
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals, static_cast<double>(volts));
    if (decimals >= 9 || std::strtof(digits.data(), nullptr) == volts) return Text(digits.data());
  }
}

std::vector<KeyGroup> OneStepSetUpKeys(const Text& typedName, const SetUpMenus& menus) {
  GraphSetUp setUp;
  setUp.scale = GraphScale::kAuto;
  setUp.name = typedName;
  setUp.samplesPerScreen = menus.samplesMenu.front();
  return GraphSetUpKeys(setUp, menus);
}

}  // namespace kov
