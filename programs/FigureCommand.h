#pragma once
// kovgraph-replay --figure: one figure of the recordings named, as SVG, PDF or PNG by the file's
// suffix, written whole or not at all.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/RgbImage.h"
#include "programs/ReadingCommand.h"

namespace kov {

enum class FigureFormat { kSvg, kPdf, kPng };

// --from and --to: a sample number (from 1), or seconds with "s".
struct AxisEnd {
  bool seconds = false;
  double value = 0;
};

struct FigureChoices {
  FigureFormat format = FigureFormat::kPdf;
  double width = 842, height = 595;  // points for PDF and SVG (A4 landscape), pixels for PNG
  double unitsPerPoint = 1;          // PNG: its dots per inch / 72
  std::optional<AxisEnd> from, to;
  std::optional<std::string> title;  // UTF-8
};

// The figure file's bytes, or why not and the runner's status for it (1 for a recording that
// cannot be drawn, 2 for choices that do not fit the recordings, 3 when cairo fails).
struct FigureMade {
  std::optional<std::string> bytes;  // SVG and PDF
  std::optional<RgbImage> picture;   // PNG, for the PNG writer
  std::string problem;
  int status = 0;
};

// The figure of the recordings at `dataFilePaths` (found as the viewer finds them).
FigureMade MakeFigure(const std::vector<std::string>& dataFilePaths, const FigureChoices& choices);

// Status: 0; 1 when a recording cannot be drawn (its cause on `errors`, no file); 2 for choices
// that cannot be used; 3 when the file cannot be written.
int RunFigure(const ReadingRequest& request, std::ostream& errors);

}  // namespace kov
