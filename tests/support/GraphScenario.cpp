/*
 * Builds the key script that leads to a graph, lists the texts and pixels the graph should then
 * show, and compares a shot with them. Expected texts are turned into the same lines a shot
 * records, so order and format both count. Expected pixels are drawn on a Canvas of their own and
 * compared by position. When pixels differ, the message also carries what WriteMismatchPictures
 * returns.
 */
#include "tests/support/GraphScenario.h"

#include <algorithm>
#include <iterator>

#include "host/Cp437.h"
#include "setup/SamplesMenu.h"
#include "tests/support/MismatchPictures.h"

namespace kov::tests {

// Entries count from 1, so the first choice gives 1. A value that is not among the choices gives
// one more than their number, so callers must pass a listed one.
int SamplesMenuEntry(int samplesPerScreen) {
  const auto& values = kSamplesPerScreenChoices;
  return static_cast<int>(std::find(values.begin(), values.end(), samplesPerScreen) - values.begin()) + 1;
}

std::string KeysToGraph(const GraphSetup& g, bool fromExitCurrent) {
  std::string script = fromExitCurrent ? "key Right Enter\n" : "key Enter\n";
  script += "key";
  // The selection starts on the first entry, so scale 3 takes two Down keys and scale 1 none.
  for (int i = 1; i < g.scale; ++i) script += " Down";
  script += " Enter\n";
  // The reference is asked for with scales 2 and 3 only; typing it for scale 1 would put it into
  // the file name's field.
  if (g.scale != 1) script += "type " + g.reference + "\nkey Enter\nkey Y\n";
  script += "type " + g.name + "\nkey Enter\nkey Y\n";
  script += "key Space\n";
  script += "key";
  for (int i = 1; i < SamplesMenuEntry(g.samplesPerScreen); ++i) script += " Down";
  script += " Enter\n";
  return script;
}

ScenarioResult RunGraph(Scenario& scenario, const Recording& recording, const GraphSetup& setup,
                        const std::string& after) {
  // The file is stored with its extension while the script types the name without it.
  scenario.AddFile(setup.name + ".KOV", RecordingFile(recording));
  return scenario.Run(KeysToGraph(setup) + "shot graph\n" + after);
}

std::string GraphText::Line() const {
  std::string quoted = "\"";
  for (char c : Cp437ToUtf8(text)) {
    // Quotes and backslashes inside the text are escaped, so the closing quote stays unambiguous.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  // Console texts go on row 60 and have no mode or font. A piece at column 2 in colour 11 with
  // text Q becomes: print 60 2 11 "Q".
  if (!kit) return "print 60 " + std::to_string(x) + " " + std::to_string(fg) + " " + quoted;
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(fg) + " 0 " +
         std::to_string(mode) + " " + std::to_string(font) + " " + quoted;
}

GraphText KitText(int x, int y, int fg, int mode, int font, const Text& text) {
  return {.kit = true, .x = x, .y = y, .fg = fg, .mode = mode, .font = font, .text = text};
}

GraphText LegendPiece(int column, int fg, const Text& text) {
  return {.kit = false, .x = column, .fg = fg, .text = text};
}

std::vector<GraphText> LabelTexts(const LabelSet& set) {
  std::vector<GraphText> texts;
  // The labels stand 20 pixels apart, from 22 down to 422, two pixels above the heights 24 to 424
  // they mark. The set must hold at least 21 texts. The right column comes before the left because
  // the list is in drawing order.
  for (int k = 0; k < 21; ++k) texts.push_back(KitText(set.rightX, 22 + 20 * k, 7, 2, 8, set.texts[k]));
  for (int k = 0; k < 21; ++k) texts.push_back(KitText(set.leftX, 22 + 20 * k, 7, 2, 8, set.texts[k]));
  const char* letters[] = {"V", "O", "L", "T", "S"};
  for (int k = 0; k < 5; ++k) texts.push_back(KitText(set.captionX, 179 + 20 * k, 7, 2, 14, letters[k]));
  for (int k = 0; k < 5; ++k) texts.push_back(KitText(15, 179 + 20 * k, 7, 2, 14, letters[k]));
  return texts;
}

std::vector<GraphText> ExpectedScreenTexts(const ScreenValues& v) {
  std::vector<GraphText> texts = {KitText(240, 2, 10, 2, 14, "KOVALENTOMETER GRAPH")};
  if (v.fast) {
    texts.push_back(KitText(5, 6, 11, 2, 8, "S/S time (sec):" + v.sampleTime));
    texts.push_back(KitText(425, 6, 11, 2, 8, "T/S period (sec):" + v.period));
  }
  // Without a label set no label or vertical caption is expected.
  if (v.labels) {
    for (const GraphText& t : LabelTexts(*v.labels)) texts.push_back(t);
  }
  // The order is part of the expectation: fixed captions first, then the values, the legend from
  // left to right and the file name last. The window text follows the blanks expected at the same
  // place.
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

std::vector<std::string> TextLines(const std::vector<GraphText>& texts) {
  std::vector<std::string> lines;
  for (const GraphText& t : texts) lines.push_back(t.Line());
  return lines;
}

// The plot is 500 pixels wide, so 25 samples are 20 pixels apart. The division drops any
// remainder.
int PixelStepFor(int samplesPerScreen) { return 500 / samplesPerScreen; }

::testing::AssertionResult Drew(const Shot& shot, const std::string& line) {
  if (std::find(shot.drawn.begin(), shot.drawn.end(), line) != shot.drawn.end()) {
    return ::testing::AssertionSuccess() << "drew " << line;
  }
  return ::testing::AssertionFailure() << "did not draw " << line;
}

::testing::AssertionResult SameScreen(const Shot& shot, const Shot& before) {
  // With both ends given, the search stops at the shorter list, so a missing or an extra text
  // counts as a difference and is shown as "(none)" on the side that lacks it.
  const auto texts = std::mismatch(shot.drawn.begin(), shot.drawn.end(), before.drawn.begin(), before.drawn.end());
  if (texts.first != shot.drawn.end() || texts.second != before.drawn.end()) {
    const auto at = texts.first - shot.drawn.begin();
    return ::testing::AssertionFailure() << "drawn text " << at + 1 << ": expected "
                                         << (texts.second != before.drawn.end() ? *texts.second : "(none)")
                                         << ", found " << (texts.first != shot.drawn.end() ? *texts.first : "(none)");
  }
  // Has to come before the pixel search, which is given no end for the second picture and would
  // read past it if that were smaller.
  if (shot.image.width != before.image.width || shot.image.pixels.size() != before.image.pixels.size()) {
    return ::testing::AssertionFailure() << "a picture of another size";
  }
  const auto pixels = std::mismatch(shot.image.pixels.begin(), shot.image.pixels.end(), before.image.pixels.begin());
  if (pixels.first != shot.image.pixels.end()) {
    // Pixels are stored row by row: in a picture 640 wide, index 1290 is x 10, y 2.
    const auto at = pixels.first - shot.image.pixels.begin();
    return ::testing::AssertionFailure() << "pixel (" << at % shot.image.width << ", " << at / shot.image.width
                                         << "): expected colour " << int{*pixels.second} << ", found "
                                         << int{*pixels.first} << "\n"
                                         << WriteMismatchPictures(before.image, shot.image,
                                                                  {0, 0, shot.image.width - 1, shot.image.height - 1});
  }
  return ::testing::AssertionSuccess();
}

int YellowInColumn(const Shot& shot, int x) {
  int n = 0;
  // A comparison adds 1 when it holds. Both end rows count, so the result lies between 0 and 401.
  for (int y = 24; y <= 424; ++y) n += shot.Pixel(x, y) == 14;
  return n;
}

Canvas ExpectedPlotArea(const std::vector<int>& rows, int pixelStep) {
  Canvas c;
  // The lines below run past these bounds and rely on being clipped to them.
  c.SetViewport(72, 24, 570, 424, 0, 15);
  for (int i = 1; i <= 220; ++i) {
    // Brighter lines fall on i = 12, 22 and so on to 202, which is rows 24, 44 and so on to 404.
    // The other rows get the darker colour, including the bottom one at 424.
    const bool major = i >= 12 && i <= 202 && i % 10 == 2;
    c.DrawLine(72, 2 * i, 572, 2 * i, major ? 7 : 8);
  }
  for (int i = 1; i <= 24; ++i) c.DrawLine(71 + 20 * i, 24, 71 + 20 * i, 424, 7);
  // Drawn last so that the trace covers the grid. With a step of 20 the first segment runs from
  // column 71 to 91. Fewer than two rows give no segment.
  for (std::size_t j = 1; j < rows.size(); ++j) {
    c.DrawLine(71 + static_cast<int>(j - 1) * pixelStep, rows[j - 1], 71 + static_cast<int>(j) * pixelStep, rows[j],
               14);
  }
  return c;
}

::testing::AssertionResult PixelsMatch(const Shot& shot, const Canvas& expected, int left, int top, int right,
                                       int bottom) {
  int differences = 0;
  auto failure = ::testing::AssertionFailure();
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (shot.Pixel(x, y) == expected.Pixel(x, y)) continue;
      // Describes the first five differences and goes on counting the rest, so the message stays
      // short but the total is right.
      if (differences < 5) {
        failure << (differences ? "\n" : "") << "pixel (" << x << ", " << y << "): expected colour "
                << int{expected.Pixel(x, y)} << ", found " << int{shot.Pixel(x, y)};
      }
      ++differences;
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  if (differences > 5) failure << "\n(" << differences << " pixels differ)";
  failure << "\n" << WriteMismatchPictures(CanvasPicture(expected), shot.image, {left, top, right, bottom});
  return failure;
}

::testing::AssertionResult PlotAreaMatches(const Shot& shot, const Canvas& expected) {
  // The same bounds as the viewport in ExpectedPlotArea, so the frame column at 71 is left out.
  return PixelsMatch(shot, expected, 72, 24, 570, 424);
}

}  // namespace kov::tests
