#include "uResImagesIntf.h"

int TResImages::GetImageIndex(const QString&, int) {
  return -1;
}

QIcon TResImages::Icon(int, int) const {
  return {};
}

TResImages& ResImages() {
  static TResImages Images;
  return Images;
}
