#pragma once
// The arithmetic that turns a field of the data file into a row of the graph, and the steps
// that fit a number of samples into the 500 pixels of the plot area. Pure functions; every
// value that does not fit 16 bits raises error 6.
#include <cstdint>

#include "screen/Text.h"
#include "state/GraphSettings.h"

namespace kov {

constexpr std::int16_t kBaselineRow = 424;  // 0 V of the automatic scale, bottom of the plot area
constexpr std::int16_t kMiddleRow = 224;    // the reference of the fine scales
constexpr std::int16_t kHiddenRow = 426;    // just below the plot area, where clipping hides it

struct HorizontalSteps {
  std::int16_t pixelStep = 0;
  std::int16_t samplesPerDivision = 0;
};

// The pixels between samples that spread a screen of samples over the plot's width, and the
// samples in one grid division. Zeros for a count that fits neither into whole pixels.
HorizontalSteps StepsForSamplesPerScreen(std::int16_t samplesPerScreen);

// The field's value in whole millivolts (floor of the exact thousandfold), less the reference.
std::int16_t RelativeMillivoltsOf(const Text& fieldText, float referenceVoltage);

std::int16_t CentreRowFor(GraphScale scale);
float ScaleFactorFor(GraphScale scale, const Text& rangeText);

// CentreRow less the scaled offset truncated toward zero; the baseline row is moved to the
// hidden row below the plot area.
std::int16_t PlotRowOf(std::int16_t relativeMillivolts, std::int16_t centreRow, float scaleFactor);

// Which ending of the range text the automatic scale recognises.
bool RangeEndsIn2(const Text& rangeText);
bool RangeEndsIn20(const Text& rangeText);

}  // namespace kov
