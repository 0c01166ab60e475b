// The control side of the widgetset seam: when handles are made and freed,
// and how every property change reaches the handle.
#include <algorithm>

#include "canvas.h"
#include "controls.h"
#include "layout.h"

namespace lcl {

namespace {
TWidgetSet* GWidgetSet = nullptr;
}  // namespace

TWidgetSet* WidgetSet() {
  return GWidgetSet;
}

void SetWidgetSet(TWidgetSet* Value) {
  GWidgetSet = Value;
}

// The generic property setters of typinfo.cpp end here.
void NotifyPropertyChanged(TPersistent* Instance, const TPropInfo* Prop) {
  if (auto* C = dynamic_cast<TComponent*>(Instance)) return C->Changed(Prop->Name);
  // A sub-object (font, panel, column...): the component it belongs to
  // shows it.
  if (TComponent* C = OwningComponent(Instance)) C->Changed({});
}

// { TControl handle }

void TControl::HandleNeeded() {
  if (FHandle || !GWidgetSet || HasState(csDestroying)) return;
  if (FParent && !FParent->FHandle) {
    // The parent's handle makes its children's, this one's among them.
    FParent->HandleNeeded();
    return;
  }
  FHandle = GWidgetSet->CreateHandle(this);
  if (!FHandle) return;
  if (auto* W = dynamic_cast<TWinControl*>(this))
    for (size_t I = 0; I < W->FControls.size(); ++I) W->FControls[I]->HandleNeeded();
}

void TControl::DestroyHandle() {
  if (!FHandle) return;
  FHandle->BeginDestroy();
  if (auto* W = dynamic_cast<TWinControl*>(this))
    for (TControl* C : W->FControls) C->DestroyHandle();
  TWSControlHandle* H = FHandle;
  FHandle = nullptr;
  delete H;
}

void TControl::RecreateHandle() {
  if (!FHandle) return;
  DestroyHandle();
  HandleNeeded();
}

void TControl::Invalidate() {
  if (FHandle) FHandle->Invalidate();
}

void TControl::Changed(std::string_view PropName) {
  if (HasState(csLoading) || HasState(csDestroying)) return;
  // The handle first: listeners may look at what is shown.
  if (FHandle) FHandle->PropertyChanged(PropName);
  if (FParent && FParent->FHandle) FParent->FHandle->ChildChanged(this, PropName);
  // Settings kept in the value store (bevels, borders, word wrap, tab
  // position, items...) can change a control's size or client area; those
  // with typed setters already re-lay out themselves, and some never move
  // anything.
  static constexpr std::string_view NoLayout[] = {"",      "Caption", "Visible", "Enabled",
                                                  "Color", "Name",    "Tag",     "Hint"};
  if (std::find(std::begin(NoLayout), std::end(NoLayout), PropName) == std::end(NoLayout) &&
      TLayoutEngine::IsActive(this)) {
    LayoutSettingChanged(PropName);
    TLayoutEngine::AdjustSize(this);
    if (auto* W = dynamic_cast<TWinControl*>(this)) TLayoutEngine::AlignControls(W);
  }
  TComponent::Changed(PropName);
}

void TControl::BeforeDestruction() {
  DestroyHandle();
  TComponent::BeforeDestruction();
}

// { painting }

void TControl::Paint(TCanvas& ACanvas) {
  if (TControlPainter Painter = FindControlPainter(ClassType())) Painter(*this, ACanvas);
}

void TControl::PaintTo(TCanvas& ACanvas) {
  TCanvas* Old = FCanvas;
  FCanvas = &ACanvas;
  try {
    Paint(ACanvas);
  } catch (...) {
    FCanvas = Old;
    throw;
  }
  FCanvas = Old;
}

}  // namespace lcl
