#include "app/Shell.h"

#include <new>

#include "app/MainScreen.h"
#include "app/NoVgaScreen.h"
#include "app/Program.h"
#include "app/ShowGraph.h"
#include "datafile/MissingFileScreen.h"
#include "screen/RuntimeError.h"
#include "state/Transfers.h"
#include "ui/BarMenu.h"

namespace kov {

namespace {

using Target = ShellTransfer::Target;

void EnterTextMode(Program& p) {
  p.s.SetScreenMode(kTextMode, kNoColourSwitch);
  p.s.SetTextGeometry(80, 25);
  p.settings.referenceVoltage = 0.0f;
}

[[noreturn]] void MainLoop(Program& p) {
  p.s.HideCursor();
  p.menuSelection = kMainBarFirstSelection;
  for (;;) {
    MainScreen(p);
    p.menuResult = kNoMenuResult;
    // An arrow out of an entry's pop-up runs the neighbouring entry, as if chosen on the bar.
    while (p.menuResult == kNoMenuResult || p.menuResult == kMenuToLeft || p.menuResult == kMenuToRight) {
      // The selection wraps over five places, of which the bar's entries are the first: the
      // others are only passed through.
      if (p.menuSelection >= 1 && p.menuSelection <= static_cast<int>(kMainBarEntries.size())) {
        switch (kMainBarEntries[static_cast<std::size_t>(p.menuSelection - 1)].action) {
          case MainBarAction::kExit: ExitConfirmation(p); break;
          case MainBarAction::kGraph:
            ShowGraph(p);
            p.menuResult = kMenuCancelled;
            break;
          case MainBarAction::kSamplesNotice: RestartMainLoop();
        }
      }
      if (p.menuResult == kMenuToLeft) {
        p.menuSelection = static_cast<std::int16_t>(((p.menuSelection + 3) % 5) + 1);
      } else if (p.menuResult == kMenuToRight) {
        p.menuSelection = static_cast<std::int16_t>((p.menuSelection % 5) + 1);
      }
    }
  }
}

// Where the program goes on after a transfer or a trapped error; each case abandons everything
// the previous one was doing.
// `errorCode` is the trapped run-time error that leads to the missing-file box.
[[noreturn]] void Resume(Program& p, Target target, int errorCode) {
  switch (target) {
    case Target::kReenterShell: EnterTextMode(p); MainLoop(p);
    case Target::kRestartMainLoop: MainLoop(p);
    case Target::kNoVgaScreen: NoVgaScreen(p.s);
    case Target::kMissingFileScreen: MissingFileScreen(p.s, p.settings.dataFilePath, errorCode);
  }
  MainLoop(p);
}

}  // namespace

void RunKovgraph(ScreenServices& s) {
  Program p(s);
  s.SetErrorTrap();
  Target target = Target::kReenterShell;
  int errorCode = 0;
  for (;;) {
    try {
      Resume(p, target, errorCode);
    } catch (const ShellTransfer& transfer) {
      target = transfer.target;
    } catch (const RuntimeError& error) {
      if (!s.TrapArmed()) s.ReportUntrapped(error.code, error.operation);
      errorCode = error.code;
      // The trap is armed again for every code, so that a second failure is trapped like the first.
      target = error.code == kIllegalFunctionCall ? Target::kNoVgaScreen : Target::kMissingFileScreen;
    } catch (const std::bad_alloc&) {
      // A failed allocation is the machine running out of memory, wherever it happened. What was
      // being built is gone with the unwinding, which leaves room for the trap's own screens.
      if (!s.TrapArmed()) s.ReportUntrapped(kOutOfMemory, "");
      errorCode = kOutOfMemory;
      target = Target::kMissingFileScreen;
    }
  }
}

}  // namespace kov
