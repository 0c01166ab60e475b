// Any bytes read into a design root as a design file is read, then written
// back: errors are exceptions or reports only, and nothing leaks.
#include <cstdint>
#include <string_view>

#include "document/uComponentManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Quiet = [] {
    SetComponentManagerErrorReporter([](const std::string&) {});
    return true;
  }();
  (void)Quiet;
  lcl::TComponent* Root = lcl::ClassInfoOf("TForm").CreateComponent(nullptr);
  Root->SetDesigning(true);
  try {
    lcl::TReadOnlyMemoryStream In(std::string_view(reinterpret_cast<const char*>(Data), Size));
    TComponentManager::ReadComponentFromStream(Root, In);
    lcl::TMemoryStream Out;
    TComponentManager::WriteComponentToStream(Root, Out);
  } catch (const lcl::Exception&) {
  }
  Root->Free();
  return 0;
}
