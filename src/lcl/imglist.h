// Image lists: the images are streamed as the defined binary properties
// Bitmap and BitmapAdv, kept here as the stream had them.
#pragma once

#include "binaryblocks.h"
#include "classes.h"

namespace lcl {

class TCustomImageList : public TComponent {
  LCL_DECLARE_CLASS(TCustomImageList)

 public:
  using TComponent::TComponent;
  void DefineProperties(TFiler* Filer) override;
  TBinaryBlocks& ImageData() { return FImageData; }

 private:
  TBinaryBlocks FImageData;
};

void RegisterImgList();

}  // namespace lcl
