/*
 * Builds the parts of the window title from strings alone. The functions keep no state and do not
 * call one another, so the caller decides which of them to chain.
 */
#include "host/sdl/WindowTitle.h"

#include <string_view>

#include "host/Utf8Sequence.h"

namespace kov {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string FolderForTitle(const std::string& folder, const std::string& home) {
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // With an empty home every absolute path would pass the tests below, and with "/" the root
  // itself would show as "~".
  if (base.empty() || base == "/") return folder;
  if (folder == base) return "~";
  // The slash test keeps "/home/u2" from counting as inside "/home/u", while "/home/u/data" gives
  // "~/data".
  if (folder.size() > base.size() && folder.compare(0, base.size(), base) == 0 && folder[base.size()] == '/') {
    return "~" + folder.substr(base.size());
  }
  return folder;
}

std::string RecordingForTitle(const std::string& typed, const std::string& own) {
  return own.empty() || own == typed ? typed : typed + " - " + own;
}

std::string WindowTitle(const std::string& folder, const std::string& file) {
  std::string title = file.empty() ? std::string() : file + " - ";
  return title + folder + " - kovgraph";
}

std::string TitleText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(std::string_view(bytes).substr(at));
    // Only valid text may go to the window system.
    if (!sequence.character || IsControl(*sequence.character)) {
      text += kReplacement;
    } else {
      text.append(bytes, at, sequence.length);
    }
    // The loop ends only if every sequence read, even an invalid one, has a length of at least 1.
    at += sequence.length;
  }
  return text;
}

}  // namespace kov
