// The window's drawing, without a display: what a blink of the line entry's cursor costs (the
// cell rendered, found changed, scaled and no more), and the first picture at common sizes.
// The window sends only the changed rectangle to the X server; its cost there is the e2e
// test's to report (CPU over 10 s in a blinking line entry).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "host/ScreenImage.h"
#include "host/sdl/PictureScaler.h"

namespace kov::bench {
namespace {

// Two blinks a period of 532 ms: the blinks a second of the line entry's cursor.
constexpr double kBlinksPerSecond = 1000.0 / 266.0;

struct TextScreen {
  LongRecordingDirectory scratch;
  HeadlessProgram headless;  // on the samples-per-screen menu: a full text screen
  Display display;
  TextScreen() : display(headless.machine.display()) {
    display.mode = kTextMode;
    display.cursor = CursorState{11, 41, true, false};
  }
};

void BM_CursorBlink(benchmark::State& state) {
  TextScreen screen;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  PictureScaler scaler;
  scaler.Configure(kTextImageWidth, kTextImageHeight, width, height);
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
  IndexedImage shown = RenderScreen(screen.display, RenderOptions{.cursorVisible = true});
  scaler.Scale(shown, PixelRect{0, 0, width, height}, target.data(), width);
  bool on = false;
  long pixels = 0;
  for (auto _ : state) {
    IndexedImage next = RenderScreen(screen.display, RenderOptions{.cursorVisible = on});
    const PixelRect area = scaler.AffectedArea(ChangedArea(shown, next));
    scaler.Scale(next, area, target.data() + static_cast<std::size_t>(area.y) * width + area.x, width);
    pixels += static_cast<long>(area.width) * area.height;
    shown = std::move(next);
    on = !on;
  }
  state.counters["window_pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
  // The share of one core the blinking takes at its real rate, from the time of one blink.
  // (An inverted rate is seconds per iteration divided by the value given.)
  state.counters["core_percent"] = benchmark::Counter(
      1.0 / (kBlinksPerSecond * 100.0), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CursorBlink)->Args({1440, 1080})->Args({1024, 768})->Args({2880, 2160});

void BM_FirstPicture(benchmark::State& state) {
  TextScreen screen;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    PictureScaler scaler;
    scaler.Configure(kTextImageWidth, kTextImageHeight, width, height);
    const IndexedImage image = RenderScreen(screen.display);
    scaler.Scale(image, PixelRect{0, 0, width, height}, target.data(), width);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_FirstPicture)->Args({1440, 1080})->Args({1024, 768})->Args({2880, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kov::bench
