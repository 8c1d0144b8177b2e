#pragma once
// The replay script's key names and the bytes the program reads for each: one table, which the
// script's reader, the window's key mapping and the page's key mapping are each held to. Header
// only, so that the page's tests need no more than the page's host.
#include <cstdint>
#include <vector>

#include "screen/Keyboard.h"

namespace kov::tests {

struct NamedKeyBytes {
  const char* name;
  std::vector<int> bytes;  // in the order the program reads them
};

inline const std::vector<NamedKeyBytes>& ReplayKeyNames() {
  static const std::vector<NamedKeyBytes> names = {
      {"Enter", {13}},
      {"Esc", {27}},
      {"Tab", {9}},
      {"Backspace", {8}},
      {"Space", {32}},
      {"Up", {0, 72}},
      {"Down", {0, 80}},
      {"Left", {0, 75}},
      {"Right", {0, 77}},
      {"Home", {0, 71}},
      {"End", {0, 79}},
      {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},
      {"Ins", {0, 82}},
      {"Del", {0, 83}},
      {"F1", {0, 59}},
      {"F2", {0, 60}},
      {"F3", {0, 61}},
      {"F4", {0, 62}},
      {"F5", {0, 63}},
      {"F6", {0, 64}},
      {"F7", {0, 65}},
      {"F8", {0, 66}},
      {"F9", {0, 67}},
      {"F10", {0, 68}},
      {"Ctrl+Left", {0, 115}},
      {"Ctrl+Right", {0, 116}},
      {"Ctrl+End", {0, 117}},
      {"Ctrl+C", {3}},
      {"q", {'q'}},
      {"Y", {'Y'}},
      {"1", {'1'}},
  };
  return names;
}

// What the program reads from the keyboard, emptying it.
inline std::vector<int> BytesRead(Keyboard& keyboard) {
  std::vector<int> bytes;
  while (keyboard.HasKey()) bytes.push_back(keyboard.Take());
  return bytes;
}

}  // namespace kov::tests
