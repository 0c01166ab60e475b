// Image lists: their stream data decoded and encoded as the platform does,
// checked on every image list of the real designs, and the edits the image
// list editor makes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lcl/imglist.h"
#include "lcl/sysutils.h"
#include "lcl/typinfo.h"
#include "picture_testsupport.h"

using namespace lcl;
using picturetest::ReadBinaryProp;
using picturetest::WriteBinaryProp;

namespace {

struct TListDeleter {
  void operator()(TCustomImageList* L) const { L->Free(); }
};
using TListPtr = std::unique_ptr<TCustomImageList, TListDeleter>;

TListPtr NewList(int W = 16, int H = 16) {
  TListPtr L(new TCustomImageList(nullptr, &ClassInfoOf("TImageList")));
  SetOrdProp(L.get(), "Width", W);
  SetOrdProp(L.get(), "Height", H);
  return L;
}

std::vector<uint32_t> Solid(uint32_t Colour, int W = 16, int H = 16) {
  return std::vector<uint32_t>(size_t(W) * size_t(H), Colour);
}

uint32_t First(const TCustomImageList& L, int Index) {
  std::vector<uint32_t> P;
  EXPECT_TRUE(L.GetImage(Index, P));
  return P.empty() ? 0 : P.front();
}

std::string Colours(const TCustomImageList& L) {
  std::string S;
  for (int I = 0; I < L.Count(); ++I) S += char('A' + (First(L, I) & 0xFF));
  return S;
}

}  // namespace

// Every image list of the real designs: decoded, written back untouched
// byte for byte, and, where the platform compressed it, encoded again to
// the very same bytes.
TEST(ImageListModel, RealDesignsImageListsDecodeAndWriteBackUnchanged) {
  auto Props = picturetest::CorpusBinaryProps();
  if (Props.empty()) GTEST_SKIP() << "the shared corpus is absent";
  int Lists = 0, Reencoded = 0, Refused = 0;
  for (size_t I = 0; I < Props.size(); ++I) {
    const auto& P = Props[I];
    if (P.Name != "Bitmap" || P.Object.find("ImageList") == std::string::npos) continue;
    std::string Adv;
    if (I + 1 < Props.size() && Props[I + 1].File == P.File && Props[I + 1].Name == "BitmapAdv")
      Adv = Props[I + 1].Bytes;
    SCOPED_TRACE(P.File);
    ++Lists;
    TListPtr L = NewList();
    ReadBinaryProp(*L, "Bitmap", P.Bytes);
    if (!Adv.empty()) ReadBinaryProp(*L, "BitmapAdv", Adv);
    EXPECT_EQ(WriteBinaryProp(*L, "Bitmap"), P.Bytes);
    bool HasAdv = false;
    EXPECT_EQ(WriteBinaryProp(*L, "BitmapAdv", &HasAdv), Adv);
    EXPECT_EQ(HasAdv, !Adv.empty());
    if (P.Bytes.substr(0, 2) == "IL") {
      // A Delphi list: kept, but not editable here.
      ++Refused;
      EXPECT_FALSE(L->CanEdit());
      EXPECT_NE(L->DataError().find("Delphi"), std::string::npos);
      EXPECT_THROW(L->Delete(0), EInvalidOperation);
      EXPECT_EQ(WriteBinaryProp(*L, "Bitmap"), P.Bytes);
      continue;
    }
    ASSERT_TRUE(L->CanEdit()) << L->DataError();
    int32_t Count = 0, W = 0, H = 0;
    std::memcpy(&Count, P.Bytes.data() + 2, 4);
    std::memcpy(&W, P.Bytes.data() + 6, 4);
    std::memcpy(&H, P.Bytes.data() + 10, 4);
    EXPECT_EQ(L->Count(), Count);
    std::vector<uint32_t> Pixels;
    ASSERT_TRUE(L->GetImage(Count - 1, Pixels));
    EXPECT_EQ(Pixels.size(), size_t(W) * size_t(H));
    EXPECT_FALSE(L->GetImage(Count, Pixels));

    std::string Bitmap, BitmapAdv;
    EncodeImageListData(L->Resolutions(), Bitmap, BitmapAdv);
    if (P.Bytes.substr(0, 2) == "Lz") {
      ++Reencoded;
      EXPECT_EQ(Bitmap, P.Bytes);
      EXPECT_EQ(BitmapAdv, Adv);
    } else {
      // Older designs kept raw pixels; the platform now writes them compressed.
      std::vector<TImageListResolution> Again;
      std::string Error;
      ASSERT_TRUE(DecodeImageListData(Bitmap, BitmapAdv, Again, Error)) << Error;
      ASSERT_EQ(Again.size(), L->Resolutions().size());
      EXPECT_EQ(Again.front().Images, L->Resolutions().front().Images);
    }
  }
  EXPECT_GT(Lists, 50);
  EXPECT_GT(Reencoded, 20);
  EXPECT_EQ(Refused, 1);
}

