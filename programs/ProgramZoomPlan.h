#pragma once
// The program's plan for the zoom of the window and the page: the samples menu's counts, the
// scales around a reference and the set-up's keys that draw a view, all the program's own.
#include "host/GraphZoom.h"

namespace kov {

ZoomPlan ProgramZoomPlan();

}  // namespace kov
