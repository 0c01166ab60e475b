/*
 * Ties a design form to its designer. Construction puts the form in design state, destruction
 * clears the selection and takes the form out again, and selecting one component notifies
 * OnSelectionChanged when it is set.
 */
#include "uFormIDesigner.h"

#include "document/uDesignForm.h"

// { TFormIDesigner }

TFormIDesigner::TFormIDesigner(TDesignForm* Form, QWidget* DotParent)
    : FForm(Form), FDotParent(DotParent) {
  FForm->SetDesignInstance(true);
  FForm->SetDesigning(true, true);
}

TFormIDesigner::~TFormIDesigner() {
  FSelection.clear();
  FForm->SetDesignInstance(false);
  FForm->SetDesigning(false, true);
}

void TFormIDesigner::SelectOnlyThisComponent(lcl::TComponent* AComponent) {
  FSelection.assign(1, AComponent);
  if (OnSelectionChanged) OnSelectionChanged(this, FSelection);
}
