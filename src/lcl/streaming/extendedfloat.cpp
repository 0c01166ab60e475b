#include "lcl/streaming/extendedfloat.h"

#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <limits>

namespace lcl {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

namespace {

// The application may switch to a locale whose decimal separator is ','.
locale_t CLocale() {
  static const locale_t Loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return Loc;
}

}  // namespace

void DecimalToExtended(std::string_view Text, uint8_t* Out) {
  // A bounded, NUL-terminated copy, so strtold sees exactly the literal.
  char Buf[272];
  const size_t N = Text.size() < sizeof Buf - 1 ? Text.size() : sizeof Buf - 1;
  std::memcpy(Buf, Text.data(), N);
  Buf[N] = '\0';
  const long double Value = strtold_l(Buf, nullptr, CLocale());
  // x86-64 keeps the 10 significant bytes first, little endian.
  std::memcpy(Out, &Value, 10);
}

}  // namespace lcl
