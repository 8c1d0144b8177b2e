// Dividing the 5000-sample recording into its 5014 fields, from memory and from the file.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "screen/ByteSources.h"
#include "screen/Channels.h"
#include "screen/FieldReader.h"
#include "screen/RuntimeError.h"

namespace kov::bench {
namespace {

void BM_FieldReaderFromMemory(benchmark::State& state) {
  const Text& bytes = LongRecordingBytes();
  std::size_t fields = 0;
  for (auto _ : state) {
    MemoryByteSource source(bytes);
    FieldReader reader(source);
    fields = 0;
    while (std::optional<Text> field = reader.ReadField()) {
      benchmark::DoNotOptimize(field->data());
      ++fields;
    }
  }
  state.counters["fields"] = static_cast<double>(fields);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FieldReaderFromMemory);

// Through a channel, as the program reads it: open, every field until the end of the file.
void BM_FieldReaderFromFile(benchmark::State& state) {
  LongRecordingDirectory scratch;
  Channels channels;
  int fields = 0;
  for (auto _ : state) {
    channels.OpenForReading(kLongRecording, 1);
    fields = 0;
    try {
      for (;;) {
        benchmark::DoNotOptimize(channels.ReadField(1).data());
        ++fields;
      }
    } catch (const RuntimeError& end) {
      if (end.code != kInputPastEndOfFile) throw;
    }
    channels.CloseChannel(1);
  }
  state.counters["fields"] = fields;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongRecordingBytes().size()));
}
BENCHMARK(BM_FieldReaderFromFile);

}  // namespace
}  // namespace kov::bench
