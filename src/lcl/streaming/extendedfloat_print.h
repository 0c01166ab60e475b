// Text form of the x87 80-bit float stored as vaExtended, as the platform's
// binary-to-text converter prints it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lcl {

inline constexpr size_t ExtendedTextLen = 29;

// Writes exactly ExtendedTextLen characters for the 10 stored bytes: sign
// character, d.dddd (21 significant digits, rounded to nearest), 'E', exponent
// sign and 4 digits; infinities and NaN right-aligned ("+Inf", "-Inf", "Nan").
void FormatExtended(const uint8_t* Bytes, char* Out);

}  // namespace lcl
