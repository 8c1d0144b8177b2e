// Data files that are damaged, truncated, oversized or malicious, each driven through the whole
// program (scale menu, file name, summary, 500 samples per screen). Every one must end either
// on the missing-file box or on a correct graph, and then back on the main menu with "Exit"
// current, with no crash and no hang.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

enum class Outcome {
  kHeaderFails,  // the box comes instead of the summary panel
  kSamplesFail,  // summary and samples menu, then the box instead of the graph
  kGraph,
};

// A Fast recording with `countText` as field 8, then `samples`.
Recording Hostile(const std::string& countText, const std::vector<std::string>& samples,
                  const std::string& caption = "Hostile input") {
  Recording recording = FastHeader(countText);
  recording.caption = caption;
  recording.period = " 0.05";  // a blank more than the label needs: the value is read wherever it starts
  recording.samples = samples;
  return recording;
}

// The same for a Timed recording, whose count is field 10.
Recording HostileTimed(const std::string& countText, const std::vector<std::string>& samples) {
  Recording recording = TimedHeader(countText);
  recording.caption = "Hostile timed input";
  recording.range = "Range: 2";
  recording.samples = samples;
  return recording;
}

std::string Fast(const std::string& countText, const std::vector<std::string>& samples) {
  return RecordingFile(Hostile(countText, samples));
}

// A Fast recording whose count is the number of its samples.
std::string FastSamples(const std::vector<std::string>& samples) {
  std::string count = std::to_string(samples.size());
  return Fast("Number of samples: " + std::string(5 - count.size(), ' ') + count, samples);
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// Bytes from a fixed seed; mt19937's output sequence is the same on every platform.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20260101u);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xFF);
  return out;
}

std::string WithNul(const char* before, const char* after) { return before + std::string(1, '\0') + after; }

const std::string kQuotedCaption = "Run 7, bench, 20 C";

const std::string kLongCaption = [] {
  std::string caption;
  while (caption.size() < 100000) caption += "Caption" + std::to_string(caption.size() % 997);
  caption.resize(100000);
  return caption;
}();

struct Pixel {
  int x, y;
};

