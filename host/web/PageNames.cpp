/*
 * Splits the page's list into names, asks the shared rule for their typed forms and writes the
 * answers back in the order given.
 */
#include "host/web/PageNames.h"

#include <map>
#include <vector>

#include "screen/ShortNames.h"

namespace kov {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    // Text after the last line end counts as a line only if there is some: "a\n" is one line,
    // "a\n\nb" three.
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string TypedNamesOfLines(const std::string& namesOnLines) {
  const std::vector<std::string> names = Lines(namesOnLines);
  std::map<std::string, std::string> typed;
  for (const TypedName& name : TypedNames(names)) typed[name.fileName] = name.typed;
  std::string out;
  for (const std::string& name : names) {
    // A name without an entry still gets its line end, which keeps answers and names in step.
    auto found = typed.find(name);
    if (found != typed.end()) out += found->second;
    out += '\n';
  }
  return out;
}

}  // namespace kov
