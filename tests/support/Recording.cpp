/*
 * Builds the text of data files from a Recording. RecordingLines lays out the header in a fixed
 * order and appends the samples, and CrLfLines joins the result into bytes. The other functions
 * prepare recordings and sample lists to feed in, each returning a new value, so cases can share a
 * starting recording without affecting one another.
 */
#include "tests/support/Recording.h"

#include <iterator>

namespace kov::tests {

std::vector<std::string> RecordingLines(const Recording& r) {
  std::string countText;
  if (r.countText) {
    countText = *r.countText;
  } else {
    const std::string digits = std::to_string(r.count);
    // The count is padded to five characters: 500 gets two spaces before it. The size test keeps
    // the unsigned subtraction from wrapping when there are more than five digits.
    countText = "Number of samples: " + std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
  }
  std::vector<std::string> lines = {"KOVALENTOMETER", "Voltage data logger",
                                    "Firmware 2.00",  "Channel A",
                                    r.caption,        r.fast ? "Mode: fast" : "Mode: timed",
                                    r.field7};
  if (r.fast) {
    lines.push_back(countText);
    lines.push_back(LabelledField("Single sample time (sec):", r.sampleTime));
    lines.push_back(LabelledField("Total sample period (sec):", r.period));
  } else {
    lines.push_back("");
    lines.push_back("Started by key press");
    lines.push_back(countText);
  }
  lines.push_back(r.range);
  lines.push_back("Offset: 0");
  lines.push_back(r.field13);
  lines.push_back(r.field14);
  lines.insert(lines.end(), r.samples.begin(), r.samples.end());
  return lines;
}

std::string RecordingFile(const Recording& recording) { return CrLfLines(RecordingLines(recording)); }

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  // The last line gets its CR LF too.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string LabelledField(const std::string& label, const std::string& value) {
  // A label of 25 characters, such as "Single sample time (sec):", gets 9 spaces. One of 34 or
  // more gets none, and the value follows it directly.
  return label + std::string(label.size() < 34 ? 34 - label.size() : 0, ' ') + value;
}

Recording FastHeader(const std::string& countText, const std::string& sampleTime, const std::string& period) {
  Recording r;
  r.caption = "Capacitor charge 100uF";
  r.countText = countText;
  r.sampleTime = sampleTime;
  r.period = period;
  return r;
}

Recording TimedHeader(const std::string& countText) {
  Recording r;
  r.fast = false;
  r.caption = "Battery discharge 12V";
  r.field7 = "Interval: 60 s";
  r.countText = countText;
  r.range = "Range: 20";
  return r;
}

Recording WithSamples(Recording recording, int count, const std::string& value) {
  // Only the samples grow; the count the header announces stays as it was, so a test can make the
  // two disagree.
  for (int i = 0; i < count; ++i) recording.samples.push_back(value);
  return recording;
}

std::vector<std::string> Repeated(const std::string& sample, int count) {
  // The count must not be negative, as the cast would turn it into a huge size.
  return std::vector<std::string>(static_cast<std::size_t>(count), sample);
}

std::vector<std::string> Cycle(const std::vector<std::string>& texts, int n) {
  std::vector<std::string> samples;
  // The texts must not be empty when n is above 0, since the index is taken modulo their number.
  for (int i = 0; i < n; ++i) samples.push_back(texts[static_cast<std::size_t>(i) % texts.size()]);
  return samples;
}

std::vector<std::string> CyclingSamples(int n) {
  return Cycle({std::begin(kCyclingTexts), std::end(kCyclingTexts)}, n);
}

Recording CyclingRecording(int count) {
  Recording recording;
  recording.count = count;
  recording.samples = CyclingSamples(count);
  return recording;
}

// Entry 15 takes index 0, row 224, which is 424 less 200 steps of 5 mV for 1.000 V; entry 22 comes
// round to index 0 again.
int CyclingRow(int entry) { return entry <= 14 ? 426 : kCyclingRows[(entry - 15) % 7]; }

}  // namespace kov::tests
