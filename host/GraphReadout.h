#pragma once
// Reading values off the graph shown, for a live host: the sample under the pointer or under a
// cursor moved by keys, and the readout drawn over the picture. Everything comes from the
// program's notice of the window drawn; nothing is read from the display or the file.
#include <optional>
#include <string>
#include <vector>

#include "screen/GraphWindowNotice.h"

namespace kov {

// The shown window's figures; the first sample where several are equal.
struct WindowFigures {
  double min = 0.0, max = 0.0, mean = 0.0;
  int minAt = 0, maxAt = 0;  // sample numbers
};
WindowFigures FiguresOf(const GraphWindowNotice& notice);  // of a notice with samples

// What to draw over the picture: a marker at the sample's column through the plot area, and the
// readout's lines inside it. Positions on the 640 by 480 graphics screen, inclusive.
struct ReadoutOverlay {
  int markerX = 0;
  int plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
  std::vector<std::string> lines;
  bool operator==(const ReadoutOverlay&) const = default;
};

// The readout's lines for `sample` of `notice`: its number, its time from the first sample
// where the header gives a sample time, its value; then the window's figures.
std::vector<std::string> ReadoutLines(const GraphWindowNotice& notice, const PlottedSample& sample);

// The shortest decimal that reads back as `value`.
std::string VoltsText(double value);
// (sample - 1) times the sample time the header says, to twelve digits.
std::string SecondsText(const GraphWindowNotice& notice, int sample);

class GraphReadout {
 public:
  // A window was drawn: the cursor stays on its sample while that is shown, and otherwise keeps
  // its place on the plot (so it follows the window a screen on, or to an end).
  void WindowShown(const GraphWindowNotice& notice);
  // The graph is gone: no readout, and the cursor is ended.
  void GraphLeft();
  bool OnGraph() const { return notice_.has_value(); }

  // The pointer at (x, y) of the graphics screen, or off the picture (nothing).
  void PointerAt(std::optional<int> x, int y = 0);
  // Shows or hides the key cursor: at first on the pointer's sample where the pointer reads
  // one, else on the middle sample of the window.
  void ToggleCursor();
  bool CursorShown() const { return cursorIndex_.has_value(); }
  // The key cursor's sample, while it is shown.
  std::optional<int> CursorSample() const;
  // Shows the key cursor on the window's sample nearest to `sample` (on it, where the window
  // shows it); nothing without a window of samples.
  void ShowCursorAt(int sample);
  // One sample, or one division of the grid, on (positive) or back; held within the window.
  void MoveCursor(int samples);
  void MoveCursorDivisions(int divisions);

  // The sample read: under the pointer while it is over the plot area, else under the cursor.
  std::optional<PlottedSample> Reading() const;
  // The sample under the pointer alone, while it is over the plot area.
  std::optional<PlottedSample> PointerReading() const;
  // The sample a pointer at (x, y) would read, wherever the pointer is: none off the plot area.
  std::optional<PlottedSample> SampleAt(int x, int y) const;
  std::optional<ReadoutOverlay> Overlay() const;
  // The key cursor's sample, its time and value in one line, while the cursor is shown.
  std::optional<std::string> CursorLine() const;

 private:
  std::optional<GraphWindowNotice> notice_;
  std::optional<std::size_t> cursorIndex_;  // into the notice's samples
  std::optional<std::size_t> pointerIndex_;
  std::optional<std::size_t> IndexAt(int x, int y) const;
};

}  // namespace kov