TEST(ImageListModel, EditsKeepOrderAndEveryResolutionInStep) {
  TListPtr L = NewList();
  EXPECT_EQ(L->Count(), 0);
  EXPECT_TRUE(WriteBinaryProp(*L, "Bitmap").empty());
  for (uint32_t C = 0; C < 4; ++C) L->Add(Solid(0xFF000000 | C));
  EXPECT_EQ(Colours(*L), "ABCD");
  L->Move(0, 3);
  EXPECT_EQ(Colours(*L), "BCDA");
  L->Move(3, 1);
  EXPECT_EQ(Colours(*L), "BACD");
  L->Delete(2);
  EXPECT_EQ(Colours(*L), "BAD");
  L->Insert(0, Solid(0xFF000004), 16, 16);
  EXPECT_EQ(Colours(*L), "EBAD");
  L->Replace(3, Solid(0xFF000005, 32, 32), 32, 32);  // scaled to the list's size
  EXPECT_EQ(Colours(*L), "EBAF");

  // The bytes written are what a fresh read decodes to the same images.
  TListPtr Back = NewList();
  ReadBinaryProp(*Back, "Bitmap", WriteBinaryProp(*L, "Bitmap"));
  EXPECT_EQ(Back->Resolutions().front().Images, L->Resolutions().front().Images);
  EXPECT_EQ(WriteBinaryProp(*L, "Bitmap").substr(0, 2), "Lz");

  // A list with a further size gets each new image at that size too.
  std::vector<TImageListResolution> Two(2);
  Two[0] = {16, 16, {Solid(0xFF000001)}};
  Two[1] = {32, 32, {Solid(0xFF000001, 32, 32)}};
  std::string Bitmap, Adv;
  EncodeImageListData(Two, Bitmap, Adv);
  TListPtr M = NewList();
  ReadBinaryProp(*M, "Bitmap", Bitmap);
  ReadBinaryProp(*M, "BitmapAdv", Adv);
  M->Add(Solid(0x80FF0000, 8, 8), 8, 8);
  ASSERT_EQ(M->Resolutions().size(), 2u);
  EXPECT_EQ(M->Resolutions()[1].Images.size(), 2u);
  EXPECT_EQ(M->Resolutions()[1].Images[1], Solid(0x80FF0000, 32, 32));
  bool HasAdv = false;
  WriteBinaryProp(*M, "BitmapAdv", &HasAdv);
  EXPECT_TRUE(HasAdv);

  L->Clear();
  EXPECT_EQ(L->Count(), 0);
  EXPECT_FALSE(WriteBinaryProp(*L, "Bitmap").size());
}

TEST(ImageListModel, BadIndexesAndDamagedDataAreRefused) {
  TListPtr L = NewList();
  L->Add(Solid(0xFF000000));
  EXPECT_THROW(L->Delete(1), EListError);
  EXPECT_THROW(L->Move(0, 1), EListError);
  EXPECT_THROW(L->Insert(3, Solid(0), 16, 16), EListError);
  EXPECT_THROW(L->Add(Solid(0, 4, 4), 16, 16), EInvalidOperation);  // pixels do not fit the size
  EXPECT_EQ(L->Count(), 1);

  const std::string Good = WriteBinaryProp(*L, "Bitmap");
  std::string Garbled = Good;
  Garbled[Garbled.size() - 2] ^= 0x5A;  // the zlib checksum
  struct TCase {
    std::string Bytes;
    const char* Why;
  } Cases[] = {
      {Garbled, "damaged"},
      {Good.substr(0, Good.size() - 3), "cut short"},
      {Good.substr(0, 10), "cut short"},
      {"Lz" + std::string("\xFF\xFF\xFF\x7F\x10\0\0\0\x10\0\0\0", 12), "impossible size"},
      {"XX" + Good.substr(2), "unknown signature"},
      // 4 MiB of pixels claimed from ten bytes: more than deflate can shrink.
      {"Lz" + std::string("\1\0\0\0\0\4\0\0\0\4\0\0\x0A\0\0\0\0\0\0\0", 20) + std::string(10, 'z'),
       "damaged"},
      {"Li" + Good.substr(2, 12) + std::string(100, '\0'), "cut short"},
      {Good + "tail", "after its images"},
  };
  for (const TCase& C : Cases) {
    TListPtr D = NewList();
    ReadBinaryProp(*D, "Bitmap", C.Bytes);
    EXPECT_FALSE(D->CanEdit());
    EXPECT_EQ(D->Count(), 0);
    EXPECT_NE(D->DataError().find(C.Why), std::string::npos) << D->DataError();
    EXPECT_EQ(WriteBinaryProp(*D, "Bitmap"), C.Bytes);  // kept as read
    EXPECT_THROW(D->Add(Solid(0)), EInvalidOperation);
    D->Clear();  // dropping unreadable images is allowed
    EXPECT_TRUE(D->CanEdit());
  }
}

TEST(ImageListModel, ScalingAveragesShrinksAndKeepsTransparencyClean) {
  // 2 x 1 -> 1 x 1: opaque red with fully clear: half-transparent red, no black.
  EXPECT_EQ(ScaleImagePixels({0xFFFF0000, 0x0000FF00}, 2, 1, 1, 1),
            std::vector<uint32_t>{0x80FF0000});
  // Growing a solid image stays solid.
  EXPECT_EQ(ScaleImagePixels(Solid(0xFF123456, 2, 2), 2, 2, 5, 3), Solid(0xFF123456, 5, 3));
}
