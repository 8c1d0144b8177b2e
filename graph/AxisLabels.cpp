/*
 * Draws the voltage scale on both sides of the plot for four ranges. Each public function passes
 * one constant table to a shared routine, which writes the 21 labels on the right, then on the
 * left, then the two vertical captions. The tables differ only in texts and x positions, so the
 * rows stay the same for all ranges and must agree with the grid and the row scaling.
 */
#include "graph/AxisLabels.h"

#include <array>

namespace kov {

namespace {

// Twenty steps of 20 rows need 21 labels. A table with fewer texts would still compile and leave
// null pointers at its end.
constexpr int kLabelCount = 21;

struct LabelSet {
  std::array<const char*, kLabelCount> texts;  // top to bottom
  int rightX;
  int leftX;
  // Only the right caption moves with the label width; the left one stands at x 15 for all sets.
  int rightCaptionX;
};

// Two pixels above the major grid rows.
constexpr int LabelY(int k) { return 22 + 20 * k; }

// Labels run from y 22 to y 422, beside rows 24 to 424. The small font is selected again at the
// end because callers are promised it.
void DrawLabelSet(Kit& kit, const LabelSet& set) {
  kit.KitFont8();
  for (int k = 0; k < kLabelCount; ++k) kit.KitGraphicsText(set.texts[k], set.rightX, LabelY(k), 2);
  for (int k = 0; k < kLabelCount; ++k) kit.KitGraphicsText(set.texts[k], set.leftX, LabelY(k), 2);
  kit.KitFont14();
  static constexpr std::array<const char*, 5> kCaption = {"V", "O", "L", "T", "S"};
  for (int k = 0; k < 5; ++k) kit.KitGraphicsText(kCaption[k], set.rightCaptionX, 179 + 20 * k, 2);
  for (int k = 0; k < 5; ++k) kit.KitGraphicsText(kCaption[k], 15, 179 + 20 * k, 2);
  kit.KitFont8();
}

// clang-format off
const LabelSet k0To2V = {{"2.0", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2", "1.1", "1.0",
                          "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"},
                         584, 40, 620};
// clang-format on

// clang-format off
const LabelSet k0To20V = {{"20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10",
                           " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", " 0"},
                          584, 40, 620};
// clang-format on

// clang-format off
const LabelSet kOneVolt = {{"+1.0", "+0.9", "+0.8", "+0.7", "+0.6", "+0.5", "+0.4", "+0.3", "+0.2", "+0.1",
                            " 0.0", "-0.1", "-0.2", "-0.3", "-0.4", "-0.5", "-0.6", "-0.7", "-0.8", "-0.9",
                            "-1.0"},
                           576, 38, 620};
// clang-format on

// clang-format off
const LabelSet kTenthVolt = {{"+0.10", "+0.09", "+0.08", "+0.07", "+0.06", "+0.05", "+0.04", "+0.03",
                              "+0.02", "+0.01", " 0.00 ", "-0.01", "-0.02", "-0.03", "-0.04", "-0.05",
                              "-0.06", "-0.07", "-0.08", "-0.09", "-0.10"},
                             576, 30, 622};
// clang-format on

}  // namespace

void AxisLabels0To2V(Kit& kit) { DrawLabelSet(kit, k0To2V); }
void AxisLabels0To20V(Kit& kit) { DrawLabelSet(kit, k0To20V); }
void AxisLabelsOneVolt(Kit& kit) { DrawLabelSet(kit, kOneVolt); }
void AxisLabelsTenthVolt(Kit& kit) { DrawLabelSet(kit, kTenthVolt); }

}  // namespace kov
