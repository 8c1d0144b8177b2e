#include "host/web/PageNames.h"

#include <map>
#include <vector>

#include "host/Cp437.h"
#include "screen/ShortNames.h"
#include "screen/TextOps.h"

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

std::string OpenedByTypedName(const std::string& typed, const std::string& namesOnLines) {
  const std::optional<Text> keys = Utf8ToCp437(typed);
  if (!keys) return "";
  // As the machine opens it: the dialog upper-cases a to z and adds the extension, and the name
  // is looked for as the file system spells it, then as its bytes are.
  const Text opened = UpperCase(*keys) + ".KOV";
  const std::vector<std::string> names = Lines(namesOnLines);
  if (std::optional<Text> found = EntryForName(names, Cp437ToUtf8(opened))) return *found;
  return EntryForName(names, opened).value_or("");
}

}  // namespace kov
