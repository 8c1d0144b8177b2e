#pragma once
// Scripts, expected texts and pixel checks shared by the graph's scenario tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/Canvas.h"
#include "screen/Text.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"

namespace kov::tests {

struct GraphSetup {
  int scale = 1;               // 1, 2 or 3
  std::string reference = "";  // typed for scales 2 and 3
  std::string name = "RUN1";
  int samplesPerScreen = 25;  // one of kSamplesPerScreenChoices
};

int SamplesMenuEntry(int samplesPerScreen);

// From the main menu as start-up leaves it to the samples-per-screen menu, its choice made.
std::string KeysToGraph(const GraphSetup& g, bool fromExitCurrent = true);

// The recording saved as the set-up's file, the road to its graph, shot "graph", then `after`.
ScenarioResult RunGraph(Scenario& scenario, const Recording& recording, const GraphSetup& setup,
                        const std::string& after = "");

// One text of the graph screen as a shot lists it: drawn by the kit at a pixel, or printed by the
// console on the legend row.
struct GraphText {
  bool kit = true;
  int x = 0, y = 0;  // kit: top-left pixel of the first cell; console: x is the column
  int fg = 0;
  int mode = 2;  // kit only: 1 opaque, 2 transparent
  int font = 8;  // kit only: 8 or 14
  Text text;     // code page 437

  std::string Line() const;  // as the shot lists it
};

GraphText KitText(int x, int y, int fg, int mode, int font, const Text& text);
GraphText LegendPiece(int column, int fg, const Text& text);

struct LabelSet {
  std::vector<std::string> texts;  // top to bottom
  int rightX, leftX, captionX;
};

inline const LabelSet kOneVolt = {
    {"+1.0", "+0.9", "+0.8", "+0.7", "+0.6", "+0.5", "+0.4", "+0.3", "+0.2", "+0.1", " 0.0",
     "-0.1", "-0.2", "-0.3", "-0.4", "-0.5", "-0.6", "-0.7", "-0.8", "-0.9", "-1.0"},
    576,
    38,
    620};
inline const LabelSet k0To2V = {{"2.0", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2", "1.1", "1.0",
                                 "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"},
                                584,
                                40,
                                620};
inline const LabelSet k0To20V = {{"20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10",
                                  " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", " 0"},
                                 584,
                                 40,
                                 620};
inline const LabelSet kTenthVolt = {
    {"+0.10", "+0.09", "+0.08", "+0.07", "+0.06", "+0.05", "+0.04", "+0.03", "+0.02", "+0.01", " 0.00 ",
     "-0.01", "-0.02", "-0.03", "-0.04", "-0.05", "-0.06", "-0.07", "-0.08", "-0.09", "-0.10"},
    576,
    30,
    622};

// A label set in light grey: both columns, then the two vertical captions.
std::vector<GraphText> LabelTexts(const LabelSet& set);

// The values a graph screen shows, as number texts and captions.
struct ScreenValues {
  bool fast = true;
  std::string sampleTime{};  // after "S/S time (sec):", at most 8 characters
  std::string period{};      // after "T/S period (sec):"
  const LabelSet* labels = nullptr;
  std::string headerCaption{}, count{}, samplesPerDivision{}, rangeCaption{}, reference{}, window{}, fileName{};
};

// Every text of a freshly drawn graph screen, in drawing order.
std::vector<GraphText> ExpectedScreenTexts(const ScreenValues& v);

std::vector<std::string> TextLines(const std::vector<GraphText>& texts);

int PixelStepFor(int samplesPerScreen);

// The shot's list of drawn texts holds `line`.
[[nodiscard]] ::testing::AssertionResult Drew(const Shot& shot, const std::string& line);

// The same texts drawn and the same picture as `before`; a failure names the first text or the
// first pixel that differs, and for a pixel the pictures WriteMismatchPictures leaves.
[[nodiscard]] ::testing::AssertionResult SameScreen(const Shot& shot, const Shot& before);

int YellowInColumn(const Shot& shot, int x);

// The plot area as the trace through `rows` (the rows of consecutive entries, the first on the
// left frame column) should leave it: grid, then yellow segments, clipped.
Canvas ExpectedPlotArea(const std::vector<int>& rows, int pixelStep);

// Every pixel of the rectangle against the expectation; a failure names the first few that differ
// and the pictures WriteMismatchPictures leaves (tests/support/MismatchPictures.h).
[[nodiscard]] ::testing::AssertionResult PixelsMatch(const Shot& shot, const Canvas& expected, int left, int top,
                                                     int right, int bottom);
[[nodiscard]] ::testing::AssertionResult PlotAreaMatches(const Shot& shot, const Canvas& expected);

}  // namespace kov::tests
