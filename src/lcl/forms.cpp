/*
 * Implements scrolling controls, forms and frames, and registers their factories and streamed
 * properties. A scrolling control creates each scroll bar on its first HorzScrollBar or
 * VertScrollBar call and deletes both in its destructor; the Find variants return null for a bar
 * not yet made. As the stream root, a form or frame lists its children through GetRootChildren,
 * and otherwise falls back to the inherited listing. A form passes notifications, renames and
 * painting on to its designer when one is set, and adopts a main menu it owns. AutoScroll, Menu
 * and ActiveControl are read and written by name through the property system, not kept in fields.
 */
#include "forms.h"

#include "lcl/streaming/filer.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"
#include "picture.h"
#include "propbind.h"

namespace lcl {

// { TControlScrollBar }

TControlScrollBar::TControlScrollBar(TScrollingWinControl* AOwner, TScrollBarKind AKind)
    : TControlSubObject(AOwner, &StaticClass()), FKind(AKind) {}

void TControlScrollBar::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TControlScrollBar*>(Source);
  // Any other source goes to the base Assign.
  if (!S) return TPersistent::Assign(Source);
  // Copies the seven settings and calls Changed once, even when nothing differs; FKind is not
  // copied, so a horizontal bar stays horizontal.
  FIncrement = S->FIncrement;
  FPage = S->FPage;
  FPosition = S->FPosition;
  FRange = S->FRange;
  FSmooth = S->FSmooth;
  FTracking = S->FTracking;
  FVisible = S->FVisible;
  Changed();
}

// Shared by the four integer setters: an equal value raises no change.
void TControlScrollBar::SetField(int32_t& Field, int32_t Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TControlScrollBar::SetSmooth(bool Value) {
  if (FSmooth == Value) return;
  FSmooth = Value;
  Changed();
}

void TControlScrollBar::SetTracking(bool Value) {
  if (FTracking == Value) return;
  FTracking = Value;
  Changed();
}

void TControlScrollBar::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

bool TControlScrollBar::IsRangeStored() const {
  // Stored when Control() is null or not a scrolling control, or when its AutoScroll is off.
  auto* C = dynamic_cast<TScrollingWinControl*>(Control());
  return !C || !C->AutoScroll();
}

// { TScrollingWinControl }

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner, const TClassInfo* Class)
    : TCustomControl(AOwner, Class) {}

TScrollingWinControl::~TScrollingWinControl() {
  // Both bars belong to this control; deleting a null pointer, for a bar never requested, does
  // nothing.
  delete FHorzScrollBar;
  delete FVertScrollBar;
}

TControlScrollBar* TScrollingWinControl::HorzScrollBar() {
  // The bar is created on first request and then kept.
  if (!FHorzScrollBar) FHorzScrollBar = new TControlScrollBar(this, TScrollBarKind::sbHorizontal);
  return FHorzScrollBar;
}

TControlScrollBar* TScrollingWinControl::VertScrollBar() {
  if (!FVertScrollBar) FVertScrollBar = new TControlScrollBar(this, TScrollBarKind::sbVertical);
  return FVertScrollBar;
}

bool TScrollingWinControl::AutoScroll() const {
  return GetBoolProp(this, "AutoScroll");
}

void TScrollingWinControl::SetAutoScroll(bool Value) {
  // The bool goes through the property system as an ordinal value.
  SetOrdProp(this, "AutoScroll", Value);
}

// { roots }

void GetRootChildren(TWinControl* Root, TComponent::TGetChildProc Proc, void* Data) {
  // Only controls owned by Root are reported first, so a control placed on Root but owned by
  // something else is skipped.
  for (TControl* C : Root->ControlList())
    if (C->Owner() == Root) Proc(Data, C);
  // Controls owned by Root have a parent and were already reported, so this pass adds only the
  // parentless ones.
  for (TComponent* C : Root->ComponentList())
    if (!C->HasParent()) Proc(Data, C);
}

