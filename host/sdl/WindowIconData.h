#pragma once
// The project's icon as PNG bytes in each size the window offers, embedded at build time from
// packaging/icons, so that the window shows the same artwork the desktop installs.
#include <cstddef>

namespace kov {

struct WindowIconPng {
  const unsigned char* bytes;
  std::size_t size;
};

extern const WindowIconPng kWindowIconPngs[];
extern const std::size_t kWindowIconPngCount;

}  // namespace kov
