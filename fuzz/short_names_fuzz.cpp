// Arbitrary bytes as a folder's names (one a line) and, on the last line, a name to open: the
// one-pass lookup must open what the whole listing's short names say, and the listing's names
// must each open their own recording, none twice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screen/ShortNames.h"
#include "screen/TextOps.h"

namespace kov {
namespace {

constexpr const char* kTarget = "short_names_fuzz";

std::optional<Text> OpenedTheLongWay(std::vector<Text> entries, const std::vector<TypedName>& listing,
                                     const Text& name) {
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
  for (const Text& entry : entries) {
    if (EqualIgnoringLetterCase(entry, name)) return entry;
  }
  if (!IsRecordingName(name)) return std::nullopt;
  const Text typed = UpperCase(name.substr(0, name.size() - 4));
  for (const TypedName& recording : listing) {
    if (recording.isShort && recording.typed == typed) return recording.fileName;
  }
  return std::nullopt;
}

}  // namespace
}  // namespace kov

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<Text> lines;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const Text name = lines.back();
  lines.pop_back();
  std::vector<Text> entries;
  for (Text& line : lines) {
    // What a folder can hold: a name of 1 to 255 bytes, no slash, no zero byte.
    if (line.empty() || line.size() > 255 || line.find('/') != Text::npos || line.find('\0') != Text::npos) continue;
    entries.push_back(std::move(line));
  }
  const std::vector<TypedName> listing = TypedNames(entries);
  fuzz::Expect(EntryForName(entries, name) == OpenedTheLongWay(entries, listing, name), kTarget,
               "the one-pass lookup opens another entry than the listing says");
  std::set<Text> typed;
  for (const TypedName& recording : listing) {
    fuzz::Expect(typed.insert(recording.typed).second, kTarget, "two recordings are typed by the same name");
    fuzz::Expect(EntryForName(entries, recording.typed + ".KOV") == recording.fileName, kTarget,
                 "a recording's typed name opens another entry");
  }
  return 0;
}
