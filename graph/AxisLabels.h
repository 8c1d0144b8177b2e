#pragma once
// The four label sets at both sides of the plot area, each with its vertical "VOLTS" captions.
// They draw in the kit's current text colour and leave the 8-row font selected.
#include "screen/Kit.h"

namespace kov {

void AxisLabels0To2V(Kit& kit);
void AxisLabels0To20V(Kit& kit);
void AxisLabelsOneVolt(Kit& kit);
void AxisLabelsTenthVolt(Kit& kit);

}  // namespace kov
