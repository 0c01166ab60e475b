// Clipboard text of several object blocks, block by block, and back to the same blocks.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::TextBlocks, Data, Size);
}
