/*
 * Implements the control model behind the declarations. Each class's fresh values are read once
 * from its class info, cached, and copied into every new control. SetParent places a control in
 * its parent's child and tab lists and makes it copy the settings it inherits. SetBounds records
 * base bounds that anchoring and streaming rely on, then tells the children's layout, the parent,
 * the handle and the listeners. Inherited colour, font, hint and bidi settings travel through the
 * Parent*Changed hooks, and an FInheriting guard lets a copied value leave the matching Parent*
 * flag set. Actions lend plain values to their clients through the property tables.
 */
#include "controls.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "changenotify.h"
#include "layout.h"
#include "lcl/streaming/filer.h"

namespace lcl {

// alNone, alCustom and any other value imply Top|Left; for example, alBottom gives
// Left|Right|Bottom.
TAnchors AnchorAlign(TAlign Align) {
  const TAnchors T = AnchorBit(akTop), L = AnchorBit(akLeft), R = AnchorBit(akRight),
                 B = AnchorBit(akBottom);
  switch (Align) {
    case TAlign::alTop: return T | L | R;
    case TAlign::alBottom: return L | R | B;
    case TAlign::alLeft: return T | L | B;
    case TAlign::alRight: return T | R | B;
    case TAlign::alClient: return T | L | R | B;
    default: return T | L;
  }
}

// A case-insensitive linear search in which an entry's index is its bit, matching the enum order.
// For example, "csFramed" at index 4 gives 1u << 4 = 16, and an unknown name gives 0.
TControlStyle ControlStyleFlagByName(std::string_view Name) {
  static constexpr std::array<std::string_view, 32> Names = {"csAcceptsControls",
                                                             "csCaptureMouse",
                                                             "csDesignInteractive",
                                                             "csClickEvents",
                                                             "csFramed",
                                                             "csSetCaption",
                                                             "csOpaque",
                                                             "csDoubleClicks",
                                                             "csTripleClicks",
                                                             "csQuadClicks",
                                                             "csFixedWidth",
                                                             "csFixedHeight",
                                                             "csNoDesignVisible",
                                                             "csReplicatable",
                                                             "csNoStdEvents",
                                                             "csDisplayDragImage",
                                                             "csReflector",
                                                             "csActionClient",
                                                             "csMenuEvents",
                                                             "csNoFocus",
                                                             "csNeedsBorderPaint",
                                                             "csParentBackground",
                                                             "csDesignNoSmoothResize",
                                                             "csDesignFixedBounds",
                                                             "csHasDefaultAction",
                                                             "csHasCancelAction",
                                                             "csNoDesignSelectable",
                                                             "csOwnedChildrenNotSelectable",
                                                             "csAutoSize0x0",
                                                             "csAutoSizeKeepChildLeft",
                                                             "csAutoSizeKeepChildTop",
                                                             "csRequiresKeyboardInput"};
  for (size_t I = 0; I < Names.size(); ++I)
    if (SameText(Names[I], Name)) return TControlStyle(1u << I);
  return 0;
}

// { action links }

namespace {

// What an action lends its clients, as the platform's action links do.
constexpr std::string_view LinkedProps[] = {
    "Caption",     "Enabled",  "Hint",       "Visible",  "Checked",    "HelpContext",
    "HelpKeyword", "HelpType", "ImageIndex", "ShortCut", "GroupIndex", "AutoCheck"};

bool IsLinkedName(std::string_view Name) {
  for (auto N : LinkedProps)
    if (N == Name) return true;
  return false;
}

// Actions lend plain values only; what they refer to stays their own.
bool IsLendable(const TPropInfo* P) {
  TValueFamily F = P->Family();
  return F == TValueFamily::vfOrdinal || F == TValueFamily::vfFloat || F == TValueFamily::vfString;
}

bool SameValue(const TPersistent* A, const TPropInfo* PA, const TPersistent* B,
               const TPropInfo* PB) {
  // Both properties must be of the same kind and carry a plain value; only then are the two values
  // compared as read through the property system.
  if (PA->Kind() != PB->Kind() || !IsLendable(PA)) return false;
  return GetPropValue(A, PA) == GetPropValue(B, PB);
}

TComponent* ActionOf(const TPersistent* Client) {
  // Null when no action is set or the object held is not a TComponent.
  return dynamic_cast<TComponent*>(GetObjectProp(Client, "Action"));
}

}  // namespace

// For each lent name, the value is copied only when both sides have the property, the client's is
// writable, the kinds match and the value is plain. A null action copies nothing, and nothing is
// cleared.
void CopyActionValues(TPersistent* Client, TComponent* Action) {
  if (!Action) return;
  for (auto Name : LinkedProps) {
    const TPropInfo* To = GetPropInfo(Client, Name);
    const TPropInfo* From = GetPropInfo(Action, Name);
    if (!To || !From || !To->Writable || From->Kind() != To->Kind() || !IsLendable(To)) continue;
    SetPropValue(Client, To, GetPropValue(Action, From));
  }
}

// True only when the name is one an action lends, an action is linked, it has the property, and
// both values are equal.
bool ActionProvides(const TPersistent* Client, const TPropInfo* Prop) {
  if (!IsLinkedName(Prop->Name)) return false;
  TComponent* Action = ActionOf(Client);
  if (!Action) return false;
  const TPropInfo* From = GetPropInfo(Action, Prop->Name);
  return From && SameValue(Client, Prop, Action, From);
}

// { fresh values }

namespace {

// A class's fresh values of the typed members, read once from its property
// table (the values of a fresh instance) with the platform's constructor
// defaults where the class does not publish the property.
struct TControlDefaults {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  TColor Color = clDefault;
  TControlStyle Style = 0;
  uint8_t Align = 0, Anchors = 0, BiDiMode = 0;
  bool Visible = true, Enabled = true, AutoSize = false, ParentColor = false;
  bool ParentFont = true, ShowHint = false, ParentShowHint = true, ParentBiDiMode = true;
  bool TabStop = false;
};

// Returns the published property's fresh ordinal, or Fallback when the class does not publish it.
int64_t FreshOrd(const TClassInfo* C, std::string_view Name, int64_t Fallback) {
  const TPropInfo* P = C->FindProp(Name);
  return P ? P->Initial.Ord : Fallback;
}

TControlDefaults ReadDefaults(const TClassInfo* C) {
  TControlDefaults D;
  D.Left = int32_t(FreshOrd(C, "Left", 0));
  D.Top = int32_t(FreshOrd(C, "Top", 0));
  // Without a published Width or Height, the class's default size stands in.
  D.Width = int32_t(FreshOrd(C, "Width", C->DefaultWidth));
  D.Height = int32_t(FreshOrd(C, "Height", C->DefaultHeight));
  D.Color = TColor(FreshOrd(C, "Color", clDefault));
  // The class's style names are ORed into flags; unknown names add nothing.
  for (std::string_view N : C->ControlStyle) D.Style |= ControlStyleFlagByName(N);
  D.Align = uint8_t(FreshOrd(C, "Align", 0));
  // The Anchors fallback depends on Align, which must be read first. For example, a class whose
  // fresh Align is alClient but which publishes no Anchors gets all four.
  D.Anchors = uint8_t(FreshOrd(C, "Anchors", AnchorAlign(TAlign(D.Align))));
  const TPropInfo* Bidi = C->FindProp("BiDiMode");
  D.BiDiMode = uint8_t(Bidi ? Bidi->Initial.Ord : 0);
  const TPropInfo* ParentBidi = C->FindProp("ParentBiDiMode");
  D.ParentBiDiMode = ParentBidi ? ParentBidi->Initial.Ord != 0 : true;
  D.Visible = FreshOrd(C, "Visible", 1) != 0;
  D.Enabled = FreshOrd(C, "Enabled", 1) != 0;
  D.AutoSize = FreshOrd(C, "AutoSize", 0) != 0;
  D.ParentColor = FreshOrd(C, "ParentColor", 0) != 0;
  D.ParentFont = FreshOrd(C, "ParentFont", 1) != 0;
  D.ShowHint = FreshOrd(C, "ShowHint", 0) != 0;
  D.ParentShowHint = FreshOrd(C, "ParentShowHint", 1) != 0;
  D.TabStop = FreshOrd(C, "TabStop", 0) != 0;
  return D;
}

// Builds each class's defaults once under the lock and keeps them for the program's life. The
// reference returned stays valid after the lock is released, because std::unordered_map does not
// move its elements when later inserts rehash it.
const TControlDefaults& DefaultsOf(const TClassInfo* C) {
  static std::mutex Lock;
  static std::unordered_map<const TClassInfo*, TControlDefaults> Cache;
  std::lock_guard<std::mutex> G(Lock);
  auto It = Cache.find(C);
  if (It == Cache.end()) It = Cache.emplace(C, ReadDefaults(C)).first;
  return It->second;
}

}  // namespace

// { TControl }

struct TControl::TAnchorSides {
  explicit TAnchorSides(TControl* O)
      : Sides{{O, akTop}, {O, akLeft}, {O, akRight}, {O, akBottom}} {}
  TAnchorSide Sides[4];
};

// The new control takes the cached fresh values of its own class, not those of TControl.
TControl::TControl(TComponent* AOwner, const TClassInfo* Class) : TComponent(AOwner, Class) {
  const TControlDefaults& D = DefaultsOf(Class);
  FLeft = D.Left;
  FTop = D.Top;
  FWidth = D.Width;
  FHeight = D.Height;
  FColor = D.Color;
  FControlStyle = D.Style;
  FAlign = D.Align;
  FAnchors = D.Anchors;
  FBiDiMode = D.BiDiMode;
  FVisible = D.Visible;
  FEnabled = D.Enabled;
  FAutoSize = D.AutoSize;
  FParentColor = D.ParentColor;
  FParentFont = D.ParentFont;
  FShowHint = D.ShowHint;
  FParentShowHint = D.ParentShowHint;
  FParentBiDiMode = D.ParentBiDiMode;
}

// Children's and own handles go first, then the control leaves its parent, then the sub-objects it
// made lazily are freed.
TControl::~TControl() {
  DestroyHandle();
  if (FParent) FParent->RemoveControl(this);
  delete FAnchorSides;
  delete FBorderSpacing;
  delete FConstraints;
  delete FFont;
}

// { parent }

void TControl::CheckNewParent(TWinControl* NewParent) {
  // A null parent is always accepted; it means detaching.
  if (!NewParent) return;
  if (NewParent == this) throw EInvalidOperation("A control cannot have itself as parent");
  // Only a windowed control can hold children, and ContainsControl looks at any depth, so no cycle
  // can form: if A holds B and B holds C, A.SetParent(C) throws.
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->ContainsControl(NewParent))
    throw EInvalidOperation("A control cannot have one of its children as parent");
}

