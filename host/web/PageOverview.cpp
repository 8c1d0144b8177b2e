/*
 * Writes the overview band as one JSON object for the page to draw. OverviewJson takes the overlay
 * once and appends its parts in order: band edges, rows, a pair for each column, range, mark and
 * labels. The sample count comes from the overview itself, not from the overlay. Without an
 * overlay the whole text is "null".
 */
#include "host/web/PageOverview.h"

#include "host/GraphReadout.h"

namespace kov {

namespace {

std::string Quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

// A length over 1 means a number already follows the bracket, so {3, 7} gives "[3,7]".
std::string Numbers(std::initializer_list<int> numbers) {
  std::string json = "[";
  for (const int n : numbers) json += (json.size() > 1 ? "," : "") + std::to_string(n);
  return json + "]";
}

}  // namespace

std::string OverviewJson(const GraphOverview& overview) {
  const std::optional<OverviewOverlay> overlay = overview.Overlay();
  if (!overlay) return "null";
  const OverviewBand& b = overlay->band;
  std::string json = "{\"band\":" + Numbers({b.left, b.top, b.right, b.bottom}) +
                     ",\"rows\":" + Numbers({b.labelsTop, b.traceTop, b.traceBottom, b.markTop, b.markBottom}) +
                     ",\"columns\":[";
  for (std::size_t i = 0; i < overlay->columns.size(); ++i) {
    const ColumnRange& c = overlay->columns[i];
    // Volts stand unquoted here, so VoltsText must give a valid JSON number.
    json += (i == 0 ? "[" : ",[") + VoltsText(c.min) + "," + VoltsText(c.max) + "]";
  }
  json += "],\"lowest\":" + VoltsText(overlay->lowest) + ",\"highest\":" + VoltsText(overlay->highest);
  json += ",\"mark\":";
  json += overlay->mark ? Numbers({overlay->mark->first, overlay->mark->last}) : "null";
  json += ",\"labels\":[" + Quoted(overlay->labels.first) + "," + Quoted(overlay->labels.last) + "]";
  json += ",\"count\":" + std::to_string(overview.SampleCount()) + "}";
  return json;
}

}  // namespace kov
