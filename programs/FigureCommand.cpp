/*
 * Turns the words of a figure request into checked choices, has the figure made in memory and only
 * then writes the file. RunFigure takes the format, size and axis ends from ChoicesOf, finds the
 * path of each recording and hands both to MakeFigure, which lets PlanFigure read and lay out the
 * recordings before the drawing for the chosen format runs. A refusal on the way comes back as a
 * problem text and ends the run with its status before WriteWhole is reached.
 */
#include "programs/FigureCommand.h"

#include "programs/FigurePlan.h"

#include <charconv>
#include <cmath>

#include "datafile/RecordingReading.h"
#include "figure/FigureLayout.h"
#include "figure/FigureSvg.h"
#include "figure/cairo/FigureCairo.h"
#include "host/Cp437.h"
#include "host/PngFile.h"
#include "host/TemporaryFile.h"
#include "programs/GraphRequest.h"
#include "programs/RecordingTables.h"
#include "screen/Channels.h"

namespace kov {

namespace {

constexpr const char* kProgram = "kovgraph-replay: ";
// A4 landscape in points; a PNG gets as many pixels at its dots per inch.
constexpr double kDefaultWidth = 842, kDefaultHeight = 595, kPointsPerInch = 72, kDefaultDpi = 96;
// These bound a typed --size, in points or pixels alike; a PNG is held to kLargestPng as well. The
// --size message spells out 100 and 20000, so it has to change with them.
constexpr double kSmallest = 100, kLargest = 20000;
constexpr int kLowestDpi = 10, kHighestDpi = 2400, kLargestPng = 8192;

// Only what follows the last dot counts, in capitals or not: "run.1.PDF" gives kPdf, a name
// without a dot gives nothing.
std::optional<FigureFormat> FormatOf(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string suffix = file.substr(dot + 1);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (suffix == "svg") return FigureFormat::kSvg;
  if (suffix == "pdf") return FigureFormat::kPdf;
  if (suffix == "png") return FigureFormat::kPng;
  return std::nullopt;
}

// The whole text has to be one finite number. from_chars stops at the first character it cannot
// use, so "12.5x" fails on stop != end; it also accepts "inf" and "nan", hence isfinite.
std::optional<double> Decimal(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<AxisEnd> AxisEndOf(const std::string& text) {
  if (!text.empty() && text.back() == 's') {
    std::optional<double> seconds = Decimal(text.substr(0, text.size() - 1));
    if (!seconds || *seconds < 0) return std::nullopt;
    return AxisEnd{true, *seconds};
  }
  // Without the s only plain digits from 1 up pass: Decimal alone would also take "1e3" or "5.0",
  // which the digit check turns away.
  std::optional<double> number = Decimal(text);
  if (!number || *number < 1 || *number != std::floor(*number) ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return AxisEnd{false, *number};
}

// The choices, or why they cannot be used.
std::optional<std::string> ChoicesOf(const ReadingRequest& request, FigureChoices& choices) {
  std::optional<FigureFormat> format = FormatOf(request.figureFile);
  if (!format) return "--figure writes .svg, .pdf or .png, not '" + request.figureFile + "'";
  choices.format = *format;
  double dpi = kDefaultDpi;
  if (request.dpi) {
    if (*format != FigureFormat::kPng) return std::string("--dpi is only for a .png figure");
    std::optional<double> value = Decimal(*request.dpi);
    if (!value || *value < kLowestDpi || *value > kHighestDpi || *value != std::floor(*value)) {
      return "--dpi takes a whole number from " + std::to_string(kLowestDpi) + " to " + std::to_string(kHighestDpi) +
             ", not '" + *request.dpi + "'";
    }
    dpi = *value;
  }
  if (*format == FigureFormat::kPng) {
    // At the default 96 dpi a point is 96 / 72 = 1.333 pixels, so the page becomes 1123 by 793. A
    // typed --size replaces that width and height below but leaves this scale as it is.
    choices.unitsPerPoint = dpi / kPointsPerInch;
    choices.width = std::round(kDefaultWidth * choices.unitsPerPoint);
    choices.height = std::round(kDefaultHeight * choices.unitsPerPoint);
  }
  if (request.size) {
    // The split is at the first x, so "800x600x2" leaves "600x2" as the height, which Decimal
    // refuses.
    const std::size_t x = request.size->find('x');
    std::optional<double> width = x == std::string::npos ? std::nullopt : Decimal(request.size->substr(0, x));
    std::optional<double> height = x == std::string::npos ? std::nullopt : Decimal(request.size->substr(x + 1));
    const bool whole = *format != FigureFormat::kPng ||
                       (width && height && *width == std::floor(*width) && *height == std::floor(*height));
    if (!width || !height || !whole || *width < kSmallest || *height < kSmallest || *width > kLargest ||
        *height > kLargest) {
      return "--size takes WIDTHxHEIGHT, each from 100 to 20000 (" +
             std::string(*format == FigureFormat::kPng ? "whole pixels" : "points") + "), not '" + *request.size + "'";
    }
    choices.width = *width;
    choices.height = *height;
  }
  // A picture of the largest size a shot's PNG reader takes, lest a typing slip ask for gigabytes.
  if (*format == FigureFormat::kPng && (choices.width > kLargestPng || choices.height > kLargestPng)) {
    // Checked once both options are in, since --dpi alone can pass the limit: the default width is
    // 8186 pixels at 700 dpi but 8198 at 701.
    return "a .png figure is at most " + std::to_string(kLargestPng) + " pixels across and down, not " +
           std::to_string(static_cast<long>(choices.width)) + "x" + std::to_string(static_cast<long>(choices.height)) +
           " (--size, --dpi)";
  }
  // An end not asked for stays empty, which later means no limit on that side; only one given and
  // unreadable is refused.
  if (request.from && !(choices.from = AxisEndOf(*request.from))) {
    return "--from takes a sample number or seconds with s (12.5s), not '" + *request.from + "'";
  }
  if (request.to && !(choices.to = AxisEndOf(*request.to))) {
    return "--to takes a sample number or seconds with s (15s), not '" + *request.to + "'";
  }
  choices.title = request.title;
  return std::nullopt;
}

// Needs `made` to hold a picture or bytes, which RunFigure has checked. GiveItsName comes last, so
// a write that throws never reaches it.
int WriteWhole(const std::string& file, const FigureMade& made, std::ostream& errors) {
  try {
    TemporaryFile written(file);
    if (made.picture) {
      WritePng(written, *made.picture);
    } else {
      written.WriteAll(*made.bytes);
    }
    written.GiveItsName();
  } catch (const FileNotWritten& failure) {
    errors << kProgram << failure.what() << "\n";
    return 3;
  }
  return 0;
}

}  // namespace

// On success one of `bytes` and `picture` is set and the status is 0; on failure both are empty,
// which is how RunFigure tells the two apart.
FigureMade MakeFigure(const std::vector<std::string>& dataFilePaths, const FigureChoices& choices) {
  const auto refused = [](int status, std::string problem) {
    return FigureMade{std::nullopt, std::nullopt, std::move(problem), status};
  };
  FigurePlan plan = PlanFigure(dataFilePaths, choices);
  if (!plan.layout) return refused(plan.status, std::move(plan.problem));
  const FigureLayout& layout = *plan.layout;
  switch (choices.format) {
    case FigureFormat::kSvg: return {FigureSvg(layout), std::nullopt, "", 0};
    case FigureFormat::kPdf: {
      FigureBytes drawn = FigurePdf(layout);
      if (!drawn.bytes) return refused(3, drawn.problem);
      return {std::move(drawn.bytes), std::nullopt, "", 0};
    }
    case FigureFormat::kPng: break;
  }
  // Only a PNG gets past the switch. Its failure shows as a problem text, where the PDF's shows as
  // missing bytes.
  FigurePixels drawn = FigureRgb(layout);
  if (!drawn.problem.empty()) return refused(3, drawn.problem);
  return {std::nullopt, RgbImage{drawn.width, drawn.height, std::move(drawn.rgb)}, "", 0};
}

int RunFigure(const ReadingRequest& request, std::ostream& errors) {
  FigureChoices choices;
  if (std::optional<std::string> problem = ChoicesOf(request, choices)) {
    errors << kProgram << *problem << "\n";
    return 2;
  }
  std::vector<std::string> paths;
  for (const std::string& name : request.names) {
    GraphRequest asGraph;
    asGraph.name = name;
    paths.push_back(GraphDataFilePath(asGraph));
  }
  const FigureMade made = MakeFigure(paths, choices);
  if (!made.bytes && !made.picture) {
    // Status 2 blames the options, so its message stands alone; the others add that no figure was
    // written.
    errors << kProgram << made.problem << (made.status == 2 ? "" : "; no figure was written") << "\n";
    return made.status;
  }
  return WriteWhole(request.figureFile, made, errors);
}

}  // namespace kov
