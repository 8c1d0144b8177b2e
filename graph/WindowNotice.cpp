/*
 * Describes to the host what the graph screen shows, from the same PlotScaling and SampleStore the
 * graph is drawn from. WindowNoticeFor copies the settings and header values and lists the samples
 * inside the viewport, so its result depends on the window being up to date when it is called.
 * TellRecordingShown instead hands over a function that parses a sample's text when asked.
 */
#include "graph/WindowNotice.h"

#include <algorithm>

#include "graph/GraphWindow.h"
#include "graph/PlotArea.h"
#include "screen/Conversions.h"

namespace kov {

GraphWindowNotice WindowNoticeFor(const GraphContext& g) {
  const PlotScaling& plot = g.plot;
  GraphWindowNotice notice;
  notice.dataFilePath = g.settings.dataFilePath;
  notice.plotLeft = kPlotViewport.x1;
  notice.plotTop = kPlotViewport.y1;
  notice.plotRight = kPlotViewport.x2;
  notice.plotBottom = kPlotViewport.y2;
  notice.samplesPerDivision = plot.samplesPerDivision;
  notice.fast = g.header.recordingMode == RecordingMode::kFast;
  notice.sampleTime = g.header.sampleTime;
  notice.samplePeriod = g.header.samplePeriod;
  notice.caption = g.header.headerCaption;
  notice.sampleCount = g.header.sampleCount;
  notice.lineCount = g.header.lineCount;
  notice.typedName = g.settings.dataFileName;
  notice.scale = static_cast<int>(g.settings.scale);
  notice.referenceVoltage = g.settings.referenceVoltage;
  notice.samplesPerScreen = g.settings.samplesPerScreen;
  notice.windowStart = plot.firstShownEntry - kFirstWindowEntry;

  // The trace starts at the entry before the window, on the frame column, and joins one entry a
  // segment up to the file's last; only sample fields drawn inside the frame count as shown.
  const int last = std::min<int>({plot.lastShownEntry, g.header.lineCount, kSampleStoreTop});
  // Starting no lower than the first sample field keeps the header fields out and makes sample
  // numbers begin at 1.
  for (int entry = std::max(plot.firstShownEntry - 1, kHeaderFieldCount + 1); entry <= last; ++entry) {
    const int x = kPlotLeft + (entry - plot.firstShownEntry + 1) * plot.pixelStep;
    // At 20 pixels a sample, the entry before the window falls on 71 and is skipped, the next 24
    // take 91 to 551, and the one at 571 is skipped again. A pixel step of 0 leaves every entry on
    // 71, so none is listed.
    if (x < kPlotViewport.x1 || x > kPlotViewport.x2) continue;
    notice.samples.push_back(
        PlottedSample{x, entry - kHeaderFieldCount, ParseNumber(g.store.entryText[static_cast<std::size_t>(entry)])});
  }
  // front and back need an element; with no samples both numbers stay as the notice was created.
  if (!notice.samples.empty()) {
    notice.firstSample = notice.samples.front().sample;
    notice.lastSample = notice.samples.back().sample;
  }
  return notice;
}

void TellWindowShown(const GraphContext& g) { g.s.NoticeGraphWindow(WindowNoticeFor(g)); }

void TellRecordingShown(const GraphContext& g) {
  const int lastEntry = std::min<int>(g.header.lineCount, kSampleStoreTop);
  RecordingNotice notice;
  // A file with no fields beyond its header gives 0, not a negative count.
  notice.sampleCount = std::max(0, lastEntry - kHeaderFieldCount);
  const SampleStore& store = g.store;
  // Holds the store by reference, so it may be called only while the store lives, with samples
  // from 1 to sampleCount.
  notice.volts = [&store](int sample) {
    return ParseNumber(store.entryText[static_cast<std::size_t>(sample + kHeaderFieldCount)]);
  };
  g.s.NoticeGraphRecording(notice);
}

}  // namespace kov
