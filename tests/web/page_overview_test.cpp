// The overview as the page is told it: the window's band, one column of the recording for each
// of the band's, the window shown marked, nothing while it is hidden.
#include "host/web/PageOverview.h"

#include <gtest/gtest.h>

#include <string>

namespace kov {
namespace {

GraphWindowNotice WindowOfSamples(int first, int last) {
  GraphWindowNotice notice;
  notice.plotLeft = 72, notice.plotTop = 24, notice.plotRight = 570, notice.plotBottom = 424;
  for (int n = first; n <= last; ++n) notice.samples.push_back({72 + n - first, n, n / 10.0});
  notice.firstSample = first, notice.lastSample = last;
  notice.samplesPerScreen = 500;
  return notice;
}

TEST(PageOverview, TellsTheWholeRecordingAndTheMarkWhileShown) {
  GraphOverview overview;
  const GraphWindowNotice window = WindowOfSamples(1000, 1498);
  // 4990 samples, sample n holding n / 1000 volts: ten samples a column.
  overview.RecordingShown(RecordingNotice{4990, [](int sample) { return sample / 1000.0; }});
  overview.WindowShown(window);
  EXPECT_EQ(OverviewJson(overview), "null") << "hidden until shown";
  overview.Toggle();
  const std::string json = OverviewJson(overview);
  const OverviewBand band = BandOver(window);
  const std::string rows = std::to_string(band.labelsTop) + "," + std::to_string(band.traceTop) + "," +
                           std::to_string(band.traceBottom) + "," + std::to_string(band.markTop) + "," +
                           std::to_string(band.markBottom);
  EXPECT_EQ(json.rfind("{\"band\":[72," + std::to_string(band.top) + ",570," + std::to_string(band.bottom) +
                           "],\"rows\":[" + rows + "],\"columns\":[[0.001,0.01],[0.011,0.02],",
                       0),
            0U)
      << json;
  EXPECT_NE(json.find("\"lowest\":0.001,\"highest\":4.99,"), std::string::npos) << json;
  // Samples 1000 to 1498 stand in columns 99 (samples 991 to 1000) to 149 (1491 to 1500).
  EXPECT_NE(json.find("\"mark\":[99,149]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"labels\":[\"Sample 1\",\"Sample 4990\"],\"count\":4990}"), std::string::npos) << json;
  overview.Hide();
  EXPECT_EQ(OverviewJson(overview), "null");
}

}  // namespace
}  // namespace kov
