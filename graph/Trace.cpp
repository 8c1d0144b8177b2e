#include "app/Transfers.h"
#include "graph/Graph.h"
#include "graph/GraphWindow.h"

namespace kov {

namespace {

constexpr int kDataChannel = 1;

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
void GraphKeyLoop(Program& p) {
  for (;;) {
    const Text key = NextKey(p.s);
    if (key == "q" || key == "Q") return;
    const WindowMove move = WindowMoveFor(key);
    if (move != WindowMove::kNone) MoveWindow(p, move);
  }
}

}  // namespace

void ShowTraceUntilQuit(Program& p) {
  DrawTrace(p);
  GraphKeyLoop(p);
  p.s.SetScreenMode(0, 0);
  p.s.SetTextGeometry(80, 25);
  p.s.CloseChannel(kDataChannel);
  ReenterShell();
}

}  // namespace kov
