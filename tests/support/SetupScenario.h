#pragma once
// Shared by the scenario tests of the graph set-up: the key strokes that lead into the dialogs,
// and checks of the screens every set-up test meets.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Shot.h"

namespace kov::tests {

inline const std::string kYesNoLine = "<Y or ENTER=correct>     <N=incorrect, re-enter name>    <ESC=cancel>";

// From the start-up main screen into the scale menu.
inline const std::string kOpenScaleMenu = "key Right Enter\n";

// The scale menu's entry `scale` (1 to 3) chosen: the file-name or the reference-voltage dialog.
std::string ChooseScaleEntry(int scale);

// The scale menu's entry `scale` (1 to 3) chosen; for 2 and 3 `reference` typed and accepted.
std::string ChooseScale(int scale, const std::string& reference = "1.5");

// Scale 1, the name typed and accepted: the summary panel (or the missing-file box) follows.
std::string OpenDataFile(const std::string& name);

// From the scale menu: scale 1, `name` accepted, past the summary, 500 samples: the graph.
std::string AutoGraphFromScaleMenu(const std::string& name);

// The number text of the reference voltage on the graph screen, from its kit text at (581, 455).
std::string ReferenceOnGraph(const Shot& graph);

// The black box of both entry dialogs (rows 10 to 14, columns 17 to 62) with its shadow, on the
// desktop under the bar.
[[nodiscard]] ::testing::AssertionResult IsDialogFrame(const Shot& shot);

}  // namespace kov::tests
