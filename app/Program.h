#pragma once
// The program's shared state: the lists kept for the whole run, the graph settings, the data
// file's header and the shell's state. Routines take the Program and reach the machine only
// through its ScreenServices.
#include <array>
#include <cstdint>
#include <vector>

#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

constexpr int kMenuTableTop = 20;

using MenuTexts = std::array<Text, kMenuTableTop + 1>;
using MenuPositions = std::array<std::int16_t, kMenuTableTop + 1>;

struct MenuTable {
  MenuTexts labels;
  MenuPositions rows{};
  MenuPositions columns{};
  MenuTexts helpTexts;

  void Set(int entry, const Text& label, std::int16_t row, std::int16_t column, const Text& help) {
    labels[entry] = label;
    rows[entry] = row;
    columns[entry] = column;
    helpTexts[entry] = help;
  }
};

// The upper index shared by the six lists of the sample store.
constexpr int kSampleStoreTop = 5100;

struct SampleStore {
  std::vector<Text> entryText;
  std::vector<std::int16_t> relativeMillivolts, segmentEndX, segmentStartX, plotRow, previousPlotRow;

  SampleStore()
      : entryText(kSampleStoreTop + 1),
        relativeMillivolts(kSampleStoreTop + 1),
        segmentEndX(kSampleStoreTop + 1),
        segmentStartX(kSampleStoreTop + 1),
        plotRow(kSampleStoreTop + 1),
        previousPlotRow(kSampleStoreTop + 1) {}
};

struct GraphSettings {
  Text scaleChoice;              // "1", "2" or "3"
  float referenceVoltage = 0.0f;  // volts
  Text dataFileName;             // at most 8 characters, upper case
  Text dataFilePath;             // dataFileName + ".KOV"
  std::int16_t samplesPerScreen = 0;
};

enum class RecordingMode { kTimed, kFast };

struct DataFileHeader {
  Text headerCaption;
  RecordingMode recordingMode = RecordingMode::kTimed;
  Text countText;
  std::int16_t sampleCount = 0;
  std::int16_t lineCount = 0;
  float sampleTime = 0.0f;    // seconds, Fast files only
  float samplePeriod = 0.0f;  // seconds, Fast files only
  Text rangeText;
  double sampleTimeShown = 0.0;   // computed while the Fast summary panel is drawn
  float samplePeriodShown = 0.0f;
};

// The window of entries one graph shows and how its samples map to rows.
struct PlotScaling {
  std::int16_t pixelStep = 0;
  std::int16_t samplesPerDivision = 0;
  std::int16_t firstShownEntry = 0;
  std::int16_t lastShownEntry = 0;
  std::int16_t centreRow = 0;
  float scaleFactor = 0.0f;
};

struct Program {
  explicit Program(ScreenServices& services) : s(services) {}

  ScreenServices& s;
  MenuTable menu;
  SampleStore store;
  GraphSettings settings;
  DataFileHeader header;
  PlotScaling plot;
  Text rangeCaption;
  std::int16_t menuSelection = 1;
  std::int16_t menuResult = -1;
};

}  // namespace kov
