// The page's floor: the least a page built the same way (emscripten, the same optimisation, a
// program that draws the screen's picture) takes to show a first picture of the screen's size.
// Its page records when that picture is shown, as the kovgraph page's probes do.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, floor_show, (const std::uint8_t* rgba, int width, int height), {
  const canvas = document.getElementById("screen");
  canvas.width = width;
  canvas.height = height;
  canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height), 0, 0);
  window.floorFirstFrameMs = performance.now();
});
// clang-format on

int main() {
  constexpr int kWidth = 720;
  constexpr int kHeight = 400;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i + 2] = 0xAA;  // the desktop's blue
    rgba[i + 3] = 0xFF;
  }
  floor_show(rgba.data(), kWidth, kHeight);
  return 0;
}
