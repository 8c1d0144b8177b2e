// Arbitrary bytes as a replay script: refused with the number of a line it has, or read into
// commands each of which is what its line says (keys for key and type, a plain shot name, a
// finite wait of zero or more seconds), in the order of the lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  constexpr const char* kTarget = "script_fuzz";
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  auto parsed = ParseScript(text);
  if (const auto* problem = std::get_if<ScriptError>(&parsed)) {
    fuzz::Expect(problem->line >= 1 && problem->line <= lines, kTarget, "a refusal names a line the script lacks");
    fuzz::Expect(!problem->message.empty(), kTarget, "a refusal without a reason");
    return 0;
  }
  int previous = 0;
  for (const ScriptCommand& command : std::get<std::vector<ScriptCommand>>(parsed)) {
    fuzz::Expect(command.line > previous && command.line <= lines, kTarget, "commands out of the lines' order");
    previous = command.line;
    switch (command.kind) {
      case ScriptCommand::Kind::kKeys: break;  // a "type" of nothing presses no key
      case ScriptCommand::Kind::kShot:
        fuzz::Expect(!command.shotName.empty() && command.shotName.find('/') == std::string::npos, kTarget,
                     "a shot name that is no plain file name");
        break;
      case ScriptCommand::Kind::kWait:
        fuzz::Expect(std::isfinite(command.seconds) && command.seconds >= 0, kTarget, "a wait that is no time");
        break;
    }
  }
  return 0;
}
