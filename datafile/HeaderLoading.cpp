#include "datafile/HeaderLoading.h"

#include "datafile/DataFileHeader.h"

namespace kov {

namespace {
constexpr int kDataChannel = 1;
}  // namespace

void LoadHeader(Program& p) {
  ScreenServices& s = p.s;
  s.OpenForReading(p.settings.dataFilePath, kDataChannel);
  for (int i = 1; i <= kHeaderFieldCount; ++i) p.store.entryText[i] = s.ReadField(kDataChannel);
  InterpretHeaderFields(std::span<const Text, kHeaderFieldCount>(&p.store.entryText[1], kHeaderFieldCount),
                        p.header);
  s.CloseChannel(kDataChannel);
  // The counts come after the close: an overflowing count finds the file closed already.
  CountHeaderLines(p.header);
}

}  // namespace kov
