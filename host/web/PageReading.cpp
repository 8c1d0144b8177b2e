/*
 * Keeps what the program last told of its graph window, menu and key places, and turns it into
 * JSON for the page or keys for the program. A window notice goes to readout_ and is kept in
 * notice_; pointer moves and cursor keys change readout_ alone, after which SendOverlay joins the
 * two. Clicks are answered from menu_ and places_, and the wheel only while readout_ is on a
 * graph; both just return keys, which the caller must pass on. GraphLeft drops the window and the
 * key places but leaves the menu, which MenuLeft ends.
 */
#include "host/web/PageReading.h"

#include <cstdio>
#include <cstdlib>

#include "host/Cp437.h"
#include "host/PointerKeys.h"
#include "host/web/PageBridge.h"
#include "screen/Display.h"
#include "screen/PcKeyboard.h"

namespace kov {

namespace {

std::string Quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 character are negative and would pass the test
    // for control characters below; as unsigned they go through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The value goes in as it stands, so a text must come already quoted.
std::string Field(const char* name, const std::string& json) { return Quoted(name) + ":" + json; }

std::string SecondsOrEmpty(const GraphWindowNotice& notice, int sample) {
  return notice.fast ? SecondsText(notice, sample) : std::string();
}

}  // namespace

std::string WindowJson(const GraphWindowNotice& notice) {
  const WindowFigures f = FiguresOf(notice);
  // With no samples the times and volts become empty texts, while counts and sample numbers are
  // still written. The same test keeps front() and back() off an empty list.
  const bool any = !notice.samples.empty();
  std::string samples = "[";
  for (const PlottedSample& s : notice.samples) {
    if (samples.size() > 1) samples += ",";
    samples += "[" + std::to_string(s.sample) + "," + Quoted(SecondsOrEmpty(notice, s.sample)) + "," +
               Quoted(VoltsText(s.volts)) + "]";
  }
  samples += "]";
  const auto volts = [&](double v) { return Quoted(any ? VoltsText(v) : std::string()); };
  return "{" + Field("file", Quoted(Cp437ToUtf8(notice.dataFilePath))) + "," +
         Field("caption", Quoted(Cp437ToUtf8(notice.caption))) + "," + Field("fast", notice.fast ? "true" : "false") +
         "," + Field("count", std::to_string(notice.sampleCount)) + "," +
         Field("first", std::to_string(notice.firstSample)) + "," + Field("last", std::to_string(notice.lastSample)) +
         "," + Field("firstTime", Quoted(any ? SecondsOrEmpty(notice, notice.firstSample) : "")) + "," +
         Field("lastTime", Quoted(any ? SecondsOrEmpty(notice, notice.lastSample) : "")) + "," +
         Field("min", volts(f.min)) + "," + Field("max", volts(f.max)) + "," + Field("mean", volts(f.mean)) + "," +
         Field("minAt", std::to_string(f.minAt)) + "," + Field("maxAt", std::to_string(f.maxAt)) + "," +
         Field("firstValue", volts(any ? notice.samples.front().volts : 0)) + "," +
         Field("lastValue", volts(any ? notice.samples.back().volts : 0)) + "," +
         Field("plot", "[" + std::to_string(notice.plotLeft) + "," + std::to_string(notice.plotTop) + "," +
                           std::to_string(notice.plotRight) + "," + std::to_string(notice.plotBottom) + "]") +
         "," + Field("samples", samples) + "}";
}

std::string OverlayJson(const std::optional<ReadoutOverlay>& overlay, const std::optional<PlottedSample>& sample,
                        const GraphWindowNotice* notice, bool cursor) {
  // The seconds need the notice and the figures need the sample, so lacking any of the three there
  // is no readout.
  if (!overlay || !sample || notice == nullptr) return "null";
  std::string lines = "[";
  for (const std::string& line : overlay->lines) lines += (lines.size() > 1 ? "," : "") + Quoted(line);
  lines += "]";
  return "{" + Field("markerX", std::to_string(overlay->markerX)) + "," +
         Field("plotLeft", std::to_string(overlay->plotLeft)) + "," +
         Field("plotTop", std::to_string(overlay->plotTop)) + "," +
         Field("plotRight", std::to_string(overlay->plotRight)) + "," +
         Field("plotBottom", std::to_string(overlay->plotBottom)) + "," + Field("lines", lines) + "," +
         Field("sample", std::to_string(sample->sample)) + "," +
         Field("time", Quoted(SecondsOrEmpty(*notice, sample->sample))) + "," +
         Field("volts", Quoted(VoltsText(sample->volts))) + "," + Field("cursor", cursor ? "true" : "false") + "}";
}

std::string MenuJson(const MenuNotice& menu) {
  std::string entries = "[";
  for (const CellSpan& e : menu.entries) {
    entries += (entries.size() > 1 ? ",[" : "[") + std::to_string(e.row) + "," + std::to_string(e.firstColumn) + "," +
               std::to_string(e.lastColumn) + "]";
  }
  entries += "]";
  return "{" + Field("bar", menu.bar ? "true" : "false") + "," + Field("entries", entries) + "," +
         Field("current", std::to_string(menu.current)) + "," +
         Field("box", "[" + std::to_string(menu.boxTop) + "," + std::to_string(menu.boxLeft) + "," +
                          std::to_string(menu.boxBottom) + "," + std::to_string(menu.boxRight) + "]") +
         "}";
}

void PageReading::MenuShown(const MenuNotice& notice) {
  // A notice equal to the one kept is not sent again; after MenuLeft the same menu is, since an
  // empty menu_ equals no notice.
  if (menu_ == notice) return;
  menu_ = notice;
  PageMenu(MenuJson(notice).c_str());
}

void PageReading::MenuLeft() {
  if (!menu_) return;
  menu_.reset();
  PageMenu("null");
}

// Both readout_ and notice_ must be set before SendOverlay, which reads the two together;
// otherwise the new readout would be told with the old window's times.
void PageReading::WindowShown(const GraphWindowNotice& notice) {
  readout_.WindowShown(notice);
  notice_ = notice;
  PageGraphWindow(WindowJson(notice).c_str());
  SendOverlay();
}

void PageReading::GraphLeft() {
  // Asked before the reset, so that the page hears of the end only if a window was shown; the
  // readout's state and the key places are cleared either way. SendOverlay then finds no notice
  // and sends "null".
  const bool wasShown = notice_.has_value();
  readout_.GraphLeft();
  notice_.reset();
  places_.clear();
  if (!wasShown) return;
  PageGraphWindow("");
  SendOverlay();
}

void PageReading::PointerAt(std::optional<int> x, int y) {
  if (!readout_.OnGraph()) return;
  readout_.PointerAt(x, y);
  SendOverlay();
}

void PageReading::ShowCursorAt(int sample) {
  readout_.ShowCursorAt(sample);
  SendOverlay();
}

// F2 counts only without modifiers, the arrows only with Ctrl, and Shift then moves by divisions
// instead of single steps. A false answer leaves the press to the caller's other keys; a true one
// is given even if the cursor had nowhere to go.
bool PageReading::TookReadoutKey(const BrowserKeyPress& press) {
  if (!readout_.OnGraph() || press.alt || press.meta) return false;
  if (press.key == "F2" && !press.ctrl && !press.shift) {
    readout_.ToggleCursor();
  } else if (press.ctrl && (press.key == "ArrowLeft" || press.key == "ArrowRight")) {
    const int way = press.key == "ArrowLeft" ? -1 : 1;
    if (press.shift) {
      readout_.MoveCursorDivisions(way);
    } else {
      readout_.MoveCursor(way);
    }
  } else {
    return false;
  }
  SendOverlay();
  return true;
}

KeyGroup PageReading::ClickKeys(const Display& display, int x, int y) const {
  // Division rounds towards zero, so without this test a pixel just off the left or top edge would
  // count as the first column or row.
  if (x < 0 || y < 0) return {};
  // The cell on the console's grid: 9 by 16 pixels on the text screen, 8 wide and a row's
  // height on the graphics screen, as the window counts them.
  const bool graphics = display.mode == kGraphicsMode;
  // Rows and columns count from 1. Pixel x = 17 is column 2 on the text screen (17 / 9 + 1) but
  // column 3 on the graphics screen (17 / 8 + 1).
  const int row = y / display.CellHeight() + 1;
  const int column = x / (graphics ? 8 : 9) + 1;
  return KeysForClick(menu_, places_, row, column);
}

KeyGroup PageReading::WheelKeys(int notches, bool screen) const {
  if (!readout_.OnGraph() || notches == 0) return {};
  const PcKey key = notches > 0 ? (screen ? PcKey::kPgDn : PcKey::kRight) : (screen ? PcKey::kPgUp : PcKey::kLeft);
  const std::optional<MachineKey> press = PcKeyPress(key, KeyModifiers{});
  if (!press) return {};
  // One press for each notch: -2 without `screen` gives Left twice.
  return KeyGroup(static_cast<std::size_t>(std::abs(notches)), *press);
}

void PageReading::SendOverlay() const {
  // An empty notice_ goes on as a null pointer, which OverlayJson answers with "null".
  const std::optional<PlottedSample> sample = readout_.Reading();
  PageReadout(OverlayJson(readout_.Overlay(), sample, notice_ ? &*notice_ : nullptr, readout_.CursorShown()).c_str());
}

}  // namespace kov
