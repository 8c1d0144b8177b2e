/*
 * Turns arrow, page, Home and End keys into moves of the graph's window of entries and redraws
 * what the move changes. MoveWindow takes the move that WindowMoveFor decoded, gets the clamped
 * start from MovedFirstEntry and stores both ends in the shared PlotScaling. The trace and the
 * window text are then drawn from those stored values.
 */
#include "graph/GraphWindow.h"

#include <algorithm>

#include "graph/PlotDrawing.h"
#include "screen/Conversions.h"
#include "screen/Keyboard.h"

namespace kov {

namespace {

constexpr int kWindowTextX = 547;
constexpr int kWindowTextY = 442;
constexpr int kWindowTextColumns = (640 - kWindowTextX) / 8;  // 11

}  // namespace

Text WindowText(std::int16_t firstShownEntry, std::int16_t lastShownEntry) {
  Text text = NumberText(static_cast<std::int16_t>(firstShownEntry - kFirstWindowEntry)) + " -" +
              NumberText(static_cast<std::int16_t>(lastShownEntry - kFirstWindowEntry));
  // " 1000 - 1025" takes 12 columns and fits the 11 once its leading blank is gone.
  if (static_cast<int>(text.size()) > kWindowTextColumns && text[0] == ' ') text.erase(0, 1);
  return text;
}

void DrawWindowText(Kit& kit, const PlotScaling& plot, std::int16_t lineCount) {
  // The last window reaches past the file: with 114 entries and 25 a screen it runs from 91 to
  // 116, so the end is cut to 114 and the text reads 77 - 100.
  const std::int16_t shownEnd =
      plot.firstShownEntry > kFirstWindowEntry ? std::min(plot.lastShownEntry, lineCount) : plot.lastShownEntry;
  kit.KitGraphicsText(WindowText(plot.firstShownEntry, shownEnd), kWindowTextX, kWindowTextY, 1);
}

WindowMove WindowMoveFor(const Text& key) {
  // A move key is a zero byte followed by a scan code; one-character keys such as letters end
  // here.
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
  // Entry first + samplesPerScreen - 2 is the last one inside the plot area.
  const int highest = std::max(lowest, lineCount - samplesPerScreen + 2);
  // Stepped in int, so that a sum beyond 16 bits is clamped below before the cast can wrap it.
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

bool MoveWindow(const GraphContext& g, WindowMove move) {
  ScreenServices& s = g.s;
  PlotScaling& plot = g.plot;
  const std::int16_t samplesPerScreen = g.settings.samplesPerScreen;
  const std::int16_t first =
      MovedFirstEntry(move, plot.firstShownEntry, samplesPerScreen, plot.samplesPerDivision, g.header.lineCount);
  // Has to come before the comparison below, which would otherwise beep for no move at all.
  if (move == WindowMove::kNone) return false;
  if (first == plot.firstShownEntry) {
    s.Beep();
    return false;
  }
  plot.firstShownEntry = first;
  // Both ends are stored before the drawing, which reads them through g.
  plot.lastShownEntry = static_cast<std::int16_t>(first + samplesPerScreen);

  s.ClearViewport();
  DrawGrid(s);
  DrawTrace(g);
  Kit& kit = s.kit();
  kit.KitFont14();
  kit.KitGraphicsColour(kit.KitMakeAttribute(7, 0));
  // Blanks over the full width wipe the old text, which may be longer than the new one.
  kit.KitGraphicsText(Text(kWindowTextColumns, ' '), kWindowTextX, kWindowTextY, 1);
  kit.KitGraphicsColour(kit.KitMakeAttribute(14, 0));
  DrawWindowText(kit, plot, g.header.lineCount);
  kit.KitFont8();
  return true;
}

}  // namespace kov
