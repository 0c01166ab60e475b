// Any bytes as a design file: recognised or not, errors are exceptions only.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::FormResFile, Data, Size);
}