// The order matters. The old handle is destroyed before the move, and detaching ends right after
// removal from the old parent. Joining appends the control to the top of the z-order, copies the
// inherited settings, records the base bounds, tells the parent, and makes a handle only if the
// parent is already shown.
void TControl::SetParent(TWinControl* NewParent) {
  if (FParent == NewParent) return;
  CheckNewParent(NewParent);
  DestroyHandle();
  if (FParent) FParent->RemoveControl(this);
  if (!NewParent) return;
  FParent = NewParent;
  NewParent->FControls.push_back(this);
  if (auto* W = dynamic_cast<TWinControl*>(this)) {
    NewParent->FTabList.push_back(W);
    // A windowed child goes last in the tab order; the third windowed child gets TabOrder 2.
    W->FTabOrder = int32_t(NewParent->FTabList.size()) - 1;
  }
  ParentFontChanged();
  ParentColorChanged();
  ParentShowHintChanged();
  ParentBiDiModeChanged();
  // Anchors keep the distances the control has when it joins.
  UpdateBaseBounds();
  NewParent->ControlInserted(this);
  NewParent->ChildBoundsChanged(this);
  if (NewParent->FHandle) HandleNeeded();
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  auto* W = dynamic_cast<TWinControl*>(Value);
  // Null detaches; a component that is not a TWinControl cannot hold controls.
  if (Value && !W)
    throw EInvalidOperation(std::string(Value->ClassName()) + " cannot hold controls");
  SetParent(W);
}

