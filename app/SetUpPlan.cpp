#include "app/SetUpPlan.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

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

std::vector<KeyGroup> OneStepSetUpKeys(const Text& typedName, const SetUpMenus& menus) {
  GraphSetUp setUp;
  setUp.scale = GraphScale::kAuto;
  setUp.name = typedName;
  setUp.samplesPerScreen = menus.samplesMenu.front();
  return GraphSetUpKeys(setUp, menus);
}

}  // namespace kov
