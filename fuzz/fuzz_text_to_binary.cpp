// Text form (clipboard, .lfm files) to binary. What converts must print back
// as UTF-8-keeping text that converts to the very same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "lcl/objecttext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  std::string Bin, Printed;
  try {
    Bin = lcl::ObjectTextToBinary(Text);
  } catch (const lcl::Exception&) {
    return 0;
  }
  try {
    Printed = lcl::ObjectBinaryToText(Bin, lcl::TObjectTextEncoding::oteLFM);
  } catch (const lcl::Exception&) {
    // Names of 240..255 bytes collide with the object prefix byte: the binary
    // form itself cannot express them, so printing may fail; nothing else may.
    return 0;
  }
  // Infinity and NaN print in a form the text syntax has no literal for.
  if (Printed.find("Inf\n") != std::string::npos || Printed.find("Nan\n") != std::string::npos)
    return 0;
  std::string Again;
  try {
    Again = lcl::ObjectTextToBinary(Printed);
  } catch (const lcl::Exception& E) {
    std::fprintf(stderr, "printed text does not parse back: %s\n", E.what());
    __builtin_trap();
  }
  if (Again != Bin) {
    std::fprintf(stderr, "round trip changed the bytes\n");
    __builtin_trap();
  }
  return 0;
}
