// The widgetset's kinds of handle and which control classes they serve.
#pragma once

#include "lcl/classregistry.h"

namespace lcl {
class TControl;
}

namespace lcl::qt {

class TQtHandle;

// Makes a control's handle, its widget made.
using THandleKind = TQtHandle* (*)(TControl* C);
using THandleKinds = TClassRegistry<THandleKind>;

// Each kind is registered for the class the platform registers its
// widgetset class for; a control gets its nearest registered ancestor's.
// Standard Qt widgets (buttons, edits, lists...).
void RegisterStdHandles(THandleKinds& Kinds);
// Forms, page controls, group boxes.
void RegisterContainerHandles(THandleKinds& Kinds);
// The kind serving Class; a widget that paints through TControl::Paint for
// classes no other kind serves.
THandleKind FindHandleKind(const TClassInfo* Class);
// A widget that paints through TControl::Paint.
TQtHandle* CreatePaintHandle(TControl* C);
// The painters of the catalogue's drawn classes.
void RegisterPainters();

}  // namespace lcl::qt
