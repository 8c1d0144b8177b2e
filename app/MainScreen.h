#pragma once
#include <array>
#include <cstdint>

#include "app/Program.h"

namespace kov {

// What an entry of the main menu's bar does when chosen.
enum class MainBarAction {
  kExit,           // asks whether to exit
  kGraph,          // the set-up of a graph, then the graph (ShowGraph)
  kSamplesNotice,  // only starts the main loop again: the samples are chosen after the file name
};

struct MainBarEntry {
  const char* label;
  std::int16_t column;
  const char* help;
  MainBarAction action;
};

// The bar's entries from the left, on row 1. The set-up's plan of keys (app/SetUpPlan.h) finds
// the graph's entry here.
inline constexpr std::array<MainBarEntry, 3> kMainBarEntries = {{
    {" Exit ", 1, "Exit this program", MainBarAction::kExit},
    {" Select display graph ", 9, "Enter data file name or ID for graph", MainBarAction::kGraph},
    {" Select number of samples to display", 32,
     "Select number of samples to display - appears only after file name entry", MainBarAction::kSamplesNotice},
}};

// The bar's entry highlighted when the main loop starts (from 1).
constexpr std::int16_t kMainBarFirstSelection = 1;

// The main screen and its bar; stores the chosen entry in menuSelection.
void MainScreen(Program& p);
// The one-entry exit pop-up; ends the program on Enter.
void ExitConfirmation(Program& p);

}  // namespace kov
