// The whole reference corpus as one table: every case converted both ways in
// both escaping modes, compared byte for byte with the reference's output, and
// failing exactly where the reference fails - except for the intended
// deviations listed below, where the reference silently corrupts data.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lcl/streaming/objecttext.h"
#include "testdata.h"

using namespace lcl;

namespace {

enum class TDeviation {
  None,
  // Identifiers over 255 bytes: the reference cuts them short, we refuse.
  LongIdentifierRefused,
  // Characters outside the BMP in vaUTF8String: the reference prints a wrong
  // number, we print the character's UTF-16 pair (which also parses back).
  Utf8AstralPrinted,
};

const std::map<std::string, TDeviation> Deviations = {
    {"txt_long_names", TDeviation::LongIdentifierRefused},
    {"txt_long_classname", TDeviation::LongIdentifierRefused},
    {"raw_utf8string", TDeviation::Utf8AstralPrinted},
};

TDeviation DeviationOf(const std::string& Name) {
  auto It = Deviations.find(Name);
  return It == Deviations.end() ? TDeviation::None : It->second;
}

std::string Replace(std::string S, const std::string& From, const std::string& To) {
  for (size_t P = S.find(From); P != std::string::npos; P = S.find(From, P + To.size()))
    S.replace(P, From.size(), To);
  return S;
}

struct TOutcome {
  bool Ok = false;
  std::string Bytes;  // the result, or the error text
};

TOutcome TextToBinary(const std::string& Text) {
  try {
    return {true, ObjectTextToBinary(Text)};
  } catch (const Exception& E) {
    return {false, E.FullMessage()};
  }
}

TOutcome BinaryToText(const std::string& Bin, TObjectTextEncoding Enc) {
  try {
    return {true, ObjectBinaryToText(Bin, Enc)};
  } catch (const Exception& E) {
    return {false, E.FullMessage()};
  }
}

struct TTally {
  int Cases = 0;
  int Checks = 0;
};

// Compares one conversion with what the reference did.
void Expect(TTally& Tally, const std::string& What, const TOutcome& Got, bool WantOk,
            const std::string* Want) {
  ++Tally.Checks;
  if (!WantOk) {
    EXPECT_FALSE(Got.Ok) << What << ": the reference fails here, we did not";
    return;
  }
  ASSERT_TRUE(Got.Ok) << What << ": " << Got.Bytes;
  if (Want) {
    EXPECT_TRUE(Got.Bytes == *Want) << What << ": output differs from the reference";
  }
}

void RunCorpus(const std::string& Dir, bool CheckUtf8RoundTrip, TTally& Tally) {
  for (const auto& Row : testdata::ReadManifest(Dir + "/manifest.tsv")) {
    const std::string Name = Row["name"];
    const std::string Base = Dir + "/" + Name;
    const TDeviation Dev = DeviationOf(Name);
    SCOPED_TRACE(Name);
    ++Tally.Cases;

    std::string Bin;
    const bool HaveBin = testdata::FileExists(Base + ".bin");
    if (HaveBin) Bin = testdata::ReadFile(Base + ".bin");

    if (Row["kind"] == "text") {
      const std::string Text = testdata::ReadFile(Base + ".lfm");
      TOutcome Got = TextToBinary(Text);
      if (Dev == TDeviation::LongIdentifierRefused) {
        EXPECT_FALSE(Got.Ok) << "over-long identifiers must be refused";
        EXPECT_NE(Got.Bytes.find("255"), std::string::npos) << Got.Bytes;
      } else {
        Expect(Tally, "text to binary", Got, Row["t2b"] == "ok", HaveBin ? &Bin : nullptr);
      }
      // UTF-8-keeping text of our own binary converts back to the same bytes,
      // so captions in any script survive the clipboard and the text form.
      if (CheckUtf8RoundTrip && Got.Ok) {
        TOutcome Again = BinaryToText(Got.Bytes, TObjectTextEncoding::oteLFM);
        ASSERT_TRUE(Again.Ok) << Again.Bytes;
        Expect(Tally, "utf-8 text round trip", TextToBinary(Again.Bytes), true, &Got.Bytes);
      }
    }
    if (!HaveBin) continue;

    const bool B2TOk = Row["b2t"] == "ok";
    std::string WantDfm, WantLfm;
    if (B2TOk) {
      WantDfm = testdata::ReadFile(Base + ".b2t.lfm");
      WantLfm = testdata::FileExists(Base + ".b2t-utf8.lfm")
                    ? testdata::ReadFile(Base + ".b2t-utf8.lfm")
                    : WantDfm;
    }
    if (Dev == TDeviation::Utf8AstralPrinted)
      WantDfm = Replace(WantDfm, "#4322882", "#55357#56898");
    TOutcome Dfm = BinaryToText(Bin, TObjectTextEncoding::oteDFM);
    Expect(Tally, "binary to text", Dfm, B2TOk, &WantDfm);
    Expect(Tally, "binary to utf-8 text", BinaryToText(Bin, TObjectTextEncoding::oteLFM), B2TOk,
           &WantLfm);
    if (!B2TOk || !Dfm.Ok) continue;

    // Round trips through the reference's own text output.
    const std::string& RoundTrip = Row["roundtrip"];
    if (Dev == TDeviation::Utf8AstralPrinted) {
      EXPECT_TRUE(TextToBinary(WantDfm).Ok) << "the printed characters parse back";
    } else if (!RoundTrip.empty() && RoundTrip != "-") {
      std::string Rt =
          testdata::FileExists(Base + ".rt.bin") ? testdata::ReadFile(Base + ".rt.bin") : Bin;
      Expect(Tally, "round trip", TextToBinary(WantDfm), RoundTrip != "error", &Rt);
    }
    const std::string& RoundTripUtf8 = Row["roundtrip_utf8"];
    if (!RoundTripUtf8.empty() && RoundTripUtf8 != "-") {
      Expect(Tally, "utf-8 round trip", TextToBinary(WantLfm), RoundTripUtf8 != "error",
             RoundTripUtf8 == "same" ? &Bin : nullptr);
    }
  }
}

}  // namespace

TEST(ObjectTextCorpus, Synthetic) {
  TTally Tally;
  RunCorpus(testdata::DataDir() + "/corpus-synthetic", false, Tally);
  EXPECT_GT(Tally.Cases, 150);
  RecordProperty("cases", Tally.Cases);
}

TEST(ObjectTextCorpus, Real) {
  auto Shared = testdata::SharedDir();
  if (!Shared)
    GTEST_SKIP() << "shared corpus folder not found beside the checkout; real-file cases skipped";
  TTally Tally;
  RunCorpus(*Shared + "/corpus/real", true, Tally);
  EXPECT_GT(Tally.Cases, 150);
  RecordProperty("cases", Tally.Cases);
}
