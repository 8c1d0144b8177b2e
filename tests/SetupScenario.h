#pragma once
// Shared by the scenario tests of the graph set-up: data files as the logger writes them, the
// key strokes that lead into the dialogs, and checks of the screens every set-up test meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ScenarioHarness.h"
#include "tests/TextScreenChecks.h"

namespace kov::testing {

inline const std::string kYesNoLine = "<Y or ENTER=correct>     <N=incorrect, re-enter name>    <ESC=cancel>";

// From the start-up main screen into the scale menu.
inline const std::string kOpenScaleMenu = "key Right Enter\n";

// The scale menu's entry `scale` (1 to 3) chosen: the file-name or the reference-voltage dialog.
inline std::string ChooseScaleEntry(int scale) {
  std::string script = kOpenScaleMenu;
  for (int i = 1; i < scale; ++i) script += "key Down\n";
  return script + "key Enter\n";
}

// The scale menu's entry `scale` (1 to 3) chosen; for 2 and 3 `reference` typed and accepted.
inline std::string ChooseScale(int scale, const std::string& reference = "1.5") {
  std::string script = ChooseScaleEntry(scale);
  if (scale != 1) script += "type " + reference + "\nkey Enter\nkey y\n";
  return script;
}

// Scale 1, the name typed and accepted: the summary panel (or the missing-file box) follows.
inline std::string OpenDataFile(const std::string& name) {
  std::string script = ChooseScale(1);
  if (!name.empty()) script += "type " + name + "\n";
  return script + "key Enter\nkey Enter\n";
}

inline std::vector<std::string> FastHeader(const std::string& count = "Number of samples:   500",
                                           const std::string& time = "0.0001", const std::string& period = "0.05") {
  return {"KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", "Capacitor charge 100uF",
          "Mode: fast", "Trigger: manual", count, LabelledField("Single sample time (sec):", time),
          LabelledField("Total sample period (sec):", period), "Range: 2", "Offset: 0", "Calibration: factory",
          "End of header"};
}

inline std::vector<std::string> TimedHeader(const std::string& count = "Number of samples:  1000") {
  return {"KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", "Battery discharge 12V",
          "Mode: timed", "Interval: 60 s", "", "Started by key press", count, "Range: 20", "Offset: 0",
          "Calibration: factory", "End of header"};
}

inline std::vector<std::string> WithSamples(std::vector<std::string> lines, int count, const std::string& value = "1.000") {
  for (int i = 0; i < count; ++i) lines.push_back(value);
  return lines;
}

// The number text of the reference voltage on the graph screen, from its kit text at (581, 455).
inline std::string ReferenceOnGraph(const Shot& graph) {
  for (const std::string& line : graph.drawn) {
    if (line.rfind("text 581 455 ", 0) == 0) return line.substr(line.find('"'));
  }
  return "(none)";
}

// From the scale menu: scale 1, `name` accepted, past the summary, 500 samples: the graph.
inline std::string AutoGraphFromScaleMenu(const std::string& name) {
  return "key Enter\ntype " + name + "\nkey Enter Enter\nkey x\nkey Enter\n";
}

// The main screen with bar entry 1 ("Exit") or 2 (the graph entry) current.
inline void ExpectMainScreen(const Shot& shot, int current) {
  ASSERT_EQ(shot.mode, 0);
  EXPECT_EQ(shot.TextAt(24, 1, 34), "KOVALENTOMETER DATA GRAPH ver 2.00");
  EXPECT_EQ(shot.TextAt(1, 9, 22), " Select display graph ");
  EXPECT_EQ(shot.AllAttr(1, 1, 1, 6, kHighlightAttr), current == 1);
  EXPECT_EQ(shot.AllAttr(1, 9, 1, 30, kHighlightAttr), current == 2);
  if (current == 1) ExpectHelpLine(shot, 32, "Exit this program");
  if (current == 2) ExpectHelpLine(shot, 23, "Enter data file name or ID for graph");
}

// The black box of both entry dialogs (rows 10 to 14, columns 17 to 62) with its shadow.
inline void ExpectDialogFrame(const Shot& shot) {
  constexpr Box kFrame{10, 17, 14, 62};
  ExpectCornersAndSides(shot, kFrame);
  EXPECT_TRUE(shot.AllCode(10, 18, 10, 61, 196));
  EXPECT_TRUE(shot.AllAttr(10, 17, 10, 62, 0x0A));
  EXPECT_TRUE(shot.AllAttr(14, 17, 14, 62, 0x0A));
  ExpectShadow(shot, kFrame, 19);
  EXPECT_TRUE(shot.AllAttr(2, 1, 9, 80, kDesktopAttr));
  EXPECT_TRUE(shot.AllAttr(1, 1, 1, 80, kBarAttr));
}

}  // namespace kov::testing
