// The display's record of the file last opened for reading: the honest state a window's title
// names the recording shown by.
#include <gtest/gtest.h>

#include "screen/Machine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/RaisedErrorCode.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

class FileOpened : public ::testing::Test {
 protected:
  FileOpened() : machine_(host_) {
    scratch_.Write("FAST2V.KOV", "1\r\n");
    scratch_.Write("REF1V5.KOV", "1\r\n");
    scratch_.Enter();
  }

  ScratchDirectory scratch_;
  FakeHost host_;
  Machine machine_;
};

TEST_F(FileOpened, TheLastOpenedStaysThroughClosingAndFailedOpens) {
  ScreenServices& services = machine_.services();
  EXPECT_TRUE(machine_.display().lastFileOpened.empty());
  services.OpenForReading("FAST2V.KOV", 1);
  EXPECT_EQ(machine_.display().lastFileOpened, "FAST2V.KOV");
  services.CloseChannel(1);
  EXPECT_EQ(machine_.display().lastFileOpened, "FAST2V.KOV");  // the graph still shows it
  // A file that cannot be opened is not shown: the name stays that of the one before.
  EXPECT_NE(RaisedErrorCode([&] { services.OpenForReading("MISSING.KOV", 1); }), 0);
  EXPECT_EQ(machine_.display().lastFileOpened, "FAST2V.KOV");
  services.OpenForReading("REF1V5.KOV", 2);
  EXPECT_EQ(machine_.display().lastFileOpened, "REF1V5.KOV");
}

}  // namespace
}  // namespace kov::tests
