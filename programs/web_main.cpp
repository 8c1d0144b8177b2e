// kovgraph in the browser: the viewer on the page's canvas. The current directory is the page's
// virtual folder of recordings, filled by the page before and while the program runs.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "app/RunToEnd.h"
#include "app/SetUpPlan.h"
#include "host/web/PageBridge.h"
#include "host/web/WebHost.h"
#include "programs/ProgramOverviewPlan.h"
#include "programs/ProgramZoomPlan.h"
#include "programs/RecordingCheck.h"
#include "screen/RuntimeError.h"

int main() {
  kov::WebHost host(
      "#screen", [](const kov::Text& typed) { return kov::OneStepSetUpKeys(typed); }, kov::ProgramZoomPlan(),
      kov::ProgramOverviewMoves());
  const kov::ProgramEnding ending = kov::RunToEnd(host);
  std::string message = "kovgraph has ended.";
  if (ending.kind == kov::ProgramEnding::Kind::kError) {
    message = std::string("kovgraph has ended: ") + kov::ErrorMessage(ending.errorCode) + ".";
  }
  kov::PageEnded(ending.status, message.c_str());
  return ending.status;
}

// Asked by the page before it takes a file into the folder: "" when the program reads the
// header of the file at `path` (UTF-8, in the page's file system), else the reason it cannot.
// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kovgraph_recording_problem(const char* path) {
  static std::string answer;
  answer = kov::RecordingHeaderProblem(path != nullptr ? path : "").value_or("");
  return answer.c_str();
}
