#pragma once
// The program's state for the whole run: the menu table, the sample store, the graph settings,
// the data file's header, the window of the graph and the shell's menu state. Each routine
// below the shell is handed only the parts it uses.
#include <cstdint>

#include "datafile/DataFileHeader.h"
#include "graph/GraphContext.h"
#include "screen/ScreenServices.h"
#include "screen/Text.h"
#include "state/GraphSettings.h"
#include "state/SampleStore.h"
#include "ui/MenuTable.h"

namespace kov {

// menuResult before the main loop has run an entry of its bar.
constexpr std::int16_t kNoMenuResult = -1;

struct Program {
  explicit Program(ScreenServices& services) : s(services) {}

  GraphContext Graph() { return GraphContext{s, settings, header, store, plot, rangeCaption}; }

  ScreenServices& s;
  MenuTable menu;
  SampleStore store;
  GraphSettings settings;
  DataFileHeader header;
  PlotScaling plot;
  Text rangeCaption;
  std::int16_t menuSelection = 1;
  std::int16_t menuResult = kNoMenuResult;
};

}  // namespace kov
