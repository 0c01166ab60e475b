/*
 * Gives tab controls, tool bars, status bars and header controls their own parent rules, and
 * registers how the streaming system creates and binds them. A page control's pages are the
 * TCustomPage children in its control list, so page indexes count only those children and follow
 * their order. The active page is held in FActivePage and kept valid as pages arrive, leave or are
 * freed. A TabIndex read while loading waits in FLoadedTabIndex until Loaded. Tool-button sizes
 * are stored depending on the bar's direction, and tree and list items are kept as raw binary
 * blocks.
 */
#include "comctrls.h"

#include "binaryblocks.h"
#include "collection.h"
#include "lcl/streaming/filer.h"
#include "propbind.h"

namespace lcl {

// { TCustomPage }

TCustomTabControl* TCustomPage::PageControl() const {
  // Null when the parent is missing or is not a tab control.
  return dynamic_cast<TCustomTabControl*>(Parent());
}

void TCustomPage::SetPageControl(TCustomTabControl* Value) {
  SetParent(Value);
}

int TCustomPage::PageIndex() const {
  TCustomTabControl* P = PageControl();
  return P ? P->IndexOfPage(this) : -1;
}

// Moves the page to the child slot of the page now at Value, so other children between pages keep
// their places; out-of-range values and pages outside a page control are ignored.
void TCustomPage::SetPageIndex(int Value) {
  TCustomTabControl* P = PageControl();
  if (!P || Value < 0 || Value >= P->PageCount()) return;
  // Pages keep the order of the page control's children.
  P->SetControlIndex(this, P->GetControlIndex(P->Pages(Value)));
}

void TCustomPage::CheckNewParent(TWinControl* NewParent) {
  TWinControl::CheckNewParent(NewParent);
  // A null parent is allowed, so a page can still be taken off its control.
  if (NewParent && !dynamic_cast<TCustomTabControl*>(NewParent))
    throw EInvalidOperation("A " + std::string(ClassName()) +
                            " can only be placed on a page control, not on " +
                            std::string(NewParent->ClassName()));
}

// { TCustomTabControl }

int TCustomTabControl::PageCount() const {
  // Only page children are counted; other controls on the tab control are skipped.
  int N = 0;
  for (TControl* C : ControlList())
    if (dynamic_cast<TCustomPage*>(C)) ++N;
  return N;
}

TCustomPage* TCustomTabControl::Pages(int Index) const {
  for (TControl* C : ControlList())
    if (auto* P = dynamic_cast<TCustomPage*>(C))
      if (Index-- == 0) return P;
  // Index was decremented once per page, so the message shows the requested index minus the page
  // count: asking for 5 of 3 pages reports 2.
  throw EListError("Page index out of bounds (" + std::to_string(Index) + ")");
}

int TCustomTabControl::IndexOfPage(const TCustomPage* Page) const {
  int N = 0;
  for (TControl* C : ControlList())
    if (auto* P = dynamic_cast<TCustomPage*>(C)) {
      if (P == Page) return N;
      ++N;
    }
  return -1;
}

bool TCustomTabControl::ShowsChild(const TControl* Child) const {
  auto* Page = dynamic_cast<const TCustomPage*>(Child);
  // Children that are not pages are always shown.
  return !Page || Page == FActivePage;
}

void TCustomTabControl::SetActivePage(TCustomPage* Value) {
  // A page of another control is refused without error; null clears the active page.
  if (Value && Value->Parent() != this) return;
  FActivePage = Value;
  // Registers this control for the page's free notification.
  if (Value) Value->FreeNotification(this);
  Changed("ActivePage");
}

void TCustomTabControl::SetTabIndex(int Value) {
  // While loading, the pages may not all exist yet, so the index is held until Loaded.
  if (HasState(csLoading)) {
    FLoadedTabIndex = Value;
    return;
  }
  SetActivePage(Value >= 0 && Value < PageCount() ? Pages(Value) : nullptr);
}

void TCustomTabControl::Loaded() {
  TWinControl::Loaded();
  // An ActivePage set during loading takes precedence over the stored index.
  if (!FActivePage && FLoadedTabIndex >= 0 && FLoadedTabIndex < PageCount())
    SetActivePage(Pages(FLoadedTabIndex));
  // Reset so that a later load does not reuse the old index.
  FLoadedTabIndex = -1;
}

void TCustomTabControl::ControlInserted(TControl* AControl) {
  // Only outside loading does the first page added become active automatically.
  if (!FActivePage && !HasState(csLoading))
    if (auto* P = dynamic_cast<TCustomPage*>(AControl)) SetActivePage(P);
}

void TCustomTabControl::ControlRemoved(TControl* AControl) {
  // A page moved elsewhere: the first remaining page takes over.
  if (AControl != FActivePage) return;
  // Cleared first, so the tab control is left with no active page when no pages remain.
  FActivePage = nullptr;
  if (PageCount() > 0) SetActivePage(Pages(0));
}

bool TCustomTabControl::ClearReferencesTo(const TComponent* Component) {
  bool Any = TWinControl::ClearReferencesTo(Component);
  // The base result is returned unchanged unless the freed component is the active page.
  if (!FActivePage || FActivePage != Component) return Any;
  // The next page takes over, or the previous one when the last goes.
  int I = IndexOfPage(FActivePage);
  FActivePage = nullptr;
  if (I >= 0) {
    int Count = PageCount();
    if (I + 1 < Count)
      SetActivePage(Pages(I + 1));
    else if (I > 0)
      SetActivePage(Pages(I - 1));
  }
  // True because a reference was cleared.
  return true;
}

// { TToolButton }

namespace {

bool IsSpacerStyle(const TPersistent* I) {
  // Style is read through class information; a class without it is never a spacer.
  const TPropInfo* P = I->ClassType()->FindProp("Style");
  if (!P) return false;
  std::string_view S = P->PropType->EnumName(GetOrdProp(I, P));
  return S == "tbsSeparator" || S == "tbsDivider";
}

}  // namespace

bool TToolButton::IsSpacer() const {
  return IsSpacerStyle(this);
}

bool TToolButton::IsWidthStored() const {
  auto* Bar = dynamic_cast<TToolBar*>(Parent());
  // On a vertical bar a spacer's own size is its width, on a horizontal bar its height; outside
  // any bar both sizes are stored.
  return IsSpacer() && (!Bar || Bar->IsVertical());
}

bool TToolButton::IsHeightStored() const {
  auto* Bar = dynamic_cast<TToolBar*>(Parent());
  return IsSpacer() && (!Bar || !Bar->IsVertical());
}

int TToolButton::Index() const {
  auto* Bar = dynamic_cast<TToolBar*>(Parent());
  if (!Bar) return -1;
  // Counts only tool-button children, in control-list order.
  for (int I = 0, N = Bar->ButtonCount(); I < N; ++I)
    if (Bar->Buttons(I) == this) return I;
  return -1;
}

// { TToolBar }

bool TToolBar::IsVertical() const {
  // On a cool bar, that bar's Vertical property decides, and a missing property counts as
  // horizontal.
  if (Parent() && Parent()->InheritsFrom("TCoolBar")) {
    const TPropInfo* P = Parent()->ClassType()->FindProp("Vertical");
    return P && GetOrdProp(Parent(), P) != 0;
  }
  switch (Align()) {
    case TAlign::alNone:
    case TAlign::alClient:
    // Unaligned or client-filling bars go by shape: 30 wide by 200 high is vertical. Top- or
    // bottom-aligned bars are horizontal.
    case TAlign::alCustom: return Height() > Width();
    default: return Align() == TAlign::alLeft || Align() == TAlign::alRight;
  }
}

int TToolBar::ButtonCount() const {
  int N = 0;
  for (TControl* C : ControlList())
    if (dynamic_cast<TToolButton*>(C)) ++N;
  return N;
}

TToolButton* TToolBar::Buttons(int Index) const {
  for (TControl* C : ControlList())
    if (auto* B = dynamic_cast<TToolButton*>(C))
      if (Index-- == 0) return B;
  throw EListError("Button index out of bounds");
}

// { collections }

TCollection* TStatusBar::Panels() {
  // Null when the property is absent or does not hold a collection.
  return dynamic_cast<TCollection*>(GetObjectProp(this, "Panels"));
}

TCollection* THeaderControl::Sections() {
  return dynamic_cast<TCollection*>(GetObjectProp(this, "Sections"));
}

// { item lists kept as data }

void TStreamedItems::DefineProperties(TFiler* Filer) {
  // Only the binary defined properties the class declares are read and written, through FBlocks.
  for (const TDefinedPropInfo& D : ClassType()->DefinedProps)
    if (D.Binary) FBlocks.Define(Filer, D.Name);
}

void TStreamedItems::SetBlock(std::string_view Name, std::string Bytes) {
  const std::string* Have = FBlocks.Find(Name);
  // Identical bytes, or empty bytes for an absent block, change nothing and send no notification.
  if (Have ? *Have == Bytes : Bytes.empty()) return;
  FBlocks.Set(Name, std::move(Bytes));
  NotifyOwnerOfChange(this);
}

void TStreamedItems::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TStreamedItems*>(Source);
  // Any other source falls back to the base Assign.
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FBlocks = S->FBlocks;
  NotifyOwnerOfChange(this);
}

