#include "datafile/HeaderLoading.h"

#include "state/DataChannel.h"

namespace kov {

void LoadHeader(ScreenServices& s, const Text& dataFilePath, SampleStore& store, DataFileHeader& header) {
  s.OpenForReading(dataFilePath, kDataChannel);
  for (int i = 1; i <= kHeaderFieldCount; ++i) store.entryText[i] = s.ReadField(kDataChannel);
  InterpretHeaderFields(std::span<const Text, kHeaderFieldCount>(&store.entryText[1], kHeaderFieldCount), header);
  s.CloseChannel(kDataChannel);
  // The counts come after the close: an overflowing count finds the file closed already.
  CountHeaderLines(header);
}

}  // namespace kov
