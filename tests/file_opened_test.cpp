// The display's record of the file last opened for reading: the honest state a window's title
// names the recording shown by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "screen/Machine.h"
#include "tests/FakeHost.h"
#include "tests/RaisedErrorCode.h"

namespace kov::testing {
namespace {

class FileOpened : public ::testing::Test {
 protected:
  FileOpened() : machine_(host_) {
    char pattern[] = "/tmp/kovgraph-opened-XXXXXX";
    directory_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    std::ofstream("FAST2V.KOV") << "1\r\n";
    std::ofstream("REF1V5.KOV") << "1\r\n";
  }
  ~FileOpened() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  FakeHost host_;
  Machine machine_;
  std::filesystem::path directory_, previous_;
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
}  // namespace kov::testing
