// The meaning of the data file's header fields and the times the summary panel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "datafile/DataFileHeader.h"
#include "screen/Conversions.h"
#include "screen/RuntimeError.h"
#include "tests/support/RaisedErrorCode.h"
#include "tests/support/Recording.h"

namespace kov {
namespace {

using Fields = std::array<Text, kHeaderFieldCount>;
using tests::LabelledField;
using tests::RaisedErrorCode;

Fields HeaderFields(const tests::Recording& recording) {
  const std::vector<std::string> lines = tests::RecordingLines(recording);
  Fields fields;
  // The array's size sets how many lines are taken. copy_n does not check its source, so the
  // recording must give at least that many.
  std::copy_n(lines.begin(), fields.size(), fields.begin());
  return fields;
}

// The caption and the range with blanks around them, which the reading trims.
Fields FastFields(const Text& count = "Number of samples:   500") {
  tests::Recording recording = tests::FastHeader(count);
  recording.caption = "  Capacitor charge 100uF  ";
  recording.range = " Range: 2 ";
  return HeaderFields(recording);
}

Fields TimedFields(const Text& count = "Number of samples:   250") { return HeaderFields(tests::TimedHeader(count)); }

// The order matters: the first call stores the count's text, and the second derives sampleCount
// and lineCount from it. The header comes in by value, so a test can pass earlier contents and see
// which survive.
DataFileHeader Interpret(const Fields& fields, DataFileHeader header = {}) {
  InterpretHeaderFields(fields, header);
  CountHeaderLines(header);
  return header;
}

// A Fast file has 14 lines besides its samples, so 500 samples give 514 lines.
TEST(HeaderFields, FastFile) {
  DataFileHeader h = Interpret(FastFields());
  EXPECT_EQ(h.recordingMode, RecordingMode::kFast);
  EXPECT_EQ(h.headerCaption, "Capacitor charge 100uF");
  EXPECT_EQ(h.countText, "Number of samples:   500");
  EXPECT_EQ(h.sampleCount, 500);
  EXPECT_EQ(h.lineCount, 514);
  EXPECT_EQ(h.sampleTime, 0.0001f);
  EXPECT_EQ(h.samplePeriod, 0.05f);
  EXPECT_EQ(h.rangeText, "Range: 2");
}

// A Timed file has 13 other lines, hence 250 + 13 = 263. The times start at values the fields
// could not produce, so any write to them would show.
TEST(HeaderFields, TimedFileKeepsTheTimesItHadBefore) {
  DataFileHeader before;
  before.sampleTime = 0.25f;
  before.samplePeriod = 7.0f;
  Fields fields = TimedFields();
  fields[8] = LabelledField("Label of a time field", "0.0001");  // field 9 is not read for a Timed file
  DataFileHeader h = Interpret(fields, before);
  EXPECT_EQ(h.recordingMode, RecordingMode::kTimed);
  EXPECT_EQ(h.countText, "Number of samples:   250");
  EXPECT_EQ(h.sampleCount, 250);
  EXPECT_EQ(h.lineCount, 263);
  EXPECT_EQ(h.sampleTime, 0.25f);
  EXPECT_EQ(h.samplePeriod, 7.0f);
  EXPECT_EQ(h.rangeText, "Range: 20");
}

TEST(HeaderFields, OnlyAnEmptyTrimmedFieldEightMakesATimedFile) {
  // clang-format off
  struct Case {
    const char* field8;
    RecordingMode mode;
  } cases[] = {
      {"", RecordingMode::kTimed},
      {"     ", RecordingMode::kTimed},
      {"\t", RecordingMode::kFast},  // trimming removes spaces only
      {"0", RecordingMode::kFast},
      {"Mode: timed", RecordingMode::kFast},  // the text itself decides nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field8);
    // Starting from Timed fields leaves field eight, at index 7, as the only difference between
    // the rows.
    Fields fields = TimedFields();
    fields[7] = c.field8;
    EXPECT_EQ(Interpret(fields).recordingMode, c.mode);
  }
}

// lineCount is the count plus 14 or 13, lowered to what 5000 samples need, while sampleCount keeps
// the number as read: 9000 stays 9000 beside 5014 lines. A negative count passes through, so -25 +
// 13 gives -12.
TEST(HeaderFields, CountsFromTheLastFiveCharacters) {
  // clang-format off
  struct Case {
    bool fast;
    const char* countText;
    std::int16_t sampleCount, lineCount;
  } cases[] = {
      {true, "Number of samples:  5000", 5000, 5014},
      {false, "Number of samples:  5000", 5000, 5013},
      {true, "whatever label 9000", 9000, 5014},  // lowered to the most the store holds
      {false, "4999", 4999, 5012},
      {true, "Samples 123456", 23456, 5014},      // more than five digits: the last five
      {true, "no digits here", 0, 14},
      {false, "", 0, 13},
      {true, "ab1 000", 1000, 1014},              // blanks inside a number are passed over
      {true, "2.5", 2, 16},                       // 2.5 -> 2 and 16.5 -> 16, halves to even
      {true, "3.5", 4, 18},
      {false, "-25", -25, -12},                   // only a larger count is lowered
      {true, "32753", 32753, 5014},               // 32767 still fits before it is lowered
      {false, "32754", 32754, 5013},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countText);
    Fields fields = c.fast ? FastFields(c.countText) : TimedFields(c.countText);
    DataFileHeader h = Interpret(fields);
    EXPECT_EQ(h.countText, c.countText);
    EXPECT_EQ(h.sampleCount, c.sampleCount);
    EXPECT_EQ(h.lineCount, c.lineCount);
  }
}

// The sum must fit 16 bits before it is lowered. 32754 + 14 is 32768 and overflows for a Fast
// file, though the same count passes for a Timed one, where the sum is 32767.
TEST(HeaderFields, ALineCountBeyondSixteenBitsOverflows) {
  struct Case {
    bool fast;
    const char* countText;
  } cases[] = {{true, "Number of samples: 99999"}, {false, "99999"}, {true, "32754"}, {false, "1E+30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countText);
    DataFileHeader h;
    // Marker values: they must still be there afterwards, which shows that CountHeaderLines writes
    // neither member when it raises the error.
    h.sampleCount = 7;
    h.lineCount = 8;
    // Interpret is not used here, because the error would leave it before it returned its copy of
    // the header.
    InterpretHeaderFields(c.fast ? FastFields(c.countText) : TimedFields(c.countText), h);
    EXPECT_EQ(h.countText, c.countText);
    EXPECT_EQ(RaisedErrorCode([&] { CountHeaderLines(h); }), kOverflow);
    EXPECT_EQ(h.sampleCount, 7);
    EXPECT_EQ(h.lineCount, 8);
  }
}

// The label is cut off by position, not by looking for the colon. Its 25 characters and nine
// blanks fill the first 34 places, so the number starts at the 35th.
TEST(HeaderFields, TimesStartAtCharacterThirtyFiveOfTheTrimmedField) {
  struct Case {
    const char* field9;
    float sampleTime;
  } cases[] = {
      {"Single sample time (sec):         2e-05", 2e-05f},
      {"   Single sample time (sec):         0.5   ", 0.5f},  // leading blanks trimmed first
      {"Single sample time (sec): 12345678", 0.0f},           // 34 characters: all label
      {"short", 0.0f},
      {"Single sample time (sec):       0.25", 25.0f},  // character 35 is the "2" after the point
      {"Single sample time (sec):         3.5 V", 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field9);
    Fields fields = FastFields();
    fields[8] = c.field9;
    // Both time fields get the same text, so one expected value checks sampleTime and samplePeriod
    // alike.
    fields[9] = c.field9;
    DataFileHeader h = Interpret(fields);
    EXPECT_EQ(h.sampleTime, c.sampleTime);
    EXPECT_EQ(h.samplePeriod, c.sampleTime);
  }
}

TEST(HeaderFields, ATimeBeyondSinglePrecisionOverflows) {
  Fields fields = FastFields();
  // 1E+39 fits a double but exceeds the largest float, about 3.4E+38. The error comes from reading
  // the fields, before any lines are counted.
  fields[9] = LabelledField("Total sample period (sec):", "1E+39");
  DataFileHeader h;
  EXPECT_EQ(RaisedErrorCode([&] { InterpretHeaderFields(fields, h); }), kOverflow);
}

TEST(ShownTimes, RoundedToWholeStepsOfTheirUnit) {
  // The single-precision error of 0.0001 goes: the double nearest to 1e-4 is shown.
  EXPECT_EQ(ShownSampleTime(0.0001f), 1e-4);
  EXPECT_EQ(NumberText(ShownSampleTime(0.0001f)), " .0001");
  EXPECT_EQ(ShownSampleTime(2e-05f), 2e-05);
  EXPECT_EQ(ShownSampleTime(0.0f), 0.0);
  // A code of 0 means no error was raised. In steps of 1e-11 s, 0.0214 is 2140000000, just under
  // the 32-bit limit of 2147483647.
  EXPECT_EQ(RaisedErrorCode([] { ShownSampleTime(0.0214f); }), 0);
  EXPECT_EQ(ShownSamplePeriod(0.05f), 0.05f);
  // Periods go to whole microseconds: 1.2345678 becomes 1.234568.
  EXPECT_EQ(ShownSamplePeriod(1.2345678f), 1.234568f);
  EXPECT_EQ(ShownSamplePeriod(2147.0f), 2147.0f);
}

// The step count must fit 32 bits on either side of zero. 0.0215 is 2150000000 steps of 1e-11 s,
// and 2148 is 2148000000 microseconds; both are too many. Because the steps differ, 0.05 is fine
// as a period but not as a sample time.
TEST(ShownTimes, BeyondThirtyTwoBitsOverflow) {
  EXPECT_EQ(RaisedErrorCode([] { ShownSampleTime(0.05f); }), kOverflow);
  EXPECT_EQ(RaisedErrorCode([] { ShownSampleTime(0.0215f); }), kOverflow);
  EXPECT_EQ(RaisedErrorCode([] { ShownSampleTime(-0.0215f); }), kOverflow);
  EXPECT_EQ(RaisedErrorCode([] { ShownSamplePeriod(2148.0f); }), kOverflow);
}

}  // namespace
}  // namespace kov
