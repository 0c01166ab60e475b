/*
 * Checks how TFormResFile loads a design file. It recognises, by content alone, a container (a
 * magic, a 16-bit flag and a scrambled zlib payload), a plain binary stream or the text form, and
 * leaves the binary stream in the output at position 0. The helpers build containers in the same
 * order the loader must undo: compress, scramble, then prefix the magic and flag. Load runs
 * LoadFromStream on a read-only view of the bytes and records the result, the output, its position
 * and IsFrame, which the caller seeds so the checks can see whether the loader wrote it. Refused
 * inputs must leave the output empty and IsFrame unchanged, and damaged payloads throw
 * EZDecompressionError.
 */
#include "document/uFormDesignerFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "lcl/streaming/objecttext.h"
#include "testdata.h"

using namespace lcl;

namespace {

const std::string SmallText = "object Form1: TForm1\n  Left = 10\n  Caption = 'Hi'\nend\n";

std::string Compress(const std::string& Data) {
  // compressBound gives the largest size level-9 compression can need. The buffer is then cut to
  // the length compress2 wrote back into Len.
  uLongf Len = compressBound(uLong(Data.size()));
  std::string Out(Len, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(Out.data()), &Len,
                      reinterpret_cast<const Bytef*>(Data.data()), uLong(Data.size()), 9),
            Z_OK);
  Out.resize(Len);
  return Out;
}

std::string Container(const std::string& Zlib, uint16_t Flag = 1) {
  std::string Payload = Zlib;
  // The copy is scrambled in place, so Zlib itself stays unchanged.
  TFormResFile::Scramble(reinterpret_cast<uint8_t*>(Payload.data()), Payload.size());
  std::string File(TFormResFile::ContainerMagic, 10);
  // The flag follows the first 10 bytes of ContainerMagic, low byte first: Flag 1 gives bytes 01
  // 00, and 65535 gives FF FF.
  File += char(Flag & 0xFF);
  File += char(Flag >> 8);
  return File + Payload;
}

struct TLoad {
  bool Result = false;
  std::string Output;
  // Stays -1 until Load fills it in.
  int64_t OutputPosition = -1;
  bool IsFrame = false;
};

TLoad Load(const std::string& File, bool IsFrameBefore = false) {
  TReadOnlyMemoryStream In(File);
  TMemoryStream Out;
  TLoad R;
  // IsFrame is in-out. It is seeded with the caller's value so a check can tell whether the loader
  // changed it.
  R.IsFrame = IsFrameBefore;
  R.Result = TFormResFile::LoadFromStream(In, Out, R.IsFrame);
  R.Output = std::string(Out.View());
  R.OutputPosition = Out.Position();
  return R;
}

}  // namespace

TEST(FormResFile, RecognisesTheThreeKindsByContentOnly) {
  const std::string Bin = ObjectTextToBinary(SmallText);
  // Container with any flag >= 1, plain stream, text form: all give the stream.
  for (uint16_t Flag : {1, 2, 65535}) {
    TLoad R = Load(Container(Compress(Bin), Flag));
    EXPECT_TRUE(R.Result) << Flag;
    EXPECT_EQ(R.Output, Bin) << Flag;
    EXPECT_EQ(R.OutputPosition, 0);
  }
  TLoad Plain = Load(Bin);
  EXPECT_TRUE(Plain.Result);
  EXPECT_EQ(Plain.Output, Bin);
  TLoad Text = Load(SmallText);
  EXPECT_TRUE(Text.Result);
  EXPECT_EQ(Text.Output, Bin);
  EXPECT_EQ(Text.OutputPosition, 0);
  // A text root of class TForm1 is not reported as a frame.
  EXPECT_FALSE(Text.IsFrame);
}

TEST(FormResFile, RejectsWithoutTouchingOutput) {
  const std::string Bin = ObjectTextToBinary(SmallText);
  struct {
    const char* Why;
    std::string File;
  } Cases[] = {
      {"12 bytes of TPF0", std::string("TPF0") + std::string(8, 'x')},
      {"empty", ""},
      {"flag 0", Container(Compress(Bin), 0)},
      {"byte-order mark before object", "\xEF\xBB\xBF" + SmallText},
      {"leading space", " " + SmallText},
      {"inherited", "inherited Form1: TForm1\nend\n"},
      {"upper case", "OBJECT Form1: TForm1\nend\n"},
      {"garbage", std::string(100, 'z')},
  };
  for (const auto& C : Cases) {
    TLoad R = Load(C.File, true);
    EXPECT_FALSE(R.Result) << C.Why;
    // No refusal writes anything to the output.
    EXPECT_TRUE(R.Output.empty()) << C.Why;
    EXPECT_TRUE(R.IsFrame) << C.Why << ": IsFrame must keep the caller's value";
  }
  // One more byte after the 12 and the plain stream is copied whole.
  std::string Thirteen = std::string("TPF0") + std::string(9, 'x');
  TLoad R = Load(Thirteen);
  EXPECT_TRUE(R.Result);
  EXPECT_EQ(R.Output, Thirteen);
}

