/*
 * Composes replay scripts as strings, each longer path into the dialogs built on a shorter one,
 * and checks the shots that result. OpenDataFile extends ChooseScale, which extends
 * ChooseScaleEntry, so a change in the menu keys reaches all three.
 */
#include "tests/support/SetupScenario.h"

#include "tests/support/TextScreenChecks.h"

namespace kov::tests {

std::string ChooseScaleEntry(int scale) {
  std::string script = kOpenScaleMenu;
  // Entry 1 needs no Down, entry 3 needs two.
  for (int i = 1; i < scale; ++i) script += "key Down\n";
  return script + "key Enter\n";
}

std::string ChooseScale(int scale, const std::string& reference) {
  std::string script = ChooseScaleEntry(scale);
  // Scale 1 has no reference voltage to enter, so its script ends with the menu choice.
  if (scale != 1) script += "type " + reference + "\nkey Enter\nkey y\n";
  return script;
}

std::string OpenDataFile(const std::string& name) {
  std::string script = ChooseScale(1);
  // An empty name types nothing, but both Enter keys are still sent.
  if (!name.empty()) script += "type " + name + "\n";
  return script + "key Enter\nkey Enter\n";
}

std::string AutoGraphFromScaleMenu(const std::string& name) {
  return "key Enter\ntype " + name + "\nkey Enter Enter\nkey x\nkey Enter\n";
}

std::string ReferenceOnGraph(const Shot& graph) {
  for (const std::string& line : graph.drawn) {
    // The returned text runs from the first double quote to the end of the line, so the quotes
    // belong to it and an expected value needs them too.
    if (line.rfind("text 581 455 ", 0) == 0) return line.substr(line.find('"'));
  }
  return "(none)";
}

::testing::AssertionResult IsDialogFrame(const Shot& shot) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  constexpr Box kFrame{10, 17, 14, 62};
  Findings findings;
  findings.Add(IsBox(shot, kFrame, 0x0A), "the dialog's frame");
  // The shadow's bottom row starts at column 19, two to the right of the box's left side.
  findings.Add(HasShadow(shot, kFrame, 19), "the dialog's shadow");
  findings.Add(IsDesktop(shot, {2, 1, 9, 80}), "above the dialog");
  findings.Add(shot.AllAttr(1, 1, 1, 80, kBarAttr), "the bar");
  return findings.Result();
}

}  // namespace kov::tests
