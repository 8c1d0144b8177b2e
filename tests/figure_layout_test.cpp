// The figure's layout: 1-2-5 ticks, the envelope of a pixel column where samples outnumber them,
// and texts any writer can take.
#include "figure/FigureLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "figure/FigureSvg.h"

namespace kov {
namespace {

// The third argument bounds the intervals between ticks, not the ticks: -0.2 to 1.8 with 10 gives
// step 0.2 and eleven values. For 0 to 0.09998 with 4, a step of 0.02 would need 4.999 intervals,
// so 0.05 is expected.
TEST(FigureTicks, StepOneTwoOrFiveAndCoverTheAxis) {
  struct Case {
    double low, high;
    int most;
    double step;
    std::vector<double> values;
    int decimals;
  };
  const Case cases[] = {
      {0, 0.0499, 8, 0.01, {0, 0.01, 0.02, 0.03, 0.04}, 2},
      {12.5, 15, 10, 0.5, {12.5, 13, 13.5, 14, 14.5, 15}, 1},
      {1, 999, 5, 200, {200, 400, 600, 800}, 0},
      {-0.2, 1.8, 10, 0.2, {-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8}, 1},
      {0, 0.09998, 4, 0.05, {0, 0.05}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.high);
    const AxisTicks ticks = TicksBetween(c.low, c.high, c.most);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.decimals, c.decimals);
    ASSERT_EQ(ticks.values.size(), c.values.size());
    // The tolerance scales with the step, so a tick at 0 may carry a tiny rounding residue.
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.values[i], c.values[i], c.step * 1e-9);
  }
  // An axis without extent gets no ticks.
  EXPECT_TRUE(TicksBetween(1, 1, 5).values.empty());
  // A residue just below zero must print without a minus sign.
  EXPECT_EQ(TickText(-1e-17, 1), "0.0");
  EXPECT_EQ(TickText(12.5, 1), "12.5");
}

// Samples alternate between -1 V (even index) and 1 V (odd), with one 5 V spike at index samples /
// 2, 10000 of 20000.
FigureRequest OneSeries(int samples, double width) {
  FigureRequest request;
  request.width = width;
  request.height = 400;
  FigureSeries series{"A (A.KOV)", {}, {}};
  for (int i = 0; i < samples; ++i) {
    series.x.push_back(i * 0.001);
    series.volts.push_back(i == samples / 2 ? 5.0 : (i % 2 ? 1.0 : -1.0));
  }
  request.series.push_back(series);
  return request;
}

// The reference points into the layout, so the layout must outlive it.
const FigureLine& Trace(const FigureLayout& layout) {
  return *std::find_if(layout.lines.begin(), layout.lines.end(), [](const FigureLine& l) { return l.role == "trace"; });
}

TEST(FigureLayout, JoinsEverySampleWhileThePlotHasRoomForThem) {
  const FigureLayout layout = LayOutFigure(OneSeries(300, 842));
  EXPECT_EQ(Trace(layout).points.size(), 300u);
}

TEST(FigureLayout, APixelColumnOfManySamplesShowsItsMinimumAndMaximumAndNoPeakIsLost) {
  const FigureLayout layout = LayOutFigure(OneSeries(20000, 500));
  const auto columns = static_cast<std::size_t>(layout.plot.width);
  const std::vector<FigurePoint>& points = Trace(layout).points;
  // Two points a column, its extremes; the loop below relies on this count when it indexes pairs.
  ASSERT_EQ(points.size(), 2 * columns);
  // The single spike to 5 V stands highest; every column reaches both -1 V and 1 V.
  const double top = std::min_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
  // y grows downwards, so the lowest voltage has the largest y.
  const double bottom = std::max_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
  EXPECT_NEAR(top, layout.plot.top, 0.5);  // 5 V is the axis's top tick
  for (std::size_t c = 0; c < columns; ++c) {
    // With at least 40 alternating samples to a column, equal heights would mean that one extreme
    // was dropped.
    EXPECT_NE(points[2 * c].y, points[2 * c + 1].y) << "column " << c;
  }
  EXPECT_GT(bottom, top);
}

TEST(FigureLayout, ABadByteInATitleBecomesAReplacementAndTheSvgEscapesMarkup) {
  FigureRequest request = OneSeries(10, 842);
  // 0xFF cannot occur in UTF-8 and becomes U+FFFD; the control character 0x01 becomes the trailing
  // space.
  request.title = std::string("A & <B> \xff\x01");
  const FigureLayout layout = LayOutFigure(request);
  const auto title = std::find_if(layout.texts.begin(), layout.texts.end(), [](auto& t) { return t.role == "title"; });
  ASSERT_NE(title, layout.texts.end());
  EXPECT_EQ(title->text, "A & <B> \xEF\xBF\xBD ");
  // Escaping belongs to the SVG writer alone: the layout's text keeps its plain & and <.
  EXPECT_NE(FigureSvg(layout).find(">A &amp; &lt;B&gt; \xEF\xBF\xBD </text>"), std::string::npos);
}

}  // namespace
}  // namespace kov
