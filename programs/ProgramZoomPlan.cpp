/*
 * Fills a ZoomPlan with functions that pass the zoom's questions on to the program's own set-up
 * code, and turns a ZoomView into the GraphView whose keys draw it. Scales cross here as plain
 * ints, cast in both directions.
 */
#include "programs/ProgramZoomPlan.h"

#include "app/SetUpPlan.h"
#include "state/GraphSettings.h"

namespace kov {

ZoomPlan ProgramZoomPlan() {
  ZoomPlan plan;
  plan.neighbourCount = [](int samplesPerScreen, int steps) {
    return NeighbourSamplesPerScreen(samplesPerScreen, steps);
  };
  plan.keys = [](const ZoomView& view) {
    GraphView graph;
    graph.setUp.scale = static_cast<GraphScale>(view.scale);
    // The automatic scale takes no reference, so `reference` stays unset for it.
    if (graph.setUp.scale != GraphScale::kAuto) graph.setUp.reference = ReferenceText(view.referenceVoltage);
    graph.setUp.name = view.typedName;
    graph.setUp.samplesPerScreen = view.samplesPerScreen;
    graph.windowStart = view.windowStart;
    graph.lineCount = view.lineCount;
    return GraphViewKeys(graph);
  };
  for (const GraphScale scale : ScalesAroundReference()) plan.fineScales.push_back(static_cast<int>(scale));
  plan.fittingCount = [](int samples) { return FittingSamplesPerScreen(samples); };
  plan.fineReference = [](double volts) { return ToTheMillivolt(volts); };
  return plan;
}

}  // namespace kov
