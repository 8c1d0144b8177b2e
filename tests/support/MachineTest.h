#pragma once
// The fixture of tests that call the machine's routines directly: a Machine on a FakeHost, and
// its text cells read back for the checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen/Display.h"
#include "screen/Machine.h"
#include "screen/Text.h"
#include "tests/support/CellChecks.h"
#include "tests/support/FakeHost.h"

namespace kov::tests {

// `length` codes of the display's text cells from (row, column).
Text DisplayText(const Display& display, int row, int column, int length);
// The display's codes and attributes for the cell checks.
CellRead DisplayCodes(const Display& display);
CellRead DisplayAttributes(const Display& display);

// Public, so that the lambdas of a table of cases can drive the fixture they are handed.
class MachineTest : public ::testing::Test {
 public:
  FakeHost host;
  Machine machine{host};
  ScreenServices& s = machine.services();
  const Display& d = machine.display();

  Text TextAt(int row, int column, int length) const { return DisplayText(d, row, column, length); }
  Text RowText(int row) const { return TextAt(row, 1, Display::kColumns); }
  CellRead Codes() const { return DisplayCodes(d); }
  CellRead Attributes() const { return DisplayAttributes(d); }

  // Queues the characters of `text`, or one extended key by its scan code.
  void Keys(const std::string& text) { Type(machine.keyboard(), text); }
  void Ext(std::uint8_t scanCode) { machine.keyboard().PushExtended(scanCode); }
};

}  // namespace kov::tests
