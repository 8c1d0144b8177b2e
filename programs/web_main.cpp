// kovgraph in the browser: the viewer on the page's canvas. The current directory is the page's
// virtual folder of recordings, filled by the page before and while the program runs.
#include <string>

#include "app/ProgramEnding.h"
#include "host/web/PageBridge.h"
#include "host/web/WebHost.h"
#include "screen/RuntimeError.h"

int main() {
  kov::WebHost host("#screen");
  const kov::ProgramEnding ending = kov::RunToEnd(host);
  std::string message = "kovgraph has ended.";
  if (ending.kind == kov::ProgramEnding::Kind::kError) {
    message = std::string("kovgraph has ended: ") + kov::ErrorMessage(ending.errorCode) + ".";
  }
  kov::PageEnded(ending.status, message.c_str());
  return ending.status;
}
