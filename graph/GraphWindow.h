#pragma once
// The window text under the plot area, and moving the window of entries through the recording.
//
// The window is the pair FirstShownEntry..LastShownEntry = FirstShownEntry + SamplesPerScreen.
// The trace joins entry FirstShownEntry - 1 (on the left frame column) to the entries after it,
// one segment per entry of the window, and stops at the file's last entry; the window text reads
// FirstShownEntry - 14 "-" LastShownEntry - 14. The first window starts at entry 14. The last one
// starts two entries later than one ending at LineCount would: the window's last entry stands on
// the right frame column and the one before it is the last drawn inside the plot area, so only
// this puts the file's last entry on screen. Its text then ends at LineCount - 14, the last
// sample, rather than at entries the file does not have. A file whose last entry the first
// window already shows has only that window. A move (a division, a screen, to either end) is
// clamped to these two windows, so FirstShownEntry need not stay on a division; a key that
// cannot move the window beeps.
#include <cstdint>

#include "graph/GraphContext.h"
#include "screen/Kit.h"
#include "screen/Text.h"

namespace kov {

constexpr std::int16_t kFirstWindowEntry = 14;

// " 0 - 25"; a text too long for the 11 columns left of the screen's edge drops its leading blank.
Text WindowText(std::int16_t firstShownEntry, std::int16_t lastShownEntry);
// In the kit's current colour and font, opaque. A moved window's text ends at the file's last
// entry at the latest; the first window's keeps its full span.
void DrawWindowText(Kit& kit, const PlotScaling& plot, std::int16_t lineCount);

enum class WindowMove { kNone, kDivisionBack, kDivisionOn, kScreenBack, kScreenOn, kFirst, kLast };
// The move a key of the graph asks for; kNone for every key that is not a move.
WindowMove WindowMoveFor(const Text& key);
// FirstShownEntry after the move, between the first and the last window.
std::int16_t MovedFirstEntry(WindowMove move, std::int16_t firstShownEntry, std::int16_t samplesPerScreen,
                             std::int16_t samplesPerDivision, std::int16_t lineCount);

// Moves the window and redraws the plot area and the window text; beeps when it cannot move.
// Whether it moved.
bool MoveWindow(const GraphContext& g, WindowMove move);

}  // namespace kov