int TControl::ZOrderPosition() const {
  return FParent ? FParent->GetControlIndex(this) : -1;
}

void TControl::SetZOrderPosition(int Position) {
  if (FParent) FParent->SetControlIndex(this, Position);
}

void TControl::BringToFront() {
  // Front is the last index of the parent's list. Without a parent, nothing happens, as with
  // SendToBack.
  if (FParent) SetZOrderPosition(FParent->ControlCount() - 1);
}

void TControl::SendToBack() {
  SetZOrderPosition(0);
}

// { bounds }

void TControl::ConstrainBounds(int32_t& AWidth, int32_t& AHeight) {
  // Constraints are skipped while loading, so streamed sizes stand as read; they apply only once a
  // constraints object exists.
  if (FConstraints && !HasState(csLoading)) {
    AWidth = FConstraints->ConstrainWidth(AWidth);
    AHeight = FConstraints->ConstrainHeight(AHeight);
  }
}

// Negative sizes become 0 before the constraints apply; a width of -5 becomes 0 and then the
// minimum width. Unchanged bounds still refresh the base, so the parent's current size is recorded
// again. On a change, the fields and base are set first, then the children's layout if the size
// changed, then the parent, the handle (not while loading) and the listeners.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  ConstrainBounds(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) {
    if (!FKeepBase) UpdateBaseBounds();
    return;
  }
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (!FKeepBase) UpdateBaseBounds();
  // A container lays its children out in its new size before its parent
  // hears of it, so an auto-sized parent sees the final result.
  if (Resized)
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->DoLayout();
  BoundsChanged();
  if (FHandle && !HasState(csLoading)) FHandle->BoundsChanged();
  TComponent::Changed(BoundsChange);
}

