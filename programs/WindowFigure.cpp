/*
 * Turns a figure request into a PDF in a folder, named after the recording and a local time. The
 * figure is made before the folder is touched, so a recording that yields none leaves no folder or
 * file behind.
 */
#include "programs/WindowFigure.h"

#include <algorithm>
#include <stdexcept>

#include "host/TemporaryFile.h"
#include "programs/FigureCommand.h"

namespace kov {

std::string WindowFigureName(const std::string& dataFilePath, std::time_t when) {
  std::string stem = std::filesystem::path(dataFilePath).filename().string();
  // Only the last extension goes, and a leading dot does not count as one: a.b.KOV gives a.b,
  // while .KOV stays whole.
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
  std::tm local{};
  localtime_r(&when, &local);
  char time[32];
  std::strftime(time, sizeof time, "%Y%m%d-%H%M%S", &local);
  return "kovgraph-" + stem + "-" + time + ".pdf";
}

std::filesystem::path WriteWindowFigure(const FigureAsk& ask, const std::filesystem::path& folder, std::time_t when) {
  FigureChoices choices;
  // A first sample below 1, or a last one before the first, leaves both axis ends at their
  // defaults.
  if (ask.firstSample > 0 && ask.lastSample >= ask.firstSample) {
    choices.from = AxisEnd{false, static_cast<double>(ask.firstSample)};
    // A window of one sample (the last of a recording) still needs an axis of some length.
    choices.to = AxisEnd{false, static_cast<double>(std::max(ask.lastSample, ask.firstSample + 1))};
  }
  FigureMade made = MakeFigure({ask.dataFilePath}, choices);
  if (!made.bytes) throw std::runtime_error(made.problem);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
  const std::string name = WindowFigureName(ask.dataFilePath, when);
  // Drops the four characters of ".pdf", so that a number can go before it: NAME.pdf, then
  // NAME-2.pdf.
  const std::string stem = name.substr(0, name.size() - 4);
  std::filesystem::path target = folder / name;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = folder / (stem + "-" + std::to_string(n) + ".pdf");
  }
  TemporaryFile file(target.string());
  file.WriteAll(*made.bytes);
  file.GiveItsName();
  return target;
}

}  // namespace kov
