// Reading designs into live components and writing them back, from one form
// to tens of thousands of components: time and memory per component. And
// what one property change costs with change listeners registered.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "designgen.h"
#include "document/uComponentManager.h"
#include "lcl/changenotify.h"
#include "lcl/streaming/objecttext.h"

using namespace lcl;

// { allocation counting }
// Counts live heap bytes while a benchmark asks for it, so peak and retained
// model memory can be told per component.

namespace {
std::atomic<bool> Counting{false};
int64_t LiveBytes = 0, PeakBytes = 0, Allocations = 0;

void* Allocate(size_t N) {
  void* P = std::malloc(N ? N : 1);
  if (!P) throw std::bad_alloc();
  if (Counting.load(std::memory_order_relaxed)) {
    ++Allocations;
    LiveBytes += int64_t(malloc_usable_size(P));
    if (LiveBytes > PeakBytes) PeakBytes = LiveBytes;
  }
  return P;
}

void Release(void* P) {
  if (P && Counting.load(std::memory_order_relaxed)) LiveBytes -= int64_t(malloc_usable_size(P));
  std::free(P);
}

struct TMemoryWindow {
  TMemoryWindow() {
    LiveBytes = PeakBytes = Allocations = 0;
    Counting = true;
  }
  ~TMemoryWindow() { Counting = false; }
};
}  // namespace

void* operator new(size_t N) {
  return Allocate(N);
}
void* operator new[](size_t N) {
  return Allocate(N);
}
void operator delete(void* P) noexcept {
  Release(P);
}
void operator delete[](void* P) noexcept {
  Release(P);
}
void operator delete(void* P, size_t) noexcept {
  Release(P);
}
void operator delete[](void* P, size_t) noexcept {
  Release(P);
}

namespace {

struct TFree {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRoot = std::unique_ptr<TComponent, TFree>;

const std::string& Design(int Components) {
  static std::map<int, std::string> Cache;
  auto It = Cache.find(Components);
  if (It == Cache.end())
    It = Cache.emplace(Components, ObjectTextToBinary(benchdata::GenerateDesignText(Components)))
             .first;
  return It->second;
}

int ErrorCount = 0;

TRoot Read(const std::string& Bin) {
  TRoot Root(ClassInfoOf("TForm").CreateComponent(nullptr));
  Root->SetDesigning(true);
  TReadOnlyMemoryStream In(Bin);
  TComponentManager::ReadComponentFromStream(Root.get(), In);
  return Root;
}

void BM_ReadDesign(benchmark::State& State) {
  const int N = int(State.range(0));
  const std::string& Bin = Design(N);
  SetComponentManagerErrorReporter([](const std::string&) { ++ErrorCount; });
  ErrorCount = 0;
  for (auto _ : State) {
    TRoot Root = Read(Bin);
    State.PauseTiming();
    Root.reset();
    State.ResumeTiming();
  }
  // One more read, counted: what the model keeps and the most it held at once.
  int64_t Kept = 0, Peak = 0;
  {
    TRoot Root;
    {
      TMemoryWindow W;
      Root = Read(Bin);
      Kept = LiveBytes;
      Peak = PeakBytes;
    }
  }
  SetComponentManagerErrorReporter(nullptr);
  State.counters["components/s"] =
      benchmark::Counter(double(N) * double(State.iterations()), benchmark::Counter::kIsRate);
  State.counters["model_B/comp"] = double(Kept) / N;
  State.counters["peak_B/comp"] = double(Peak) / N;
  State.counters["read_errors"] = ErrorCount / double(State.iterations() + 1);
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Bin.size()));
}

void BM_WriteDesign(benchmark::State& State) {
  const int N = int(State.range(0));
  SetComponentManagerErrorReporter([](const std::string&) {});
  TRoot Root = Read(Design(N));
  SetComponentManagerErrorReporter(nullptr);
  int64_t Size = 0, Peak = 0;
  {
    TMemoryWindow W;
    TMemoryStream Out;
    TComponentManager::WriteComponentToStream(Root.get(), Out);
    Peak = PeakBytes;
  }
  for (auto _ : State) {
    TMemoryStream Out;
    TComponentManager::WriteComponentToStream(Root.get(), Out);
    Size = Out.Size();
  }
  State.counters["components/s"] =
      benchmark::Counter(double(N) * double(State.iterations()), benchmark::Counter::kIsRate);
  State.counters["peak_B/comp"] = double(Peak) / N;
  State.SetBytesProcessed(int64_t(State.iterations()) * Size);
}

void Sizes(benchmark::internal::Benchmark* B) {
  for (int N : {100, 1000, 10000, 50000}) B->Arg(N);
  B->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReadDesign)->Apply(Sizes);
BENCHMARK(BM_WriteDesign)->Apply(Sizes);

// A store-kept property of a control in a 1000-component design, set through
// the generic setter as the inspector sets it, heard by 0, 1 or 4 listeners
// (registered for the root, so each also checks ownership).
void BM_PropertyChange(benchmark::State& State) {
  struct TCounter : IChangeListener {
    int64_t Heard = 0;
    void ComponentChanged(TComponent*, std::string_view) override { ++Heard; }
  };
  SetComponentManagerErrorReporter([](const std::string&) {});
  TRoot Root = Read(Design(1000));
  SetComponentManagerErrorReporter(nullptr);
  TComponent* Button = nullptr;
  for (TComponent* C : Root->ComponentList())
    if (C->ClassType()->InheritsFrom("TButton")) Button = C;
  const TPropInfo* Prop = Button ? GetPropInfo(Button, "Default") : nullptr;
  if (!Prop) {
    State.SkipWithError("no button in the design");
    return;
  }
  std::vector<TCounter> Listeners(size_t(State.range(0)));
  for (TCounter& L : Listeners) AddChangeListener(&L, Root.get());
  int64_t Value = 0, Allocs = 0;
  {
    TMemoryWindow W;
    for (auto _ : State) SetOrdProp(Button, Prop, Value ^= 1);
    Allocs = Allocations;
  }
  for (TCounter& L : Listeners) RemoveChangeListener(&L);
  State.counters["allocs/change"] = double(Allocs) / double(State.iterations());
  State.counters["heard/change"] =
      Listeners.empty() ? 0 : double(Listeners[0].Heard) / double(State.iterations());
}
BENCHMARK(BM_PropertyChange)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
