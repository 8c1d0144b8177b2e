/*
 * Maps a recording's samples onto the columns of a band, and columns back onto samples.
 * GraphOverview keeps its own copy of the voltages and the latest window notice; drawing data, the
 * window's mark and click targets are computed from these on request. SamplesOfColumn is the one
 * mapping behind ranges, mark and clicks, so what is drawn in a column is also what a click there
 * picks. The class sends no keys itself: it returns what the supplied plan answers.
 */
#include "host/GraphOverview.h"

#include <algorithm>

#include "host/GraphReadout.h"

namespace kov {

// Ten samples over four columns give 0-1, 2-4, 5-6 and 7-9, with no gap or overlap. Three samples
// over six columns give each sample two columns, the max below keeping the range from being empty.
// The products are taken in long long because column times samples can exceed an int.
ColumnSamples SamplesOfColumn(int column, int width, int sampleCount) {
  const long long n = sampleCount, w = width, c = column;
  const int first = static_cast<int>(c * n / w);
  // Up to the next column's first sample; at least the column's own.
  const int last = static_cast<int>((c + 1) * n / w) - 1;
  return ColumnSamples{first, std::max(first, last)};
}

std::vector<ColumnRange> ColumnRanges(const std::vector<double>& volts, int width) {
  std::vector<ColumnRange> ranges;
  if (volts.empty() || width <= 0) return ranges;
  const int count = static_cast<int>(volts.size());
  ranges.reserve(static_cast<std::size_t>(width));
  for (int column = 0; column < width; ++column) {
    const ColumnSamples samples = SamplesOfColumn(column, width, count);
    const auto begin = volts.begin() + samples.first, end = volts.begin() + samples.last + 1;
    // Each column has at least one sample, so both iterators can be dereferenced.
    const auto [min, max] = std::minmax_element(begin, end);
    ranges.push_back(ColumnRange{*min, *max});
  }
  return ranges;
}

std::optional<ColumnStretch> MarkedColumns(int firstSample, int lastSample, int width, int sampleCount) {
  if (width <= 0 || sampleCount <= 0 || firstSample > lastSample) return std::nullopt;
  // From here samples count from 0, as SamplesOfColumn does. Numbers outside the recording are
  // moved to its nearest end.
  const int from = std::clamp(firstSample, 1, sampleCount) - 1, to = std::clamp(lastSample, 1, sampleCount) - 1;
  std::optional<ColumnStretch> stretch;
  for (int column = 0; column < width; ++column) {
    const ColumnSamples samples = SamplesOfColumn(column, width, sampleCount);
    // A column counts as soon as its samples overlap the window, so where columns are fewer than
    // samples the mark may reach slightly beyond it.
    if (samples.last < from || samples.first > to) continue;
    if (!stretch) stretch = ColumnStretch{column, column};
    stretch->last = column;
  }
  return stretch;
}

OverviewLabels EndLabels(const GraphWindowNotice& header, int sampleCount) {
  auto label = [&](int sample) {
    std::string text = "Sample " + std::to_string(sample);
    if (header.fast) text += "  " + SecondsText(header, sample) + " s";
    return text;
  };
  if (sampleCount <= 0) return {};
  return OverviewLabels{label(1), label(sampleCount)};
}

OverviewBand BandOver(const GraphWindowNotice& window) {
  OverviewBand band;
  band.left = window.plotLeft;
  band.right = window.plotRight;
  band.bottom = window.plotBottom;
  // The rows are all measured up from the plot's bottom. With a bottom of 400, the band starts at
  // 276, labels at 278, the trace runs from 304 to 388 and the mark from 392 to 396.
  band.top = band.bottom - 124;
  band.labelsTop = band.top + 2;
  band.traceTop = band.labelsTop + 26;
  band.markBottom = band.bottom - 4;
  band.markTop = band.markBottom - 4;
  band.traceBottom = band.markTop - 4;
  return band;
}

// Copies the samples out through the notice's callback, which counts from 1, so volts_[0] is
// sample 1. A notice without a callback leaves no samples, and then the overview cannot be
// switched on.
void GraphOverview::RecordingShown(const RecordingNotice& notice) {
  volts_.clear();
  if (!notice.volts) return;
  volts_.reserve(static_cast<std::size_t>(std::max(0, notice.sampleCount)));
  for (int sample = 1; sample <= notice.sampleCount; ++sample) volts_.push_back(notice.volts(sample));
}

// shown_ has to fall together with window_, because Overlay and OnBand dereference window_
// whenever shown_ is set.
void GraphOverview::GraphLeft() {
  volts_.clear();
  window_.reset();
  shown_ = false;
}

std::optional<ColumnStretch> GraphOverview::Mark(int width) const {
  if (!window_ || window_->samples.empty()) return std::nullopt;
  return MarkedColumns(window_->firstSample, window_->lastSample, width, SampleCount());
}

OverviewLabels GraphOverview::Labels() const {
  if (!window_) return {};
  return EndLabels(*window_, SampleCount());
}

std::optional<OverviewMove> GraphOverview::MoveForClick(int column, int width) const {
  if (!plan_ || !CanShow() || width <= 0) return std::nullopt;
  const ColumnSamples samples = SamplesOfColumn(std::clamp(column, 0, width - 1), width, SampleCount());
  // The middle of the column's samples, counted from 1: a column for 5-6 gives 11 / 2 + 1 = 6.
  const int sample = (samples.first + samples.last) / 2 + 1;
  // Centred as a zoom centres the window on the cursor's sample.
  const int toStart = std::max(0, sample - window_->samplesPerScreen / 2);
  return plan_(window_->samplesPerScreen, window_->windowStart, toStart, window_->lineCount);
}

std::optional<OverviewOverlay> GraphOverview::Overlay() const {
  if (!shown_) return std::nullopt;
  OverviewOverlay overlay;
  overlay.band = BandOver(*window_);
  overlay.columns = Columns(overlay.band.Width());
  // The extremes of the whole recording, not of the window shown, so paging through the graph
  // leaves them unchanged.
  const auto [lowest, highest] = std::minmax_element(volts_.begin(), volts_.end());
  overlay.lowest = *lowest;
  overlay.highest = *highest;
  overlay.mark = Mark(overlay.band.Width());
  overlay.labels = Labels();
  return overlay;
}

std::optional<OverviewMove> GraphOverview::MoveForPress(int x, int y) const {
  if (!OnBand(x, y)) return std::nullopt;
  const OverviewBand band = BandOver(*window_);
  // OnBand has placed x within the band, so the difference is a valid column from 0 to Width() -
  // 1.
  return MoveForClick(x - band.left, band.Width());
}

}  // namespace kov
