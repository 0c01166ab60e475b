/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Utf8ToUtf16 decodes each sequence,
 * checks its continuation bytes, overlong forms, surrogates and range, and emits one or two units;
 * bad input becomes '?' and skips one byte. Utf16ToUtf8 joins surrogate pairs and encodes every
 * code point through AppendUtf8.
 */
#include "lcl/streaming/utf16.h"

#include <cstdint>

namespace lcl {

std::u16string Utf8ToUtf16(std::string_view S) {
  std::u16string Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    uint8_t B = uint8_t(S[I]);
    if (B < 0x80) {
      Out.push_back(char16_t(B));
      ++I;
      continue;
    }
    // The lead byte gives the length, for example 0xE2 gives 3; 0x80–0xC1 give 0, which also
    // rejects two-byte overlong forms.
    int Len = B >= 0xF0 && B <= 0xF4 ? 4 : B >= 0xE0 ? 3 : B >= 0xC2 && B < 0xE0 ? 2 : 0;
    if (B > 0xF4) Len = 0;
    uint32_t Cp = Len == 2 ? B & 0x1F : Len == 3 ? B & 0x0F : B & 0x07;
    bool Ok = Len > 0 && I + size_t(Len) <= S.size();
    for (int K = 1; Ok && K < Len; ++K) {
      uint8_t C = uint8_t(S[I + size_t(K)]);
      if ((C & 0xC0) != 0x80) Ok = false;
      Cp = (Cp << 6) | (C & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (Ok && ((Len == 3 && Cp < 0x800) || (Len == 4 && (Cp < 0x10000 || Cp > 0x10FFFF)) ||
               (Cp >= 0xD800 && Cp <= 0xDFFF)))
      Ok = false;
    if (!Ok) {
      Out.push_back(u'?');
      // Only the lead byte is skipped, so the bytes after it are tried again on their own.
      ++I;
      continue;
    }
    // U+1F600 becomes 0xF600 after the subtraction, then the pair D83D DE00.
    if (Cp >= 0x10000) {
      Cp -= 0x10000;
      Out.push_back(char16_t(0xD800 + (Cp >> 10)));
      Out.push_back(char16_t(0xDC00 + (Cp & 0x3FF)));
    } else {
      Out.push_back(char16_t(Cp));
    }
    I += size_t(Len);
  }
  return Out;
}

void AppendUtf8(std::string& Out, uint32_t C) {
  if (C < 0x80) {
    Out += char(C);
  } else if (C < 0x800) {
    Out += char(0xC0 | (C >> 6));
    Out += char(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += char(0xE0 | (C >> 12));
    Out += char(0x80 | ((C >> 6) & 0x3F));
    Out += char(0x80 | (C & 0x3F));
  } else {
    Out += char(0xF0 | (C >> 18));
    Out += char(0x80 | ((C >> 12) & 0x3F));
    Out += char(0x80 | ((C >> 6) & 0x3F));
    Out += char(0x80 | (C & 0x3F));
  }
}

std::string Utf16ToUtf8(std::u16string_view S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    uint32_t Cp = S[I];
    if (Cp >= 0xD800 && Cp <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 &&
        S[I + 1] <= 0xDFFF) {
      // A high and a following low surrogate combine: D83D DE00 gives 0x1F600 again.
      Cp = 0x10000 + ((Cp - 0xD800) << 10) + (uint32_t(S[I + 1]) - 0xDC00);
      ++I;
    } else if (Cp >= 0xD800 && Cp <= 0xDFFF) {
      Cp = '?';
    }
    AppendUtf8(Out, Cp);
  }
  return Out;
}

}  // namespace lcl