std::string PixelName(const Pixel& p) { return "pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

struct HostileCase {
  const char* name;  // the file is NAME.KOV
  std::string (*bytes)();
  Outcome outcome;
  // Where the summary panel is reached: the count it shows and the mode.
  const char* countText = nullptr;
  bool fast = true;
  // On the graph: pixels the trace must have painted yellow, and a caption to find.
  std::vector<Pixel> yellow = {};
  std::vector<Pixel> notYellow = {};
  const std::string* caption = nullptr;
  bool directory = false;
};

// gtest names a case by its file in failure reports.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name << ".KOV"; }

constexpr std::uint8_t kYellow = 14;

// The outcome of each case follows from the file's layout: a file that ends (or hits a Ctrl-Z)
// before 14 fields, an overflowing count or a time beyond single precision fails at the header;
// fewer fields than the count announces, or a sample whose millivolts do not fit 16 bits, fails
// at the samples; everything else is a graph.
// clang-format off
const HostileCase kCases[] = {
    {"EMPTY", [] { return std::string(); }, Outcome::kHeaderFails},
    // 40 empty lines are 40 empty fields: a Timed file of 0 samples.
    {"ENDS", [] { return Joined(std::vector<std::string>(40), "\r\n"); }, Outcome::kGraph, " 0", false},
    // A Ctrl-Z (byte 26) comes within the first few hundred bytes, long before 14 fields.
    {"RANDOM", [] { return RandomBytes(65536); }, Outcome::kHeaderFails},
    // NUL bytes are dropped inside a field: "5\0" "00" is 500, "1.\0" "5" is 1.5 V, row 124.
    {.name = "NULS",
     .bytes =
         [] {
           return RecordingFile(Hostile(WithNul("Number of samples:  5", "00"), Repeated(WithNul("1.", "5"), 500)));
         },
     .outcome = Outcome::kGraph,
     .countText = " 500",
     .yellow = {{100, 124}, {300, 124}, {570, 124}},
     .notYellow = {{300, 224}}},
    {"CTRLZ", [] { return "\x1A" + Fast("Number of samples:   10", Repeated("1.000", 10)); }, Outcome::kHeaderFails},
    // The quote opened in field 3 runs to the end of the file: three fields.
    {"QUOTE",
     [] {
       return CrLfLines({"KOVALENTOMETER", "Voltage data logger", "\"Firmware 2.00", "Channel A", "Caption",
                         "Mode: fast", "Number of samples: 10"}) +
              "1.000\r\n";
     },
     Outcome::kHeaderFails},
    // Quotes keep commas inside fields: the caption stays one field and "1,500" reads as 1 V,
    // row 224. Unquoted, its 500 would overflow.
    {.name = "QUOTED",
     .bytes =
         [] {
           return RecordingFile(
               Hostile("Number of samples:  500", Repeated("\"1,500\"", 500), "\"Run 7, bench, 20 C\""));
         },
     .outcome = Outcome::kGraph,
     .countText = " 500",
     .yellow = {{100, 224}, {570, 224}},
     .caption = &kQuotedCaption},
    // 5 MB without a line end is one field.
    {"HUGELINE",
     [] {
       std::string s;
       s.reserve(5 << 20);
       while (s.size() < (5u << 20)) s += "0123456789";
       return s;
     },
     Outcome::kHeaderFails},
    // Without CR a line does not end a field: the whole file is one field.
    {"LFONLY", [] { return Joined(RecordingLines(Hostile("Number of samples:   10", Repeated("1.000", 10))), "\n"); },
     Outcome::kHeaderFails},
    // -5 samples: LineCount 9, nothing past the header is read.
    {"NEGATIVE", [] { return Fast("Number of samples:   -5", {}); }, Outcome::kGraph, "-5", true},
    {"NEGTIMED", [] { return RecordingFile(HostileTimed("Number of samples:  -20", {})); }, Outcome::kGraph, "-20",
     false},
    // 32760 + 14 does not fit 16 bits; nor does 99999 + 13.
    {"OVERFLOW", [] { return Fast("Number of samples: 32760", Repeated("1.000", 10)); }, Outcome::kHeaderFails},
    {"NINES5", [] { return RecordingFile(HostileTimed("Number of samples: 99999", Repeated("1.000", 10))); },
     Outcome::kHeaderFails},
    // A decimal beyond the double range reads as infinite, whose thousandfold does not fit.
    {"E400", [] { return FastSamples({"1E400", "1.000", "1.000"}); }, Outcome::kSamplesFail, " 3"},
    {"MINUSE", [] { return FastSamples({"-1E400", "1.000", "1.000"}); }, Outcome::kSamplesFail, " 3"},
    // 1D-400 is below the smallest double and reads as 0 V, which the 2 V scale hides on row 426.
    {"TINY", [] { return FastSamples({"1D-400", "1D-400", "1D-400"}); }, Outcome::kGraph, " 3"},
    // A 40-bit hexadecimal integer is far beyond the millivolt range.
    {"HEXHUGE", [] { return FastSamples({"&HFFFFFFFFFF", "1.000", "1.000"}); }, Outcome::kSamplesFail, " 3"},
    // The millivolts are the floor of the exact product of the double and 1000: 32.767 gives
    // 32767 and -32.767 gives -32768, the 16-bit limits. The double nearest -32.768 lies just
    // below it, so it floors to -32769 and overflows like 32.768 and -32.769.
    {"MAXMV", [] { return FastSamples(Repeated("32.767", 3)); }, Outcome::kGraph, " 3"},
    {"MINMV", [] { return FastSamples(Repeated("-32.767", 3)); }, Outcome::kGraph, " 3"},
    {"MINMV2", [] { return FastSamples(Repeated("-32.768", 3)); }, Outcome::kSamplesFail, " 3"},
    {"ABOVEMV", [] { return FastSamples(Repeated("32.768", 3)); }, Outcome::kSamplesFail, " 3"},
    {"BELOWMV", [] { return FastSamples(Repeated("-32.769", 3)); }, Outcome::kSamplesFail, " 3"},
    {.name = "LONGCAP",
     .bytes = [] { return RecordingFile(Hostile("Number of samples:   20", Repeated("1.000", 20), kLongCaption)); },
     .outcome = Outcome::kGraph,
     .countText = " 20",
     .yellow = {{80, 224}},
     .caption = &kLongCaption},
    // The header announces 100 samples and has none: the samples reading runs past the end.
    {"NOSAMPLE", [] { return Fast("Number of samples:  100", {}); }, Outcome::kSamplesFail, " 100"},
    {"ZEROSAMP", [] { return Fast("Number of samples:    0", {}); }, Outcome::kGraph, " 0"},
    // Forty nines after the label are beyond single precision.
    {"NINES40",
     [] {
       Recording recording = Hostile("Number of samples:   10", Repeated("1.000", 10), "Caption");
       recording.sampleTime = std::string(40, '9');
       return RecordingFile(recording);
     },
     Outcome::kHeaderFails},
    // A directory cannot be read as a file.
    {.name = "DIRFILE", .bytes = [] { return std::string(); }, .outcome = Outcome::kHeaderFails, .directory = true},
};
// clang-format on

std::string ScriptFor(const HostileCase& c) {
  std::string script = "key Right Enter\nkey Enter\ntype " + std::string(c.name) + "\nkey Enter Y\n";
  switch (c.outcome) {
    case Outcome::kHeaderFails: return script + "shot box\nwait 5\nshot menu\n";
    case Outcome::kSamplesFail: return script + "shot summary\nkey Space\nkey Enter\nshot box\nwait 5\nshot menu\n";
    case Outcome::kGraph: return script + "shot summary\nkey Space\nkey Enter\nshot graph\nkey q\nshot menu\n";
  }
  return script;
}

// The summary panel as far as the case knows it: the count and the mode.
::testing::AssertionResult IsSummary(const Shot& shot, const HostileCase& c) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  const int column = c.fast ? 22 : 25;
  Findings findings;
  findings.Add(HasText(shot, 18, column, std::string("Total number of samples:") + c.countText + " "), "the count");
  findings.Add(HasText(shot, 19, column, c.fast ? "Fast Mode" : "Timed Mode"), "the mode");
  findings.Add(HasText(shot, 25, 28, "Press any key to continue."), "the help line");
  return findings.Result();
}

