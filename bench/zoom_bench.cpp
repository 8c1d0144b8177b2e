// A zoom of the window's graph, from the key to the new picture: a fresh run of the program set
// up again by the program's own plan (the set-up's keys and the window's moves), as the window's
// guide presses them, and the screen turned into the picture the window shows. What the window
// then does with the picture (scaling it, handing it to SDL) is left out: it is the same for
// every picture. Run as bench/CMakeLists.txt says.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/RunToEnd.h"
#include "app/SetUpPlan.h"
#include "bench/BenchSupport.h"
#include "host/ScreenImage.h"
#include "host/SetUpGuide.h"
#include "screen/Display.h"
#include "screen/HostPort.h"

namespace kov::bench {
namespace {

// Thrown once the guide has pressed every key and the program waits on its graph.
struct ViewDrawn {};

// A host that never waits: its guide presses the plan's keys, and the picture is made once the
// view is drawn, as the window would make it at that wait.
class ZoomHost : public HostPort {
 public:
  explicit ZoomHost(std::vector<KeyGroup> keys) : guide_(std::move(keys)) {}
  void WaitForKey(const HostView& machine) override {
    if (guide_.PressNext(machine)) return;
    if (guide_.state() != SetUpGuide::State::kGraphShown) throw std::runtime_error("the zoom did not reach its graph");
    benchmark::DoNotOptimize(RenderScreen(machine.display));
    throw ViewDrawn{};
  }
  void Pause(const HostView& /*machine*/, int /*seconds*/) override {}
  void Beep() override { guide_.Beeped(); }
  [[noreturn]] void HandOver(const std::string& /*path*/) override { throw std::runtime_error("no hand-over here"); }
  void GraphShown(const Text& /*dataFilePath*/) override { guide_.GraphShown(); }
  void MissingFileShown(const MissingFileNotice& /*notice*/) override { guide_.MissingFileShown(); }

 private:
  SetUpGuide guide_;
};

// Arguments: the samples per screen zoomed to, and the window's start (the window text's first
// number): 250 at 1000 is the zoom in from 500 at 1000.
void BM_ZoomToNewPicture(benchmark::State& state) {
  LongRecordingDirectory scratch;
  GraphView view;
  view.setUp.name = "LONG5000";
  view.setUp.samplesPerScreen = static_cast<int>(state.range(0));
  view.windowStart = static_cast<int>(state.range(1));
  view.lineCount = 5000 + 14;
  const std::vector<KeyGroup> keys = GraphViewKeys(view);
  for (auto _ : state) {
    ZoomHost host(keys);
    try {
      RunToEnd(host);
      state.SkipWithError("the program ended before its graph");
      break;
    } catch (const ViewDrawn&) {
    }
  }
}
BENCHMARK(BM_ZoomToNewPicture)
    ->Args({250, 1000})
    ->Args({500, 1000})
    ->Args({25, 2500})  // the middle: the most moves either way
    ->Args({25, 4900})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kov::bench
