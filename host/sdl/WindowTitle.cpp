#include "host/sdl/WindowTitle.h"

namespace kov {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 character at `at` (shortest form, no surrogate, at most
// U+10FFFF), or 0; `code` is set to it. Stricter than the keys' reader (Utf8Sequence): only
// valid text may go to the window system, and a bad byte costs no character after it.
std::size_t CharacterAt(const std::string& bytes, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string FolderForTitle(const std::string& folder, const std::string& home) {
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base.empty() || base == "/") return folder;
  if (folder == base) return "~";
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
    char32_t code = 0;
    const std::size_t length = CharacterAt(bytes, at, code);
    if (length == 0 || IsControl(code)) {
      text += kReplacement;
      at += length == 0 ? 1 : length;
    } else {
      text.append(bytes, at, length);
      at += length;
    }
  }
  return text;
}

}  // namespace kov
