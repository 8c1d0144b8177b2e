#include "graph/GraphKeyLoop.h"

#include "graph/GraphScreen.h"
#include "graph/GraphWindow.h"
#include "graph/PlotDrawing.h"
#include "graph/WindowNotice.h"
#include "state/DataChannel.h"
#include "state/Transfers.h"

namespace kov {

namespace {

Text NextKey(ScreenServices& s) {
  Text key = s.PollKey();
  while (key.empty()) {
    s.WaitForKey();
    key = s.PollKey();
  }
  return key;
}

// Waits for Q or q; the arrow and page keys, Home and End move the window, every other key is
// dropped.
void GraphKeyLoop(const GraphContext& g) {
  for (;;) {
    const Text key = NextKey(g.s);
    if (key == "q" || key == "Q") return;
    const WindowMove move = WindowMoveFor(key);
    if (move != WindowMove::kNone && MoveWindow(g, move)) TellWindowShown(g);
  }
}

}  // namespace

void ShowTraceUntilQuit(const GraphContext& g) {
  DrawTrace(g);
  g.s.NoticeGraphShown(g.settings.dataFilePath);
  TellRecordingShown(g);
  TellWindowShown(g);
  g.s.NoticeKeyPlaces(LegendKeyPlaces());
  GraphKeyLoop(g);
  g.s.NoticeKeyPlaces({});
  // ReenterShell sets the text mode once more: that is its own first step, shared with a set-up
  // cancelled in text mode. The second switch only clears the screen again, so the graph's own
  // way back stays as the viewer has always done it.
  g.s.SetScreenMode(kTextMode, kNoColourSwitch);
  g.s.NoticeGraphLeft();
  g.s.SetTextGeometry(80, 25);
  g.s.CloseChannel(kDataChannel);
  ReenterShell();
}

}  // namespace kov
