// Factories of the widgetset's kinds of handle, tried in turn by CreateQtHandle.
#pragma once

namespace lcl {
class TControl;
}

namespace lcl::qt {

class TQtHandle;

// Standard Qt widgets (buttons, edits, lists...); null for other classes.
TQtHandle* CreateStdHandle(TControl* C);
// Forms, page controls, group boxes; null for other classes.
TQtHandle* CreateContainerHandle(TControl* C);
// Everything else: a widget that paints through TControl::Paint.
TQtHandle* CreatePaintHandle(TControl* C);
// The painters of the catalogue's drawn classes.
void RegisterPainters();

}  // namespace lcl::qt
