// Text form <-> binary stream throughput, from one typical form to a design
// of about 100k components (~20 MB), to show the cost grows linearly.
#include <benchmark/benchmark.h>

#include <map>

#include "designgen.h"
#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

// Text and binary of one design, so both directions convert the same content.
struct TSample {
  std::string Text, Binary;
};

// Built once per size; the binary comes from the text, and the reference stays valid as later
// sizes are added to the map.
const TSample& Sample(int Components) {
  static std::map<int, TSample> Cache;
  auto It = Cache.find(Components);
  if (It == Cache.end()) {
    TSample S;
    S.Text = benchdata::GenerateDesignText(Components);
    S.Binary = ObjectTextToBinary(S.Text);
    It = Cache.emplace(Components, std::move(S)).first;
  }
  return It->second;
}

void Sizes(benchmark::internal::Benchmark* B) {
  for (int N : {80, 1000, 10000, 100000}) B->Arg(N);
  B->Unit(benchmark::kMillisecond);
}

void BM_TextToBinary(benchmark::State& State) {
  const TSample& S = Sample(int(State.range(0)));
  // The result string is built and dropped each iteration, so its allocation is timed;
  // DoNotOptimize keeps the conversion from being elided.
  for (auto _ : State) benchmark::DoNotOptimize(ObjectTextToBinary(S.Text));
  // Throughput here counts input text bytes, while BinaryToText counts binary bytes, so the two
  // directions' rates rest on different sizes.
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(S.Text.size()));
  State.counters["text_bytes"] = double(S.Text.size());
}
BENCHMARK(BM_TextToBinary)->Apply(Sizes);

// Both registrations below share this body and differ only in the encoding passed.
void BinaryToText(benchmark::State& State, TObjectTextEncoding Enc) {
  const TSample& S = Sample(int(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(ObjectBinaryToText(S.Binary, Enc));
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(S.Binary.size()));
  State.counters["binary_bytes"] = double(S.Binary.size());
}
void BM_BinaryToText(benchmark::State& State) {
  BinaryToText(State, TObjectTextEncoding::oteDFM);
}
void BM_BinaryToTextUtf8(benchmark::State& State) {
  BinaryToText(State, TObjectTextEncoding::oteLFM);
}
BENCHMARK(BM_BinaryToText)->Apply(Sizes);
BENCHMARK(BM_BinaryToTextUtf8)->Apply(Sizes);

}  // namespace
