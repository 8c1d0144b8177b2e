/*
 * Turns the text of a replay script into commands, one for each line that is neither blank nor a
 * comment, and stops at the first line it cannot use. ParseScript splits a line into verb and
 * argument, and the verb decides how the argument is read. Key names go through KeyByName, which
 * tries the table of named keys first and then a single code page 437 character. No partial list
 * is returned: the caller gets either all the commands or one error with its line number.
 */
#include "host/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "host/Cp437.h"
#include "screen/PcKeyboard.h"

namespace kov {

namespace {

// The result is dereferenced unchecked, so a key and modifiers added to the table must be a pair
// PcKeyPress has a value for.
MachineKey Named(PcKey key, KeyModifiers modifiers = {}) { return *PcKeyPress(key, modifiers); }

const std::map<std::string, MachineKey>& NamedKeys() {
  // Built on the first call and kept, so the iterators KeyByName gets from separate calls belong
  // to the same map.
  static const std::map<std::string, MachineKey> keys = [] {
    constexpr KeyModifiers kCtrl{false, true, false};
    std::map<std::string, MachineKey> k = {
        {"Enter", Named(PcKey::kEnter)},
        {"Esc", Named(PcKey::kEsc)},
        {"Tab", Named(PcKey::kTab)},
        {"Backspace", Named(PcKey::kBackspace)},
        {"Space", MachineKey::Character(' ')},
        {"Ctrl+C", *ControlLetterPress('c')},
        {"Up", Named(PcKey::kUp)},
        {"Down", Named(PcKey::kDown)},
        {"Left", Named(PcKey::kLeft)},
        {"Right", Named(PcKey::kRight)},
        {"Home", Named(PcKey::kHome)},
        {"End", Named(PcKey::kEnd)},
        {"PgUp", Named(PcKey::kPgUp)},
        {"PgDn", Named(PcKey::kPgDn)},
        {"Ins", Named(PcKey::kIns)},
        {"Del", Named(PcKey::kDel)},
        {"Ctrl+Left", Named(PcKey::kLeft, kCtrl)},
        {"Ctrl+Right", Named(PcKey::kRight, kCtrl)},
        {"Ctrl+End", Named(PcKey::kEnd, kCtrl)},
    };
    for (int f = 1; f <= 10; ++f) k["F" + std::to_string(f)] = *FunctionKeyPress(f, {});
    return k;
  }();
  return keys;
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The name is later joined to a folder and given an ending, so nothing that could lead to another
// folder is let through. Without the unsigned cast, UTF-8 bytes from 128 up would be negative
// where char is signed, and refused as control codes.
bool ValidShotName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::ranges::none_of(name, [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32; });
}

}  // namespace

bool KeyByName(const std::string& name, MachineKey& key) {
  auto named = NamedKeys().find(name);
  if (named != NamedKeys().end()) {
    key = named->second;
    return true;
  }
  std::optional<Text> code = Utf8ToCp437(name);
  // A space or control code is no key name; a space is written as "Space". Names are
  // case-sensitive: "enter" is not in the table and is five codes long, so it is refused.
  if (code && code->size() == 1 && static_cast<unsigned char>((*code)[0]) > 32) {
    key = MachineKey::Character(static_cast<std::uint8_t>((*code)[0]));
    return true;
  }
  return false;
}

std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // The argument is cut from the raw line, not the trimmed one, so a Windows line end left here
    // would become part of the text to type.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::size_t indent = raw.find_first_not_of(" \t");
    // Trailing spaces are kept because they count for 'type': "  type a b " gives the argument "a
    // b ", four keys. The search above must succeed, as the trimmed line is not empty.
    std::string rest = raw.substr(indent);
    std::size_t space = rest.find(' ');
    std::string verb = rest.substr(0, space);
    std::string argument = space == std::string::npos ? "" : rest.substr(space + 1);
    ScriptCommand command;
    command.line = number;
    if (verb == "key") {
      std::istringstream names(argument);
      std::string name;
      while (names >> name) {
        MachineKey key;
        if (!KeyByName(name, key)) return ScriptError{number, "unknown key name '" + name + "'"};
        command.keys.push_back(key);
      }
      if (command.keys.empty()) return ScriptError{number, "'key' needs at least one key name"};
    } else if (verb == "type") {
      std::optional<Text> typed = Utf8ToCp437(argument);
      if (!typed) return ScriptError{number, "'type' text has a character code page 437 lacks"};
      for (unsigned char c : *typed) command.keys.push_back(MachineKey::Character(c));
    } else if (verb == "shot") {
      command.kind = ScriptCommand::Kind::kShot;
      command.shotName = Trim(argument);
      if (!ValidShotName(command.shotName)) return ScriptError{number, "'shot' needs a plain file name"};
    } else if (verb == "wait") {
      command.kind = ScriptCommand::Kind::kWait;
      std::string seconds = Trim(argument);
      std::size_t used = 0;
      try {
        command.seconds = std::stod(seconds, &used);
      } catch (...) {
        used = 0;
      }
      // The whole argument must be the number: "1.5s" uses 3 of 4 characters and is refused. Empty
      // text is tested apart, since its size equals the 0 left by a failed conversion. stod also
      // accepts "inf" and "nan", which the finite test stops.
      if (seconds.empty() || used != seconds.size() || !std::isfinite(command.seconds) || command.seconds < 0) {
        return ScriptError{number, "'wait' needs a number of seconds"};
      }
    } else {
      return ScriptError{number, "unknown command '" + verb + "'"};
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace kov
