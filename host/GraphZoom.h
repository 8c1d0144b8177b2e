#pragma once
// Zooming the graph shown through the program's own choices: each view is the set-up of the
// same recording run again with another samples-per-screen count, its window moved to where the
// last one started, by the keys a user would press. The counts and the keys are the program's
// plan (handed over by programs/); the host keeps only which views were shown, for Back.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "screen/GraphWindowNotice.h"
#include "screen/Keyboard.h"
#include "screen/Text.h"

namespace kov {

// The keys that zoom, whichever host reads them: a closer look, a wider one, the fine scales
// around the value read, and back to the view before the last zoom.
enum class ZoomKey { kNone, kIn, kOut, kFine, kBack };

// A view of a recording as the set-up draws it.
struct ZoomView {
  Text typedName;
  int scale = 0;  // the set-up's GraphScale, as its number
  float referenceVoltage = 0.0f;
  int samplesPerScreen = 0;
  int windowStart = 0;  // the first number of the window text
  int lineCount = 0;
  bool operator==(const ZoomView&) const = default;
};
ZoomView ZoomViewOf(const GraphWindowNotice& notice);

struct ZoomPlan {
  // The samples menu's count `steps` entries on from `samplesPerScreen` (positive: fewer, a
  // closer look); none past the menu's ends.
  std::function<std::optional<int>(int samplesPerScreen, int steps)> neighbourCount;
  // The set-up's keys, from the main menu as start-up leaves it, that draw `view`.
  std::function<std::vector<KeyGroup>(const ZoomView& view)> keys;
  // The samples menu's count whose window best holds `samples` samples.
  std::function<int(int samples)> fittingCount;
  // The scale menu's scales around a reference (as the set-up's GraphScale numbers), coarser first.
  std::vector<int> fineScales;
  // `volts` as the reference dialog is given it: to the millivolt.
  std::function<float(double volts)> fineReference;
};

class GraphZoom {
 public:
  explicit GraphZoom(ZoomPlan plan) : plan_(std::move(plan)) {}

  void WindowShown(const GraphWindowNotice& notice) { shown_ = ZoomViewOf(notice); }
  // The graph was left by the user: what was shown, and the views before it, are gone.
  void GraphLeft();

  // The view `steps` counts on from the one shown, starting where it starts; where `heldSample`
  // is given (the cursor's) and that window would not show it, the window is centred on it.
  // The shown view is kept for Back. None without a graph, or past the menu's ends.
  std::optional<ZoomView> Zoom(int steps, std::optional<int> heldSample = std::nullopt);
  // The view of the count that best holds samples `from` to `to` (either way round), starting
  // at the first of them; kept for Back. None without a graph.
  std::optional<ZoomView> ZoomToStretch(int from, int to);
  // The fine scales in turn around `volts` (the value read under the cursor or pointer), same
  // count and window: first the coarser, pressed again the finer, then back to the scale and
  // reference the user had. Kept for Back as a zoom is. None without a graph, or without a value
  // to centre a first press on.
  std::optional<ZoomView> Fine(std::optional<double> volts);
  // The view before the last zoom, taken from the history; none when it is empty.
  std::optional<ZoomView> Back();

  std::vector<KeyGroup> KeysFor(const ZoomView& view) const { return plan_.keys(view); }
  const std::optional<ZoomView>& shown() const { return shown_; }

  static constexpr std::size_t kHistoryLength = 32;

 private:
  ZoomPlan plan_;
  std::optional<ZoomView> shown_;
  std::vector<ZoomView> history_;
  // While the fine scales are being stepped through: the view the user had, and the step shown.
  std::optional<ZoomView> beforeFine_;
  std::size_t fineStep_ = 0;
  std::optional<ZoomView> Keep(ZoomView next);
};

}  // namespace kov
