// TControl and TWinControl: the visual component model of the platform.
// Controls live in their parent's child list (z-order) and tab list; bounds,
// alignment, anchors and the inherited settings (ParentFont, ParentColor,
// ParentShowHint, ParentBiDiMode) are typed members with the platform's
// rules. The model keeps the values and says when they change; TLayoutEngine
// (layout.h) does the aligning, anchoring and auto-sizing behind
// DoLayout/AdjustSize.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classes.h"
#include "controlsubobjects.h"
#include "graphics.h"
#include "lcltype.h"
#include "lmessages.h"

namespace lcl {

class TCanvas;
class TControl;
class TWinControl;
class TLayoutEngine;
struct TPoint;

// { widgetset seam }

// The widgetset's view of one control (its handle). The model tells it of
// every change at once, so what is shown never lags behind the values.
class TWSControlHandle {
 public:
  virtual ~TWSControlHandle() = default;
  // A published property changed (for sub-objects: the property holding
  // them); empty when anything may have changed.
  virtual void PropertyChanged(std::string_view Name) = 0;
  virtual void BoundsChanged() = 0;
  // The order of the control's children changed.
  virtual void ChildOrderChanged() {}
  // The handle goes next, after its children's: a widgetset takes it off
  // screen first, so the children leave unseen rather than one by one from
  // a shown parent.
  virtual void BeginDestroy() {}
  virtual void Invalidate() = 0;
  // The screen position of the widget's top left corner, for a control
  // without parent (a form) whose place on screen only the widgetset knows;
  // false leaves the model's Left and Top as that place.
  virtual bool ScreenOrigin(TPoint& Point) const { return false; }
  // A child's property changed: a page's caption shows on its parent's tab.
  virtual void ChildChanged(TControl* Child, std::string_view Name) {}
  // The child whose tab lies under a screen point (controls with tabs).
  virtual TControl* TabChildAt(const TPoint& Screen) const { return nullptr; }
};

// Makes handles; none is installed in programs without a GUI.
class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;
  // The view of AControl, whose parent (if any) already has its handle;
  // null when the class shows nothing.
  virtual TWSControlHandle* CreateHandle(TControl* AControl) = 0;
};
TWidgetSet* WidgetSet();
void SetWidgetSet(TWidgetSet* Value);

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// The anchors an alignment implies; Anchors is stored only when it differs.
TAnchors AnchorAlign(TAlign Align);

enum class TBiDiMode : uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};

// TControlStyleType, in the platform's order.
enum TControlStyleFlag : uint32_t {
  csAcceptsControls = 1u << 0,
  csCaptureMouse = 1u << 1,
  csDesignInteractive = 1u << 2,
  csClickEvents = 1u << 3,
  csFramed = 1u << 4,
  csSetCaption = 1u << 5,
  csOpaque = 1u << 6,
  csDoubleClicks = 1u << 7,
  csTripleClicks = 1u << 8,
  csQuadClicks = 1u << 9,
  csFixedWidth = 1u << 10,
  csFixedHeight = 1u << 11,
  csNoDesignVisible = 1u << 12,
  csReplicatable = 1u << 13,
  csNoStdEvents = 1u << 14,
  csDisplayDragImage = 1u << 15,
  csReflector = 1u << 16,
  csActionClient = 1u << 17,
  csMenuEvents = 1u << 18,
  csNoFocus = 1u << 19,
  csNeedsBorderPaint = 1u << 20,
  csParentBackground = 1u << 21,
  csDesignNoSmoothResize = 1u << 22,
  csDesignFixedBounds = 1u << 23,
  csHasDefaultAction = 1u << 24,
  csHasCancelAction = 1u << 25,
  csNoDesignSelectable = 1u << 26,
  csOwnedChildrenNotSelectable = 1u << 27,
  csAutoSize0x0 = 1u << 28,
  csAutoSizeKeepChildLeft = 1u << 29,
  csAutoSizeKeepChildTop = 1u << 30,
  csRequiresKeyboardInput = 1u << 31,
};
using TControlStyle = uint32_t;
// "csAcceptsControls" -> flag; 0 when unknown.
TControlStyle ControlStyleFlagByName(std::string_view Name);

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Saturating: bounds come from files and may hold any 32-bit values.
  int32_t Width() const { return SatSum(Right, -int64_t(Left)); }
  int32_t Height() const { return SatSum(Bottom, -int64_t(Top)); }
  static int32_t SatSum(int64_t A, int64_t B) {
    const int64_t S = A + B;
    return int32_t(S < INT32_MIN ? INT32_MIN : S > INT32_MAX ? INT32_MAX : S);
  }
  bool operator==(const TRect&) const = default;
};

