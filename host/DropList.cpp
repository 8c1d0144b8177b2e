/*
 * Splits dropped text into lines and turns the first usable "file:" address into an absolute path.
 * ReadUriList passes each candidate line to LocalPath until one yields a path; after that, lines
 * are only counted by their prefix. LocalPath strips the scheme and host, then decodes escapes
 * byte by byte, and gives a reason whenever it returns no path.
 */
#include "host/DropList.h"

#include <optional>

namespace kov {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `text` is folded, so `start` must be given in lower case. The folding covers ASCII letters
// alone and does not depend on the locale.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (a != start[i]) return false;
  }
  return true;
}

// The line shown in a reason: short, and without bytes that would break the notice.
std::string Quoted(std::string_view line) {
  constexpr std::size_t kLongestShown = 60;
  std::string shown;
  // The cast matters where char is signed: bytes of 128 and above, as in UTF-8 names, would
  // otherwise be negative and turn into '?'.
  for (char c : line.substr(0, kLongestShown)) shown += static_cast<unsigned char>(c) < 32 ? '?' : c;
  if (line.size() > kLongestShown) shown += "...";
  return "\"" + shown + "\"";
}

// The absolute path a line names, or why it names none.
std::optional<std::string> LocalPath(std::string_view line, std::string_view hostName, std::string& why) {
  if (!StartsWithIgnoringCase(line, "file:")) {
    const bool hasScheme = line.find(':') != std::string_view::npos && line.find(':') < line.find('/');
    why = Quoted(line) +
          (hasScheme ? " is not a local file" : " is no file's full address (file:///...), only a relative name");
    return std::nullopt;
  }
  std::string_view rest = line.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos) {
      why = Quoted(line) + " names a computer but no file on it";
      return std::nullopt;
    }
    if (!host.empty() && host != "localhost" && host != hostName) {
      why = Quoted(line) + " is a file on another computer";
      return std::nullopt;
    }
    // The slash itself stays, as it begins the absolute path.
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/') {
    why = Quoted(line) + " is no file's full address (file:///...), only a relative name";
    return std::nullopt;
  }
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (static_cast<unsigned char>(rest[i]) < 32 || rest[i] == 127) {
      // Raw, these are no part of a URI: a file manager escapes them.
      why = Quoted(line) + " holds a control character";
      return std::nullopt;
    }
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must lie inside the text, so a cut-off "%4" at the end gives -1 and is refused.
    // "%41" gives 4 * 16 + 1 = 65, the letter A. A zero byte is refused because it would end the
    // path early wherever it is used as a C string.
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) {
      why = Quoted(line) + " has an escape (%) that is no byte of a file name";
      return std::nullopt;
    }
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace

DroppedFiles ReadUriList(std::string_view list, std::string_view hostName) {
  DroppedFiles dropped;
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find('\n', at);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(at, end - at);
    // For a last line without LF this goes one past the size, which ends the loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // A path from LocalPath begins with '/', so an empty `first` means that none has been found
    // yet.
    if (!dropped.first.empty()) {
      // Only counted: the file opened is the first, and the rest are named in the notice alone.
      if (StartsWithIgnoringCase(line, "file:")) ++dropped.others;
      continue;
    }
    std::string why;
    if (std::optional<std::string> path = LocalPath(line, hostName, why)) {
      dropped.first = std::move(*path);
    } else if (dropped.firstRefusal.empty()) {
      // Later refusals are dropped. The reason stays even if a following line does name a file, so
      // `first` and `firstRefusal` can both be set.
      dropped.firstRefusal = std::move(why);
    }
  }
  return dropped;
}

}  // namespace kov
