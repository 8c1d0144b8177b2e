#pragma once
#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

// What the host is told of the box, with its cause in words (MissingFileCause).
MissingFileNotice MissingFileNoticeFor(ScreenServices& s, const Text& dataFilePath, int errorCode);

// The white-on-red box that names the data file at `dataFilePath` as missing, after the run-time
// error `errorCode`, shown for 5 seconds or until a key; ends in RestartMainLoop.
[[noreturn]] void MissingFileScreen(ScreenServices& s, const Text& dataFilePath, int errorCode);

}  // namespace kov
