#include "graph/GraphWindow.h"

#include <algorithm>

#include "screen/Conversions.h"
#include "screen/Keyboard.h"

namespace kov {

namespace {

constexpr int kWindowTextX = 547;
constexpr int kWindowTextY = 442;
constexpr int kWindowTextColumns = (640 - kWindowTextX) / 8;  // 11

bool IsMajorGridLine(int i) { return i >= 12 && i <= 202 && (i - 12) % 10 == 0; }

}  // namespace

void DrawGrid(ScreenServices& s) {
  for (int i = 1; i <= 220; ++i) {
    const int y = kPlotTop - 22 + 2 * i;
    s.DrawLine(kPlotLeft + 1, y, kPlotRight - 1, y, IsMajorGridLine(i) ? 7 : 8);
  }
  for (int i = 1; i <= 24; ++i) {
    const int x = kPlotLeft + 20 * i;
    s.DrawLine(x, kPlotTop + 2, x, kPlotBottom - 1, 7);
  }
}

void DrawTrace(Program& p) {
  SampleStore& store = p.store;
  const PlotScaling& plot = p.plot;
  const int last = std::min<int>({plot.lastShownEntry, p.header.lineCount, kSampleStoreTop});
  int k = 0;
  for (int u = plot.firstShownEntry; u <= last; ++u) {
    ++k;
    store.segmentEndX[k] = static_cast<std::int16_t>(k * plot.pixelStep);
    store.segmentStartX[k] = static_cast<std::int16_t>(store.segmentEndX[k] - plot.pixelStep);
    p.s.DrawLine(kPlotLeft + store.segmentStartX[k], store.previousPlotRow[u], kPlotLeft + store.segmentEndX[k],
                 store.plotRow[u], 14);
  }
}

Text WindowText(std::int16_t firstShownEntry, std::int16_t lastShownEntry) {
  Text text = NumberText(static_cast<std::int16_t>(firstShownEntry - kFirstWindowEntry)) + " -" +
              NumberText(static_cast<std::int16_t>(lastShownEntry - kFirstWindowEntry));
  if (static_cast<int>(text.size()) > kWindowTextColumns && text[0] == ' ') text.erase(0, 1);
  return text;
}

void DrawWindowText(Program& p) {
  p.s.kit().KitGraphicsText(WindowText(p.plot.firstShownEntry, p.plot.lastShownEntry), kWindowTextX, kWindowTextY, 1);
}

WindowMove WindowMoveFor(const Text& key) {
  if (key.size() != 2 || key[0] != '\0') return WindowMove::kNone;
  switch (static_cast<std::uint8_t>(key[1])) {
    case scan::kLeft: return WindowMove::kDivisionBack;
    case scan::kRight: return WindowMove::kDivisionOn;
    case scan::kPgUp: return WindowMove::kScreenBack;
    case scan::kPgDn: return WindowMove::kScreenOn;
    case scan::kHome: return WindowMove::kFirst;
    case scan::kEnd: return WindowMove::kLast;
    default: return WindowMove::kNone;
  }
}

std::int16_t MovedFirstEntry(WindowMove move, std::int16_t firstShownEntry, std::int16_t samplesPerScreen,
                             std::int16_t samplesPerDivision, std::int16_t lineCount) {
  const int lowest = kFirstWindowEntry;
  const int highest = std::max(lowest, lineCount - samplesPerScreen);
  int first = firstShownEntry;
  switch (move) {
    case WindowMove::kNone: break;
    case WindowMove::kDivisionBack: first -= samplesPerDivision; break;
    case WindowMove::kDivisionOn: first += samplesPerDivision; break;
    case WindowMove::kScreenBack: first -= samplesPerScreen; break;
    case WindowMove::kScreenOn: first += samplesPerScreen; break;
    case WindowMove::kFirst: first = lowest; break;
    case WindowMove::kLast: first = highest; break;
  }
  return static_cast<std::int16_t>(std::clamp(first, lowest, highest));
}

void MoveWindow(Program& p, WindowMove move) {
  ScreenServices& s = p.s;
  PlotScaling& plot = p.plot;
  const std::int16_t samplesPerScreen = p.settings.samplesPerScreen;
  const std::int16_t first =
      MovedFirstEntry(move, plot.firstShownEntry, samplesPerScreen, plot.samplesPerDivision, p.header.lineCount);
  if (move == WindowMove::kNone) return;
  if (first == plot.firstShownEntry) {
    s.Beep();
    return;
  }
  plot.firstShownEntry = first;
  plot.lastShownEntry = static_cast<std::int16_t>(first + samplesPerScreen);

  s.ClearViewport();
  DrawGrid(s);
  DrawTrace(p);
  Kit& kit = s.kit();
  kit.KitFont14();
  kit.KitGraphicsColour(kit.KitMakeAttribute(7, 0));
  kit.KitGraphicsText(Text(kWindowTextColumns, ' '), kWindowTextX, kWindowTextY, 1);
  kit.KitGraphicsColour(kit.KitMakeAttribute(14, 0));
  DrawWindowText(p);
  kit.KitFont8();
}

}  // namespace kov
