// The Qt widgetset: the handles of the platform's controls are Qt widgets.
// Widgets are views: they are made when a control sits in a shown window
// (TControl::HandleNeeded), follow every change of the model at once, and,
// at run time only, write what the user does back into the model.
#pragma once

#include <QColor>
#include <QFont>

#include "lcl/graphics.h"

class QObject;
class QPalette;
class QStyle;
class QWidget;

namespace lcl {
class TControl;
class TCustomForm;
class TWinControl;
}  // namespace lcl

namespace lcl::qt {

// Makes the Qt widgetset the platform's (handles, real font metrics); once,
// after the QApplication exists. Calling it again does nothing.
void InstallWidgetSet();

// Shows Form as a borderless child surface of Host, placed at the form's own
// bounds (the window rectangle, no frame conversion). The surface is remade
// as a child whenever a style change needs a new window, so ask WidgetOf for
// the current one rather than keeping the answer.
QWidget* EmbedForm(TCustomForm* Form, QWidget* Host);

// Gives every widget under Root, hidden ones too, the move and resize events
// it still waits for, as taking a picture of Root would. Taking a picture does
// it in one sweep that restarts item views' zero-interval timers, and with
// thousands of them unfired, each restart searches all the others; here they
// fire every few hundred widgets. Call it with Root's updates off.
void SendPendingGeometry(QWidget* Root);

// Runs Form as a modal top-level window until CloseForm or the window's
// close button ends it. Keys reach the form's KeyDown first when its
// KeyPreview is set.
void ShowModal(TCustomForm* Form);
void CloseForm(TCustomForm* Form);
// Orders the Tab key's way through Root's widgets as the program's: each
// container's controls by TabOrder, a container's own controls right after
// it, controls with TabStop off left out. Root's widgets must exist.
// Answers the widget the program focuses first (the form's ActiveControl,
// else the first stop), or null.
QWidget* ApplyTabOrder(TWinControl* Root);

// While a freeze lives, controls that move or resize keep their widgets'
// geometry; the outermost freeze's end brings every such widget to its
// control's bounds at once. A designer dragging thousands of controls shows
// them itself meanwhile. No control may be destroyed while a freeze lives.
class TGeometryFreeze {
 public:
  TGeometryFreeze();
  ~TGeometryFreeze();
  TGeometryFreeze(const TGeometryFreeze&) = delete;
  TGeometryFreeze& operator=(const TGeometryFreeze&) = delete;
};

// A designed control drawn by someone else for a while (a designer moving a
// picture of it): its widget, inner parts and children paint nothing, yet
// stay where they are and keep the mouse a press gave them.
void SetPaintSuppressed(TControl* AControl, bool Value);

// The widget showing AControl; null while it has no handle.
QWidget* WidgetOf(const TControl* AControl);
// The control a widget (or one of its inner parts) shows; null for others.
TControl* ControlOf(const QWidget* Widget);

// Design-time widgets (and their inner parts) carry the widgetset's design
// filter: their input, paints and moves reach the designer of their form as
// messages (TIDesigner::IsDesignMsg), and input never reaches them.

// Designed content looks like the metrics profile's platform whatever the
// desktop's theme is (qtplatformstyle.h).
QStyle* DesignStyle();
const QPalette& DesignPalette();
// A TColor (system colours and clDefault included) as a Qt colour; clDefault
// and clNone give Default.
QColor ColorToQColor(TColor Color, const QColor& Default = QColor());
// The control's own font or, following ParentFont, its parent's.
const TFont* EffectiveFont(const TControl* AControl);
QFont FontToQFont(const TFont* Font);

}  // namespace lcl::qt
