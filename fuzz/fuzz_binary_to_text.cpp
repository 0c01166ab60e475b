// Binary streams from outside to text, in both escaping modes, and the stream scanner.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return pavexfuzz::RunOrTrap(pavexfuzz::BinaryToText, Data, Size);
}
