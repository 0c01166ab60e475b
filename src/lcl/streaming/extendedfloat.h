// Decimal text to the x87 80-bit extended format the binary stream stores.
#pragma once

#include <cstdint>
#include <string_view>

namespace lcl {

// Text is a decimal literal ([-]digits[.digits][e[+-]digits], at most 255
// characters). Writes the nearest value (ties to even) as 10 bytes: the
// 64-bit significand, then sign and exponent, little endian. Too large gives
// infinity, too small zero.
void DecimalToExtended(std::string_view Text, uint8_t* Out);

}  // namespace lcl
