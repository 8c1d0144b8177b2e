// The one reading of a recording outside the screens: what it gives (the header, the samples'
// values) and, for a recording the viewer refuses, why, with the figures the viewer stopped at.
#include "datafile/RecordingReading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/MissingFileCause.h"
#include "screen/ByteSources.h"
#include "screen/RuntimeError.h"
#include "state/DataChannel.h"
#include "tests/support/MachineTest.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

RecordingReading ReadBytes(const std::string& bytes) {
  MemoryByteSource source(bytes);
  FieldReader reader(source);
  return ReadRecordingFields([&reader] { return reader.ReadField(); });
}

Recording FastWith(int count, std::vector<std::string> samples) {
  Recording r = FastHeader();
  r.countText.reset();
  r.count = count;
  r.samples = std::move(samples);
  return r;
}

TEST(RecordingReading, GivesEachSampleFieldsValueByTheNumberReadingRule) {
  // Texts without a number read as 0; a blank inside a number is passed over; the rest ignored.
  const RecordingReading r = ReadBytes(RecordingFile(FastWith(5, {"1.000", "0.5 V", "abc", "1 2.5", "-0.0015"})));
  EXPECT_EQ(r.problem, "");
  EXPECT_TRUE(r.headerRead);
  EXPECT_TRUE(r.samplesRead);
  EXPECT_EQ(r.volts, (std::vector<double>{1.0, 0.5, 0.0, 12.5, -0.0015}));
  EXPECT_EQ(r.header.headerCaption, "Capacitor charge 100uF");
  ASSERT_TRUE(r.sampleTimeShown);
  EXPECT_EQ(*r.sampleTimeShown, 1e-4);
}

TEST(RecordingReading, ReadsOnlyUpToTheCountAndATimedRecordingOneLess) {
  EXPECT_EQ(ReadBytes(RecordingFile(FastWith(2, {"1", "2", "3", "4"}))).volts, (std::vector<double>{1, 2}));
  Recording timed = TimedHeader("Number of samples:     3");
  timed.samples = {"1", "2", "3", "4"};
  const RecordingReading r = ReadBytes(RecordingFile(timed));
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.volts, (std::vector<double>{1, 2}));
  EXPECT_FALSE(r.sampleTimeShown);
}

TEST(RecordingReading, AHeaderLineWithACommaMovesEveryLaterField) {
  // Field 8 is then the trigger line: a Fast recording whose count text holds no digits.
  Recording r = FastWith(3, {"1", "2", "3"});
  r.caption = "Run 1, bench 2";
  const RecordingReading reading = ReadBytes(RecordingFile(r));
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.header.headerCaption, "Run 1");
  EXPECT_EQ(reading.header.countText, "Trigger: manual");
  EXPECT_TRUE(reading.volts.empty());
}

struct RefusalCase {
  const char* what;
  std::string bytes;
  std::string problem;
  std::size_t samplesKept;  // the figures stay where the samples could be read
};

TEST(RecordingReading, NamesWhyTheViewerRefusesARecording) {
  const std::vector<std::string> samples = Repeated("1.5", 500);
  std::vector<std::string> twelve = RecordingLines(FastWith(500, {}));
  twelve.resize(12);
  Recording slow = FastHeader("Number of samples:   500", "0.05", "25");
  slow.samples = samples;
  Recording longPeriod = FastHeader("Number of samples:     2", "0.0001", "4000");
  longPeriod.samples = {"1", "2"};
  Recording hugeTime = FastHeader("Number of samples:     2", "1e39");
  const RefusalCase cases[] = {
      {"12 header fields", CrLfLines(twelve), "the header has 12 fields, fewer than 14", 0},
      {"100 of 500 samples", RecordingFile(FastWith(500, Repeated("1.5", 100))),
       "the file has 114 fields, fewer than the 514 its sample count of 500 needs", 0},
      {"a count too large", RecordingFile(FastWith(99999, {})),
       "the sample count 99999 is more than the viewer can count (its fields must number at most 32767)", 0},
      {"sample time 0.05 s", RecordingFile(slow),
       "the sample time 0.05 s is too long for the summary's rounding, which takes less than 0.02147483648 s", 500},
      {"period 4000 s", RecordingFile(longPeriod),
       "the total sample period 4000 s is too long for the summary's rounding, which takes less than 2147.483648 s", 2},
      {"a time beyond single precision", RecordingFile(hugeTime), "the sample time 1e+39 s is beyond single precision",
       0},
      {"a sample beyond the graph", RecordingFile(FastWith(3, {"1", "40.5", "1"})),
       "field 16 holds 40.5 V, beyond the -32.768 V to 32.767 V the graph holds", 3},
      {"an empty file", "", "the header has 0 fields, fewer than 14", 0},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordingReading r = ReadBytes(c.bytes);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.volts.size(), c.samplesKept);
  }
}

class MissingFileCauseTest : public MachineTest {
 protected:
  void SetUp() override { folder.Enter(); }
  ScratchDirectory folder;
};

TEST_F(MissingFileCauseTest, TellsTheOpeningsReasonOrTheReadingsProblem) {
  folder.Write("SHORT.KOV", CrLfLines({"a", "b"}));
  folder.Write("GOOD.KOV", RecordingFile(FastWith(1, {"1"})));
  std::filesystem::create_directory("FOLDER.KOV");
  std::filesystem::create_symlink("LOOP.KOV", "LOOP.KOV");
  ASSERT_EQ(::mkfifo("PIPE.KOV", 0600), 0);
  EXPECT_EQ(MissingFileCause(s, "NONE.KOV", kFileNotFound), "the file cannot be opened: No such file or directory");
  EXPECT_EQ(MissingFileCause(s, "FOLDER.KOV", kPathFileAccessError), "it is a folder, not a recording");
  // Refused by the machine's channel at once, and named by the opening without waiting for a writer.
  EXPECT_EQ(MissingFileCause(s, "PIPE.KOV", kPathFileAccessError),
            "it is not a regular file (a device, a pipe or a socket)");
  EXPECT_EQ(MissingFileCause(s, "LOOP.KOV", kPathFileAccessError),
            "the file cannot be opened: Too many levels of symbolic links");
  // Found in any letter case, as the viewer finds it.
  EXPECT_EQ(MissingFileCause(s, "short.kov", kInputPastEndOfFile), "the header has 2 fields, fewer than 14");
  // Nothing wrong with the file: the error's own message.
  EXPECT_EQ(MissingFileCause(s, "GOOD.KOV", kOverflow), "Overflow");
  EXPECT_EQ(MissingFileCause(s, "GOOD.KOV", kOutOfMemory), "Out of memory");
  // The machine's channels are left as they were.
  EXPECT_FALSE(machine.channels().IsOpen(kCauseChannel));
}

TEST_F(MissingFileCauseTest, AFileTheSystemRefusesGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  folder.Write("LOCKED.KOV", RecordingFile(FastWith(1, {"1"})));
  ::chmod("LOCKED.KOV", 0);
  EXPECT_EQ(MissingFileCause(s, "LOCKED.KOV", kPathFileAccessError), "the file cannot be opened: Permission denied");
}

}  // namespace
}  // namespace kov::tests
