// Dialog components whose constructors fill in values of their own.
#pragma once

#include "classes.h"

namespace lcl {

// Starts with the platform's twenty custom colours, ColorA=000000 ... ColorT.
class TColorDialog : public TComponent {
  LCL_DECLARE_CLASS(TColorDialog)

 public:
  TColorDialog(TComponent* AOwner, const TClassInfo* Class);
  explicit TColorDialog(TComponent* AOwner) : TColorDialog(AOwner, &StaticClass()) {}
};

void RegisterDialogs();

}  // namespace lcl
