#pragma once
// The project's icon as PNG bytes, embedded at build time from packaging/icons, so that the
// window shows the same artwork the desktop installs.
#include <cstddef>

namespace kov {

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

}  // namespace kov
