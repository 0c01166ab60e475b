// Generic property access as the inspector and the widgetset use it: typed
// reads by name and by path, and one value of any family.
#include <benchmark/benchmark.h>

#include "lcl/forms.h"
#include "lcl/typinfo.h"

using namespace lcl;

namespace {

struct TButtonOnForm {
  TForm* Form = new TForm(nullptr);
  TControl* Button = nullptr;
  TButtonOnForm() {
    Button = dynamic_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(Form));
    Button->SetName("Button1");
    Button->SetParent(Form);
  }
  ~TButtonOnForm() { Form->Free(); }
};

// The cost of the lookup itself: the property is typed, near the table's end.
void BM_GetOrdPropByName(benchmark::State& State) {
  TButtonOnForm F;
  for (auto _ : State) benchmark::DoNotOptimize(GetOrdProp(F.Button, "TabOrder", -1));
}
BENCHMARK(BM_GetOrdPropByName);

// Through a sub-object never made: two lookups and a fresh value.
void BM_GetOrdPropByPath(benchmark::State& State) {
  TButtonOnForm F;
  for (auto _ : State) benchmark::DoNotOptimize(GetOrdProp(F.Button, "BorderSpacing.Left", -1));
}
BENCHMARK(BM_GetOrdPropByPath);

void BM_GetPropValueString(benchmark::State& State) {
  TButtonOnForm F;
  for (auto _ : State) benchmark::DoNotOptimize(GetPropValue(F.Button, "Caption"));
}
BENCHMARK(BM_GetPropValueString);

void BM_SetPropValueOrdinal(benchmark::State& State) {
  TButtonOnForm F;
  int64_t V = 0;
  for (auto _ : State) SetPropValue(F.Button, "Tag", TPropValue::Ordinal(++V & 1023));
}
BENCHMARK(BM_SetPropValueOrdinal);

}  // namespace
