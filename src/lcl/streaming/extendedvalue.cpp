/*
 * Converts between long double and the stored 10-byte extended layout: eight significand bytes,
 * then a 16-bit sign-and-exponent word, both little endian. Where long double already has that
 * layout, the bytes are copied as they are; otherwise the fields are built and read by arithmetic.
 */
#include "lcl/streaming/extendedvalue.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lcl {

namespace {
constexpr bool NativeExtended = std::numeric_limits<long double>::digits == 64 &&
                                std::numeric_limits<long double>::max_exponent == 16384;
}  // namespace

void LongDoubleToExtended(long double Value, uint8_t* Out) {
  if constexpr (NativeExtended) {
    std::memcpy(Out, &Value, 10);
  } else {
    uint64_t Mant = 0;
    uint16_t Exp = 0;
    bool Neg = std::signbit(Value);
    if (std::isnan(Value)) {
      Exp = 0x7FFF;
      Mant = 0xC000000000000000ull;
    } else if (std::isinf(Value)) {
      Exp = 0x7FFF;
      Mant = 0x8000000000000000ull;
    } else if (Value != 0) {
      int E = 0;
      long double F = std::frexp(std::fabs(Value), &E);  // [0.5, 1)
      // F in [0.5, 1) scaled by 2^64 puts its top bit at bit 63, the explicit integer bit. For
      // example, 1.0 gives F = 0.5 and E = 1, so Mant = 0x8000000000000000 and Exp = 16383.
      Mant = uint64_t(std::ldexp(F, 64));
      Exp = uint16_t(E - 1 + 16383);
    }
    for (int I = 0; I < 8; ++I) Out[I] = uint8_t(Mant >> (8 * I));
    Exp |= Neg ? 0x8000 : 0;
    Out[8] = uint8_t(Exp);
    Out[9] = uint8_t(Exp >> 8);
  }
}

long double ExtendedToLongDouble(const uint8_t* In) {
  if constexpr (NativeExtended) {
    long double V = 0;
    std::memcpy(&V, In, 10);
    return V;
  } else {
    uint64_t Mant = 0;
    for (int I = 0; I < 8; ++I) Mant |= uint64_t(In[I]) << (8 * I);
    uint16_t SE = uint16_t(In[8] | (In[9] << 8));
    bool Neg = SE & 0x8000;
    int Exp = SE & 0x7FFF;
    long double V;
    if (Exp == 0x7FFF)
      V = (Mant << 1) ? std::numeric_limits<long double>::quiet_NaN()
                      : std::numeric_limits<long double>::infinity();
    else
      V = std::ldexp((long double)Mant, (Exp == 0 ? 1 : Exp) - 16383 - 63);
    return Neg ? -V : V;
  }
}

}  // namespace lcl