// { TMouse }

// The mouse as the designer reads it: CursorPos is the pointer's screen
// position. The widgetset keeps it current from every pointer event (Qt
// test events do not move the real cursor); tests set it directly. Setting
// it does not move the pointer.
class TMouse {
 public:
  TPoint CursorPos() const { return FCursorPos; }
  void SetCursorPos(TPoint Value) { FCursorPos = Value; }

 private:
  TPoint FCursorPos;
};
TMouse& Mouse();

// TControlAtPosFlag, in the platform's order.
enum TControlAtPosFlag : uint8_t {
  capfAllowDisabled = 1u << 0,     // disabled controls are found too (run time)
  capfAllowWinControls = 1u << 1,  // windowed controls are found, not only graphic ones
  capfOnlyClientAreas = 1u << 2,   // a point on a frame or caption finds nothing
  capfRecursive = 1u << 3,         // the deepest control under the point
  capfHasScrollOffset = 1u << 4,   // (no scrolling at design time: ignored)
  capfOnlyWinControls = 1u << 5,   // only windowed controls
};
using TControlAtPosFlags = uint8_t;

// { action links }

// Copies the values an action lends its clients (Caption, Enabled, Hint,
// Visible, Checked, ImageIndex...) into Client, where Client has them.
void CopyActionValues(TPersistent* Client, TComponent* Action);
// True when Client's Action supplies Prop's current value, so the client
// need not store it (the IsCaptionStored family).
bool ActionProvides(const TPersistent* Client, const TPropInfo* Prop);

// { TControl }

class TControl : public TComponent {
  LCL_DECLARE_CLASS(TControl)

 public:
  TControl(TComponent* AOwner, const TClassInfo* Class);
  explicit TControl(TComponent* AOwner) : TControl(AOwner, &StaticClass()) {}
  ~TControl() override;

  // { parent }
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* NewParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // Index in the parent's child list (z-order, 0 = bottom); -1 without parent.
  int ZOrderPosition() const;
  void SetZOrderPosition(int Position);
  void BringToFront();
  void SendToBack();

