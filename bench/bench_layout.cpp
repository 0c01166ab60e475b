// Layout alone: one parent resize of a shown design of N controls (nested
// containers, aligned panels, anchored and auto-sized controls), so the cost
// per control can be read off across sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "designgen.h"
#include "lcl/controls.h"
#include "lcl/layout.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"

using namespace lcl;

namespace {

struct TFreeRoot {
  void operator()(TComponent* C) const { C->Free(); }
};

std::unique_ptr<TWinControl, TFreeRoot> LoadShown(int Count) {
  TMemoryStream S;
  S.WriteBuffer(ObjectTextToBinary(benchdata::GenerateDesignText(Count)));
  S.SetPosition(0);
  std::unique_ptr<TWinControl, TFreeRoot> Root(
      dynamic_cast<TWinControl*>(ClassInfoOf("TForm").CreateComponent(nullptr)));
  TReader R(S);
  R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  R.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = true; };
  R.ReadRootComponent(Root.get());
  TLayoutEngine::Activate(Root.get());
  return Root;
}

void BM_LayoutParentResize(benchmark::State& State) {
  auto Root = LoadShown(int(State.range(0)));
  int Controls = 0;
  for (TComponent* C : Root->ComponentList()) Controls += dynamic_cast<TControl*>(C) != nullptr;
  const int32_t W = Root->Width(), H = Root->Height();
  bool Wide = false;
  for (auto _ : State) {
    Wide = !Wide;
    Root->SetBounds(Root->Left(), Root->Top(), W + (Wide ? 37 : 0), H + (Wide ? 23 : 0));
    benchmark::DoNotOptimize(Root->Width());
  }
  State.counters["controls"] = Controls;
  State.counters["per_control"] =
      benchmark::Counter(double(Controls) * double(State.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutParentResize)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
