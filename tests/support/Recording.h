#pragma once
// The one builder of data files for tests: a recording as the logger writes it, 14 header lines
// and then one sample a line, every line ended by CR LF.
#include <optional>
#include <string>
#include <vector>

namespace kov::tests {

struct Recording {
  bool fast = true;
  std::string caption = "Test recording";  // field 5
  std::string field7 = "Trigger: manual";
  int count = 0;                         // the count the header announces, right-aligned in 5 after its label
  std::optional<std::string> countText;  // when set, the count's whole line in place of the one `count` makes
  std::string sampleTime = "0.0001";     // Fast only: the values of fields 9 and 10, after their labels
  std::string period = "0.003";
  std::string range = "Range: 2";  // field 11
  std::string field13 = "Calibration: factory";
  std::string field14 = "End of header";
  std::vector<std::string> samples;
};

// The header's 14 lines, then the samples.
std::vector<std::string> RecordingLines(const Recording& recording);
// The file's bytes.
std::string RecordingFile(const Recording& recording);

// Data lines joined with CR LF, as the logger writes them; for files the builder cannot describe.
std::string CrLfLines(const std::vector<std::string>& lines);

// A header field whose value starts at character 35, after its label.
std::string LabelledField(const std::string& label, const std::string& value);

// The Fast and the Timed recording the set-up tests read, without samples.
Recording FastHeader(const std::string& countText = "Number of samples:   500",
                     const std::string& sampleTime = "0.0001", const std::string& period = "0.05");
Recording TimedHeader(const std::string& countText = "Number of samples:  1000");

// `recording` with `count` more samples of `value`.
Recording WithSamples(Recording recording, int count, const std::string& value = "1.000");

// `count` copies of `sample`.
std::vector<std::string> Repeated(const std::string& sample, int count);

// n samples taking `texts` in turn.
std::vector<std::string> Cycle(const std::vector<std::string>& texts, int n);

// n samples cycling through texts that are exact in binary, and their rows on the automatic
// 2 V scale (424 less one row for every 5 mV).
inline const char* const kCyclingTexts[] = {"1.000", "0.500", "1.500", "0.250", "1.750", "0.750", "1.250"};
inline const int kCyclingRows[] = {224, 324, 124, 374, 74, 274, 174};
std::vector<std::string> CyclingSamples(int n);

// A recording of `count` cycling samples that announces as many.
Recording CyclingRecording(int count);

// The row of entry e (15 is the first sample) of a cycling recording; the header fields 13 and 14
// hold no number and sit on the hidden row 426.
int CyclingRow(int entry);

}  // namespace kov::tests