// { TCustomForm }

TCustomForm::TCustomForm(TComponent* AOwner, const TClassInfo* Class)
    : TScrollingWinControl(AOwner, Class) {}

TComponent* TCustomForm::Menu() const {
  // Null when the property holds nothing or holds an object that is not a component.
  return dynamic_cast<TComponent*>(GetObjectProp(this, "Menu"));
}

void TCustomForm::SetMenu(TComponent* Value) {
  SetObjectProp(this, "Menu", Value);
}

TWinControl* TCustomForm::ActiveControl() const {
  return dynamic_cast<TWinControl*>(GetObjectProp(this, "ActiveControl"));
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  SetObjectProp(this, "ActiveControl", Value);
}

void TCustomForm::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  // Only when this form is the stream root does it use the root listing.
  if (Root == this)
    GetRootChildren(this, Proc, Data);
  else
    TScrollingWinControl::GetChildren(Proc, Data, Root);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  // The bar of a menu that goes away goes with it.
  const bool MenuGone = Operation == TOperation::opRemove && !HasState(csDestroying) &&
                        AComponent->InheritsFrom("TMenu") && AComponent == Menu();
  // MenuGone is taken before the base handles the removal, so it compares against Menu as it was;
  // it is false while the form itself is being destroyed.
  TScrollingWinControl::Notification(AComponent, Operation);
  // For the adoption below, the form must own the new menu, have none yet and not be loading, so a
  // second main menu leaves the first in place.
  if (MenuGone) MenuChanged();
  // A main menu made for a form becomes its menu. The new component is
  // still being constructed here, so its class is asked, not its C++ type.
  if (Operation == TOperation::opInsert && !HasState(csLoading) && AComponent->Owner() == this &&
      AComponent->ClassType()->InheritsFrom("TMainMenu") && !Menu())
    SetMenu(AComponent);
  // The designer hears of every insert and removal after the form's own handling.
  if (FDesigner) FDesigner->Notification(AComponent, Operation);
}

void TCustomForm::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                 const std::string& NewName) {
  TScrollingWinControl::ValidateRename(AComponent, CurName, NewName);
  // The designer is consulted after the base check.
  if (FDesigner) FDesigner->ValidateRename(AComponent, CurName, NewName);
}

void TCustomForm::Paint(TCanvas& ACanvas) {
  TScrollingWinControl::Paint(ACanvas);
  // The grid is drawn after the normal painting, so it lies over it, and only while designing with
  // a designer set.
  if (FDesigner && HasState(csDesigning)) FDesigner->PaintGrid();
}

TCustomForm* GetParentForm(const TControl* Control, bool TopForm) {
  TCustomForm* Found = nullptr;
  // Walks up through Parent, counting Control itself; with TopForm the loop goes on and the
  // outermost form wins, otherwise the first one found is returned.
  for (const TControl* C = Control; C; C = C->Parent())
    if (auto* F = dynamic_cast<TCustomForm*>(const_cast<TControl*>(C))) {
      Found = F;
      if (!TopForm) break;
    }
  return Found;
}

TCustomForm* GetDesignerForm(const TControl* Control) {
  TCustomForm* F = GetParentForm(Control, true);
  // Only the outermost form is asked, so a nested form's own designer is not considered.
  return F && F->Designer() ? F : nullptr;
}

TIDesigner* FindRootDesigner(const TControl* Control) {
  TCustomForm* F = GetDesignerForm(Control);
  return F ? F->Designer() : nullptr;
}

// { TCustomFrame }

void TCustomFrame::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  // Same choice as TCustomForm::GetChildren.
  if (Root == this)
    GetRootChildren(this, Proc, Data);
  else
    TScrollingWinControl::GetChildren(Proc, Data, Root);
}

