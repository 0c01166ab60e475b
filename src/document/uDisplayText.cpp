#include "uDisplayText.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendHex(std::string& Out, const char* Format, unsigned Value) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, Format, Value);
  Out += Buf;
}

// Length of the well-formed UTF-8 sequence at P (0 when malformed) and its code point.
size_t DecodeUtf8(std::string_view S, size_t P, uint32_t& Code) {
  const auto B0 = uint8_t(S[P]);
  size_t N;
  uint32_t Min;
  if (B0 >= 0xC2 && B0 <= 0xDF) {
    N = 2, Min = 0x80, Code = B0 & 0x1F;
  } else if (B0 >= 0xE0 && B0 <= 0xEF) {
    N = 3, Min = 0x800, Code = B0 & 0x0F;
  } else if (B0 >= 0xF0 && B0 <= 0xF4) {
    N = 4, Min = 0x10000, Code = B0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed and is never read past the end.
  if (S.size() - P < N) return 0;
  for (size_t I = 1; I < N; ++I) {
    const auto B = uint8_t(S[P + I]);
    if ((B & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (B & 0x3F);
  }
  // Min refuses overlong forms: E0 80 80 decodes to 0, below 0x800, and answers 0. Surrogates and
  // codes above 0x10FFFF are refused the same way.
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return N;
}

bool IsHiddenControl(uint32_t Code) {
  return (Code >= 0x80 && Code <= 0x9F) || Code == 0x2028 || Code == 0x2029 ||
         (Code >= 0x202A && Code <= 0x202E) || (Code >= 0x2066 && Code <= 0x2069);
}

}  // namespace

std::string EscapeForDisplay(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (size_t P = 0; P < Text.size();) {
    const auto B = uint8_t(Text[P]);
    if (B < 0x80) {
      switch (B) {
        case '\n': Out += "\\n"; break;
        case '\r': Out += "\\r"; break;
        case '\t': Out += "\\t"; break;
        default:
          if (B < 0x20 || B == 0x7F)
            AppendHex(Out, "\\x%02X", B);
          else
            Out += char(B);
      }
      ++P;
      continue;
    }
    uint32_t Code = 0;
    const size_t N = DecodeUtf8(Text, P, Code);
    if (N == 0) {
      // A lone byte such as 0x9B is a control introducer to some terminals.
      AppendHex(Out, "\\x%02X", B);
      ++P;
    } else if (IsHiddenControl(Code)) {
      AppendHex(Out, "\\u%04X", Code);
      P += N;
    } else {
      Out.append(Text.substr(P, N));
      P += N;
    }
  }
  return Out;
}
