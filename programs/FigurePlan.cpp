/*
 * Reads the recordings, puts them all on one common axis, turns the asked ends into that axis's
 * units and lays the figure out. The axis has to be settled first, as the samples' positions and
 * the meaning of both ends depend on it. The first thing that does not fit ends the work with a
 * problem and a status, and no layout.
 */
#include "programs/FigurePlan.h"

#include "datafile/RecordingReading.h"
#include "host/Cp437.h"
#include "programs/RecordingTables.h"
#include "screen/Channels.h"

namespace kov {

FigurePlan PlanFigure(const std::vector<std::string>& dataFilePaths, const FigureChoices& choices) {
  const auto refused = [](int status, std::string problem) {
    return FigurePlan{std::nullopt, std::move(problem), status};
  };
  struct Read {
    std::string file;
    RecordingReading reading;
  };
  std::vector<Read> recordings;
  for (const std::string& path : dataFilePaths) {
    Read read{FindOnDisk(path), ReadRecording(path)};
    const RecordingReading& r = read.reading;
    if (!r.headerRead || !r.samplesRead) return refused(1, read.file + ": " + r.problem);
    if (r.volts.empty()) {
      return refused(1, read.file + ": it holds no samples to draw (its count '" + Cp437ToUtf8(r.header.countText) +
                            "' reads as " + std::to_string(r.header.sampleCount) + ")");
    }
    recordings.push_back(std::move(read));
  }

  // Seconds where every recording gives a sample time; else sample numbers for all.
  FigureRequest figure;
  figure.axis = TimeAxis::kSeconds;
  for (const Read& r : recordings) {
    const std::optional<double> time = SampleTimeOf(r.reading);
    // One recording without a positive sample time moves all of them to sample numbers. The
    // negated comparison also catches a NaN.
    if (!time || !(*time > 0)) figure.axis = TimeAxis::kSampleNumbers;
  }
  for (const Read& r : recordings) {
    FigureSeries series;
    series.label = Cp437ToUtf8(r.reading.header.headerCaption.text()) + " (" + r.file + ")";
    const double step = figure.axis == TimeAxis::kSeconds ? *SampleTimeOf(r.reading) : 1.0;
    const double first = figure.axis == TimeAxis::kSeconds ? 0.0 : 1.0;
    // With a step of 0.01 s the samples lie at 0, 0.01, 0.02; by number at 1, 2, 3. Multiplying
    // instead of adding up keeps rounding errors from growing along the recording.
    for (std::size_t i = 0; i < r.reading.volts.size(); ++i) series.x.push_back(first + static_cast<double>(i) * step);
    series.volts = r.reading.volts;
    figure.series.push_back(std::move(series));
  }
  // A sample number on a time axis is the first recording's time of that sample.
  const double firstStep = figure.axis == TimeAxis::kSeconds ? *SampleTimeOf(recordings.front().reading) : 1.0;
  const auto axisValue = [&](const AxisEnd& end) -> std::optional<double> {
    if (end.seconds) return figure.axis == TimeAxis::kSeconds ? std::optional<double>(end.value) : std::nullopt;
    // Sample 1 lies at 0 s, hence the - 1: with a step of 0.01 s, sample 101 becomes 1 s.
    return figure.axis == TimeAxis::kSeconds ? (end.value - 1) * firstStep : end.value;
  };
  // The slots point into `figure`, so each pass sets the end itself; an end not given is skipped
  // and stays open.
  for (const auto& [end, slot, option] :
       {std::tuple{choices.from, &figure.from, "--from"}, std::tuple{choices.to, &figure.to, "--to"}}) {
    if (!end) continue;
    *slot = axisValue(*end);
    if (!*slot)
      return refused(2, std::string(option) + " in seconds needs a sample time, and a Timed recording gives none");
  }
  if (figure.from && figure.to && !(*figure.from < *figure.to)) return refused(2, "--from must come before --to");
  bool anyShown = false;
  for (const FigureSeries& s : figure.series) {
    // A missing end falls back to x itself and so excludes nothing; both ends count as inside.
    // With samples one second apart, 1.2s to 1.8s holds none and is refused.
    for (double x : s.x) anyShown = anyShown || (x >= figure.from.value_or(x) && x <= figure.to.value_or(x));
  }
  if (!anyShown) return refused(1, "no sample lies between --from and --to");
  figure.width = choices.width;
  figure.height = choices.height;
  figure.unitsPerPoint = choices.unitsPerPoint;
  figure.title = choices.title;

  return FigurePlan{LayOutFigure(figure), "", 0};
}

}  // namespace kov
