// From a field of the data file to a row of the graph: millivolts, the reference, the scale's
// centre and factor, truncation, the hidden baseline, and the 16-bit limits.
#include <gtest/gtest.h>

#include "graph/Scaling.h"
#include "screen/RuntimeError.h"
#include "setup/SamplesMenu.h"
#include "tests/support/RaisedErrorCode.h"

namespace kov {
namespace {

using tests::RaisedErrorCode;

TEST(Scaling, StepsForEverySamplesPerScreen) {
  struct Case {
    std::int16_t samplesPerScreen, pixelStep, samplesPerDivision;
  } cases[] = {{500, 1, 20}, {250, 2, 10}, {100, 5, 4}, {50, 10, 2}, {25, 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samplesPerScreen);
    HorizontalSteps steps = StepsForSamplesPerScreen(c.samplesPerScreen);
    EXPECT_EQ(steps.pixelStep, c.pixelStep);
    EXPECT_EQ(steps.samplesPerDivision, c.samplesPerDivision);
    EXPECT_EQ(c.samplesPerScreen * steps.pixelStep, 500);
    EXPECT_EQ(steps.samplesPerDivision * steps.pixelStep, 20);
  }
}

// The steps follow from the plot's width, so every count the menu offers must fit it.
TEST(Scaling, EveryCountTheMenuOffersFitsThePlot) {
  for (std::int16_t samplesPerScreen : kSamplesPerScreenChoices) {
    SCOPED_TRACE(samplesPerScreen);
    HorizontalSteps steps = StepsForSamplesPerScreen(samplesPerScreen);
    EXPECT_EQ(samplesPerScreen * steps.pixelStep, 500);
    EXPECT_EQ(steps.samplesPerDivision * steps.pixelStep, 20);
  }
}

TEST(Scaling, CountsThatFitNoWholeStepsGiveZeros) {
  // 0, a negative count, 3 and 1000 spread over no whole number of pixels; 1 does (500 pixels),
  // but a division of 20 pixels then holds no whole sample. 125 fits both: 4 pixels, 5 a division.
  struct Case {
    std::int16_t samplesPerScreen, pixelStep, samplesPerDivision;
  } cases[] = {{0, 0, 0}, {-25, 0, 0}, {3, 0, 0}, {1000, 0, 0}, {1, 0, 0}, {125, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samplesPerScreen);
    HorizontalSteps steps = StepsForSamplesPerScreen(c.samplesPerScreen);
    EXPECT_EQ(steps.pixelStep, c.pixelStep);
    EXPECT_EQ(steps.samplesPerDivision, c.samplesPerDivision);
  }
}

TEST(Scaling, MillivoltsAreTheFloorOfTheExactThousandfold) {
  // clang-format off
  struct Case {
    const char* text;
    int millivolts;
  } cases[] = {
      // Their doubles lie just below the decimal value: one millivolt is lost.
      {"0.123", 122}, {"0.300", 299}, {"1.200", 1199}, {"19.999", 19998}, {"1.001", 1000},
      // Exact, or their doubles lie above.
      {"0.125", 125}, {"0.500", 500}, {"1.750", 1750}, {"2.000", 2000}, {"0.004", 4}, {"0.049", 49},
      {"1.550", 1550}, {"-0.0015", -2}, {"-0.123", -123},
      // A header field without a number, and a sample followed by text.
      {"Fast mode", 0}, {"", 0}, {"1.5 V", 1500},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RelativeMillivoltsOf(c.text, 0.0f), c.millivolts);
  }
}

TEST(Scaling, TheReferenceIsTakenInSinglePrecision) {
  // 1.2f lies slightly above 1.2 and 1.200 reads as 1199 mV: 1199 - 1200.0000477 rounds to -1.
  EXPECT_EQ(RelativeMillivoltsOf("1.200", 1.2f), -1);
  EXPECT_EQ(PlotRowOf(-1, CentreRowFor(GraphScale::kOneMillivolt), ScaleFactorFor(GraphScale::kOneMillivolt, "")), 226);
  EXPECT_EQ(RelativeMillivoltsOf("1.750", 1.5f), 250);
  EXPECT_EQ(RelativeMillivoltsOf("0.500", 1.5f), -1000);
  EXPECT_EQ(RelativeMillivoltsOf("1.449", 1.5f), -51);
  // Halves of the difference go to the even integer (0.0625 is exact in single precision).
  EXPECT_EQ(RelativeMillivoltsOf("0.125", 0.0625f), 62);
  EXPECT_EQ(RelativeMillivoltsOf("0.126", 0.0625f), 64);
}

TEST(Scaling, CentreRowAndFactorFollowTheOrderedRules) {
  // clang-format off
  struct Case {
    GraphScale scale;
    const char* range;
    int centre;
    float factor;
  } cases[] = {
      {GraphScale::kAuto, "0 - 2", 424, 1.0f},  {GraphScale::kAuto, "-2", 424, 1.0f},   {GraphScale::kAuto, "0 - 20", 424, 0.1f},
      {GraphScale::kAuto, "0 - 5", 424, 0.0f},  {GraphScale::kAuto, "", 424, 0.0f},     {GraphScale::kTenMillivolt, "0 - 20", 224, 1.0f},
      {GraphScale::kTenMillivolt, "nothing", 224, 1.0f}, {GraphScale::kOneMillivolt, "0 - 2", 224, 10.0f}, {GraphScale::kOneMillivolt, "", 224, 10.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.scale)) + " / " + c.range);
    EXPECT_EQ(CentreRowFor(c.scale), c.centre);
    EXPECT_EQ(ScaleFactorFor(c.scale, c.range), c.factor);
  }
}

