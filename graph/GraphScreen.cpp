#include "graph/Graph.h"

namespace kov {

void DrawGraphScreen(Program& p) {
  p.s.SetScreenMode(12);
  p.s.SetTextGeometry(80, 60);
}

}  // namespace kov
