// The base of every Qt handle: one widget per control, placed inside the
// parent's client area at the model's bounds and synchronised from the
// model's values. Kinds of widget override SyncKind (and, for containers,
// where the children go).
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "lcl/controls.h"

namespace lcl {
class TStrings;
}

namespace lcl::qt {

// How many controls a designer draws itself (SetPaintSuppressed), so
// painting asks only while there are some.
int& SuppressedCount();

class TQtHandle : public TWSControlHandle {
 public:
  explicit TQtHandle(TControl* AControl) : FControl(AControl) {}
  ~TQtHandle() override;

  // Takes W as the control's widget: parent, style, design-time guards, then
  // a first Sync.
  void Init(QWidget* W);

  void PropertyChanged(std::string_view Name) override;
  void BoundsChanged() override;
  void ChildOrderChanged() override;
  void BeginDestroy() override;
  void Invalidate() override;
  bool ScreenOrigin(TPoint& Point) const override;

  TControl* Control() const { return FControl; }
  QWidget* Widget() const { return FWidget; }
  // The widget the children's widgets live in, and the place of the
  // model's client rectangle inside it.
  virtual QWidget* ClientWidget() const { return FWidget; }
  virtual QPoint ClientOffset() const { return {}; }
  // Where a child's widget goes, in ClientWidget's coordinates.
  virtual QRect ChildGeometry(const TControl* Child) const;
  // Whether a child's widget is shown (pages show only the active one).
  virtual bool ChildShown(const TControl* Child) const;

  // Reads every value the widget shows.
  void Sync();
  bool Designing() const { return FControl->HasState(csDesigning); }
  // A designed control on a parent: its background is filled by the design
  // filter, not by Qt (see Sync).
  bool DesignFill() const { return Designing() && FControl->Parent() && !Transparent(); }
  bool PaintSuppressed() const { return FPaintSuppressed; }
  void SetPaintSuppressed(bool Value) { FPaintSuppressed = Value; }

 protected:
  virtual void SyncKind() {}
  // The background clDefault stands for.
  virtual TColor DefaultColor() const { return clBtnFace; }
  // The widget is see-through unless the control has a colour of its own.
  virtual bool Transparent() const { return false; }
  // Runs F as a write-back of a user change (run time only): the model's
  // answer does not come back to the widget.
  template <class F>
  void WriteBack(F&& Fn) {
    if (FSyncing || Designing()) return;
    FWriting = true;
    try {
      Fn();
    } catch (...) {
      FWriting = false;
      throw;
    }
    FWriting = false;
  }
  bool Syncing() const { return FSyncing; }
  // Guards inner widgets made after Init (menu bars, group items).
  void GuardInner(QWidget* W);
  void PlaceChildren();

  TControl* FControl;
  QPointer<QWidget> FWidget;
  // The key this handle is known by in the widget-to-handle map, kept
  // apart from FWidget, which Qt may clear first.
  const QObject* FAttached = nullptr;

 private:
  bool FSyncing = false, FWriting = false;
  bool FPaintSuppressed = false;
};

TQtHandle* HandleOf(const TControl* C);
TQtHandle* CreateQtHandle(TControl* C);
// Puts the design filter (qtdesignfilter.cpp) on W.
void PrepareDesignWidget(QWidget* W);
// The platform's virtual key code of a Qt key; VK_UNKNOWN for others.
uint16_t VirtualKey(int Key);
bool IsFormHosted(const TControl* C);
QWidget* FormHost(const TControl* C);

QString QStr(const std::string& S);

// A handle of class T for C, its widget made.
template <class T>
TQtHandle* Make(TControl* C) {
  auto* H = new T(C);
  H->Create();
  return H;
}

}  // namespace lcl::qt
