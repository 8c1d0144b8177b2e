/*
 * Works out the next view of the graph for a zooming request and keeps the views left behind.
 * Zoom, ZoomToStretch and Fine alter a copy of shown_ and pass it through Keep, which stores the
 * old view for Back. None of them changes shown_: WindowShown does that, so a request builds on
 * the view last reported, not the one last returned.
 */
#include "host/GraphZoom.h"

#include <algorithm>
#include <cstdlib>

namespace kov {

ZoomView ZoomViewOf(const GraphWindowNotice& notice) {
  return ZoomView{notice.typedName,        notice.scale,       notice.referenceVoltage,
                  notice.samplesPerScreen, notice.windowStart, notice.lineCount};
}

void GraphZoom::GraphLeft() {
  shown_.reset();
  history_.clear();
  beforeFine_.reset();
}

std::optional<ZoomView> GraphZoom::Keep(ZoomView next) {
  // Callers must have checked that shown_ is set.
  history_.push_back(*shown_);
  if (history_.size() > kHistoryLength) history_.erase(history_.begin());
  return next;
}

std::optional<ZoomView> GraphZoom::Fine(std::optional<double> volts) {
  if (!shown_ || plan_.fineScales.empty() || !plan_.fineReference) return std::nullopt;
  ZoomView next = *shown_;
  // Still on the step last shown (not gone Back past it, nor elsewhere): the next step.
  if (beforeFine_ && fineStep_ < plan_.fineScales.size() && shown_->scale == plan_.fineScales[fineStep_]) {
    // With two fine scales, the second press moves to step 1; the third reaches 2, the end, and
    // restores the earlier scale and reference but keeps the current count and window start.
    if (++fineStep_ < plan_.fineScales.size()) {
      next.scale = plan_.fineScales[fineStep_];
    } else {
      next.scale = beforeFine_->scale;
      next.referenceVoltage = beforeFine_->referenceVoltage;
      beforeFine_.reset();
    }
    return Keep(next);
  }
  if (!volts) return std::nullopt;
  beforeFine_ = *shown_;
  fineStep_ = 0;
  next.scale = plan_.fineScales.front();
  next.referenceVoltage = plan_.fineReference(*volts);
  return Keep(next);
}

std::optional<ZoomView> GraphZoom::Zoom(int steps, std::optional<int> heldSample) {
  if (!shown_ || !plan_.neighbourCount) return std::nullopt;
  const std::optional<int> count = plan_.neighbourCount(shown_->samplesPerScreen, steps);
  if (!count) return std::nullopt;
  ZoomView next = *shown_;
  next.samplesPerScreen = *count;
  // A window starting at `windowStart` shows samples windowStart to windowStart + count - 2.
  if (heldSample && (*heldSample < next.windowStart || *heldSample > next.windowStart + *count - 2)) {
    // Sample 500 with a count of 200 starts the window at 400, showing 400 to 598.
    next.windowStart = std::max(0, *heldSample - *count / 2);
  }
  return Keep(next);
}

std::optional<ZoomView> GraphZoom::ZoomToStretch(int from, int to) {
  if (!shown_ || !plan_.fittingCount) return std::nullopt;
  ZoomView next = *shown_;
  // Both ends count: 300 to 100 is 201 samples, starting at 100.
  next.samplesPerScreen = plan_.fittingCount(std::abs(to - from) + 1);
  next.windowStart = std::min(from, to);
  return Keep(next);
}

std::optional<ZoomView> GraphZoom::Back() {
  if (history_.empty()) return std::nullopt;
  ZoomView view = history_.back();
  history_.pop_back();
  return view;
}

}  // namespace kov
