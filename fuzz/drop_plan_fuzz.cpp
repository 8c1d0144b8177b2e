// Arbitrary bytes as a drop's text/uri-list: the file opened is an absolute path without a zero
// byte, or there is none and (unless the list names nothing at all) a reason; the others are
// never more than the list has lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "host/DropList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  constexpr const char* kTarget = "drop_plan_fuzz";
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const DroppedFiles dropped = ReadUriList(list, "box");
  std::size_t lines = 1;
  for (char c : list) lines += c == '\n' ? 1 : 0;
  if (dropped.first.empty()) {
    fuzz::Expect(dropped.others == 0, kTarget, "others counted without a first file");
  } else {
    fuzz::Expect(dropped.first[0] == '/', kTarget, "a file opened by a relative path");
    fuzz::Expect(dropped.first.find('\0') == std::string::npos, kTarget, "a path with a zero byte");
    fuzz::Expect(dropped.others < lines, kTarget, "more others than lines");
  }
  return 0;
}
