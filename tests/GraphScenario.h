#pragma once
// Recordings, scripts and pixel checks shared by the graph's scenario tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/Canvas.h"
#include "tests/ScenarioHarness.h"

namespace kov::testing {

// A data file as the logger writes it: 14 header lines, then one sample a line.
struct Recording {
  bool fast = true;
  std::string caption = "Test recording";
  int count = 0;                   // the count the header announces
  std::string range = "Range: 2";  // field 11
  std::string sampleTime = "0.0001";
  std::string period = "0.003";
  std::string field13 = "Calibration: factory";
  std::string field14 = "End of header";
  std::vector<std::string> samples;
};

inline std::string Label34(const std::string& text) { return text + std::string(34 - text.size(), ' '); }

inline std::string RecordingFile(const Recording& r) {
  std::string digits = std::to_string(r.count);
  std::string countText = "Number of samples: " + std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
  std::vector<std::string> lines = {"KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", r.caption,
                                    r.fast ? "Mode: fast" : "Mode: timed", "Trigger: manual"};
  if (r.fast) {
    lines.push_back(countText);
    lines.push_back(Label34("Single sample time (sec):") + r.sampleTime);
    lines.push_back(Label34("Total sample period (sec):") + r.period);
  } else {
    lines.push_back("");
    lines.push_back("Started by key press");
    lines.push_back(countText);
  }
  lines.push_back(r.range);
  lines.push_back("Offset: 0");
  lines.push_back(r.field13);
  lines.push_back(r.field14);
  lines.insert(lines.end(), r.samples.begin(), r.samples.end());
  return CrLfLines(lines);
}

// n samples cycling through texts that are exact in binary, and their rows on the automatic
// 2 V scale (424 less one row for every 5 mV).
inline const char* const kCyclingTexts[] = {"1.000", "0.500", "1.500", "0.250", "1.750", "0.750", "1.250"};
inline const int kCyclingRows[] = {224, 324, 124, 374, 74, 274, 174};

inline std::vector<std::string> CyclingSamples(int n) {
  std::vector<std::string> samples;
  for (int i = 0; i < n; ++i) samples.push_back(kCyclingTexts[i % 7]);
  return samples;
}

// The row of entry e (15 is the first sample) of a cycling recording; the header fields 13 and 14
// hold no number and sit on the hidden row 426.
inline int CyclingRow(int entry) { return entry <= 14 ? 426 : kCyclingRows[(entry - 15) % 7]; }

struct GraphSetup {
  int scale = 1;                // 1, 2 or 3
  std::string reference = "";   // typed for scales 2 and 3
  std::string name = "RUN1";
  int samplesPerScreen = 25;    // 500, 250, 100, 50 or 25
};

inline int SamplesMenuEntry(int samplesPerScreen) {
  const int values[] = {500, 250, 100, 50, 25};
  return static_cast<int>(std::find(std::begin(values), std::end(values), samplesPerScreen) - values) + 1;
}

// From the main menu as start-up leaves it to the samples-per-screen menu, its choice made.
inline std::string KeysToGraph(const GraphSetup& g, bool fromExitCurrent = true) {
  std::string script = fromExitCurrent ? "key Right Enter\n" : "key Enter\n";
  script += "key";
  for (int i = 1; i < g.scale; ++i) script += " Down";
  script += " Enter\n";
  if (g.scale != 1) script += "type " + g.reference + "\nkey Enter\nkey Y\n";
  script += "type " + g.name + "\nkey Enter\nkey Y\n";
  script += "key Space\n";
  script += "key";
  for (int i = 1; i < SamplesMenuEntry(g.samplesPerScreen); ++i) script += " Down";
  script += " Enter\n";
  return script;
}

inline int PixelStepFor(int samplesPerScreen) { return 500 / samplesPerScreen; }

inline bool Drew(const Shot& shot, const std::string& line) {
  return std::find(shot.drawn.begin(), shot.drawn.end(), line) != shot.drawn.end();
}

inline int YellowInColumn(const Shot& shot, int x) {
  int n = 0;
  for (int y = 24; y <= 424; ++y) n += shot.Pixel(x, y) == 14;
  return n;
}

// The plot area as the trace through `rows` (the rows of consecutive entries, the first on the
// left frame column) should leave it: grid, then yellow segments, clipped.
inline Canvas ExpectedPlotArea(const std::vector<int>& rows, int pixelStep) {
  Canvas c;
  c.SetViewport(72, 24, 570, 424, 0, 15);
  for (int i = 1; i <= 220; ++i) {
    const bool major = i >= 12 && i <= 202 && i % 10 == 2;
    c.DrawLine(72, 2 * i, 572, 2 * i, major ? 7 : 8);
  }
  for (int i = 1; i <= 24; ++i) c.DrawLine(71 + 20 * i, 24, 71 + 20 * i, 424, 7);
  for (std::size_t j = 1; j < rows.size(); ++j) {
    c.DrawLine(71 + static_cast<int>(j - 1) * pixelStep, rows[j - 1], 71 + static_cast<int>(j) * pixelStep, rows[j], 14);
  }
  return c;
}

// Every pixel of the plot area against the expectation; stops at the first few differences.
inline void ExpectPlotArea(const Shot& shot, const Canvas& expected) {
  int differences = 0;
  for (int y = 24; y <= 424 && differences < 5; ++y) {
    for (int x = 72; x <= 570 && differences < 5; ++x) {
      if (shot.Pixel(x, y) != expected.Pixel(x, y)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(shot.Pixel(x, y)) << ", expected "
                      << int(expected.Pixel(x, y));
        ++differences;
      }
    }
  }
}

}  // namespace kov::testing
