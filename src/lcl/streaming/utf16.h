// UTF-8 <-> UTF-16 for the wide string values of component streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lcl {

// Bytes that are not valid UTF-8 become '?', as the platform's conversion does.
std::u16string Utf8ToUtf16(std::string_view Utf8);
// Unpaired surrogates become '?'.
std::string Utf16ToUtf8(std::u16string_view Utf16);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& Out, uint32_t CodePoint);

}  // namespace lcl
