// A small live design for the designer's commands: a design form in design
// state, components made by class name and placed in one call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/core/uDesignMarkers.h"
#include "document/uDesignForm.h"
#include "lcl/forms.h"

namespace designtest {

struct TFreeLater {
  void operator()(lcl::TComponent* C) const { C->Free(); }
};
using TDesignFormPtr = std::unique_ptr<TDesignForm, TFreeLater>;

inline TDesignFormPtr NewDesign(const char* Name = "Form1") {
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetName(Name);
  F->SetDesigning(true);
  return F;
}

// A component of Class owned by Root; a control goes into Parent (Root's
// control when none) at the given bounds.
inline lcl::TComponent* Add(lcl::TComponent* Root, const char* Class, const char* Name,
                            lcl::TWinControl* Parent = nullptr, lcl::TRect B = {0, 0, 0, 0}) {
  lcl::TComponent* C = lcl::ClassInfoOf(Class).CreateComponent(Root);
  C->SetName(Name);
  if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
    Ctl->SetParent(Parent ? Parent : dynamic_cast<lcl::TWinControl*>(Root));
    if (B.Right > B.Left) Ctl->SetBounds(B.Left, B.Top, B.Width(), B.Height());
  }
  return C;
}

inline lcl::TControl* Ctl(lcl::TComponent* C) {
  return dynamic_cast<lcl::TControl*>(C);
}
inline lcl::TWinControl* Win(lcl::TComponent* C) {
  return dynamic_cast<lcl::TWinControl*>(C);
}

inline std::vector<lcl::TPersistent*> Sel(std::initializer_list<lcl::TComponent*> L) {
  return {L.begin(), L.end()};
}

// The names of Root's owned components, in creation order: what a design
// holds, in one comparable value.
inline std::vector<std::string> Names(const lcl::TComponent* Root) {
  std::vector<std::string> N;
  for (const lcl::TComponent* C : Root->ComponentList()) N.push_back(C->Name());
  return N;
}

}  // namespace designtest
