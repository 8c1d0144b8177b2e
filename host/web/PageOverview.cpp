#include "host/web/PageOverview.h"

#include <algorithm>

#include "host/GraphReadout.h"

namespace kov {

namespace {

constexpr int kBandRows = 100;

std::string Quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

}  // namespace

PageBand PageBandOver(const GraphWindowNotice& window) {
  // Clear of the frame by a row, so that the plot's own edge stays in sight.
  const int bottom = window.plotBottom - 1;
  return PageBand{window.plotLeft, std::max(window.plotTop, bottom - kBandRows + 1), window.plotRight, bottom};
}

std::string OverviewJson(const GraphOverview& overview, const PageBand& band) {
  if (!overview.Shown()) return "null";
  const std::vector<ColumnRange> columns = overview.Columns(band.Width());
  std::string json = "{\"band\":[" + std::to_string(band.left) + "," + std::to_string(band.top) + "," +
                     std::to_string(band.right) + "," + std::to_string(band.bottom) + "],\"columns\":[";
  double lowest = 0.0, highest = 0.0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ColumnRange& c = columns[i];
    if (i == 0 || c.min < lowest) lowest = c.min;
    if (i == 0 || c.max > highest) highest = c.max;
    json += (i == 0 ? "[" : ",[") + VoltsText(c.min) + "," + VoltsText(c.max) + "]";
  }
  json += "],\"lowest\":" + VoltsText(lowest) + ",\"highest\":" + VoltsText(highest);
  const std::optional<ColumnStretch> mark = overview.Mark(band.Width());
  json += ",\"mark\":";
  json += mark ? "[" + std::to_string(mark->first) + "," + std::to_string(mark->last) + "]" : "null";
  const OverviewLabels labels = overview.Labels();
  json += ",\"labels\":[" + Quoted(labels.first) + "," + Quoted(labels.last) + "]";
  json += ",\"count\":" + std::to_string(overview.SampleCount()) + "}";
  return json;
}

}  // namespace kov
