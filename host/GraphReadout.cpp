/*
 * Holds the latest window notice and two indices into its samples, one for the key cursor and one
 * for the pointer, and turns the sample they select into text and a marker position. WindowShown
 * replaces the notice and carries the cursor over, while the pointer's index is dropped until
 * PointerAt is called again. An index is set only while the notice has samples, which the
 * dereferences throughout the class rely on. The free functions format any notice and keep no
 * state.
 */
#include "host/GraphReadout.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "screen/ShortestText.h"

namespace kov {

namespace {

std::string Formatted(const char* format, double value) {
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

// The sample nearest to column x; the left one of two equally near.
std::size_t NearestIndex(const std::vector<PlottedSample>& samples, int x) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // The strict comparison keeps the earlier sample on a tie. The list must not be empty, since
    // index 0 is returned without a look at it.
    if (std::abs(samples[i].x - x) < std::abs(samples[best].x - x)) best = i;
  }
  return best;
}

}  // namespace

WindowFigures FiguresOf(const GraphWindowNotice& notice) {
  WindowFigures f;
  // Summed in long double to lose less to rounding over many samples.
  long double sum = 0;
  for (std::size_t i = 0; i < notice.samples.size(); ++i) {
    const PlottedSample& s = notice.samples[i];
    // The first sample seeds both extremes, and the strict comparisons then keep the first of
    // equals: for 2, 5, 5 the maximum is placed at the second sample. Without samples all figures
    // stay 0.
    if (i == 0 || s.volts < f.min) f.min = s.volts, f.minAt = s.sample;
    if (i == 0 || s.volts > f.max) f.max = s.volts, f.maxAt = s.sample;
    sum += s.volts;
  }
  if (!notice.samples.empty()) f.mean = static_cast<double>(sum / static_cast<long double>(notice.samples.size()));
  return f;
}

std::string VoltsText(double value) { return ShortestDecimal(value); }

std::string SecondsText(const GraphWindowNotice& notice, int sample) {
  // The header's time as it is written, not the binary single's longer expansion.
  const double sampleTime = std::strtod(ShortestScientific(notice.sampleTime, true).c_str(), nullptr);
  // Sample 1 lies at time 0; with a sample time of 0.002, sample 251 reads 0.5.
  return Formatted("%.12g", static_cast<double>(sample - 1) * sampleTime);
}

std::vector<std::string> ReadoutLines(const GraphWindowNotice& notice, const PlottedSample& sample) {
  std::string reading = "Sample " + std::to_string(sample.sample);
  if (notice.fast) reading += "  " + SecondsText(notice, sample.sample) + " s";
  reading += "  " + VoltsText(sample.volts) + " V";
  const WindowFigures f = FiguresOf(notice);
  return {
      reading,
      "Min " + VoltsText(f.min) + " V (sample " + std::to_string(f.minAt) + ")  Max " + VoltsText(f.max) +
          " V (sample " + std::to_string(f.maxAt) + ")",
      "Mean " + Formatted("%.6g", f.mean) + " V of samples " + std::to_string(notice.firstSample) + "-" +
          std::to_string(notice.lastSample),
  };
}

void GraphReadout::WindowShown(const GraphWindowNotice& notice) {
  // The new index is worked out before notice_ is replaced, because `was` refers into the old
  // notice's samples. The same sample number is looked for first; if the new window lacks it, the
  // sample nearest to the old screen column takes over. A window without samples ends the cursor.
  std::optional<std::size_t> cursor;
  if (cursorIndex_ && notice_ && !notice.samples.empty()) {
    const PlottedSample& was = notice_->samples[*cursorIndex_];
    const auto same = std::find_if(notice.samples.begin(), notice.samples.end(),
                                   [&](const PlottedSample& s) { return s.sample == was.sample; });
    cursor = same != notice.samples.end() ? static_cast<std::size_t>(same - notice.samples.begin())
                                          : NearestIndex(notice.samples, was.x);
  }
  notice_ = notice;
  cursorIndex_ = cursor;
  // The old index counted into the previous window's samples and could name another sample or lie
  // past the end.
  pointerIndex_.reset();
}