TEST(FormResFile, DamagedContainersRaiseAndNeverHang) {
  std::string Big;
  // 3000 distinct captions make the compressed payload large enough that cutting it in half, or
  // just before its end, is a real truncation.
  for (int I = 0; I < 3000; ++I) Big += "  Caption" + std::to_string(I) + " = 'text'\n";
  const std::string Bin = ObjectTextToBinary("object F: TForm\n" + Big + "end\n");
  const std::string Z = Compress(Bin);
  ASSERT_GT(Z.size(), 100u);

  struct {
    const char* Why;
    std::string Zlib;
    const char* Message;
  } Cases[] = {
      {"truncated in the middle", Z.substr(0, Z.size() / 2), nullptr},
      {"truncated before the checksum", Z.substr(0, Z.size() - 2), nullptr},
      {"bad header", "\x00\x01" + Z.substr(2), "data error"},
      {"not zlib at all", std::string(64, '\x55'), "data error"},
      {"asks for a dictionary", std::string("\x78\xBB\x00\x00\x00\x01", 6) + Z.substr(2), nullptr},
  };
  for (const auto& C : Cases) {
    try {
      Load(Container(C.Zlib));
      ADD_FAILURE() << C.Why << ": no error";
    } catch (const EZDecompressionError& E) {
      // A null Message means any message will do, as long as it is not empty.
      if (C.Message) {
        EXPECT_EQ(E.Message(), C.Message) << C.Why;
      }
      EXPECT_FALSE(E.Message().empty()) << C.Why;
    }
  }
  // Bytes after the end of the zlib stream are ignored.
  TLoad Trailing = Load(Container(Z + "trailing junk"));
  EXPECT_TRUE(Trailing.Result);
  EXPECT_EQ(Trailing.Output, Bin);
}

TEST(FormResFile, RefusesPayloadsThatInflateTooFar) {
  // One MiB of zeros compresses small but inflates to exactly 1 << 20 bytes. A limit equal to that
  // size passes, and one byte less is refused with a message containing "refused".
  const std::string Zeros(1 << 20, '\0');
  const std::string Z = Compress(Zeros);
  const auto* P = reinterpret_cast<const uint8_t*>(Z.data());
  EXPECT_EQ(TFormResFile::InflatePayload(P, Z.size(), 1 << 20), Zeros);
  try {
    TFormResFile::InflatePayload(P, Z.size(), (1 << 20) - 1);
    FAIL();
  } catch (const EZDecompressionError& E) {
    EXPECT_NE(E.Message().find("refused"), std::string::npos) << E.Message();
  }
  // MaxInflatedSize must stay at least 64 MiB.
  static_assert(TFormResFile::MaxInflatedSize >= 64 * 1024 * 1024, "real designs must fit");
}

TEST(FormResFile, ReportsFrames) {
  struct {
    const char* Text;
    bool Frame;
  } Cases[] = {
      {"object Frame1: TFrame\n  Left = 0\nend\n", true},
      {"object Frame1: TFrame1\n  Left = 0\n  DesignLeft = 5\n  DesignTop = 7\nend\n", true},
      {"object Form1: TForm1\n  Left = 0\n  Caption = 'DesignLeft'\nend\n", false},
      {"object Form1: TForm1\n  object DesignLeft: TFrame\n  end\nend\n", false},
  };
  for (const auto& C : Cases) {
    // A frame is recognised by a TFrame root class or by DesignLeft and DesignTop on the root. The
    // same word in a caption's text or as a child's name does not count.
    TLoad R = Load(C.Text);
    EXPECT_TRUE(R.Result);
    EXPECT_EQ(R.IsFrame, C.Frame) << C.Text;
  }
}

TEST(FormResFile, TextErrorsPassThrough) {
  // A text parse error reaches the caller as EParserError instead of becoming a false result.
  EXPECT_THROW(Load("object Form1: TForm1\n  Caption = 'open\nend\n"), EParserError);
}

TEST(FormResFile, ZLibMessages) {
  // Maps zlib return codes to their messages, with 0 giving an empty string.
  EXPECT_EQ(ZLibErrorMessage(2), "need dictionary");
  EXPECT_EQ(ZLibErrorMessage(1), "stream end");
  EXPECT_EQ(ZLibErrorMessage(0), "");
  EXPECT_EQ(ZLibErrorMessage(-1), "file error");
  EXPECT_EQ(ZLibErrorMessage(-2), "stream error");
  EXPECT_EQ(ZLibErrorMessage(-3), "data error");
  EXPECT_EQ(ZLibErrorMessage(-4), "insufficient memory");
  EXPECT_EQ(ZLibErrorMessage(-5), "buffer error");
  EXPECT_EQ(ZLibErrorMessage(-6), "incompatible version");
}
