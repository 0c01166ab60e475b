#include "imglist.h"

namespace lcl {

void TCustomImageList::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  FImageData.Define(Filer, "Bitmap");
  FImageData.Define(Filer, "BitmapAdv");
}

void RegisterImgList() {
  RegisterComponentFactory(
      "TCustomImageList",
      [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TCustomImageList(O, C); });
}

}  // namespace lcl
