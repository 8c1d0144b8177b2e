#pragma once
// What the program tells its host of the places on its screens that a pointer may act on: the
// entries of the menu shown, and the keys a screen names in its own text (the graph's legend, a
// dialog's confirmation line). A host turns a click on them into the keys a user would press.
#include <vector>

#include "screen/Keyboard.h"

namespace kov {

// Cells on the console's text grid, from 1, inclusive.
struct CellSpan {
  int row = 0, firstColumn = 0, lastColumn = 0;
  bool Holds(int cellRow, int cellColumn) const {
    return cellRow == row && cellColumn >= firstColumn && cellColumn <= lastColumn;
  }
  bool operator==(const CellSpan&) const = default;
};

// The menu that waits for a key: its entries in order (as they are drawn, labels whole), which
// is current (from 1), and for a pop-up the box around them, shadow left out.
struct MenuNotice {
  bool bar = false;
  std::vector<CellSpan> entries;
  int current = 1;
  int boxTop = 0, boxLeft = 0, boxBottom = 0, boxRight = 0;
  bool operator==(const MenuNotice&) const = default;
};

// A key named on the screen, where its text stands.
struct KeyPlace {
  CellSpan cells;
  MachineKey key;
};

}  // namespace kov
