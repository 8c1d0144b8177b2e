// The graph of the 5000-sample recording: loading and scaling its samples, drawing the screen
// and the trace, and turning the canvas into a PNG file as a shot does.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "graph/GraphScreen.h"
#include "graph/PlotDrawing.h"
#include "graph/SampleLoading.h"
#include "host/PngFile.h"
#include "host/ScreenImage.h"
#include "host/headless/ShotWriter.h"
#include "setup/ScaleMenu.h"

namespace kov::bench {
namespace {

// Argument: the scale menu's entry, 1 to 3.
void BM_LoadAndScaleSamples(benchmark::State& state) {
  LongRecordingDirectory scratch;
  HeadlessProgram headless(kScaleMenuEntries[static_cast<std::size_t>(state.range(0) - 1)].scale);
  for (auto _ : state) {
    LoadAndScaleSamples(headless.program.Graph());
    benchmark::DoNotOptimize(headless.program.store.plotRow.data());
  }
  state.counters["entries"] = headless.program.header.lineCount;
}
BENCHMARK(BM_LoadAndScaleSamples)->Arg(1)->Arg(2)->Arg(3);

// Argument: samples per screen.
void BM_DrawGraphScreen(benchmark::State& state) {
  LongRecordingDirectory scratch;
  HeadlessProgram headless(GraphScale::kAuto, static_cast<std::int16_t>(state.range(0)));
  LoadAndScaleSamples(headless.program.Graph());
  for (auto _ : state) {
    DrawGraphScreen(headless.program.Graph());
    benchmark::DoNotOptimize(headless.machine.display().canvas);
  }
}
BENCHMARK(BM_DrawGraphScreen)->Arg(500)->Arg(25);

void BM_DrawTrace(benchmark::State& state) {
  LongRecordingDirectory scratch;
  HeadlessProgram headless(GraphScale::kAuto, static_cast<std::int16_t>(state.range(0)));
  LoadAndScaleSamples(headless.program.Graph());
  DrawGraphScreen(headless.program.Graph());
  for (auto _ : state) {
    DrawTrace(headless.program.Graph());
    benchmark::DoNotOptimize(headless.machine.display().canvas);
  }
}
BENCHMARK(BM_DrawTrace)->Arg(500)->Arg(25);

// The graph as it stands after the trace, for the shot benchmarks.
struct DrawnGraph {
  LongRecordingDirectory scratch;
  HeadlessProgram headless;
  DrawnGraph() {
    LoadAndScaleSamples(headless.program.Graph());
    DrawGraphScreen(headless.program.Graph());
    DrawTrace(headless.program.Graph());
  }
  const Display& display() const { return headless.machine.display(); }
};

void BM_RenderScreen(benchmark::State& state) {
  DrawnGraph graph;
  for (auto _ : state) benchmark::DoNotOptimize(RenderScreen(graph.display()).pixels.data());
}
BENCHMARK(BM_RenderScreen);

void BM_WritePng(benchmark::State& state) {
  DrawnGraph graph;
  const IndexedImage image = RenderScreen(graph.display());
  const std::string path = graph.scratch.path() + "/graph.png";
  for (auto _ : state) WritePng(path, image);
}
BENCHMARK(BM_WritePng);

// NAME.txt and NAME.png, as the replay runner's `shot` writes them.
void BM_WriteShot(benchmark::State& state) {
  DrawnGraph graph;
  for (auto _ : state) WriteShot(graph.display(), graph.scratch.path(), "graph");
}
BENCHMARK(BM_WriteShot);

}  // namespace
}  // namespace kov::bench
