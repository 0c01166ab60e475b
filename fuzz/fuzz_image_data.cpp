// Any bytes as an image list's data, an image file header and a picture's data.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::ImageData, Data, Size);
}
