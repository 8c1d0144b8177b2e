#pragma once
// The whole recording at a glance, for a live host to draw over the graph: each column of a band
// the lowest and highest sample it stands for, the window shown marked on it, the ends labelled,
// and a click on it turned into the keys that move the graph there. Everything comes from the
// program's notices; the moves are the program's plan (handed over by programs/).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/GraphWindowNotice.h"
#include "screen/Keyboard.h"

namespace kov {

// The samples (counted from 0) that column `column` of `width` stands for, of `sampleCount`:
// each sample in one column where they outnumber the columns, else each column on one sample.
struct ColumnSamples {
  int first = 0, last = 0;  // inclusive
  bool operator==(const ColumnSamples&) const = default;
};
ColumnSamples SamplesOfColumn(int column, int width, int sampleCount);  // sampleCount, width > 0

struct ColumnRange {
  double min = 0.0, max = 0.0;
  bool operator==(const ColumnRange&) const = default;
};
// One range for each of `width` columns; none when there are no samples or no columns.
std::vector<ColumnRange> ColumnRanges(const std::vector<double>& volts, int width);

// The columns that stand for any of samples `firstSample` to `lastSample` (counted from 1).
struct ColumnStretch {
  int first = 0, last = 0;  // inclusive
  bool operator==(const ColumnStretch&) const = default;
};
std::optional<ColumnStretch> MarkedColumns(int firstSample, int lastSample, int width, int sampleCount);

// The texts at either end of the band: each end's sample number, and its time from the first
// sample where the header gives a sample time.
struct OverviewLabels {
  std::string first, last;
  bool operator==(const OverviewLabels&) const = default;
};
OverviewLabels EndLabels(const GraphWindowNotice& header, int sampleCount);

// Where the graph's keys take the window, and those keys.
struct OverviewMove {
  KeyGroup keys;        // empty: the window is already there
  int windowStart = 0;  // the first number of the window text they land on
};
// The moves, from the window starting at `fromStart` of `samplesPerScreen` in a recording of
// `lineCount` entries, to the window nearest to `toStart` that the keys reach.
using OverviewMovePlan = std::function<OverviewMove(int samplesPerScreen, int fromStart, int toStart, int lineCount)>;

class GraphOverview {
 public:
  explicit GraphOverview(OverviewMovePlan plan = {}) : plan_(std::move(plan)) {}

  // The program's notices: the recording, told as the graph appears; each window drawn.
  void RecordingShown(const RecordingNotice& notice);
  void WindowShown(const GraphWindowNotice& notice) { window_ = notice; }
  // The graph is gone: nothing to show, and the overview is hidden.
  void GraphLeft();

  // Shows or hides it; it is shown only while there is a graph with samples.
  void Toggle() { shown_ = !shown_ && CanShow(); }
  void Hide() { shown_ = false; }
  bool Shown() const { return shown_; }

  std::vector<ColumnRange> Columns(int width) const { return ColumnRanges(volts_, width); }
  std::optional<ColumnStretch> Mark(int width) const;
  OverviewLabels Labels() const;
  // The window a click on column `column` of `width` centres on the sample there, as near as the
  // keys reach, and the keys; none without a graph or a plan.
  std::optional<OverviewMove> MoveForClick(int column, int width) const;

  int SampleCount() const { return static_cast<int>(volts_.size()); }

 private:
  bool CanShow() const { return window_.has_value() && !volts_.empty(); }
  OverviewMovePlan plan_;
  std::vector<double> volts_;
  std::optional<GraphWindowNotice> window_;
  bool shown_ = false;
};

}  // namespace kov
