// Opening a design file of each kind: container (descramble + inflate),
// plain binary stream, text form.
#include <benchmark/benchmark.h>

#include <map>

#include "designgen.h"
#include "document/uFormDesignerFile.h"
#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

// The kind's integer value is half of the cache key in File, so each size is prepared once per
// kind.
enum TKind { kContainer, kBinary, kText };

// Each file is made once per size and kind and kept for the whole run; the returned reference
// stays valid because std::map never moves its nodes on insertion.
const std::string& File(int Components, TKind Kind) {
  static std::map<std::pair<int, int>, std::string> Cache;
  auto Key = std::make_pair(Components, int(Kind));
  auto It = Cache.find(Key);
  if (It == Cache.end()) {
    std::string Text = benchdata::GenerateDesignText(Components);
    std::string Bin = ObjectTextToBinary(Text);
    // Text is the generated design, binary is its conversion, and the container is built around
    // that same binary, so all three kinds hold one design.
    std::string F = Kind == kText ? Text : Kind == kBinary ? Bin : benchdata::MakeContainer(Bin);
    It = Cache.emplace(Key, std::move(F)).first;
  }
  return It->second;
}

void Load(benchmark::State& State, TKind Kind) {
  const std::string& F = File(int(State.range(0)), Kind);
  int64_t OutSize = 0;
  for (auto _ : State) {
    // Fresh streams each iteration, so every load starts at position 0 of the cached bytes.
    TReadOnlyMemoryStream In(F);
    TMemoryStream Out;
    bool IsFrame = false;
    TFormResFile::LoadFromStream(In, Out, IsFrame);
    OutSize = Out.Size();
  }
  // Throughput counts the binary stream produced, comparable across kinds.
  State.SetBytesProcessed(int64_t(State.iterations()) * OutSize);
  // Input size per kind, to compare against the produced stream.
  State.counters["file_bytes"] = double(F.size());
}

void BM_LoadContainer(benchmark::State& S) {
  Load(S, kContainer);
}
void BM_LoadBinary(benchmark::State& S) {
  Load(S, kBinary);
}
void BM_LoadText(benchmark::State& S) {
  Load(S, kText);
}

void Sizes(benchmark::internal::Benchmark* B) {
  for (int N : {80, 10000, 100000}) B->Arg(N);
  B->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadContainer)->Apply(Sizes);
BENCHMARK(BM_LoadBinary)->Apply(Sizes);
BENCHMARK(BM_LoadText)->Apply(Sizes);

}  // namespace