TEST(Scaling, RowsOfTheScales) {
  // clang-format off
  struct Case {
    GraphScale scale;
    const char* range;
    float reference;
    const char* text;
    int row;
  } cases[] = {
      // The double of -0.004 lies below it, so it reads as -5 mV and leaves the baseline.
      {GraphScale::kAuto, "0 - 2", 0.0f, "1.000", 224},   {GraphScale::kAuto, "0 - 2", 0.0f, "2.000", 24},
      {GraphScale::kAuto, "0 - 2", 0.0f, "0.004", 426},   {GraphScale::kAuto, "0 - 2", 0.0f, "-0.003", 426},
      {GraphScale::kAuto, "0 - 2", 0.0f, "0.005", 423},   {GraphScale::kAuto, "0 - 2", 0.0f, "-0.004", 425},   {GraphScale::kAuto, "0 - 2", 0.0f, "-0.5", 524},
      {GraphScale::kAuto, "0 - 2", 0.0f, "2.5", -76},     {GraphScale::kAuto, "0 - 20", 0.0f, "10.000", 224},
      {GraphScale::kAuto, "0 - 20", 0.0f, "0.049", 426},  {GraphScale::kAuto, "0 - 20", 0.0f, "20", 24},
      {GraphScale::kAuto, "0 - 20", 0.0f, "-0.048", 426}, {GraphScale::kAuto, "0 - 5", 0.0f, "1.000", 426},
      {GraphScale::kAuto, "0 - 5", 0.0f, "-3", 426},      {GraphScale::kAuto, "0 - 5", 1.5f, "0.2", 426},
      {GraphScale::kTenMillivolt, "0 - 2", 1.5f, "1.750", 174},   {GraphScale::kTenMillivolt, "0 - 2", 1.5f, "0.500", 426},
      {GraphScale::kTenMillivolt, "0 - 2", 1.5f, "0.496", 425},   {GraphScale::kTenMillivolt, "0 - 2", 1.5f, "2.500", 24},
      {GraphScale::kTenMillivolt, "0 - 2", 1.5f, "1.5", 224},     {GraphScale::kOneMillivolt, "0 - 2", 1.5f, "1.550", 124},
      {GraphScale::kOneMillivolt, "0 - 2", 1.5f, "1.449", 326},   {GraphScale::kOneMillivolt, "0 - 2", 1.5f, "1.400", 426},
      {GraphScale::kOneMillivolt, "0 - 2", 1.5f, "1.600", 24},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.scale)) + " " + c.range + " ref " + std::to_string(c.reference) +
                 " " + c.text);
    const std::int16_t r = RelativeMillivoltsOf(c.text, c.reference);
    EXPECT_EQ(PlotRowOf(r, CentreRowFor(c.scale), ScaleFactorFor(c.scale, c.range)), c.row);
  }
}

TEST(Scaling, OffsetsTruncateTowardZero) {
  // clang-format off
  struct Case {
    int r;
    int centre;
    float factor;
    int row;
  } cases[] = {
      {-7, 224, 1.0f, 225}, {7, 224, 1.0f, 223},    {-4, 224, 1.0f, 224}, {4, 224, 1.0f, 224},
      {-99, 424, 0.1f, 425}, {99, 424, 0.1f, 423},  {-49, 424, 0.1f, 426}, {50, 424, 0.1f, 423},
      {-50, 424, 0.1f, 425}, {-1, 224, 10.0f, 226}, {0, 224, 10.0f, 224}, {0, 424, 0.0f, 426},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(PlotRowOf(static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.centre), c.factor), c.row);
  }
}

TEST(Scaling, ValuesBeyondSixteenBitsOverflow) {
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("32.768", 0.0f); }), kOverflow);
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("-40", 0.0f); }), kOverflow);
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("1E10", 0.0f); }), kOverflow);
  EXPECT_EQ(RelativeMillivoltsOf("32.7675", 0.0f), 32767);
  // The lower edge: -32.768 as a double lies just beyond it, so its floor is -32769.
  EXPECT_EQ(RelativeMillivoltsOf("-32.7675", 0.0f), -32768);
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("-32.768", 0.0f); }), kOverflow);
  // 0 less a reference of 32.768 (32768.0016 in single precision) rounds to -32768 and fits.
  EXPECT_EQ(RelativeMillivoltsOf("0", 32.768f), -32768);
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("0", 32.769f); }), kOverflow);
  // The difference from the reference must fit as well.
  EXPECT_EQ(RaisedErrorCode([] { RelativeMillivoltsOf("30", -5.0f); }), kOverflow);
  EXPECT_EQ(RelativeMillivoltsOf("30", 5.0f), 25000);
  // Scale "3": 224 - 2r must fit; the limits are 16.496 V above and 16.271 V below the reference.
  EXPECT_EQ(PlotRowOf(16496, 224, 10.0f), -32768);
  EXPECT_EQ(RaisedErrorCode([] { PlotRowOf(16497, 224, 10.0f); }), kOverflow);
  EXPECT_EQ(PlotRowOf(-16271, 224, 10.0f), 32766);
  EXPECT_EQ(RaisedErrorCode([] { PlotRowOf(-16272, 224, 10.0f); }), kOverflow);
  // The other scales cannot overflow the row.
  EXPECT_EQ(PlotRowOf(32767, 424, 1.0f), 424 - 6553);
  EXPECT_EQ(PlotRowOf(-32768, 224, 1.0f), 224 + 6553);
}

}  // namespace
}  // namespace kov
