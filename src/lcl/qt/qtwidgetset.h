// The Qt widgetset: the handles of the platform's controls are Qt widgets.
#pragma once

class QWidget;

namespace lcl {
class TControl;
class TCustomForm;
}  // namespace lcl

namespace lcl::qt {

// Makes the Qt widgetset the platform's; once, after the QApplication exists.
void InstallWidgetSet();

// Shows Form as a borderless child surface of Host, placed at the form's own
// bounds (the window rectangle, no frame conversion). The surface is remade
// as a child whenever a style change needs a new window.
QWidget* EmbedForm(TCustomForm* Form, QWidget* Host);

// The widget showing AControl; null while it has no handle.
QWidget* WidgetOf(const TControl* AControl);

}  // namespace lcl::qt
