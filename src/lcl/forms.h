// Scrolling containers, forms and frames: the roots of a design. A root
// streams its child controls first, then the components it owns that have
// no parent (menus, dialogs, action lists...), as the platform writes them.
#pragma once

#include <cstdint>
#include <string>

#include "controls.h"

namespace lcl {

class TScrollingWinControl;
class TCustomForm;

// { TIDesigner }

// The designer of a form, as the platform sees it: every message of a
// control being designed goes to IsDesignMsg first, and the form tells it
// of renames, notifications and its own painting.
class TIDesigner {
 public:
  virtual ~TIDesigner() = default;
  // True when the designer consumed Message; the control then ignores it.
  virtual bool IsDesignMsg(TControl* Sender, TLMessage& Message) = 0;
  virtual void UTF8KeyPress(std::string& UTF8Key) = 0;
  virtual void Modified() = 0;
  virtual void Notification(TComponent* AComponent, TOperation Operation) = 0;
  // Draws the design grid on the form's Canvas while the form paints.
  virtual void PaintGrid() = 0;
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName) = 0;
  virtual TShiftState GetShiftState() = 0;
  virtual void SelectOnlyThisComponent(TComponent* AComponent) = 0;
  virtual std::string UniqueName(const std::string& BaseName) = 0;
  virtual void PrepareFreeDesigner(bool AFreeComponent) = 0;

  TComponent* LookupRoot() const { return FLookupRoot; }

 protected:
  TComponent* FLookupRoot = nullptr;
};

// { TControlScrollBar }

enum class TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class TControlScrollBar : public TControlSubObject {
  LCL_DECLARE_CLASS(TControlScrollBar)

 public:
  TControlScrollBar(TScrollingWinControl* AOwner, TScrollBarKind AKind);
  void Assign(const TPersistent* Source) override;

  TScrollBarKind Kind() const { return FKind; }
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t Value) { SetField(FIncrement, Value); }
  int32_t Page() const { return FPage; }
  void SetPage(int32_t Value) { SetField(FPage, Value); }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value) { SetField(FPosition, Value); }
  int32_t Range() const { return FRange; }
  void SetRange(int32_t Value) { SetField(FRange, Value < 0 ? 0 : Value); }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Range is the control's to compute while it scrolls automatically.
  bool IsRangeStored() const;

 private:
  void SetField(int32_t& Field, int32_t Value);
  int32_t FIncrement = 8, FPage = 80, FPosition = 0, FRange = 0;
  TScrollBarKind FKind;
  bool FSmooth = false, FTracking = false, FVisible = true;
};

// { TScrollingWinControl }

class TScrollingWinControl : public TCustomControl {
  LCL_DECLARE_CLASS(TScrollingWinControl)

 public:
  TScrollingWinControl(TComponent* AOwner, const TClassInfo* Class);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar();
  TControlScrollBar* VertScrollBar();
  TControlScrollBar* FindHorzScrollBar() const { return FHorzScrollBar; }
  TControlScrollBar* FindVertScrollBar() const { return FVertScrollBar; }
  bool AutoScroll() const;
  void SetAutoScroll(bool Value);

 private:
  TControlScrollBar* FHorzScrollBar = nullptr;
  TControlScrollBar* FVertScrollBar = nullptr;
};

class TScrollBox : public TScrollingWinControl {
  LCL_DECLARE_CLASS(TScrollBox)

 public:
  using TScrollingWinControl::TScrollingWinControl;
  explicit TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner, &StaticClass()) {}
};

// { TCustomForm }

// Made the way CreateNew makes a form: no resource is read, the class's fresh
// values stand (a TForm is 320 x 240, captioned after its name).
class TCustomForm : public TScrollingWinControl {
  LCL_DECLARE_CLASS(TCustomForm)

 public:
  TCustomForm(TComponent* AOwner, const TClassInfo* Class);

  // The main menu (a TMainMenu) shown by the form.
  TComponent* Menu() const;
  void SetMenu(TComponent* Value);
  // The menu's items changed: the bar and the client area below it follow.
  void MenuChanged() { Changed("Menu"); }
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* Value);
  // The designer of this form while it is designed; not owned.
  TIDesigner* Designer() const { return FDesigner; }
  void SetDesigner(TIDesigner* Value) { FDesigner = Value; }

  bool ColorIsStored() const override { return Color() != clDefault; }
  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) override;
  // Being designed, the form lets its designer draw the grid over it.
  void Paint(TCanvas& ACanvas) override;

 private:
  TIDesigner* FDesigner = nullptr;
};

class TForm : public TCustomForm {
  LCL_DECLARE_CLASS(TForm)

 public:
  using TCustomForm::TCustomForm;
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner, &StaticClass()) {}
};

// { TCustomFrame }

class TCustomFrame : public TScrollingWinControl {
  LCL_DECLARE_CLASS(TCustomFrame)

 public:
  using TScrollingWinControl::TScrollingWinControl;

  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  // A frame keeps its place on a designer's surface as DesignLeft/DesignTop.
  void DefineProperties(TFiler* Filer) override;
};

class TFrame : public TCustomFrame {
  LCL_DECLARE_CLASS(TFrame)

 public:
  using TCustomFrame::TCustomFrame;
  explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner, &StaticClass()) {}
};

// The form Control sits on: the outermost one (TopForm), or the nearest.
TCustomForm* GetParentForm(const TControl* Control, bool TopForm = true);
// The form whose designer designs Control (a frame inside a design form
// included); null when no designer is set.
TCustomForm* GetDesignerForm(const TControl* Control);
TIDesigner* FindRootDesigner(const TControl* Control);

// The root components of a stream: controls first, then owned non-visual ones.
void GetRootChildren(TWinControl* Root, TComponent::TGetChildProc Proc, void* Data);

void RegisterForms();

}  // namespace lcl
