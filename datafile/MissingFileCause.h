#pragma once
// Why a run-time error led to the missing-file box, in words, for the host to show beside the
// box, which says "DOES NOT EXIST" whatever the cause.
#include <string>

#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

// The recording at `dataFilePath` is read once more, as the graph reads it, through a channel of
// the machine's own (so that the host keeps its look at long or blocking reads); the first
// problem found on the graph's road is the cause. Where none is found (the file changed, or the
// error came from elsewhere), the message of `errorCode`. Never raises a run-time error.
std::string MissingFileCause(ScreenServices& s, const Text& dataFilePath, int errorCode);

}  // namespace kov
