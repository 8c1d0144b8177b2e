#pragma once
// Recordings, scripts and pixel checks shared by the graph's scenario tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/Canvas.h"
#include "host/Cp437.h"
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

inline std::string RecordingFile(const Recording& r) {
  std::string digits = std::to_string(r.count);
  std::string countText = "Number of samples: " + std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
  std::vector<std::string> lines = {"KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", r.caption,
                                    r.fast ? "Mode: fast" : "Mode: timed", "Trigger: manual"};
  if (r.fast) {
    lines.push_back(countText);
    lines.push_back(LabelledField("Single sample time (sec):", r.sampleTime));
    lines.push_back(LabelledField("Total sample period (sec):", r.period));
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

// n samples taking `texts` in turn.
inline std::vector<std::string> Cycle(const std::vector<std::string>& texts, int n) {
  std::vector<std::string> samples;
  for (int i = 0; i < n; ++i) samples.push_back(texts[i % texts.size()]);
  return samples;
}

inline std::vector<std::string> CyclingSamples(int n) {
  return Cycle({std::begin(kCyclingTexts), std::end(kCyclingTexts)}, n);
}

// A recording of `count` cycling samples that announces as many.
inline Recording CyclingRecording(int count) {
  Recording recording;
  recording.count = count;
  recording.samples = CyclingSamples(count);
  return recording;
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

// The recording saved as the set-up's file, the road to its graph, shot "graph", then `after`.
inline ScenarioResult RunGraph(Scenario& scenario, const Recording& recording, const GraphSetup& setup,
                               const std::string& after = "") {
  scenario.AddFile(setup.name + ".KOV", RecordingFile(recording));
  return scenario.Run(KeysToGraph(setup) + "shot graph\n" + after);
}

// One text of the graph screen as a shot lists it: drawn by the kit at a pixel, or printed by the
// console on the legend row.
struct GraphText {
  bool kit = true;
  int x = 0, y = 0;  // kit: top-left pixel of the first cell; console: x is the column
  int fg = 0;
  int mode = 2;      // kit only: 1 opaque, 2 transparent
  int font = 8;      // kit only: 8 or 14
  Text text;         // code page 437

  std::string Line() const {
    std::string quoted = "\"";
    for (char c : Cp437ToUtf8(text)) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += '"';
    if (!kit) return "print 60 " + std::to_string(x) + " " + std::to_string(fg) + " " + quoted;
    return "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(fg) + " 0 " +
           std::to_string(mode) + " " + std::to_string(font) + " " + quoted;
  }
};

inline GraphText KitText(int x, int y, int fg, int mode, int font, const Text& text) {
  return {.kit = true, .x = x, .y = y, .fg = fg, .mode = mode, .font = font, .text = text};
}
inline GraphText LegendPiece(int column, int fg, const Text& text) {
  return {.kit = false, .x = column, .fg = fg, .text = text};
}

struct LabelSet {
  std::vector<std::string> texts;  // top to bottom
  int rightX, leftX, captionX;
};

inline const LabelSet kOneVolt = {{"+1.0", "+0.9", "+0.8", "+0.7", "+0.6", "+0.5", "+0.4", "+0.3", "+0.2", "+0.1",
                                   " 0.0", "-0.1", "-0.2", "-0.3", "-0.4", "-0.5", "-0.6", "-0.7", "-0.8", "-0.9",
                                   "-1.0"},
                                  576, 38, 620};
inline const LabelSet k0To2V = {{"2.0", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2", "1.1", "1.0",
                                 "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"},
                                584, 40, 620};
inline const LabelSet k0To20V = {{"20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10",
                                  " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", " 0"},
                                 584, 40, 620};
inline const LabelSet kTenthVolt = {{"+0.10", "+0.09", "+0.08", "+0.07", "+0.06", "+0.05", "+0.04", "+0.03",
                                     "+0.02", "+0.01", " 0.00 ", "-0.01", "-0.02", "-0.03", "-0.04", "-0.05",
                                     "-0.06", "-0.07", "-0.08", "-0.09", "-0.10"},
                                    576, 30, 622};

// A label set in light grey: both columns, then the two vertical captions.
inline std::vector<GraphText> LabelTexts(const LabelSet& set) {
  std::vector<GraphText> texts;
  for (int k = 0; k < 21; ++k) texts.push_back(KitText(set.rightX, 22 + 20 * k, 7, 2, 8, set.texts[k]));
  for (int k = 0; k < 21; ++k) texts.push_back(KitText(set.leftX, 22 + 20 * k, 7, 2, 8, set.texts[k]));
  const char* letters[] = {"V", "O", "L", "T", "S"};
  for (int k = 0; k < 5; ++k) texts.push_back(KitText(set.captionX, 179 + 20 * k, 7, 2, 14, letters[k]));
  for (int k = 0; k < 5; ++k) texts.push_back(KitText(15, 179 + 20 * k, 7, 2, 14, letters[k]));
  return texts;
}

// The values a graph screen shows, as number texts and captions.
struct ScreenValues {
  bool fast = true;
  std::string sampleTime{};  // after "S/S time (sec):", at most 8 characters
  std::string period{};      // after "T/S period (sec):"
  const LabelSet* labels = nullptr;
  std::string headerCaption{}, count{}, samplesPerDivision{}, rangeCaption{}, reference{}, window{}, fileName{};
};

// Every text of a freshly drawn graph screen, in drawing order.
inline std::vector<GraphText> ExpectedScreenTexts(const ScreenValues& v) {
  std::vector<GraphText> texts = {KitText(240, 2, 10, 2, 14, "KOVALENTOMETER GRAPH")};
  if (v.fast) {
    texts.push_back(KitText(5, 6, 11, 2, 8, "S/S time (sec):" + v.sampleTime));
    texts.push_back(KitText(425, 6, 11, 2, 8, "T/S period (sec):" + v.period));
  }
  if (v.labels) {
    for (const GraphText& t : LabelTexts(*v.labels)) texts.push_back(t);
  }
  const std::vector<GraphText> rest = {
      KitText(4, 442, 7, 2, 14, "Total number of samples:"),
      KitText(270, 442, 7, 2, 14, "Samples/div:"),
      KitText(407, 442, 7, 1, 14, "Samples displayed: "),
      KitText(547, 442, 7, 1, 14, "           "),
      KitText(147, 427, 7, 2, 14, v.headerCaption),
      KitText(4, 455, 7, 2, 14, "File name: "),
      KitText(170, 455, 7, 2, 14, "Measurement range: "),
      KitText(410, 455, 7, 2, 14, "Relative/null voltage: "),
      KitText(190, 442, 12, 2, 14, v.count),
      KitText(361, 442, 12, 2, 14, v.samplesPerDivision),
      KitText(316, 455, 12, 2, 14, v.rangeCaption),
      KitText(581, 455, 12, 2, 14, v.reference),
      KitText(547, 442, 14, 1, 14, v.window),
      LegendPiece(1, 7, "<"),
      LegendPiece(2, 11, "Q"),
      LegendPiece(3, 7, " = quit graph and return to menu>  <"),
      LegendPiece(39, 11, Text(1, 27)),
      LegendPiece(40, 7, " = down sample> <"),
      LegendPiece(57, 11, Text(1, 26)),
      LegendPiece(58, 7, " = up sample> "),
      LegendPiece(72, 10, "   v2.00"),
      KitText(88, 455, 12, 2, 14, v.fileName),
  };
  texts.insert(texts.end(), rest.begin(), rest.end());
  return texts;
}

inline std::vector<std::string> TextLines(const std::vector<GraphText>& texts) {
  std::vector<std::string> lines;
  for (const GraphText& t : texts) lines.push_back(t.Line());
  return lines;
}

inline int PixelStepFor(int samplesPerScreen) { return 500 / samplesPerScreen; }

inline bool Drew(const Shot& shot, const std::string& line) {
  return std::find(shot.drawn.begin(), shot.drawn.end(), line) != shot.drawn.end();
}

// The same texts drawn and the same picture as `before`.
inline void ExpectSameScreen(const Shot& shot, const Shot& before) {
  EXPECT_EQ(shot.drawn, before.drawn);
  EXPECT_TRUE(shot.image.pixels == before.image.pixels);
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

// Every pixel of the rectangle against the expectation; stops at the first few differences.
inline void ExpectPixels(const Shot& shot, const Canvas& expected, int left, int top, int right, int bottom) {
  int differences = 0;
  for (int y = top; y <= bottom && differences < 5; ++y) {
    for (int x = left; x <= right && differences < 5; ++x) {
      if (shot.Pixel(x, y) != expected.Pixel(x, y)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(shot.Pixel(x, y)) << ", expected "
                      << int(expected.Pixel(x, y));
        ++differences;
      }
    }
  }
}

inline void ExpectPlotArea(const Shot& shot, const Canvas& expected) { ExpectPixels(shot, expected, 72, 24, 570, 424); }

}  // namespace kov::testing
