#include "host/web/PageNames.h"

#include <algorithm>
#include <unordered_set>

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
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Whether the rule could give `typed` to the recording `fileName`: its own name, or one of its
// short names.
bool CouldBeNameOf(const Text& fileName, const Text& typed) {
  const Text stem = RecordingStem(fileName);
  if (DialogCanType(stem) && UpperCase(stem) == typed) return true;
  const std::size_t tilde = typed.rfind('~');
  if (tilde == Text::npos) return false;
  const Text digits = typed.substr(tilde + 1);
  constexpr std::size_t kLongestNumber = 7;  // "~" and the number fill the 8 characters
  if (digits.empty() || digits.size() > kLongestNumber || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return NumberedShortName(fileName, std::stoi(digits)) == typed;
}

}  // namespace

std::vector<TypedName> KeptTypedNames(const std::vector<Text>& entries, const std::map<Text, Text>& given) {
  std::vector<TypedName> names = TypedNames(entries);  // in byte order, as a fresh folder names them
  std::unordered_set<Text> foundBy;                    // what a typed name must not be, with ".KOV"
  for (const Text& entry : entries) foundBy.insert(UpperCase(entry));
  std::unordered_set<Text> held;
  std::vector<bool> keeps(names.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    TypedName& name = names[i];
    const auto earlier = given.find(name.fileName);
    if (earlier == given.end() || !CouldBeNameOf(name.fileName, earlier->second) ||
        !held.insert(earlier->second).second) {
      continue;
    }
    name.typed = earlier->second;
    const Text stem = RecordingStem(name.fileName);
    name.isShort = !(DialogCanType(stem) && UpperCase(stem) == name.typed);
    keeps[i] = true;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    TypedName& name = names[i];
    if (keeps[i] || held.insert(name.typed).second) continue;
    for (int number = 1;; ++number) {
      const Text candidate = NumberedShortName(name.fileName, number);
      if (foundBy.contains(candidate + kRecordingSuffix) || !held.insert(candidate).second) continue;
      name.typed = candidate;
      name.isShort = true;
      break;
    }
  }
  return names;
}

std::string KeptTypedNamesOfLines(const std::string& namesOnLines, const std::string& givenOnLines,
                                  std::vector<TypedName>& names) {
  const std::vector<std::string> entries = Lines(namesOnLines);
  const std::vector<std::string> givenNames = Lines(givenOnLines);
  std::map<Text, Text> given;
  for (std::size_t i = 0; i < entries.size() && i < givenNames.size(); ++i) {
    if (!givenNames[i].empty()) given.emplace(entries[i], givenNames[i]);
  }
  names = KeptTypedNames(entries, given);
  std::map<std::string, std::string> typed;
  for (const TypedName& name : names) typed[name.fileName] = name.typed;
  std::string out;
  for (const std::string& entry : entries) {
    auto found = typed.find(entry);
    if (found != typed.end()) out += found->second;
    out += '\n';
  }
  return out;
}

std::string TypedNamesOfLines(const std::string& namesOnLines) {
  const std::vector<std::string> names = Lines(namesOnLines);
  std::map<std::string, std::string> typed;
  for (const TypedName& name : TypedNames(names)) typed[name.fileName] = name.typed;
  std::string out;
  for (const std::string& name : names) {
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
