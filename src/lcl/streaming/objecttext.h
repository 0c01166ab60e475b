// The platform's binary component stream ("TPF0") and its text form
// (object Form1: TForm1 ... end), converted both ways byte for byte as the
// platform's own converters do.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/streaming/streams.h"

namespace lcl {

enum class TValueType : uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaSingle = 0x0F,
  vaCurrency = 0x10,
  vaDate = 0x11,
  vaWString = 0x12,
  vaInt64 = 0x13,
  vaUTF8String = 0x14,
  vaUString = 0x15,
  vaQWord = 0x16,
};

// Bits of the object prefix byte F0|flags.
enum TFilerFlag : uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

// oteDFM writes every byte >= 127 of a narrow string as #n (the platform's
// default); oteLFM keeps bytes 127..255 raw so UTF-8 text stays readable.
// Text meant for people or the clipboard uses oteLFM.
enum class TObjectTextEncoding { oteDFM, oteLFM };

inline constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

// Objects, lists and collections nested deeper than this are refused with an
// error instead of exhausting the stack.
inline constexpr int MaxObjectTextNesting = 1000;

// Reads text from Input's position to its end and appends the binary stream at
// Output's position. Raises EParserError (with line and column) or
// EConvertError; on error nothing is written to Output.
void ObjectTextToBinary(TStream& Input, TStream& Output);
std::string ObjectTextToBinary(std::string_view Text);

// Reads one binary stream from Input's position and appends its text form at
// Output's position. Raises EReadError; on error nothing is written to Output.
void ObjectBinaryToText(TStream& Input, TStream& Output,
                        TObjectTextEncoding Encoding = TObjectTextEncoding::oteDFM);
std::string ObjectBinaryToText(std::string_view Binary,
                               TObjectTextEncoding Encoding = TObjectTextEncoding::oteDFM);

// The text of several top-level object blocks one after another (what the
// clipboard holds after several components were copied): one binary stream
// per block, in order. Blank text gives none. An error names the block that
// failed, by number and header line, besides the line and column.
std::vector<std::string> ObjectTextToBinaries(std::string_view Text);
// The reverse: each stream's text form, concatenated; the UTF-8-keeping form
// by default, since such text is for the clipboard.
std::string ObjectBinariesToText(std::span<const std::string> Binaries,
                                 TObjectTextEncoding Encoding = TObjectTextEncoding::oteLFM);

}  // namespace lcl
