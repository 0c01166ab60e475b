/*
 * Gives three standard controls their extra behaviour and registers a factory for each under its
 * class name. A label stores its colour only when it has its own, a memo's text lives in its Lines
 * list, and a check list box streams its check marks as a binary property named Data.
 */
#include "stdctrls.h"

#include "propbind.h"
#include "stringlist.h"

namespace lcl {

// { TCustomLabel }

bool TCustomLabel::ColorIsStored() const {
  // A colour of clNone is never stored, and neither is one inherited through ParentColor; with
  // ParentColor set but no parent yet, the colour is still stored.
  return Color() != clNone && !(ParentColor() && Parent());
}

// { TCustomMemo }

TStrings* TCustomMemo::Lines() const {
  // A missing Lines object, or one that is not a TStrings, gives null, and then the memo's text
  // reads as empty and writes are dropped.
  return dynamic_cast<TStrings*>(GetObjectProp(this, "Lines"));
}

std::string TCustomMemo::RealGetText() const {
  TStrings* L = Lines();
  return L ? L->Text() : std::string();
}

void TCustomMemo::RealSetText(const std::string& Value) {
  if (TStrings* L = Lines()) L->SetText(Value);
}

// { TCustomCheckListBox }

void TCustomCheckListBox::DefineProperties(TFiler* Filer) {
  TWinControl::DefineProperties(Filer);
  FStates.Define(Filer, "Data");
}

// { registration }

void RegisterStdCtrls() {
  RegisterComponentFactory("TCustomLabel", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomLabel(O, C);
  });
  RegisterComponentFactory("TCustomMemo", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomMemo(O, C);
  });
  RegisterComponentFactory("TCustomCheckListBox",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomCheckListBox(O, C);
                           });
  // An edit button's Directory is its text.
  propbind::Bind<&TControl::Text, &TControl::SetText>("TDirectoryEdit", "Directory");
}

}  // namespace lcl
