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
#include "tests/support/ShortNamesReference.h"

namespace {

constexpr const char* kTarget = "short_names_fuzz";

}  // namespace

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
  fuzz::Expect(EntryForName(entries, name) == tests::OpenedTheLongWay(entries, listing, name), kTarget,
               "the one-pass lookup opens another entry than the listing says");
  std::set<Text> typed;
  for (const TypedName& recording : listing) {
    fuzz::Expect(typed.insert(recording.typed).second, kTarget, "two recordings are typed by the same name");
    fuzz::Expect(EntryForName(entries, recording.typed + ".KOV") == recording.fileName, kTarget,
                 "a recording's typed name opens another entry");
  }
  return 0;
}
