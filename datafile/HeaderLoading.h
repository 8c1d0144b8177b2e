#pragma once
#include "datafile/DataFileHeader.h"
#include "screen/ScreenServices.h"
#include "state/SampleStore.h"

namespace kov {

// Reads the 14 header fields of the data file at `dataFilePath` into entries 1 to 14 of the
// sample store and fills the header from them. Every failure (no such file, a short header, an
// overflowing count) is a run-time error.
void LoadHeader(ScreenServices& s, const Text& dataFilePath, SampleStore& store, DataFileHeader& header);

}  // namespace kov
