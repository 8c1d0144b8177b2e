#include "setup/ShowGraph.h"

namespace kov {

void ShowGraph(Program& p) { p.menuResult = 0; }

}  // namespace kov
