/*
 * Serves the sixteen colours from one static table shared by all callers, so the returned
 * reference stays valid after the call.
 */
#include "screen/Palette.h"

namespace kov {

const Palette& StandardPalette() {
  // clang-format off
  static const Palette palette = {{
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
  }};
  // clang-format on
  return palette;
}

}  // namespace kov
