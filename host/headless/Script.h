#pragma once
// The replay script: keys to press, shots to take and virtual time to let pass.
#include <string>
#include <variant>
#include <vector>

#include "screen/Keyboard.h"

namespace kov {

struct ScriptCommand {
  enum class Kind { kKeys, kShot, kWait } kind = Kind::kKeys;
  std::vector<MachineKey> keys;
  std::string shotName;
  double seconds = 0.0;
  int line = 0;
};

struct ScriptError {
  int line;
  std::string message;
};

// The commands of a script, or the first line that cannot be used.
std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(const std::string& text);

// A key by its script name (Enter, Up, F1, Ctrl+C, q, ...); false when there is no such key.
bool KeyByName(const std::string& name, MachineKey& key);

}  // namespace kov