::testing::AssertionResult IsGraph(const Shot& shot, const HostileCase& c) {
  if (shot.mode != 12) return ::testing::AssertionFailure() << "a shot of mode " << shot.mode << ", not 12";
  if (shot.paletteEntries.size() != 16u) {
    return ::testing::AssertionFailure() << shot.paletteEntries.size() << " palette entries, not 16";
  }
  Findings findings;
  findings.Expect(shot.paletteEntries[15] == "15,30,50", "palette entry 15 is " + shot.paletteEntries[15]);
  // The frame one pixel outside the plot area, in colour 15.
  for (const Pixel p :
       {Pixel{71, 23}, Pixel{571, 23}, Pixel{71, 425}, Pixel{571, 425}, Pixel{300, 23}, Pixel{71, 200}}) {
    findings.ExpectEqual(shot.Pixel(p.x, p.y), 15, PixelName(p) + " of the frame");
  }
  findings.Add(Drew(shot, "text 240 2 10 0 2 14 \"KOVALENTOMETER GRAPH\""));
  findings.Add(Drew(shot, "text 190 442 12 0 2 14 \"" + std::string(c.countText) + "\""));
  findings.Add(Drew(shot, "text 88 455 12 0 2 14 \"" + std::string(c.name) + "\""));
  if (c.caption) {
    findings.Add(Drew(shot, "text 147 427 7 0 2 14 \"" + *c.caption + "\""));
  }
  for (const Pixel p : c.yellow) findings.ExpectEqual(shot.Pixel(p.x, p.y), kYellow, PixelName(p) + " of the trace");
  for (const Pixel p : c.notYellow) findings.Expect(shot.Pixel(p.x, p.y) != kYellow, PixelName(p) + " is yellow");
  return findings.Result();
}

// No file may make memory run away: the largest case (5 MB) peaks far below this, sanitizers
// included.
constexpr long kMemoryBoundKilobytes = 256 * 1024;

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, EndsOnTheMissingFileBoxOrAGraphThenTheMainMenu) {
  const HostileCase& c = GetParam();
  Scenario scenario;
  const std::string fileName = std::string(c.name) + ".KOV";
  if (c.directory) {
    std::filesystem::create_directory(scenario.directory() + "/" + fileName);
  } else {
    scenario.AddFile(fileName, c.bytes());
  }
  const ScenarioResult r = scenario.Run(ScriptFor(c));

  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.back(), "end of script");
  for (const std::string& event : r.events) EXPECT_NE(event.rfind("error", 0), 0u) << event;

  switch (c.outcome) {
    case Outcome::kHeaderFails:
      ASSERT_TRUE(r.shots.count("box")) << "no shot of the missing-file box";
      EXPECT_TRUE(IsMissingFileBox(r.shot("box"), std::string(c.name) + ".KOV"));
      EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
      EXPECT_EQ(r.Count("beep"), 1);
      break;
    case Outcome::kSamplesFail:
      ASSERT_TRUE(r.shots.count("summary") && r.shots.count("box"));
      EXPECT_TRUE(IsSummary(r.shot("summary"), c));
      EXPECT_TRUE(IsMissingFileBox(r.shot("box"), std::string(c.name) + ".KOV"));
      EXPECT_TRUE(r.HasEvent("pause 5 timeout"));
      EXPECT_EQ(r.Count("beep"), 1);
      break;
    case Outcome::kGraph:
      ASSERT_TRUE(r.shots.count("summary") && r.shots.count("graph"));
      EXPECT_TRUE(IsSummary(r.shot("summary"), c));
      EXPECT_TRUE(IsGraph(r.shot("graph"), c));
      EXPECT_FALSE(r.HasEvent("pause 5 timeout"));
      EXPECT_EQ(r.Count("beep"), 0);
      break;
  }
  ASSERT_TRUE(r.shots.count("menu")) << "no shot of the main menu";
  EXPECT_TRUE(IsMainScreen(r.shot("menu"), 1));
  EXPECT_LT(PeakResidentKilobytes(), kMemoryBoundKilobytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           return std::string(param.param.name);
                         });

// The random case holds only if its bytes end the file early: fewer separators (commas, CRs and
// quotes, which can each end a field) than 13 before the first Ctrl-Z.
TEST(HostileFileFixture, RandomBytesEndBeforeAHeader) {
  const std::string bytes = RandomBytes(65536);
  const std::size_t mark = bytes.find('\x1A');
  ASSERT_NE(mark, std::string::npos);
  const auto separators = std::count_if(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(mark),
                                        [](char c) { return c == ',' || c == '\r' || c == '"'; });
  EXPECT_LT(separators, 13);
}

}  // namespace
}  // namespace kov::tests
