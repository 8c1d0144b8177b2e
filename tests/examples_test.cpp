// Every bundled example opens as a graph, whatever the case its name is typed or stored in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/TextFiles.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

// Gives the whole content of one bundled file; the caller checks that it is not empty before using
// it.
std::string Example(const std::string& name) { return ReadAll(std::string(KOVGRAPH_SOURCE_DIR) + "/examples/" + name); }

// A bundled file, the set-up it is opened with and the count its graph must show. Only the scale 3
// row gives a reference; the rows at scale 1 leave it empty.
struct ExampleCase {
  const char* file;
  int scale;
  const char* reference;
  const char* count;  // the number text after "Total number of samples:"
};

TEST(Examples, EachOpensAsAGraphAndLeavesWithQ) {
  const ExampleCase cases[] = {
      {"FAST2V.KOV", 1, "", " 500"},
      {"TIMED20V.KOV", 1, "", " 1000"},
      {"REF1V5.KOV", 3, "1.5", " 400"},
      {"LONG5000.KOV", 1, "", " 5000"},
  };
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = Example(c.file);
    ASSERT_FALSE(bytes.empty()) << "examples/" << c.file << " is missing";
    // Drops the four characters of the extension, so "FAST2V.KOV" gives "FAST2V". The set-up gets
    // this stem as the name, and the graph must show it.
    std::string stem = std::string(c.file).substr(0, std::string(c.file).size() - 4);
    Scenario scenario;
    scenario.AddFile(c.file, bytes);
    GraphSetup setup;
    setup.scale = c.scale;
    setup.reference = c.reference;
    setup.name = stem;
    setup.samplesPerScreen = 500;
    ScenarioResult result = scenario.Run(KeysToGraph(setup) + "shot graph\nkey q\nshot back\n");
    const Shot& graph = result.shot("graph");
    ASSERT_EQ(graph.mode, 12);
    EXPECT_TRUE(Drew(graph, "text 88 455 12 0 2 14 \"" + stem + "\""));
    EXPECT_TRUE(Drew(graph, std::string("text 190 442 12 0 2 14 \"") + c.count + "\""));
    int tracedColumns = 0;
    // Adds 1 for each column with any yellow in it, over the 499 columns between x = 71 and x =
    // 571. The 350 asked for is about 70 percent of them.
    for (int x = 72; x <= 570; ++x) tracedColumns += YellowInColumn(graph, x) > 0;
    EXPECT_GE(tracedColumns, 350) << "the trace should cross most of the plot area";
    EXPECT_TRUE(IsMainScreen(result.shot("back"), 1));
  }
}

TEST(Examples, NamesAreFoundWhateverTheirCase) {
  struct NameCase {
    const char* onDisk;
    const char* typed;
  } cases[] = {{"run1.kov", "RUN1"}, {"Run1.Kov", "run1"}, {"RUN1.KOV", "Run1"}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.onDisk);
    Scenario scenario;
    // The three cases store the same bytes, so only the spelling of the names differs between
    // them.
    scenario.AddFile(c.onDisk, Example("FAST2V.KOV"));
    GraphSetup setup;
    setup.name = c.typed;
    ScenarioResult result = scenario.Run(KeysToGraph(setup) + "shot graph\n");
    ASSERT_EQ(result.shot("graph").mode, 12);
    // The graph shows the name in capitals, however it was stored or typed.
    EXPECT_TRUE(Drew(result.shot("graph"), "text 88 455 12 0 2 14 \"RUN1\""));
  }
}

}  // namespace
}  // namespace kov::tests
