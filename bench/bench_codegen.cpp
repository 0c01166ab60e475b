// Go generation: the declaration file's byte literal (four output bytes per
// stream byte, one line) and the whole save of a design.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "codegen/uGoDeclaration.h"
#include "designgen.h"
#include "document/uComponentManager.h"
#include "document/uDesignDocument.h"
#include "lcl/classes.h"
#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

// A form read from a generated design of about Components components.
TComponent* Design(int Components) {
  static std::map<int, TComponent*> Cache;
  auto It = Cache.find(Components);
  if (It != Cache.end()) return It->second;
  TComponent* Form = ClassInfoOf("TForm").CreateComponent(nullptr);
  const std::string Binary = ObjectTextToBinary(benchdata::GenerateDesignText(Components));
  TReadOnlyMemoryStream S(Binary);
  TComponentManager::ReadComponentFromStream(Form, S);
  return Cache[Components] = Form;
}

void BM_GoDeclaration(benchmark::State& State) {
  TComponent* Form = Design(int(State.range(0)));
  size_t Bytes = 0, Stream = 0;
  for (auto _ : State) {
    TGoDeclaration D = BuildGoDeclaration(Form, "/tmp/Form1.pvd", false, false);
    Bytes = D.Text.size();
    Stream = D.Resource.size();
    benchmark::DoNotOptimize(D);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Bytes));
  State.counters["stream_bytes"] = double(Stream);
  State.counters["go_bytes"] = double(Bytes);
}
// About 6k components make a 1 MB stream.
BENCHMARK(BM_GoDeclaration)->Arg(100)->Arg(1000)->Arg(6500)->Unit(benchmark::kMillisecond);

// The literal alone: 4 output bytes per stream byte.
void BM_GoByteLiteral(benchmark::State& State) {
  std::string Stream(size_t(State.range(0)), '\0');
  for (size_t I = 0; I < Stream.size(); ++I) Stream[I] = char(I * 131);
  std::string Out;
  for (auto _ : State) {
    Out.clear();
    AppendByteLiteral(Out, Stream);
    benchmark::DoNotOptimize(Out.data());
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Out.size()));
}
BENCHMARK(BM_GoByteLiteral)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& State) {
  TComponent* Form = Design(int(State.range(0)));
  const auto Dir = std::filesystem::temp_directory_path() / "pavex-bench-save";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  TDesignDocument Doc(Form, false);
  Doc.FileName = (Dir / "Form1.pvd").string();
  for (auto _ : State) {
    std::filesystem::remove(Dir / "Form1.go");  // force the full write each time
    Doc.Save(false);
  }
  std::filesystem::remove_all(Dir);
}
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