// The old flag is restored rather than cleared, so nested layout calls keep the outer call's
// setting.
void TControl::SetBoundsKeepBase(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const bool Saved = FKeepBase;
  FKeepBase = true;
  SetBounds(ALeft, ATop, AWidth, AHeight);
  FKeepBase = Saved;
}

TRect TControl::BaseBounds() const {
  // Saturating: a base left of 2147483000 with a width of 1000 gives a Right of INT32_MAX instead
  // of wrapping.
  auto Sum = [](int32_t A, int32_t B) {
    return int32_t(std::clamp<int64_t>(int64_t(A) + B, INT32_MIN, INT32_MAX));
  };
  return {FBaseLeft, FBaseTop, Sum(FBaseLeft, FBaseWidth), Sum(FBaseTop, FBaseHeight)};
}

// Only after Loaded, or once SetWritesBaseBounds is set, does the writer get the base bounds
// instead of the current ones.
int64_t TControl::StreamedOrdValue(const TPropInfo* Prop, int64_t Value) const {
  if (!FWriteBaseBounds) return Value;
  const std::string_view N = Prop->Name;
  if (N == "Left") return FBaseLeft;
  if (N == "Top") return FBaseTop;
  if (N == "Width") return FBaseWidth;
  if (N == "Height") return FBaseHeight;
  const bool CW = N == "ClientWidth", CH = N == "ClientHeight";
  if (!CW && !CH) return Value;
  // A page's client size is the one it was read or saved with: its bounds
  // are its page control's to give, and stored nowhere.
  if (auto* W = dynamic_cast<const TWinControl*>(this); W && InheritsFrom("TCustomPage")) {
    if (CW && W->ClientWidthRead()) return W->LoadedClientWidth();
    if (CH && W->ClientHeightRead()) return W->LoadedClientHeight();
  }
  // The client size goes with the stored size: the frame stays as it is.
  return CW ? Value + (int64_t(FBaseWidth) - FWidth) : Value + (int64_t(FBaseHeight) - FHeight);
}

void TControl::UpdateBaseBounds() {
  FBaseLeft = FLeft;
  FBaseTop = FTop;
  FBaseWidth = FWidth;
  FBaseHeight = FHeight;
  if (FParent) {
    // The parent's size at the time the base was recorded; -1 without a parent.
    TSize S = TLayoutEngine::ParentSizeForBase(FParent);
    FBaseParentWidth = S.cx;
    FBaseParentHeight = S.cy;
  } else {
    FBaseParentWidth = FBaseParentHeight = -1;
  }
}