  // { bounds }
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Bounds set by the layout: the remembered user bounds stay as they were.
  void SetBoundsKeepBase(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // The bounds last set by the user (or read) and the parent's client size
  // then; anchors keep the distances these imply.
  TRect BaseBounds() const;
  // Whether the writer stores the bounds the control was read with (or the
  // user gave it) rather than those layout gave it: from reading until the
  // design is edited, so a design opened and saved keeps its bytes whatever
  // the metrics profile makes of it.
  bool WritesBaseBounds() const { return FWriteBaseBounds; }
  void SetWritesBaseBounds(bool Value) { FWriteBaseBounds = Value; }
  int64_t StreamedOrdValue(const TPropInfo* Prop, int64_t Value) const override;
  TRect BoundsRect() const {
    return {FLeft, FTop, TRect::SatSum(FLeft, FWidth), TRect::SatSum(FTop, FHeight)};
  }

  // { coordinates (controlgeometry.cpp) }
  // The screen position of the client area's top left: the parents' places
  // and client offsets (frames, captions, a form's menu bar) summed up to the
  // top-level control, whose own place the widgetset knows (headless: its
  // Left and Top). Sums are wide; answers are clamped to 32 bits.
  TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;
  // From this control's client coordinates to those of AParent (the parent
  // when null), which must hold this control at some depth.
  TPoint ClientToParent(TPoint Point, const TWinControl* AParent = nullptr) const;
  TPoint ParentToClient(TPoint Point, const TWinControl* AParent = nullptr) const;
  virtual int32_t ClientWidth() const { return FWidth; }
  virtual int32_t ClientHeight() const { return FHeight; }
  virtual void SetClientWidth(int32_t Value) { SetWidth(Value); }
  virtual void SetClientHeight(int32_t Value) { SetHeight(Value); }
  // GetControlClassDefaultSize of the class.
  int32_t ClassDefaultWidth() const { return FClassInfo->DefaultWidth; }
  int32_t ClassDefaultHeight() const { return FClassInfo->DefaultHeight; }

  // { layout seam }
  // Asks the layout engine to recompute this control's own size (AutoSize).
  virtual void AdjustSize();

  // { alignment }
  TAlign Align() const { return TAlign(FAlign); }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  bool IsAnchorsStored() const { return FAnchors != AnchorAlign(Align()); }
  TAnchorSide* AnchorSide(TAnchorKind Kind);
  TAnchorSide* FindAnchorSide(TAnchorKind Kind) const;
  TAnchorSide* AnchorSideLeft() { return AnchorSide(akLeft); }
  TAnchorSide* AnchorSideTop() { return AnchorSide(akTop); }
  TAnchorSide* AnchorSideRight() { return AnchorSide(akRight); }
  TAnchorSide* AnchorSideBottom() { return AnchorSide(akBottom); }
  TControlBorderSpacing* BorderSpacing();
  TControlBorderSpacing* FindBorderSpacing() const { return FBorderSpacing; }
  TSizeConstraints* Constraints();
  TSizeConstraints* FindConstraints() const { return FConstraints; }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  // { state }
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  // Visible, or shown anyway because it is being designed.
  bool IsControlVisible() const;
  // Shown, as far as the control and all its parents go.
  bool IsVisible() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  bool HasStyle(TControlStyleFlag Flag) const { return (FControlStyle & Flag) != 0; }

  // { inherited settings }
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  virtual bool ColorIsStored() const { return !FParentColor; }
  // The control's font, made on first use (a copy of the parent's while
  // ParentFont is true).
  TFont* Font();
  TFont* FindFont() const { return FFont; }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TBiDiMode BiDiMode() const { return TBiDiMode(FBiDiMode); }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);

  // { text }
  // Caption and Text are the same value, as on the platform.
  std::string Caption() const { return RealGetText(); }
  void SetCaption(const std::string& Value) { SetText(Value); }
  std::string Text() const { return RealGetText(); }
  void SetText(const std::string& Value);
  std::string Hint() const;
  void SetHint(const std::string& Value);

  // { references }
  TComponent* PopupMenu() const;
  void SetPopupMenu(TComponent* Value);
  // The action linked to this control; linking copies the action's values.
  TComponent* Action() const;
  void SetAction(TComponent* Value);
  // Copies the linked action's values (after Action was set).
  void ActionChanged();

  // { handle }
  TWSControlHandle* Handle() const { return FHandle; }
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Makes the handle (the parent's first, then this one, then the children's).
  void HandleNeeded();
  // Frees the children's handles, then this one.
  void DestroyHandle();
  void RecreateHandle();
  void Invalidate();
  // Tells the handle, then the change listeners, that a published property
  // changed (empty: any); store-kept settings re-lay the control out.
  void Changed(std::string_view PropName) override;
  // A shown control's setting changed (Name empty: it was just laid out the
  // first time); parts placed beside the control follow here.
  virtual void LayoutSettingChanged(std::string_view Name) {}