void TCustomFrame::DefineProperties(TFiler* Filer) {
  TScrollingWinControl::DefineProperties(Filer);
  // DesignInfo holds left in its low 16 bits: a left of -10 is written as 65526 and read back
  // through int16_t as -10; nothing is written while the half is zero.
  Filer->DefineProperty(
      "DesignLeft", [this](TReader& R) { SetDesignLeft(int16_t(R.ReadInteger())); },
      // Both halves stream as unsigned words, as on the platform.
      [this](TWriter& W) { W.WriteInteger(uint16_t(DesignInfo() & 0xFFFF)); },
      (DesignInfo() & 0xFFFF) != 0);
  // The shift is done on uint32_t so zeros, not sign bits, come in: a DesignInfo of 0xFFF6000A
  // writes top 65526 and left 10.
  Filer->DefineProperty(
      "DesignTop", [this](TReader& R) { SetDesignTop(int16_t(R.ReadInteger())); },
      [this](TWriter& W) { W.WriteInteger(uint16_t(uint32_t(DesignInfo()) >> 16)); },
      (uint32_t(DesignInfo()) >> 16) != 0);
}

// { registration }

void RegisterForms() {
  RegisterComponentFactory("TScrollingWinControl",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TScrollingWinControl(O, C);
                           });
  RegisterComponentFactory("TScrollBox", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TScrollBox(O, C);
  });
  RegisterComponentFactory("TCustomForm", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomForm(O, C);
  });
  RegisterComponentFactory(
      "TForm", [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TForm(O, C); });
  RegisterComponentFactory("TCustomFrame", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomFrame(O, C);
  });
  RegisterComponentFactory(
      "TFrame", [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TFrame(O, C); });

  using namespace propbind;
  using SB = TControlScrollBar;
  const char* B = "TControlScrollBar";
  Bind<&SB::Increment, &SB::SetIncrement>(B, "Increment");
  Bind<&SB::Page, &SB::SetPage>(B, "Page");
  Bind<&SB::Smooth, &SB::SetSmooth>(B, "Smooth");
  Bind<&SB::Position, &SB::SetPosition>(B, "Position");
  Bind<&SB::Range, &SB::SetRange>(B, "Range");
  Bind<&SB::Tracking, &SB::SetTracking>(B, "Tracking");
  Bind<&SB::Visible, &SB::SetVisible>(B, "Visible");
  // Range gets its stored test from IsRangeStored.
  BindStored<&SB::IsRangeStored>(B, "Range");

  using SW = TScrollingWinControl;
  // The first accessor creates the bar on request; the second returns null for one never created.
  BindSubObject<&SW::HorzScrollBar, &SW::FindHorzScrollBar>("TScrollingWinControl",
                                                            "HorzScrollBar");
  BindSubObject<&SW::VertScrollBar, &SW::FindVertScrollBar>("TScrollingWinControl",
                                                            "VertScrollBar");

  const char* F = "TCustomForm";
  // Visible is written only while it is true.
  RegisterStoredFunc(F, "Visible", [](const TPersistent* I, const TPropInfo*) {
    return static_cast<const TControl*>(I)->Visible();
  });
  // Stored for a top-level form, not for one placed inside another control.
  for (const char* N : {"AutoScroll", "LCLVersion"})
    RegisterStoredFunc(F, N, [](const TPersistent* I, const TPropInfo*) {
      return static_cast<const TControl*>(I)->Parent() == nullptr;
    });
  // A frame applies the same top-level test to LCLVersion only.
  RegisterStoredFunc("TCustomFrame", "LCLVersion", [](const TPersistent* I, const TPropInfo*) {
    return static_cast<const TControl*>(I)->Parent() == nullptr;
  });
  RegisterStoredFunc(F, "Icon", [](const TPersistent* I, const TPropInfo* P) {
    // An icon is written only when it holds an image.
    auto* Icon = dynamic_cast<TGraphic*>(I->Store().FindOwnedObject(P));
    // False as well when the store holds no graphic for the property.
    return Icon && !Icon->Empty();
  });
}

}  // namespace lcl
