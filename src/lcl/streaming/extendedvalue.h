// The 10-byte x87 extended format of vaExtended values, to and from the
// C++ long double (which is that format on x86 with gcc/clang, and a plain
// double elsewhere).
#pragma once

#include <cstdint>

namespace lcl {

void LongDoubleToExtended(long double Value, uint8_t* Out);  // 10 bytes
long double ExtendedToLongDouble(const uint8_t* In);         // 10 bytes

}  // namespace lcl
