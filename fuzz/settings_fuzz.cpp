// Arbitrary bytes as the desktop's small settings files: the window's settings file must be
// refused with a reason or read into settings that are written back and read again the same;
// a user-dirs.dirs entry must be empty or an absolute path without a zero byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "host/sdl/WindowSettings.h"
#include "host/sdl/XdgFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  constexpr const char* kTarget = "settings_fuzz";
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedWindowSettings parsed = ParseWindowSettings(text);
  if (parsed.settings) {
    const WindowSettings& kept = *parsed.settings;
    fuzz::Expect(kept.size.width >= 1 && kept.size.width <= kLargestKeptSize && kept.size.height >= 1 &&
                     kept.size.height <= kLargestKeptSize,
                 kTarget, "a size out of range was taken");
    const ParsedWindowSettings again = ParseWindowSettings(WindowSettingsText(kept));
    fuzz::Expect(again.settings && *again.settings == kept, kTarget, "written settings do not read back the same");
  } else {
    fuzz::Expect(!parsed.problem.empty(), kTarget, "a refusal without a reason");
  }
  for (const char* home : {"/home/ann", "", "relative"}) {
    const std::string entry = UserDirsEntry(text, "XDG_PICTURES_DIR", home);
    fuzz::Expect(entry.empty() || entry[0] == '/', kTarget, "a pictures folder that is not absolute");
    fuzz::Expect(entry.find('\0') == std::string::npos, kTarget, "a pictures folder with a zero byte");
  }
  return 0;
}
