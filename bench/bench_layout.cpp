// Layout alone: one parent resize of a shown design of N controls (nested
// containers, aligned panels, anchored and auto-sized controls), so the cost
// per control can be read off across sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "designgen.h"
#include "lcl/controls.h"

using namespace lcl;

namespace {

void BM_LayoutParentResize(benchmark::State& State) {
  auto Root = benchdata::LoadShownDesign(int(State.range(0)));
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