// { registration }

void RegisterComCtrls() {
  // Maps streamed class names to constructors that receive the owner and the class information.
  RegisterComponentFactory("TCustomPage", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomPage(O, C);
  });
  RegisterComponentFactory("TTabSheet", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TTabSheet(O, C);
  });
  RegisterComponentFactory("TCustomTabControl",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomTabControl(O, C);
                           });
  RegisterComponentFactory("TPageControl", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TPageControl(O, C);
  });
  RegisterComponentFactory("TToolButton", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TToolButton(O, C);
  });
  RegisterComponentFactory("TToolBar", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TToolBar(O, C);
  });
  RegisterComponentFactory("TStatusBar", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TStatusBar(O, C);
  });
  RegisterComponentFactory("THeaderControl", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new THeaderControl(O, C);
  });

  // Both names share one C++ class; the class information passed in decides which blocks are
  // defined.
  for (const char* N : {"TTreeNodes", "TListItems"})
    RegisterPersistentFactory(
        N, [](const TClassInfo* C) -> TPersistent* { return new TStreamedItems(C); });

  using namespace propbind;
  // Connects the typed getters and setters to the published property names.
  Bind<&TCustomTabControl::ActivePage, &TCustomTabControl::SetActivePage>("TCustomTabControl",
                                                                          "ActivePage");
  Bind<&TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex>("TCustomTabControl",
                                                                      "TabIndex");
  Bind<&TCustomPage::PageIndex, &TCustomPage::SetPageIndex>("TCustomPage", "PageIndex");
  // The stored checks decide whether Width and Height are written.
  BindStored<&TToolButton::IsWidthStored>("TToolButton", "Width");
  BindStored<&TToolButton::IsHeightStored>("TToolButton", "Height");
}

}  // namespace lcl
