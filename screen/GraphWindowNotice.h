#pragma once
// What the program tells its host about the window of samples a graph shows, each time it draws
// one: enough for a host to read values under a pointer or a cursor without looking at the
// display or reading the file itself.
#include <cstdint>
#include <functional>
#include <vector>

#include "screen/Text.h"

namespace kov {

// One sample the trace joins inside the plot area.
struct PlottedSample {
  int x = 0;           // column on the 640 by 480 graphics screen
  int sample = 0;      // counted from 1, as the file's samples follow its header
  double volts = 0.0;  // the field's value as the program's number-reading rule takes it
};

struct GraphWindowNotice {
  Text dataFilePath;  // as the program opened it
  // Inclusive, in pixels of the graphics screen: where the samples are drawn.
  int plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
  int samplesPerDivision = 0;
  // Left to right; empty when no sample falls inside the plot area.
  std::vector<PlottedSample> samples;
  int firstSample = 0, lastSample = 0;  // of `samples`; 0 when it is empty

  // The header as the program read it.
  bool fast = false;          // a Fast recording, whose sample time and period mean something
  float sampleTime = 0.0f;    // seconds
  float samplePeriod = 0.0f;  // seconds
  Text caption;
  int sampleCount = 0;
  int lineCount = 0;  // the header's lines and the samples, as the window's moves count entries

  // The set-up's choices that drew it, for a host that sets the same graph up again.
  Text typedName;                 // as the file-name dialog took it
  int scale = 0;                  // the set-up's GraphScale, as its number
  float referenceVoltage = 0.0f;  // volts; meant only for the scales around a reference
  int samplesPerScreen = 0;
  int windowStart = 0;  // the first number of the window text under the plot
};

// The whole recording as the program loaded it, told once as its graph appears: for a host that
// shows every sample at a glance. `volts` reads the program's own store and holds only during
// the call, so that a host which has no use for it costs the program nothing.
struct RecordingNotice {
  int sampleCount = 0;                      // samples 1 to sampleCount, as the window's count them
  std::function<double(int sample)> volts;  // as the program's number-reading rule takes the field
};

}  // namespace kov
