// Binary-to-text behaviour the corpus cannot show: the stream contract,
// hostile lengths and nesting, and our own choices for vaUTF8String and
// unusual vaExtended encodings.
#include <gtest/gtest.h>

#include <string>

#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

std::string SStr(const std::string& S) {
  return char(S.size()) + S;
}

std::string U32(uint32_t V) {
  return {char(V), char(V >> 8), char(V >> 16), char(V >> 24)};
}

// TPF0, root "F: TF" with the given property bytes, no children.
std::string Form(const std::string& Props) {
  return "TPF0" + SStr("TF") + SStr("F") + Props + std::string(2, '\0');
}

std::string Prop(const std::string& Name, char Type, const std::string& Payload) {
  return SStr(Name) + Type + Payload;
}

std::string Utf8Prop(const std::string& Bytes) {
  return Prop("S", 0x14, U32(uint32_t(Bytes.size())) + Bytes);
}

std::string Text(const std::string& Props) {
  return "object F: TF\n" + Props + "end\n";
}

std::string ErrorOf(const std::string& Bin) {
  try {
    ObjectBinaryToText(Bin);
  } catch (const EReadError& E) {
    return E.Message();
  }
  return "no error";
}

TEST(ObjectBinaryToText, StreamStopsAfterRootAndAppendsAtOutputPosition) {
  const std::string Bin = Form(Prop("A", 0x02, "\x05"));
  const std::string Trailing = "\x01\x02garbage";
  const std::string Want = Text("  A = 5\n");

  TMemoryStream In, Out;
  In.WriteBuffer("skip" + Bin + Trailing);
  In.SetPosition(4);
  Out.WriteBuffer("head:");
  ObjectBinaryToText(In, Out);
  EXPECT_EQ(In.Position(), int64_t(4 + Bin.size()));
  EXPECT_EQ(Out.View(), "head:" + Want);

  // A stream that is not a memory stream takes the copying path.
  const std::string Data = Bin + Trailing;
  TReadOnlyMemoryStream Ro(Data);
  TMemoryStream Out2;
  ObjectBinaryToText(Ro, Out2, TObjectTextEncoding::oteLFM);
  EXPECT_EQ(Ro.Position(), int64_t(Bin.size()));
  EXPECT_EQ(Out2.View(), Want);
}

TEST(ObjectBinaryToText, FailureWritesNothingAndConsumesNothing) {
  // Valid up to a property whose type has no text form.
  const std::string Bin = Form(Prop("A", 0x02, "\x05") + Prop("B", 0x0F, "abcd"));
  TMemoryStream In, Out;
  In.WriteBuffer(Bin);
  In.SetPosition(0);
  Out.WriteBuffer("keep");
  EXPECT_THROW(ObjectBinaryToText(In, Out), EReadError);
  EXPECT_EQ(Out.View(), "keep");
  EXPECT_EQ(Out.Position(), 4);
  EXPECT_EQ(In.Position(), 0);

  TReadOnlyMemoryStream Ro(Bin);
  EXPECT_THROW(ObjectBinaryToText(Ro, Out), EReadError);
  EXPECT_EQ(Ro.Position(), 0);
  EXPECT_EQ(Out.View(), "keep");
}

TEST(ObjectBinaryToText, DeclaredLengthsBeyondTheDataFailAtOnce) {
  struct TCase {
    const char* What;
    std::string Property;
  };
  const TCase Cases[] = {
      {"long string", Prop("S", 0x0C, U32(0xFFFFFFFF))},
      {"utf-8 string", Prop("S", 0x14, U32(0xFFFFFFFF))},
      {"binary block", Prop("B", 0x0A, U32(0xFFFFFFFF) + "ab")},
      // 2 * count does not wrap around in 32 bits.
      {"wide string", Prop("W", 0x12, U32(0x80000001) + "ab")},
      {"unicode string", Prop("W", 0x15, U32(0xFFFFFFFF))},
      {"short string", Prop("S", 0x06,
                            "\xFF"
                            "abc")},
      {"set element", Prop("E", 0x0B,
                           "\x01"
                           "a"
                           "\xF0"
                           "bc")},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    // The damaged value is the last thing in the data, as in a cut-off file.
    const std::string Bin = "TPF0" + SStr("TF") + SStr("F") + C.Property;
    const std::string Message = ErrorOf(Bin);
    EXPECT_EQ(Message.rfind("Stream read error", 0), 0u) << Message;
    EXPECT_NE(Message.find("byte " + std::to_string(Bin.size())), std::string::npos) << Message;
  }
}

