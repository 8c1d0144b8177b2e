/*
 * Reads characters and attributes back from a Display; the readers hold it by reference, so it
 * must outlive them and each call sees its current state.
 */
#include "tests/support/MachineTest.h"

namespace kov::tests {

Text DisplayText(const Display& display, int row, int column, int length) {
  Text text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(display.At(row, c).code);
  return text;
}

CellRead DisplayCodes(const Display& display) {
  return [&display](int row, int column) { return display.At(row, column).code; };
}

CellRead DisplayAttributes(const Display& display) {
  return [&display](int row, int column) { return display.At(row, column).attribute; };
}

}  // namespace kov::tests
