// Binary streams from outside to text, in both escaping modes.
#include <cstdint>
#include <string_view>

#include "lcl/objecttext.h"
#include "lcl/streamscan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Bin(reinterpret_cast<const char*>(Data), Size);
  for (auto Enc : {lcl::TObjectTextEncoding::oteDFM, lcl::TObjectTextEncoding::oteLFM}) {
    try {
      lcl::ObjectBinaryToText(Bin, Enc);
    } catch (const lcl::Exception&) {
    }
  }
  lcl::TComponentStreamScanner Scan(Bin);
  Scan.Validate();
  Scan.RootIsFrame();
  return 0;
}
