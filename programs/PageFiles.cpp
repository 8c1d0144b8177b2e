// Made on the program's side as kovgraph-replay makes them; the page only hands them to the
// browser as downloads.
#include "programs/PageFiles.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "datafile/RecordingReading.h"
#include "figure/FigureSvg.h"
#include "host/web/WebHost.h"
#include "programs/FigurePlan.h"
#include "programs/RecordingTables.h"

namespace {

std::string answer;
bool answerMade = false;  // the last answer is the file, not why not

// Keeps the text in `answer` and returns a pointer into it, so the script can still read it after
// the call; the next answer replaces it. `made` is what kovgraph_page_file_made reports until
// then.
const char* Answer(std::string text, bool made) {
  answer = std::move(text);
  answerMade = made;
  return answer.c_str();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* kovgraph_samples_csv() {
  kov::WebHost* host = kov::WebHost::Current();
  if (host == nullptr || !host->ShownRecording()) return Answer("no graph is shown", false);
  const kov::RecordingReading reading = kov::ReadRecording(*host->ShownRecording());
  // A reading that has its samples gives the file even when `reading.problem` is set; the problem
  // is the answer only when the header or the samples were not read.
  if (!reading.headerRead || !reading.samplesRead) return Answer(reading.problem, false);
  return Answer(kov::SamplesCsv(reading), true);
}

EMSCRIPTEN_KEEPALIVE const char* kovgraph_figure_svg(int from, int to) {
  kov::WebHost* host = kov::WebHost::Current();
  if (host == nullptr || !host->ShownRecording()) return Answer("no graph is shown", false);
  kov::FigureChoices choices;
  choices.format = kov::FigureFormat::kSvg;
  // `to` counts only with a `from` above 0: (100, 200) sets both ends, while (0, 200) sets neither
  // and draws the whole recording.
  if (from > 0) {
    choices.from = kov::AxisEnd{false, static_cast<double>(from)};
    choices.to = kov::AxisEnd{false, static_cast<double>(to)};
  }
  const kov::FigurePlan plan = kov::PlanFigure({*host->ShownRecording()}, choices);
  if (!plan.layout) return Answer(plan.problem, false);
  return Answer(kov::FigureSvg(*plan.layout), true);
}

EMSCRIPTEN_KEEPALIVE int kovgraph_page_file_made() { return answerMade ? 1 : 0; }
}