void GraphReadout::GraphLeft() {
  notice_.reset();
  cursorIndex_.reset();
  pointerIndex_.reset();
}

void GraphReadout::PointerAt(std::optional<int> x, int y) { pointerIndex_ = x ? IndexAt(*x, y) : std::nullopt; }

std::optional<std::size_t> GraphReadout::IndexAt(int x, int y) const {
  if (!notice_ || notice_->samples.empty()) return std::nullopt;
  // The plot's edges are inclusive, so a pointer exactly on its border still reads a sample.
  if (x < notice_->plotLeft || x > notice_->plotRight || y < notice_->plotTop || y > notice_->plotBottom) {
    return std::nullopt;
  }
  return NearestIndex(notice_->samples, x);
}

std::optional<PlottedSample> GraphReadout::SampleAt(int x, int y) const {
  const std::optional<std::size_t> index = IndexAt(x, y);
  if (!index) return std::nullopt;
  return notice_->samples[*index];
}

void GraphReadout::ToggleCursor() {
  if (cursorIndex_) {
    cursorIndex_.reset();
  } else if (pointerIndex_) {
    // The cursor takes over the pointer's index, so it starts on the sample being read.
    cursorIndex_ = pointerIndex_;
  } else if (notice_ && !notice_->samples.empty()) {
    // The left of the two middle samples when the count is even: ten samples give index 4, five
    // give index 2.
    cursorIndex_ = (notice_->samples.size() - 1) / 2;
  }
}

std::optional<int> GraphReadout::CursorSample() const {
  if (!notice_ || !cursorIndex_) return std::nullopt;
  return notice_->samples[*cursorIndex_].sample;
}

// Compares sample numbers, not screen columns, and the earlier entry wins a tie. Unlike
// ToggleCursor, it also moves a cursor that is already shown.
void GraphReadout::ShowCursorAt(int sample) {
  if (!notice_ || notice_->samples.empty()) return;
  const auto& samples = notice_->samples;
  std::size_t best = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (std::abs(samples[i].sample - sample) < std::abs(samples[best].sample - sample)) best = i;
  }
  cursorIndex_ = best;
}

void GraphReadout::MoveCursor(int samples) {
  if (!cursorIndex_) return;
  const long last = static_cast<long>(notice_->samples.size()) - 1;
  // The sum is taken in signed long, so a step back from index 0 becomes negative and is held at 0
  // instead of wrapping round to a huge index.
  cursorIndex_ = static_cast<std::size_t>(std::clamp(static_cast<long>(*cursorIndex_) + samples, 0L, last));
}

void GraphReadout::MoveCursorDivisions(int divisions) {
  // At least one sample per division, so that the key still moves the cursor when the notice gives
  // 0.
  if (notice_) MoveCursor(divisions * std::max(1, notice_->samplesPerDivision));
}

std::optional<PlottedSample> GraphReadout::Reading() const {
  if (!notice_) return std::nullopt;
  // The pointer is asked first, so while it is over the plot it hides the cursor's reading without
  // ending the cursor.
  if (pointerIndex_) return notice_->samples[*pointerIndex_];
  if (cursorIndex_) return notice_->samples[*cursorIndex_];
  return std::nullopt;
}

std::optional<PlottedSample> GraphReadout::PointerReading() const {
  if (!notice_ || !pointerIndex_) return std::nullopt;
  return notice_->samples[*pointerIndex_];
}

std::optional<std::string> GraphReadout::CursorLine() const {
  if (!notice_ || !cursorIndex_) return std::nullopt;
  // The first of the readout's lines is the sample's own; the window's figures are computed too
  // and dropped.
  return ReadoutLines(*notice_, notice_->samples[*cursorIndex_]).front();
}

std::optional<ReadoutOverlay> GraphReadout::Overlay() const {
  const std::optional<PlottedSample> sample = Reading();
  if (!sample) return std::nullopt;
  // Reading gives a sample only when there is a notice, so notice_ can be dereferenced here.
  return ReadoutOverlay{sample->x,          notice_->plotLeft,   notice_->plotTop,
                        notice_->plotRight, notice_->plotBottom, ReadoutLines(*notice_, *sample)};
}

}  // namespace kov
