#include "programs/ProgramOverviewPlan.h"

#include <stdexcept>
#include <utility>

#include "app/SetUpPlan.h"

namespace kov {

OverviewMovePlan ProgramOverviewMoves() {
  return [](int samplesPerScreen, int fromStart, int toStart, int lineCount) {
    try {
      WindowMoves moves = WindowMovesBetween(samplesPerScreen, fromStart, toStart, lineCount);
      return OverviewMove{std::move(moves.keys), moves.windowStart};
    } catch (const std::invalid_argument&) {
      return OverviewMove{{}, fromStart};  // a count the graph never shows: nowhere to move
    }
  };
}

}  // namespace kov
