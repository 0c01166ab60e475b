#include "uDesigner.h"

#include "document/uDesignForm.h"

// { TFormIDesigner }

TFormIDesigner::TFormIDesigner(TDesignForm* Form, QWidget* DotParent)
    : FForm(Form), FDotParent(DotParent) {
  FLookupRoot = FForm;
  FForm->SetDesigner(this);
  FForm->SetDesignInstance(true);
  FForm->SetDesigning(true, true);
}

TFormIDesigner::~TFormIDesigner() {
  FSelection.clear();
  FForm->SetDesignInstance(false);
  FForm->SetDesigning(false, true);
  if (FForm->Designer() == this) FForm->SetDesigner(nullptr);
}

bool TFormIDesigner::IsDesignMsg(lcl::TControl*, lcl::TLMessage&) {
  // Selecting, placing and moving come with the designer's mouse handling;
  // until then nothing is consumed and the widgetset still keeps input away
  // from the designed controls.
  return false;
}

std::string TFormIDesigner::UniqueName(const std::string& BaseName) {
  const std::string Stem = BaseName.empty() ? std::string() : BaseName.substr(1);
  std::string Name;
  for (int I = 1; I <= 150; ++I) {
    Name = Stem + std::to_string(I);
    if (!FForm->FindComponent(Name)) break;
  }
  return Name;
}

void TFormIDesigner::SelectOnlyThisComponent(lcl::TComponent* AComponent) {
  FSelection.assign(1, AComponent);
  if (OnSelectionChanged) OnSelectionChanged(this, FSelection);
}
