#pragma once
// The keyboard buffer: each key is one code, or for a key without a character the code 0
// followed by its scan code. Keys typed ahead wait here in order.
#include <cstdint>
#include <deque>
#include <vector>

#include "screen/Text.h"

namespace kov {

// The PC keyboard's scan codes that the program reads; the rest of the keyboard's codes, and
// which key with which modifiers gives which code, are in screen/PcKeyboard.h.
namespace scan {
constexpr std::uint8_t kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                       kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117;
}

namespace key {
constexpr std::uint8_t kCtrlC = 3, kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
}

// One key as the buffer holds it: a character's code, or a key without a character by its scan
// code. Every host hands the machine its keys in this form.
struct MachineKey {
  std::uint8_t code = 0;  // 0: a key without a character, identified by `scan`
  std::uint8_t scan = 0;

  static constexpr MachineKey Character(std::uint8_t code) { return MachineKey{code, 0}; }
  static constexpr MachineKey Extended(std::uint8_t scan) { return MachineKey{0, scan}; }
  bool operator==(const MachineKey&) const = default;
};

// The keys pressed at one wait of the program.
using KeyGroup = std::vector<MachineKey>;

// The character keys that type `text` (code page 437).
inline KeyGroup TypedKeys(const Text& text) {
  KeyGroup keys;
  for (unsigned char code : text) keys.push_back(MachineKey::Character(code));
  return keys;
}

class Keyboard {
 public:
  void Push(MachineKey key) {
    if (key.code == 0) {
      PushExtended(key.scan);
    } else {
      PushCharacter(key.code);
    }
  }
  void PushCharacter(std::uint8_t code) { buffer_.push_back(code); }
  void PushExtended(std::uint8_t scanCode) {
    buffer_.push_back(0);
    buffer_.push_back(scanCode);
  }
  bool HasKey() const { return !buffer_.empty(); }
  std::uint8_t Take() {
    std::uint8_t code = buffer_.front();
    buffer_.pop_front();
    return code;
  }
  void Clear() { buffer_.clear(); }

 private:
  std::deque<std::uint8_t> buffer_;
};

}  // namespace kov
