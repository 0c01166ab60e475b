// Any bytes as a design file: recognised or not, errors are exceptions only.
#include <cstdint>
#include <string_view>

#include "document/uFormDesignerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  lcl::TReadOnlyMemoryStream In(std::string_view(reinterpret_cast<const char*>(Data), Size));
  lcl::TMemoryStream Out;
  bool IsFrame = false;
  try {
    TFormResFile::LoadFromStream(In, Out, IsFrame);
  } catch (const lcl::Exception&) {
  }
  return 0;
}
