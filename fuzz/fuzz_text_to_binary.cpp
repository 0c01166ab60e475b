// Text form (clipboard, .lfm files) to binary; what converts prints back to the very same bytes.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::TextToBinary, Data, Size);
}
