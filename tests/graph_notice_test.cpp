// What the program tells its host about the graph on the screen (HostPort::GraphShown and
// GraphLeft), step by step through whole runs on a fake host: the window's title is made from
// nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "screen/Machine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

// Keeps every notice, and lets the test look at them at each key wait.
class NoticeHost : public FakeHost {
 public:
  void GraphShown(const Text& dataFilePath) override { told.push_back("shown " + dataFilePath); }
  void GraphLeft() override { told.push_back("left"); }
  std::vector<std::string> told;
};

// At one key wait: what the host was told since the wait before, the display mode it waits in,
// and the keys typed then to go on.
struct Step {
  std::vector<std::string> told;
  int mode;
  std::function<void(Keyboard&)> keys;
};

// The main bar on its first entry, Exit: on to Select display graph, and into the scale menu.
void OpenGraphEntry(Keyboard& k) {
  k.PushExtended(scan::kRight);
  k.PushCharacter(key::kEnter);
}

// From the scale menu: scale 1, or the 10 mV scale with its reference; `name` confirmed, past the
// summary, 500 samples per screen.
void TypeSetUp(Keyboard& k, const std::string& name, bool tenMillivolts) {
  if (tenMillivolts) {
    k.PushExtended(scan::kDown);
    k.PushCharacter(key::kEnter);
    Type(k, "1.5\rY");
  } else {
    k.PushCharacter(key::kEnter);
  }
  Type(k, name + "\rY \r");
}

void TypeRoadToGraph(Keyboard& k, const std::string& name, bool tenMillivolts) {
  OpenGraphEntry(k);
  TypeSetUp(k, name, tenMillivolts);
}

// Runs the program through `steps`, one a key wait, until the keys run out.
void RunSteps(const std::vector<Step>& steps) {
  ScratchDirectory directory;
  directory.Write("FAST2V.KOV", RecordingFile(WithSamples(FastHeader(), 500, "1.000")));
  directory.Write("REF1V5.KOV", RecordingFile(WithSamples(FastHeader(), 500, "1.550")));
  directory.Enter();
  NoticeHost host;
  Machine machine(host);
  std::size_t next = 0;
  host.onWait = [&](const HostView& view) {
    ASSERT_LT(next, steps.size()) << "a key wait more than the steps";
    const Step& step = steps[next++];
    SCOPED_TRACE("key wait " + std::to_string(next));
    EXPECT_EQ(host.told, step.told);
    EXPECT_EQ(view.display.mode, step.mode);
    host.told.clear();
    if (step.keys) step.keys(view.keyboard);
  };
  EXPECT_THROW(RunKovgraph(machine.services()), NoMoreKeys);
  EXPECT_EQ(next, steps.size());
}

TEST(GraphNotice, ShownWithItsFileAndLeftOnQ) {
  RunSteps({
      {{}, 0, [](Keyboard& k) { TypeRoadToGraph(k, "fast2v", false); }},
      // The name as the dialog upper-cased it, with the extension the program opened it by.
      {{"shown FAST2V.KOV"}, 12, [](Keyboard& k) { Type(k, "Q"); }},
      // Back on the main menu: no graph is shown.
      {{"left"}, 0, [](Keyboard& k) { TypeRoadToGraph(k, "REF1V5", true); }},
      {{"shown REF1V5.KOV"}, 12, nullptr},
  });
}

// Keys that leave the graph on the screen tell the host nothing new; the dialogs, the summary
// and a set-up left in its menu tell it nothing at all.
TEST(GraphNotice, NothingButTheGraphItselfIsTold) {
  RunSteps({
      {{},
       0,
       [](Keyboard& k) {
         OpenGraphEntry(k);
         k.PushCharacter(key::kEnter);
         Type(k, "FAST2V\rY ");
       }},
      // The samples menu, after the file has been opened and its summary shown: left with Esc.
      {{}, 0, [](Keyboard& k) { k.PushCharacter(key::kEsc); }},
      // The main bar stays on Select display graph.
      {{},
       0,
       [](Keyboard& k) {
         k.PushCharacter(key::kEnter);
         TypeSetUp(k, "FAST2V", false);
       }},
      {{"shown FAST2V.KOV"},
       12,
       [](Keyboard& k) {
         k.PushExtended(scan::kRight);
         Type(k, "x");
       }},
      {{}, 12, [](Keyboard& k) { Type(k, "q"); }},
      {{"left"}, 0, nullptr},
  });
}

// A file that cannot be opened shows no graph: the missing-file box says nothing to the host.
TEST(GraphNotice, AMissingFileIsNeverShown) {
  RunSteps({
      {{},
       0,
       [](Keyboard& k) {
         OpenGraphEntry(k);
         k.PushCharacter(key::kEnter);
         Type(k, "NOSUCH\rY");
       }},
      {{}, 0, nullptr},
  });
}

}  // namespace
}  // namespace kov::tests
