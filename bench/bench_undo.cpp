// Undo on a large shown design: undoing and redoing one step (a move of one
// control, the delete of a panel with its children, a paste of 100
// components) and recording a move of thousands of controls.
#include <benchmark/benchmark.h>

#include <memory>

#include "designer/core/uDesignUndo.h"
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
using TRoot = std::unique_ptr<TWinControl, TFreeRoot>;

TRoot LoadShown(int Count) {
  TMemoryStream S;
  S.WriteBuffer(ObjectTextToBinary(benchdata::GenerateDesignText(Count)));
  S.SetPosition(0);
  TRoot Root(dynamic_cast<TWinControl*>(ClassInfoOf("TForm").CreateComponent(nullptr)));
  Root->SetDesigning(true);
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
  TRoot Root = LoadShown(int(State.range(0)));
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
  TRoot Root = LoadShown(int(State.range(0)));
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
  TRoot Root = LoadShown(int(State.range(0)));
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
// State.range(1) controls (the move itself and its undo are not timed).
void BM_RecordMoveMany(benchmark::State& State) {
  TRoot Root = LoadShown(int(State.range(0)));
  std::vector<TControl*> Moved;
  for (TComponent* C : Root->ComponentList())
    if (auto* Ctl = dynamic_cast<TControl*>(C); Ctl && int(Moved.size()) < State.range(1))
      Moved.push_back(Ctl);
  TDesignUndo U(Root.get());
  for (auto _ : State) {
    U.BeginAction("Move", {});
    for (TControl* C : Moved) U.WillChange(C);
    State.PauseTiming();
    for (TControl* C : Moved) C->SetLeft(C->Left() + 1);
    State.ResumeTiming();
    U.EndAction({});
    State.PauseTiming();
    U.Undo();
    U.Clear();
    State.ResumeTiming();
  }
  State.counters["controls"] = double(Moved.size());
}
BENCHMARK(BM_RecordMoveMany)->Args({10000, 2700})->Unit(benchmark::kMillisecond);

}  // namespace
