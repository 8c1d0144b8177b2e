#include "graph/Scaling.h"

#include <cmath>

#include "state/GraphSettings.h"
#include "screen/Conversions.h"
#include "screen/TextOps.h"

namespace kov {

HorizontalSteps StepsForSamplesPerScreen(std::int16_t samplesPerScreen) {
  switch (samplesPerScreen) {
    case 500: return {1, 20};
    case 250: return {2, 10};
    case 100: return {5, 4};
    case 50: return {10, 2};
    case 25: return {20, 1};
    default: return {};
  }
}

std::int16_t RelativeMillivoltsOf(const Text& fieldText, float referenceVoltage) {
  const std::int16_t millivolts = RoundToInteger(FloorOfThousandfold(ParseNumber(fieldText)));
  // Both factors are singles, so their product is exact with a 64-bit significand.
  const Real reference = static_cast<Real>(referenceVoltage) * static_cast<Real>(1000.0f);
  return RoundToInteger(static_cast<Real>(millivolts) - reference);
}

std::int16_t CentreRowFor(const Text& scaleChoice) {
  return scaleChoice == kAutoScale ? kBaselineRow : kMiddleRow;
}

bool RangeEndsIn2(const Text& rangeText) { return RightText(rangeText, 1) == "2"; }

bool RangeEndsIn20(const Text& rangeText) { return RightText(rangeText, 2) == "20"; }

float ScaleFactorFor(const Text& scaleChoice, const Text& rangeText) {
  float factor = 0.0f;
  if (scaleChoice == kAutoScale && RangeEndsIn2(rangeText)) factor = 1.0f;
  if (scaleChoice == kAutoScale && RangeEndsIn20(rangeText)) factor = 0.1f;
  if (scaleChoice == kTenMillivoltScale) factor = 1.0f;
  if (scaleChoice == kOneMillivoltScale) factor = 10.0f;
  return factor;
}

std::int16_t PlotRowOf(std::int16_t relativeMillivolts, std::int16_t centreRow, float scaleFactor) {
  const Real offset = std::trunc(static_cast<Real>(relativeMillivolts) * static_cast<Real>(scaleFactor) / 5.0L);
  std::int16_t row = RoundToInteger(static_cast<Real>(centreRow) - offset);
  if (row == kBaselineRow) row = kHiddenRow;
  return row;
}

}  // namespace kov
