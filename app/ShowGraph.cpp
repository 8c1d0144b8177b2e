/*
 * Walks one graph from its menus and dialogs through loading to display, each step leaving its
 * answer in Program for the next.
 */
#include "app/ShowGraph.h"

#include "datafile/HeaderLoading.h"
#include "datafile/SummaryPanel.h"
#include "graph/GraphKeyLoop.h"
#include "graph/GraphScreen.h"
#include "graph/SampleLoading.h"
#include "setup/FileNameDialog.h"
#include "setup/ReferenceDialog.h"
#include "setup/SamplesMenu.h"
#include "setup/ScaleMenu.h"
#include "ui/BarMenu.h"

namespace kov {

void ShowGraph(Program& p) {
  ScreenServices& s = p.s;
  if (!ChooseScale(s, p.menu, p.menuResult, p.settings)) {
    p.menuResult = kMenuCancelled;
    return;
  }
  if (p.settings.scale != GraphScale::kAuto) AskReferenceVoltage(s, p.settings);
  AskDataFileName(s, p.settings);
  LoadHeader(s, p.settings.dataFilePath, p.store, p.header);
  SummaryPanel(s, p.header);
  // Leaving this menu abandons the set-up, though the header is already loaded; the next run asks
  // everything again from the scale on.
  if (!ChooseSamplesPerScreen(s, p.menu, p.menuResult, p.settings)) {
    p.menuResult = kMenuCancelled;
    return;
  }
  const GraphContext graph = p.Graph();
  LoadAndScaleSamples(graph);
  DrawGraphScreen(graph);
  ShowTraceUntilQuit(graph);
}

}  // namespace kov
