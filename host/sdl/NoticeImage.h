#pragma once
// A short notice drawn over the picture (where a screenshot went, or why it was not written):
// the window's title says it too, but full screen hides the title. It is drawn over the window
// only, never into the machine's screen, so no screenshot ever shows it.
#include <string>

#include "host/ScreenImage.h"

namespace kov {

// Colour numbers of the standard palette the notice is drawn in: white on blue.
inline constexpr std::uint8_t kNoticeBackground = 1;
inline constexpr std::uint8_t kNoticeText = 15;

// `text` (UTF-8) in the 8 by 16 font on a bar with a margin of half a cell, at most `columns`
// characters (longer texts end in "..."); a character code page 437 lacks shows as '?'. An
// empty image for an empty text or fewer than 4 columns.
IndexedImage NoticeImage(const std::string& text, int columns);

}  // namespace kov