void TControl::BoundsChanged() {
  if (FParent) FParent->ChildBoundsChanged(this);
}

void TControl::AdjustSize() {
  TLayoutEngine::AdjustSize(this);
}

// { alignment }

void TControl::SetAlign(TAlign Value) {
  TAlign Old = Align();
  if (Old == Value) return;
  FAlign = uint8_t(Value);
  // Anchors that were the old alignment's follow the new one.
  if (FAnchors == AnchorAlign(Old)) FAnchors = AnchorAlign(Value);
  if (FParent) FParent->ChildBoundsChanged(this);
}

void TControl::SetAnchors(TAnchors Value) {
  // Only the low four bits, one per side, are kept.
  Value &= 0x0F;
  if (FAnchors == Value) return;
  FAnchors = Value;
  if (FParent) FParent->ChildBoundsChanged(this);
}

TAnchorSide* TControl::AnchorSide(TAnchorKind Kind) {
  if (!FAnchorSides) FAnchorSides = new TAnchorSides(this);
  return &FAnchorSides->Sides[Kind];
}

TAnchorSide* TControl::FindAnchorSide(TAnchorKind Kind) const {
  return FAnchorSides ? &FAnchorSides->Sides[Kind] : nullptr;
}

TControlBorderSpacing* TControl::BorderSpacing() {
  if (!FBorderSpacing) FBorderSpacing = new TControlBorderSpacing(this);
  return FBorderSpacing;
}

TSizeConstraints* TControl::Constraints() {
  if (!FConstraints) FConstraints = new TSizeConstraints(this);
  return FConstraints;
}

void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Turning AutoSize off leaves the current size as it is.
  if (Value) AdjustSize();
}

bool TControl::IsControlVisible() const {
  return FVisible || (HasState(csDesigning) && !HasStyle(csNoDesignVisible));
}

// { state }

void TControl::SetVisible(bool Value) {
  // The control's own hook and the listeners hear of the change first, then the parent's layout,
  // then the layout engine.
  if (FVisible == Value) return;
  FVisible = Value;
  VisibleChanged();
  Changed("Visible");
  if (FParent) FParent->ChildBoundsChanged(this);
  TLayoutEngine::VisibleChanged(this);
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed("Enabled");
}

// { inherited settings }

void TControl::SetColor(TColor Value) {
  // A direct set clears ParentColor even when the value is unchanged; a copy from the parent runs
  // with FInheriting set, so the flag stays.
  if (!FInheriting) FParentColor = false;
  if (FColor == Value) return;
  FColor = Value;
  Changed("Color");
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // Turning ParentColor off keeps the colour that was copied last.
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  // While loading, nothing is copied; Loaded calls this hook again.
  if (!FParentColor || !FParent || HasState(csLoading)) return;
  FInheriting = true;
  SetColor(FParent->Color());
  FInheriting = false;
}

TFont* TControl::Font() {
  if (!FFont) {
    FFont = new TFont();
    SetPersistentOwner(FFont, this);
    // While loading, the stream's font values stand alone; Loaded copies
    // the parent's font if the control still follows it.
    if (FParentFont && FParent && !HasState(csLoading)) {
      FInheriting = true;
      FFont->Assign(FParent->Font());
      FInheriting = false;
    }
  }
  return FFont;
}

void TControl::SetFont(TFont* Value) {
  if (Value) Font()->Assign(Value);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // Without a font object yet there is nothing to copy: it copies when made.
  if (!FParentFont || !FParent || !FFont || HasState(csLoading)) return;
  FInheriting = true;
  FFont->Assign(FParent->Font());
  FInheriting = false;
}

void TControl::SetShowHint(bool Value) {
  if (!FInheriting) FParentShowHint = false;
  if (FShowHint == Value) return;
  FShowHint = Value;
  // Only a changed value reaches the children, and each child copies it only if it follows its
  // parent.
  if (auto* W = dynamic_cast<TWinControl*>(this))
    W->NotifyChildren(&TControl::ParentShowHintChanged);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (Value) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
  if (!FParentShowHint || !FParent || HasState(csLoading)) return;
  FInheriting = true;
  SetShowHint(FParent->ShowHint());
  FInheriting = false;
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (!FInheriting) FParentBiDiMode = false;
  if (BiDiMode() == Value) return;
  FBiDiMode = uint8_t(Value);
  if (auto* W = dynamic_cast<TWinControl*>(this))
    W->NotifyChildren(&TControl::ParentBiDiModeChanged);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value) ParentBiDiModeChanged();
}

