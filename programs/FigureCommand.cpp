#include "programs/FigureCommand.h"

#include <charconv>
#include <cmath>

#include "datafile/RecordingReading.h"
#include "figure/FigureLayout.h"
#include "figure/FigureSvg.h"
#include "figure/cairo/FigureCairo.h"
#include "host/Cp437.h"
#include "host/TemporaryFile.h"
#include "programs/GraphRequest.h"
#include "programs/RecordingTables.h"
#include "screen/Channels.h"

namespace kov {

namespace {

constexpr const char* kProgram = "kovgraph-replay: ";
enum class Format { kSvg, kPdf, kPng };
// A4 landscape in points; a PNG gets as many pixels at its dots per inch.
constexpr double kDefaultWidth = 842, kDefaultHeight = 595, kPointsPerInch = 72, kDefaultDpi = 96;
constexpr double kSmallest = 100, kLargest = 20000;
constexpr int kLowestDpi = 10, kHighestDpi = 2400;

std::optional<Format> FormatOf(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string suffix = file.substr(dot + 1);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (suffix == "svg") return Format::kSvg;
  if (suffix == "pdf") return Format::kPdf;
  if (suffix == "png") return Format::kPng;
  return std::nullopt;
}

std::optional<double> Decimal(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// --from and --to: a sample number (from 1), or seconds with "s".
struct AxisEnd {
  bool seconds = false;
  double value = 0;
};

std::optional<AxisEnd> AxisEndOf(const std::string& text) {
  if (!text.empty() && text.back() == 's') {
    std::optional<double> seconds = Decimal(text.substr(0, text.size() - 1));
    if (!seconds || *seconds < 0) return std::nullopt;
    return AxisEnd{true, *seconds};
  }
  std::optional<double> number = Decimal(text);
  if (!number || *number < 1 || *number != std::floor(*number) ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return AxisEnd{false, *number};
}

struct Choices {
  Format format = Format::kSvg;
  double width = kDefaultWidth, height = kDefaultHeight, unitsPerPoint = 1;
  std::optional<AxisEnd> from, to;
};

// The choices, or why they cannot be used.
std::optional<std::string> ChoicesOf(const ReadingRequest& request, Choices& choices) {
  std::optional<Format> format = FormatOf(request.figureFile);
  if (!format) return "--figure writes .svg, .pdf or .png, not '" + request.figureFile + "'";
  choices.format = *format;
  double dpi = kDefaultDpi;
  if (request.dpi) {
    if (*format != Format::kPng) return std::string("--dpi is only for a .png figure");
    std::optional<double> value = Decimal(*request.dpi);
    if (!value || *value < kLowestDpi || *value > kHighestDpi || *value != std::floor(*value)) {
      return "--dpi takes a whole number from " + std::to_string(kLowestDpi) + " to " + std::to_string(kHighestDpi) +
             ", not '" + *request.dpi + "'";
    }
    dpi = *value;
  }
  if (*format == Format::kPng) {
    choices.unitsPerPoint = dpi / kPointsPerInch;
    choices.width = std::round(kDefaultWidth * choices.unitsPerPoint);
    choices.height = std::round(kDefaultHeight * choices.unitsPerPoint);
  }
  if (request.size) {
    const std::size_t x = request.size->find('x');
    std::optional<double> width = x == std::string::npos ? std::nullopt : Decimal(request.size->substr(0, x));
    std::optional<double> height = x == std::string::npos ? std::nullopt : Decimal(request.size->substr(x + 1));
    const bool whole =
        *format != Format::kPng || (width && height && *width == std::floor(*width) && *height == std::floor(*height));
    if (!width || !height || !whole || *width < kSmallest || *height < kSmallest || *width > kLargest ||
        *height > kLargest) {
      return "--size takes WIDTHxHEIGHT, each from 100 to 20000 (" +
             std::string(*format == Format::kPng ? "whole pixels" : "points") + "), not '" + *request.size + "'";
    }
    choices.width = *width;
    choices.height = *height;
  }
  if (request.from && !(choices.from = AxisEndOf(*request.from))) {
    return "--from takes a sample number or seconds with s (12.5s), not '" + *request.from + "'";
  }
  if (request.to && !(choices.to = AxisEndOf(*request.to))) {
    return "--to takes a sample number or seconds with s (15s), not '" + *request.to + "'";
  }
  return std::nullopt;
}

int WriteWhole(const std::string& file, const std::string& bytes, std::ostream& errors) {
  try {
    TemporaryFile written(file);
    written.WriteAll(bytes);
    written.GiveItsName();
  } catch (const FileNotWritten& failure) {
    errors << kProgram << failure.what() << "\n";
    return 3;
  }
  return 0;
}

}  // namespace

int RunFigure(const ReadingRequest& request, std::ostream& errors) {
  Choices choices;
  if (std::optional<std::string> problem = ChoicesOf(request, choices)) {
    errors << kProgram << *problem << "\n";
    return 2;
  }
  struct Read {
    std::string file;
    RecordingReading reading;
  };
  std::vector<Read> recordings;
  for (const std::string& name : request.names) {
    GraphRequest asGraph;
    asGraph.name = name;
    const std::string path = GraphDataFilePath(asGraph);
    Read read{FindOnDisk(path), ReadRecording(path)};
    const RecordingReading& r = read.reading;
    if (!r.headerRead || !r.samplesRead) {
      errors << kProgram << read.file << ": " << r.problem << "; no figure was written\n";
      return 1;
    }
    if (r.volts.empty()) {
      errors << kProgram << read.file << ": it holds no samples to draw (its count '" << Cp437ToUtf8(r.header.countText)
             << "' reads as " << r.header.sampleCount << "); no figure was written\n";
      return 1;
    }
    recordings.push_back(std::move(read));
  }

  // Seconds where every recording gives a sample time; else sample numbers for all.
  FigureRequest figure;
  figure.axis = TimeAxis::kSeconds;
  for (const Read& r : recordings) {
    const std::optional<double> time = SampleTimeOf(r.reading);
    if (!time || !(*time > 0)) figure.axis = TimeAxis::kSampleNumbers;
  }
  for (const Read& r : recordings) {
    FigureSeries series;
    series.label = Cp437ToUtf8(r.reading.header.headerCaption.text()) + " (" + r.file + ")";
    const double step = figure.axis == TimeAxis::kSeconds ? *SampleTimeOf(r.reading) : 1.0;
    const double first = figure.axis == TimeAxis::kSeconds ? 0.0 : 1.0;
    for (std::size_t i = 0; i < r.reading.volts.size(); ++i) series.x.push_back(first + static_cast<double>(i) * step);
    series.volts = r.reading.volts;
    figure.series.push_back(std::move(series));
  }
  // A sample number on a time axis is the first recording's time of that sample.
  const double firstStep = figure.axis == TimeAxis::kSeconds ? *SampleTimeOf(recordings.front().reading) : 1.0;
  const auto axisValue = [&](const AxisEnd& end) -> std::optional<double> {
    if (end.seconds) return figure.axis == TimeAxis::kSeconds ? std::optional<double>(end.value) : std::nullopt;
    return figure.axis == TimeAxis::kSeconds ? (end.value - 1) * firstStep : end.value;
  };
  for (const auto& [end, slot, option] :
       {std::tuple{choices.from, &figure.from, "--from"}, std::tuple{choices.to, &figure.to, "--to"}}) {
    if (!end) continue;
    *slot = axisValue(*end);
    if (!*slot) {
      errors << kProgram << option << " in seconds needs a sample time, and a Timed recording gives none\n";
      return 2;
    }
  }
  if (figure.from && figure.to && !(*figure.from < *figure.to)) {
    errors << kProgram << "--from must come before --to\n";
    return 2;
  }
  bool anyShown = false;
  for (const FigureSeries& s : figure.series) {
    for (double x : s.x) anyShown = anyShown || (x >= figure.from.value_or(x) && x <= figure.to.value_or(x));
  }
  if (!anyShown) {
    errors << kProgram << "no sample lies between --from and --to; no figure was written\n";
    return 1;
  }
  figure.width = choices.width;
  figure.height = choices.height;
  figure.unitsPerPoint = choices.unitsPerPoint;
  figure.title = request.title;

  const FigureLayout layout = LayOutFigure(figure);
  std::string bytes;
  if (choices.format == Format::kSvg) {
    bytes = FigureSvg(layout);
  } else {
    FigureBytes drawn = choices.format == Format::kPdf ? FigurePdf(layout) : FigurePng(layout);
    if (!drawn.bytes) {
      errors << kProgram << drawn.problem << "; no figure was written\n";
      return 3;
    }
    bytes = std::move(*drawn.bytes);
  }
  return WriteWhole(request.figureFile, bytes, errors);
}

}  // namespace kov
