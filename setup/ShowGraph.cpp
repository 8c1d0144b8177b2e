/*
 * Runs the set-up steps in order over one shared Program, then draws the graph; leaving either
 * menu stops there with menuResult zeroed.
 */
#include "setup/ShowGraph.h"

#include "datafile/HeaderLoading.h"
#include "datafile/SummaryPanel.h"
#include "graph/Graph.h"
#include "setup/EntryDialogs.h"
#include "setup/SamplesMenu.h"
#include "setup/ScaleMenu.h"

namespace kov {

void ShowGraph(Program& p) {
  if (!ChooseScale(p)) {
    p.menuResult = 0;
    return;
  }
  // Scales "2" and "3" are centred on this voltage.
  if (p.settings.scaleChoice != "1") AskReferenceVoltage(p);
  AskDataFileName(p);
  LoadHeader(p);
  SummaryPanel(p);
  if (!ChooseSamplesPerScreen(p)) {
    p.menuResult = 0;
    return;
  }
  LoadAndScaleSamples(p);
  DrawGraphScreen(p);
  ShowTraceUntilQuit(p);
}

}  // namespace kov
