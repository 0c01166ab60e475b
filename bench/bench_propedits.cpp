// The inspector's refresh: the editors of a selection's properties built,
// their values and bold states read, as the grid does on every change.
#include <benchmark/benchmark.h>

#include "ideintf/propedits.h"
#include "lcl/forms.h"

using namespace lcl;

namespace {

struct TInspectedForm {
  TForm* Form = new TForm(nullptr);
  TControl* Button = nullptr;
  TPropertyEditorHook Hook;
  TInspectedForm() {
    Form->SetName("Form1");
    Button = dynamic_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(Form));
    Button->SetName("Button1");
    Button->SetParent(Form);
    Hook.SetLookupRoot(Form);
  }
  ~TInspectedForm() { Form->Free(); }
};

// One refresh: the rows built, and each row's text and bold state read.
void Refresh(TPersistent* Selected, TPropertyEditorHook& Hook, benchmark::State& State) {
  size_t Rows = 0;
  for (auto _ : State) {
    TPropertyEditorList Editors = GetPersistentProperties({Selected}, &Hook, false);
    for (auto& E : Editors) {
      benchmark::DoNotOptimize(E->GetValue());
      benchmark::DoNotOptimize(E->IsNotDefault());
    }
    Rows = Editors.size();
  }
  State.counters["rows"] = double(Rows);
}

void BM_InspectorRefreshForm(benchmark::State& State) {
  TInspectedForm F;
  Refresh(F.Form, F.Hook, State);
}
BENCHMARK(BM_InspectorRefreshForm)->Unit(benchmark::kMicrosecond);

void BM_InspectorRefreshButton(benchmark::State& State) {
  TInspectedForm F;
  Refresh(F.Button, F.Hook, State);
}
BENCHMARK(BM_InspectorRefreshButton)->Unit(benchmark::kMicrosecond);

// The rows a changed value repaints: values and bold states of built editors.
void BM_InspectorValuesButton(benchmark::State& State) {
  TInspectedForm F;
  TPropertyEditorList Editors = GetPersistentProperties({F.Button}, &F.Hook, false);
  for (auto _ : State)
    for (auto& E : Editors) {
      benchmark::DoNotOptimize(E->GetValue());
      benchmark::DoNotOptimize(E->IsNotDefault());
    }
}
BENCHMARK(BM_InspectorValuesButton)->Unit(benchmark::kMicrosecond);

}  // namespace