void TControl::ParentBiDiModeChanged() {
  if (!FParentBiDiMode || !FParent || HasState(csLoading)) return;
  FInheriting = true;
  SetBiDiMode(FParent->BiDiMode());
  FInheriting = false;
}

void TControl::SubObjectChanged(TPersistent* Sub) {
  if (Sub == FFont) {
    // A font changed by hand no longer follows the parent's.
    if (!FInheriting) FParentFont = false;
    if (FAutoSize) AdjustSize();
  } else if (Sub == FConstraints) {
    // The current bounds are passed through SetBounds again, so new limits take effect at once.
    SetBounds(FLeft, FTop, FWidth, FHeight);
  } else if (FParent) {
    FParent->ChildBoundsChanged(this);
  }
  // Only a font change names its property; any other sub-object reports an unnamed change.
  Changed(Sub == FFont ? "Font" : "");
}

// { text }

void TControl::SetText(const std::string& Value) {
  // Setting the same text does nothing. Otherwise the hook, the listeners and the auto-size run in
  // that order.
  if (RealGetText() == Value) return;
  RealSetText(Value);
  TextChanged();
  Changed("Caption");
  if (FAutoSize) AdjustSize();
  // A caption can take client space (a group box's frame, a page's tab).
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->ControlCount() > 0) W->DoLayout();
}

std::string TControl::Hint() const {
  // Hint has no typed field and is kept in the property store.
  return GetStrProp(this, "Hint");
}

void TControl::SetHint(const std::string& Value) {
  SetStrProp(this, "Hint", Value);
}

TComponent* TControl::PopupMenu() const {
  return dynamic_cast<TComponent*>(GetObjectProp(this, "PopupMenu"));
}

void TControl::SetPopupMenu(TComponent* Value) {
  SetObjectProp(this, "PopupMenu", Value);
}

TComponent* TControl::Action() const {
  return ActionOf(this);
}

void TControl::SetAction(TComponent* Value) {
  SetObjectProp(this, "Action", Value);
}

void TControl::ActionChanged() {
  if (!HasState(csLoading)) CopyActionValues(this, Action());
}

// { component overrides }

void TControl::SetName(const std::string& NewName) {
  // The text follows the name while it still equals the old name.
  TComponent* O = Owner();
  // The caption follows the name only while the two are equal: Button1 captioned "Button1" and
  // renamed OK gets the caption "OK". Nothing follows while this control, or an owner that is a
  // control, is loading.
  bool ChangeText = HasStyle(csSetCaption) && !HasState(csLoading) && Name() == Text() &&
                    (!O || !dynamic_cast<TControl*>(O) || !O->HasState(csLoading));
  TComponent::SetName(NewName);
  if (ChangeText) SetText(NewName);
}

void TControl::DefineProperties(TFiler* Filer) {
  // Controls keep their place in Left/Top, not in the design-info pair.
  TPersistent::DefineProperties(Filer);
}

void TControl::Loaded() {
  TComponent::Loaded();
  // From here on, the writer stores the base bounds, so a design that is opened and saved keeps
  // its values.
  FWriteBaseBounds = true;
  // Settings inherited from the parent were held back while loading.
  ParentFontChanged();
  ParentColorChanged();
  ParentShowHintChanged();
  ParentBiDiModeChanged();
  TLayoutEngine::Loaded(this);
  Changed("");
}

bool TControl::ClearReferencesTo(const TComponent* Component) {
  // Anchor sides that pointed at Component are cleared, and the result is true if anything at all
  // was cleared.
  bool Any = TComponent::ClearReferencesTo(Component);
  if (FAnchorSides)
    for (TAnchorSide& S : FAnchorSides->Sides)
      if (S.FControl == Component) {
        S.FControl = nullptr;
        Any = true;
      }
  return Any;
}

}  // namespace lcl
