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
// The graph's moves from the window starting at `fromStart` of `samplesPerScreen` in a recording
// of `lineCount` entries towards the one starting at `toStart`, and the window they reach.
using OverviewMovePlan = std::function<OverviewMove(int samplesPerScreen, int fromStart, int toStart, int lineCount)>;

// Where the band lies on the 640 by 480 graphics screen, rows and columns inclusive: across the
// plot area and over its lower part, where the readout's lines never are. One column of the band
// for each of the plot's; the labels in the rows above the trace, the mark in a strip below it.
struct OverviewBand {
  int left = 0, right = 0, top = 0, bottom = 0;
  int labelsTop = 0;  // the labels' row; at most 24 rows tall at any window size
  int traceTop = 0, traceBottom = 0;
  int markTop = 0, markBottom = 0;
  int Width() const { return right - left + 1; }
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const OverviewBand&) const = default;
};
OverviewBand BandOver(const GraphWindowNotice& window);

// What to draw of it.
struct OverviewOverlay {
  OverviewBand band;
  std::vector<ColumnRange> columns;    // one for each column of the band
  double lowest = 0.0, highest = 0.0;  // of the whole recording
  std::optional<ColumnStretch> mark;   // columns of the band, counted from its left
  OverviewLabels labels;
  bool operator==(const OverviewOverlay&) const = default;
};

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
  // Shows it again where it can be (over the same recording's graph set up afresh).
  void Show() { shown_ = CanShow(); }
  bool Shown() const { return shown_; }

  std::vector<ColumnRange> Columns(int width) const { return ColumnRanges(volts_, width); }
  std::optional<ColumnStretch> Mark(int width) const;
  OverviewLabels Labels() const;
  // The window a click on column `column` of `width` centres on the sample there, as near as the
  // keys reach, and the keys; none without a graph or a plan.
  std::optional<OverviewMove> MoveForClick(int column, int width) const;

  // While shown: the band, drawn over the window shown.
  std::optional<OverviewOverlay> Overlay() const;
  // While shown, a press at (x, y) of the graphics screen over the band: the moves there. A
  // press elsewhere is none of the overview's.
  bool OnBand(int x, int y) const { return shown_ && BandOver(*window_).Holds(x, y); }
  std::optional<OverviewMove> MoveForPress(int x, int y) const;

  int SampleCount() const { return static_cast<int>(volts_.size()); }

 private:
  bool CanShow() const { return window_.has_value() && !volts_.empty(); }
  OverviewMovePlan plan_;
  std::vector<double> volts_;
  std::optional<GraphWindowNotice> window_;
  bool shown_ = false;
};

}  // namespace kov