  // { painting and keys, for the widgetset }
  // Draws the control; the default runs the painter registered for the
  // class (see RegisterControlPainter in canvas.h).
  virtual void Paint(TCanvas& ACanvas);
  // The canvas while Paint runs; null otherwise.
  TCanvas* Canvas() const { return FCanvas; }
  // Runs Paint with Canvas() set.
  void PaintTo(TCanvas& ACanvas);
  // A key went down in the control (or, with KeyPreview, in its form);
  // setting Key to 0 eats it.
  virtual void KeyDown(uint16_t& Key, uint32_t Shift) {}
  // The window of this control (a form) was shown by the widgetset.
  virtual void DoShowWindow() {}

  // { messages (controlmessages.cpp) }
  // The designer of the control's form sees every message of a control
  // being designed first; true when it consumed it.
  bool DoDesignMsg(TLMessage& Message);
  // The platform's window procedure: the designer first, then Dispatch.
  virtual void WndProc(TLMessage& Message);
  // The control's own handling: LM_MOVE and LM_WINDOWPOSCHANGED take the
  // place the message says when a designer changed it on the way.
  virtual void Dispatch(TLMessage& Message);
  intptr_t Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam);

  // { component overrides }
  void SetName(const std::string& NewName) override;
  void DefineProperties(TFiler* Filer) override;
  bool ClearReferencesTo(const TComponent* Component) override;
  void Loaded() override;

 protected:
  void BeforeDestruction() override;
  virtual std::string RealGetText() const { return FText; }
  virtual void RealSetText(const std::string& Value) { FText = Value; }
  virtual void TextChanged() {}
  // After Left/Top/Width/Height changed (the layout engine's notification).
  virtual void BoundsChanged();
  // Bounds after the constraints; the place to refuse or adjust a size.
  virtual void ConstrainBounds(int32_t& AWidth, int32_t& AHeight);
  virtual void VisibleChanged() {}
  // The parent's inherited settings changed; copy those this control follows.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  virtual void ParentShowHintChanged();
  virtual void ParentBiDiModeChanged();
  void SubObjectChanged(TPersistent* Sub) override;
  // Raises when NewParent may not hold this control.
  virtual void CheckNewParent(TWinControl* NewParent);

 private:
  friend class TWinControl;
  friend class TLayoutEngine;
  void UpdateBaseBounds();

  TWinControl* FParent = nullptr;
  TWSControlHandle* FHandle = nullptr;
  TCanvas* FCanvas = nullptr;
  std::string FText;
  TFont* FFont = nullptr;
  struct TAnchorSides;  // the four sides, made together on first use
  TAnchorSides* FAnchorSides = nullptr;
  TControlBorderSpacing* FBorderSpacing = nullptr;
  TSizeConstraints* FConstraints = nullptr;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  int32_t FBaseLeft = 0, FBaseTop = 0, FBaseWidth = 0, FBaseHeight = 0;
  int32_t FBaseParentWidth = -1, FBaseParentHeight = -1;  // -1: not known yet
  TColor FColor = clDefault;
  TControlStyle FControlStyle = 0;
  uint8_t FAlign = 0;
  TAnchors FAnchors = 0;
  uint8_t FBiDiMode = 0;
  bool FVisible : 1 = true;
  bool FEnabled : 1 = true;
  bool FAutoSize : 1 = false;
  bool FParentColor : 1 = true;
  bool FParentFont : 1 = true;
  bool FShowHint : 1 = false;
  bool FParentShowHint : 1 = true;
  bool FParentBiDiMode : 1 = true;
  // Set while a value is copied from the parent, so the copy keeps Parent*.
  bool FInheriting : 1 = false;
  bool FKeepBase : 1 = false;
  bool FWriteBaseBounds : 1 = false;
  uint8_t FLayoutMark = 0;  // the layout's visiting state while its parent aligns
};

// { TWinControl }

class TWinControl : public TControl {
  LCL_DECLARE_CLASS(TWinControl)

 public:
  TWinControl(TComponent* AOwner, const TClassInfo* Class);
  explicit TWinControl(TComponent* AOwner) : TWinControl(AOwner, &StaticClass()) {}
  ~TWinControl() override;

