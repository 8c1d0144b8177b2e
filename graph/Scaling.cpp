/*
 * Works out where a sample lands on the graph: a field's text becomes millivolts relative to a
 * reference, and these become a pixel row measured from a centre row. PlotRowOf takes that centre
 * row and a factor from CentreRowFor and ScaleFactorFor, so both must be asked for the same scale.
 * No state is kept between calls.
 */
#include "graph/Scaling.h"

#include <cmath>

#include "graph/PlotArea.h"
#include "screen/Conversions.h"
#include "screen/TextOps.h"
#include "state/GraphSettings.h"

namespace kov {

HorizontalSteps StepsForSamplesPerScreen(std::int16_t samplesPerScreen) {
  // The graph does not care which counts the set-up offers, only that each fits the plot.
  if (samplesPerScreen <= 0 || kPlotWidth % samplesPerScreen != 0) return {};
  // 100 samples give 5 pixels each and 4 to a division; 10 would need 50 pixels each, more than a
  // division, and get zeros.
  const int pixelStep = kPlotWidth / samplesPerScreen;
  if (kDivisionWidth % pixelStep != 0) return {};
  return {static_cast<std::int16_t>(pixelStep), static_cast<std::int16_t>(kDivisionWidth / pixelStep)};
}

std::int16_t RelativeMillivoltsOf(const Text& fieldText, float referenceVoltage) {
  const std::int16_t millivolts = RoundToInteger(FloorOfThousandfold(ParseNumber(fieldText)));
  // Both factors are singles, so their product is exact with a 64-bit significand.
  const Real reference = static_cast<Real>(referenceVoltage) * static_cast<Real>(1000.0f);
  return RoundToInteger(static_cast<Real>(millivolts) - reference);
}

std::int16_t CentreRowFor(GraphScale scale) { return scale == GraphScale::kAuto ? kBaselineRow : kMiddleRow; }

bool RangeEndsIn2(const Text& rangeText) { return RightText(rangeText, 1) == "2"; }

bool RangeEndsIn20(const Text& rangeText) { return RightText(rangeText, 2) == "20"; }

float ScaleFactorFor(GraphScale scale, const Text& rangeText) {
  // An automatic scale with neither ending keeps 0, which puts all samples on the baseline row and
  // so out of sight.
  float factor = 0.0f;
  if (scale == GraphScale::kAuto && RangeEndsIn2(rangeText)) factor = 1.0f;
  if (scale == GraphScale::kAuto && RangeEndsIn20(rangeText)) factor = 0.1f;
  if (scale == GraphScale::kTenMillivolt) factor = 1.0f;
  if (scale == GraphScale::kOneMillivolt) factor = 10.0f;
  return factor;
}

std::int16_t PlotRowOf(std::int16_t relativeMillivolts, std::int16_t centreRow, float scaleFactor) {
  // 2000 mV at factor 1 lies 400 rows above 424, on row 24, the viewport's top.
  const Real offset = TowardZero(static_cast<Real>(relativeMillivolts) * static_cast<Real>(scaleFactor) / 5.0L);
  std::int16_t row = RoundToInteger(static_cast<Real>(centreRow) - offset);
  // Tested whatever the scale: around row 224, -1000 mV at factor 1 also comes to 424 and is
  // hidden.
  if (row == kBaselineRow) row = kHiddenRow;
  return row;
}

}  // namespace kov
