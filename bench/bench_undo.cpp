// Undo on a large shown design: undoing and redoing one step (a move of one
// control, the delete of a panel with its children, a paste of 100
// components) and recording a move of thousands of controls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "designer/core/uDesignUndo.h"
#include "designgen.h"
#include "lcl/controls.h"

using namespace lcl;

namespace {

using TRoot = benchdata::TShownRoot;

TControl* FirstControl(TComponent* Root, bool WithChildren) {
  for (TComponent* C : Root->ComponentList()) {
    auto* W = dynamic_cast<TWinControl*>(C);
    if (WithChildren ? (W && W->ControlCount() > 3) : dynamic_cast<TControl*>(C) != nullptr)
      return static_cast<TControl*>(C);
  }
  return nullptr;
}

void UndoRedo(benchmark::State& State, TDesignUndo& U, TComponent* Root) {
  for (auto _ : State) {
    U.Undo();
    U.Redo();
  }
  State.counters["components"] = double(Root->ComponentCount());
  State.counters["step_bytes"] = double(U.MemoryUsed());
}

// Per iteration: one undo and one redo.
void BM_UndoRedoMoveOne(benchmark::State& State) {
  TRoot Root = benchdata::LoadShownDesign(int(State.range(0)), true);
  TDesignUndo U(Root.get());
  TControl* C = FirstControl(Root.get(), false);
  U.BeginAction("Move", {C});
  U.WillChange(C);
  C->SetLeft(C->Left() + 8);
  U.EndAction({C});
  UndoRedo(State, U, Root.get());
}
BENCHMARK(BM_UndoRedoMoveOne)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoDeletePanel(benchmark::State& State) {
  TRoot Root = benchdata::LoadShownDesign(int(State.range(0)), true);
  TDesignUndo U(Root.get());
  TControl* C = FirstControl(Root.get(), true);
  U.BeginAction("Delete", {C});
  U.WillDestroy(C);
  C->Free();
  U.EndAction({});
  UndoRedo(State, U, Root.get());
}
BENCHMARK(BM_UndoRedoDeletePanel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoPaste100(benchmark::State& State) {
  TRoot Root = benchdata::LoadShownDesign(int(State.range(0)), true);
  TDesignUndo U(Root.get());
  auto* Host = dynamic_cast<TWinControl*>(FirstControl(Root.get(), true));
  U.BeginAction("Paste", {});
  for (int I = 0; I < 100; ++I) {
    auto* B = static_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(Root.get()));
    B->SetName("Pasted" + std::to_string(I));
    B->SetParent(Host);
    B->SetBounds(4 * I, 8, 60, 25);
    U.Created(B);
  }
  U.EndAction({});
  UndoRedo(State, U, Root.get());
}
BENCHMARK(BM_UndoRedoPaste100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Per iteration: BeginAction, WillChange and EndAction around a move of
// State.range(1) controls (the move itself is not timed). Cold: each move is
// undone before the next, so every state is captured afresh; warm: a drag
// goes on from where the last one left off.
void RecordMoveMany(benchmark::State& State, bool Warm) {
  TRoot Root = benchdata::LoadShownDesign(int(State.range(0)), true);
  std::vector<TControl*> Moved;
  for (TComponent* C : Root->ComponentList())
    if (auto* Ctl = dynamic_cast<TControl*>(C); Ctl && int(Moved.size()) < State.range(1))
      Moved.push_back(Ctl);
  TDesignUndo U(Root.get());
  int Step = 0;
  using TClock = std::chrono::steady_clock;
  double BeginMs = 0, WillMs = 0, EndMs = 0, StepBytes = 0;
  auto Ms = [](TClock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); };
  for (auto _ : State) {
    auto T0 = TClock::now();
    U.BeginAction("Move", {}, Warm ? "move" : "");
    auto T1 = TClock::now();
    for (TControl* C : Moved) U.WillChange(C);
    auto T2 = TClock::now();
    BeginMs += Ms(T1 - T0);
    WillMs += Ms(T2 - T1);
    State.PauseTiming();
    const int D = (++Step % 2) ? 1 : -2;
    for (TControl* C : Moved) C->SetLeft(C->Left() + D);
    State.ResumeTiming();
    auto T3 = TClock::now();
    U.EndAction({});
    EndMs += Ms(TClock::now() - T3);
    StepBytes = double(U.MemoryUsed());
    if (!Warm) {
      State.PauseTiming();
      U.Undo();
      U.Clear();
      State.ResumeTiming();
    }
  }
  const double N = double(State.iterations());
  State.counters["controls"] = double(Moved.size());
  State.counters["begin_ms"] = BeginMs / N;
  State.counters["willchange_ms"] = WillMs / N;
  State.counters["end_ms"] = EndMs / N;
  State.counters["step_bytes"] = StepBytes;
}
void BM_RecordMoveManyCold(benchmark::State& State) {
  RecordMoveMany(State, false);
}
void BM_RecordMoveManyWarm(benchmark::State& State) {
  RecordMoveMany(State, true);
}
BENCHMARK(BM_RecordMoveManyCold)->Args({10000, 2700})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordMoveManyWarm)->Args({10000, 2700})->Unit(benchmark::kMillisecond);

}  // namespace
