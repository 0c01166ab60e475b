// Any bytes read into a design root as a design file is read, then written back.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::ReadComponent, Data, Size);
}
