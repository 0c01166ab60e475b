// vaExtended values in the text form: the exact 80-bit value to 21 significant
// digits, through glibc's correctly rounded long double printing.
#include "lcl/streaming/extendedfloat_print.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lcl {

static_assert(std::numeric_limits<long double>::digits == 64,
              "vaExtended values are printed through the x87 80-bit long double");

namespace {

__extension__ typedef unsigned __int128 TUInt128;

// An exact tie at the 21st significant digit, which printf would round to
// even: the platform's digit rounding sends it away from zero. Mantissa * 2^Exp2
// is such a tie when, with Mantissa = Odd * 2^t, the value is Odd * 5^S / 10^S
// (S = -(Exp2 + t) > 0) and Odd * 5^S has exactly 22 digits. Fills the 21
// rounded-up digits and the decimal exponent.
bool RoundedTie(uint64_t Mantissa, int Exp2, char* Digits, int& DecExp) {
  if (Mantissa == 0) return false;
  const int Twos = std::countr_zero(Mantissa);
  const int S = -(Exp2 + Twos);
  if (S <= 0 || S > 31) return false;                                   // 5^32 alone has 23 digits
  constexpr TUInt128 Low = TUInt128(100000000000ULL) * 10000000000ULL;  // 10^21
  TUInt128 P = Mantissa >> Twos;
  for (int I = 0; I < S; ++I)
    if ((P *= 5) >= Low * 10) return false;
  if (P < Low) return false;
  P = P / 10 + 1;
  DecExp = 21 - S;
  if (P == Low) {
    P /= 10;
    ++DecExp;
  }
  for (int I = 20; I >= 0; --I, P /= 10) Digits[I] = char('0' + int(P % 10));
  return true;
}

}  // namespace

void FormatExtended(const uint8_t* Bytes, char* Out) {
  uint64_t Mantissa;
  uint16_t SignExp;
  std::memcpy(&Mantissa, Bytes, 8);
  std::memcpy(&SignExp, Bytes + 8, 2);
  const bool Negative = SignExp & 0x8000;
  const int Exponent = SignExp & 0x7FFF;
  if (Exponent == 0x7FFF) {
    // The integer bit is ignored here, so pseudo-infinities read as infinities.
    const char* Word = (Mantissa << 1) == 0 ? (Negative ? "-Inf" : "+Inf") : "Nan";
    const size_t Len = std::strlen(Word);
    std::memset(Out, ' ', ExtendedTextLen - Len);
    std::memcpy(Out + ExtendedTextLen - Len, Word, Len);
    return;
  }
  // Taking the significand at face value gives denormals, pseudo-denormals and
  // unnormals their arithmetic value instead of the FPU's invalid-operand
  // treatment; the scaling is exact for every finite encoding.
  const int Exp2 = std::max(Exponent, 1) - 16383 - 63;
  char Digits[21];
  int DecExp;
  if (!RoundedTie(Mantissa, Exp2, Digits, DecExp)) {
    const long double Value = std::ldexp(static_cast<long double>(Mantissa), Exp2);
    char Buf[48];
    std::snprintf(Buf, sizeof Buf, "%.20Le", Value);  // d.dddd(20)e+XX
    Digits[0] = Buf[0];
    std::memcpy(Digits + 1, Buf + 2, 20);
    DecExp = std::atoi(Buf + 23);
  }
  Out[0] = Negative ? '-' : ' ';
  Out[1] = Digits[0];
  Out[2] = '.';
  std::memcpy(Out + 3, Digits + 1, 20);
  Out[23] = 'E';
  Out[24] = DecExp < 0 ? '-' : '+';
  const int AbsExp = DecExp < 0 ? -DecExp : DecExp;  // at most 4951
  Out[25] = char('0' + AbsExp / 1000);
  Out[26] = char('0' + AbsExp / 100 % 10);
  Out[27] = char('0' + AbsExp / 10 % 10);
  Out[28] = char('0' + AbsExp % 10);
}

}  // namespace lcl