TEST(ObjectBinaryToText, NestingIsLimited) {
  // Each object: class "TA", no name, no properties, then the next one as its
  // child; the end-of-children zeros close them all.
  auto Objects = [](int Depth) {
    std::string Bin = "TPF0";
    for (int I = 0; I < Depth; ++I) Bin += SStr("TA") + SStr("") + '\0';
    for (int I = 0; I < Depth; ++I) Bin += '\0';
    return Bin;
  };
  auto Lists = [](int Depth) {
    return Form(Prop("L", 0x01, std::string(Depth - 1, '\x01') + std::string(Depth, '\0')));
  };
  auto Collections = [](int Depth) {
    // Each item holds one property whose value is the next collection.
    std::string Open, Close;
    for (int I = 1; I < Depth; ++I) {
      Open += "\x01" + SStr("C") + "\x0E";
      Close += std::string(2, '\0');
    }
    return Form(Prop("C", 0x0E, Open + '\0' + Close));
  };
  struct TCase {
    const char* What;
    std::string (*Build)(int);
    int Outside;  // levels used by the enclosing root object
  };
  const TCase Cases[] = {
      {"objects", +Objects, 0}, {"lists", +Lists, 1}, {"collections", +Collections, 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_NO_THROW(ObjectBinaryToText(C.Build(MaxObjectTextNesting - C.Outside)));
    const std::string Message = ErrorOf(C.Build(MaxObjectTextNesting - C.Outside + 1));
    EXPECT_NE(Message.find("nested more than 1000"), std::string::npos) << Message;
  }
}

TEST(ObjectBinaryToText, Utf8StringDecoding) {
  struct TCase {
    const char* What;
    std::string Bytes;
    std::string Dfm;
    std::string Lfm;  // this mode escapes each byte of a vaUTF8String alone
  };
  const TCase Cases[] = {
      // A valid astral character prints as the UTF-16 pair, which parses back.
      {"astral", "\xF0\x9F\x99\x82", "#55357#56898", "#240#159#153#130"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "#56319#57343", "#244#143#191#191"},
      // Anything short of valid keeps the platform's 5-bit lead decoding.
      {"above U+10FFFF", "\xF4\x90\x80\x80", "#5308416", "#244#144#128#128"},
      {"overlong", "\xF0\x8F\xBF\xBF", "#4259839", "#240#143#191#191"},
      {"lead F8", "\xF8\x80\x80\x80", "#6291456", "#248#128#128#128"},
      {"bad continuation",
       "\xF0\x9F\x99"
       "A",
       "#4322881", "#240#159#153'A'"},
      // Cut short by the string's end: the lead prints as its byte value and
      // decoding goes on with the next byte.
      {"cut 2-byte", "a\xC3", "'a'#195", "'a'#195"},
      {"cut 3-byte",
       "caf\xE9"
       "!",
       "'caf'#233'!'", "'caf'#233'!'"},
      {"cut 4-byte", "\xF0\x9F\x99", "#240#159#153", "#240#159#153"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::string Bin = Form(Utf8Prop(C.Bytes));
    EXPECT_EQ(ObjectBinaryToText(Bin), Text("  S = " + C.Dfm + "\n"));
    EXPECT_EQ(ObjectBinaryToText(Bin, TObjectTextEncoding::oteLFM), Text("  S = " + C.Lfm + "\n"));
  }
}

TEST(ObjectBinaryToText, UnusualExtendedEncodings) {
  struct TCase {
    const char* What;
    uint64_t Mantissa;
    uint16_t SignExp;
    const char* Want;
  };
  const TCase Cases[] = {
      // Non-canonical encodings print their arithmetic value.
      {"pseudo-denormal", 0x8000000000000000, 0x0000, " 3.36210314311209350626E-4932"},
      {"unnormal", 0x4000000000000000, 0x3FFF, " 5.00000000000000000000E-0001"},
      {"unnormal zero", 0, 0x3FFF, " 0.00000000000000000000E+0000"},
      {"pseudo-infinity", 0, 0xFFFF, "                         -Inf"},
      {"negative NaN", 0xC000000000000000, 0xFFFF, "                          Nan"},
      // Exact ties at the 21st digit round away from zero, even after an even
      // digit: 1.152921504606846976125E+18 = (2^63 + 1) / 8.
      {"tie after even digit", 0x8000000000000001, 0x403B, " 1.15292150460684697613E+0018"},
      {"negative tie", 0x8000000000000001, 0xC03B, "-1.15292150460684697613E+0018"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    std::string Payload(10, '\0');
    for (int I = 0; I < 8; ++I) Payload[I] = char(C.Mantissa >> (8 * I));
    Payload[8] = char(C.SignExp);
    Payload[9] = char(C.SignExp >> 8);
    EXPECT_EQ(ObjectBinaryToText(Form(Prop("X", 0x05, Payload))),
              Text(std::string("  X = ") + C.Want + "\n"));
  }
}

TEST(ObjectBinaryToText, ErrorsNameTheirPlace) {
  const std::string Bin = Form(Prop("A", 0x02, "\x05") + Prop("B", 0x10, std::string(8, '\0')));
  const std::string Message = ErrorOf(Bin);
  EXPECT_EQ(Message.rfind("Invalid property type from streamed property: 16", 0), 0u) << Message;
  EXPECT_NE(Message.find("vaCurrency"), std::string::npos) << Message;
  EXPECT_NE(Message.find("byte 15"), std::string::npos) << Message;

  // A class name of 242 bytes starts with F2, read as a prefix with a position.
  const std::string Long = "TPF0" + SStr("TF") + SStr("F") + '\0' + '\xF2' + std::string(242, 'T') +
                           std::string(3, '\0');
  EXPECT_NE(ErrorOf(Long).find("240 to 255 bytes"), std::string::npos) << ErrorOf(Long);
}

}  // namespace
