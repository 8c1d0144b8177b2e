#include "graph/Graph.h"

#include "app/Transfers.h"

namespace kov {

void ShowTraceUntilQuit(Program& p) {
  Text k = p.s.PollKey();
  while (k != "q" && k != "Q") {
    if (k.empty()) p.s.WaitForKey();
    k = p.s.PollKey();
  }
  p.s.SetScreenMode(0, 0);
  p.s.SetTextGeometry(80, 25);
  p.s.CloseChannel(1);
  ReenterShell();
}

}  // namespace kov
