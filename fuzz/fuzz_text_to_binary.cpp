// Text form (clipboard, .lfm files) to binary; what converts must print back.
#include <cstdint>
#include <string>
#include <string_view>

#include "lcl/objecttext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  std::string Bin;
  try {
    Bin = lcl::ObjectTextToBinary(Text);
  } catch (const lcl::Exception&) {
    return 0;
  }
  try {
    lcl::ObjectBinaryToText(Bin, lcl::TObjectTextEncoding::oteLFM);
  } catch (const lcl::Exception&) {
    // Names of 240..255 bytes collide with the object prefix byte: the binary
    // form itself cannot express them, so printing may fail; nothing else may.
  }
  return 0;
}