  // { children, in z-order }
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  int GetControlIndex(const TControl* AControl) const;
  void SetControlIndex(TControl* AControl, int NewIndex);
  bool ContainsControl(const TControl* AControl) const;  // any depth
  void InsertControl(TControl* AControl) { AControl->SetParent(this); }
  void RemoveControl(TControl* AControl);

  // { tab order }
  int32_t TabOrder() const;
  void SetTabOrder(int32_t Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  const std::vector<TWinControl*>& TabList() const { return FTabList; }

  // { client area: the bounds less a frame kept from the stream }
  int32_t ClientWidth() const override { return Width() - FClientFrameWidth; }
  // Whether the stream being read gave the client size.
  bool ClientWidthRead() const { return FClientWidthRead; }
  bool ClientHeightRead() const { return FClientHeightRead; }
  int32_t LoadedClientWidth() const { return FLoadedClientWidth; }
  int32_t LoadedClientHeight() const { return FLoadedClientHeight; }
  // After a save: the client size now stored is the present one.
  void ClientSizeSaved() {
    FLoadedClientWidth = ClientWidth();
    FLoadedClientHeight = ClientHeight();
    FClientWidthRead = FClientHeightRead = true;
  }
  int32_t ClientHeight() const override { return Height() - FClientFrameHeight; }
  void SetClientWidth(int32_t Value) override;
  void SetClientHeight(int32_t Value) override;
  virtual bool IsClientSizeStored() const { return ControlCount() > 0; }

  // The area the children are laid out in, in this control's own coordinates;
  // children's bounds are relative to its top left corner.
  virtual TRect GetClientRect() const;
  // Where the client area's top left sits in the control's own coordinates:
  // GetClientRect's corner below a form's menu bar.
  TPoint ClientAreaOffset() const;

  // Whether this container shows Child at all (a page control shows only
  // its active page), whatever Child's own visibility says.
  virtual bool ShowsChild(const TControl* Child) const { return true; }

  // The child under Pos (in client coordinates), topmost first, windowed
  // controls before graphic ones as the platform stacks them; null when none.
  TControl* ControlAtPos(TPoint Pos, TControlAtPosFlags Flags) const;

  TControlChildSizing* ChildSizing();
  TControlChildSizing* FindChildSizing() const { return FChildSizing; }

  // { layout seam }
  // Aligns and anchors the children.
  virtual void DoLayout();
  // A child's bounds or layout settings changed.
  virtual void ChildBoundsChanged(TControl* Child);
  // A child joined (at the end of the z-order) or left this container.
  virtual void ControlInserted(TControl* AControl) {}
  virtual void ControlRemoved(TControl* AControl) {}

  // { streaming }
  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;
  void Loaded() override;

  void SetColor(TColor Value) override;

 protected:
  void BeforeDestruction() override;
  void SubObjectChanged(TPersistent* Sub) override;
  void ParentFontChanged() override;
  // The children's hooks when this control's inherited settings change.
  void NotifyChildren(void (TControl::*Hook)());

 private:
  friend class TControl;
  friend class TLayoutEngine;
  void FreeChildControls();
  void FixupTabList();

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  TControlChildSizing* FChildSizing = nullptr;
  int32_t FTabOrder = -1;  // while loading, or without parent
  int32_t FClientFrameWidth = 0, FClientFrameHeight = 0;
  bool FClientWidthRead = false, FClientHeightRead = false;
  int32_t FLoadedClientWidth = 0, FLoadedClientHeight = 0;
  bool FTabStop = false;
  bool FAligning = false, FRealignPending = false;
  bool FLayoutActive = false;  // top-level controls: shown, so laid out
};

// { TGraphicControl, TCustomControl }

class TGraphicControl : public TControl {
  LCL_DECLARE_CLASS(TGraphicControl)

 public:
  using TControl::TControl;
  explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner, &StaticClass()) {}
};

class TCustomControl : public TWinControl {
  LCL_DECLARE_CLASS(TCustomControl)

 public:
  using TWinControl::TWinControl;
  explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner, &StaticClass()) {}
};

void RegisterControls();

}  // namespace lcl
