#pragma once
// The overview as the page draws it: a band across the plot's lower part (where the readout's
// lines never are), each of its columns the lowest and highest sample of the stretch of the
// recording it stands for, the window shown marked, the ends labelled. Told to the page as JSON.
#include <string>

#include "host/GraphOverview.h"

namespace kov {

// On the 640 by 480 graphics screen, inclusive.
struct PageBand {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left + 1; }
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const PageBand&) const = default;
};
PageBand PageBandOver(const GraphWindowNotice& window);

// The band, its columns, the whole recording's lowest and highest values, the marked columns
// (counted from the band's left) and the end labels; "null" while the overview is hidden.
std::string OverviewJson(const GraphOverview& overview, const PageBand& band);

}  // namespace kov
