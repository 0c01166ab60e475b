// Graphics loaded from image files and streamed as the platform streams them,
// checked against the picture, glyph and icon data of real designs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "lcl/picture.h"
#include "picture_testsupport.h"
#include "testdata.h"

using namespace lcl;
using picturetest::ReadBinaryProp;
using picturetest::WriteBinaryProp;

namespace {

std::string Image(const std::string& Name) {
  return testdata::DataDir() + "/images/" + Name;
}

std::string Le32(uint32_t V) {
  std::string S(4, '\0');
  std::memcpy(S.data(), &V, 4);
  return S;
}

uint32_t ReadLe32(std::string_view B, size_t At) {
  uint32_t V = 0;
  std::memcpy(&V, B.data() + At, 4);
  return V;
}

}  // namespace

TEST(PictureFile, EachFormatStreamsItsClassNameSizeAndFileBytes) {
  struct TCase {
    const char* File;
    const char* ClassName;
    TGraphicFormat Format;
  } Cases[] = {
      {"tiny.png", "TPngImage", TGraphicFormat::gfPng},
      {"tiny.bmp", "TBitmap", TGraphicFormat::gfBmp},
      {"tiny.ico", "TIcon", TGraphicFormat::gfIco},
      {"tiny.jpg", "TJpegImage", TGraphicFormat::gfJpeg},
      {"tiny.gif", "TGIFImage", TGraphicFormat::gfGif},
      {"tiny.xpm", "TPixmap", TGraphicFormat::gfXpm},
      {"tiny.cur", "TCursorImage", TGraphicFormat::gfCur},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.File);
    const std::string File = testdata::ReadFile(Image(C.File));
    TPicture Picture;
    std::string Error;
    ASSERT_TRUE(Picture.LoadFromFile(Image(C.File), Error)) << Error;
    ASSERT_TRUE(Picture.Graphic());
    EXPECT_EQ(Picture.Graphic()->ClassName(), C.ClassName);
    EXPECT_EQ(Picture.Graphic()->Format(), C.Format);
    int W = 0, H = 0;
    EXPECT_TRUE(Picture.Graphic()->GetSize(W, H));
    EXPECT_EQ(W, 2);
    EXPECT_EQ(H, 2);

    // The picture's data: the class as a short string, the file's size, the file.
    const std::string Data = WriteBinaryProp(Picture, "Data");
    EXPECT_EQ(Data, char(std::strlen(C.ClassName)) + std::string(C.ClassName) +
                        Le32(uint32_t(File.size())) + File);
    // A graphic property alone streams the same without the class name.
    EXPECT_EQ(WriteBinaryProp(*Picture.Graphic(), "Data"), Le32(uint32_t(File.size())) + File);

    // Read back into a fresh picture: the same class and bytes, and Save
    // gives the file back.
    TPicture Back;
    ReadBinaryProp(Back, "Data", Data);
    ASSERT_TRUE(Back.Graphic());
    EXPECT_EQ(Back.Graphic()->StreamClassName(), C.ClassName);
    std::string Saved =
        testdata::TempDir() + "/saved." + std::string(GraphicFormatExtension(C.Format));
    ASSERT_TRUE(Back.Graphic()->SaveToFile(Saved, Error)) << Error;
    EXPECT_EQ(testdata::ReadFile(Saved), File);
  }
}

TEST(PictureFile, PropertiesTakeOnlyTheirFormatAndBadFilesAreRefused) {
  const std::string Dir = testdata::TempDir();
  const std::string Big = Dir + "/big.png";
  {
    // A sparse file over the cap, with a real PNG header.
    testdata::WriteFile(Big, testdata::ReadFile(Image("tiny.png")));
    ASSERT_EQ(truncate(Big.c_str(), off_t(MaxGraphicFileSize) + 1), 0);
  }
  struct TCase {
    const char* Path;
    const char* Class;  // the graphic class loading it; "" for a picture
    const char* Message;
  } Cases[] = {
      {"notimage.png", "", "not an image"},
      {"cut.png", "", "not a valid PNG"},
      {"missing.png", "", "missing.png"},
      {"tiny.png", "TBitmap", "PNG files are not"},
      {"tiny.bmp", "TIcon", "BMP files are not"},
      {"notimage.png", "TBitmap", "not an image file"},
      {"<big>", "", "refused"},
      {"<dir>", "", "folder"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Path);
    std::string Path = C.Path == std::string("<big>")   ? Big
                       : C.Path == std::string("<dir>") ? Dir
                                                        : Image(C.Path);
    std::string Error;
    if (*C.Class) {
      std::unique_ptr<TGraphic> G = CreateGraphic(C.Class);
      G->LoadFromBytes("kept");
      EXPECT_FALSE(G->LoadFromFile(Path, Error));
      EXPECT_EQ(G->ImageBytes(), "kept");  // untouched on error
    } else {
      TPicture P;
      EXPECT_FALSE(P.LoadFromFile(Path, Error));
      EXPECT_FALSE(P.Graphic());
    }
    EXPECT_NE(Error.find(C.Message), std::string::npos) << Error;
  }
  // A TBitmap takes a .bmp whatever its name says.
  const std::string Renamed = Dir + "/really-a-bitmap.png";
  testdata::WriteFile(Renamed, testdata::ReadFile(Image("tiny.bmp")));
  TBitmap B;
  std::string Error;
  EXPECT_TRUE(B.LoadFromFile(Renamed, Error)) << Error;
  EXPECT_FALSE(TBitmap().SaveToFile(Dir + "/empty.bmp", Error));
}

TEST(PictureFile, HeadersGiveSizesAndRefuseDamage) {
  struct TCase {
    std::string Bytes;
    bool Ok;
    int W, H;
  } Cases[] = {
      {testdata::ReadFile(Image("strip3x16.png")), true, 48, 16},
      {testdata::ReadFile(Image("tiny.jpg")), true, 2, 2},
      {std::string("\xFF\xD8\xFF\xE0\x00\x10", 6), false, 0, 0},             // no frame header
      {std::string("BM") + std::string(24, '\0'), false, 0, 0},              // zero header size
      {std::string("\0\0\1\0\1\0", 6) + std::string(8, '\0'), false, 0, 0},  // entry cut short
      {"/* XPM */\nstatic char *x[] = {\n\"40 3 1 1\",", true, 40, 3},
      {"/* XPM */\nstatic char *x[] = {\n\"0 3 1 1\",", false, 0, 0},
      {std::string("GIF89a\x05\x00\x07\x00", 10), true, 5, 7},
  };
  for (const TCase& C : Cases) {
    int W = 0, H = 0;
    EXPECT_EQ(GraphicImageSize(C.Bytes, W, H), C.Ok) << C.Bytes.substr(0, 12);
    if (C.Ok) {
      EXPECT_EQ(std::make_pair(W, H), std::make_pair(C.W, C.H));
    }
  }
}

// The picture, glyph and icon data of real designs: read and written back
// unchanged, and laid out as this model assumes (a 32-bit size, then a whole
// file of the class's format).
TEST(PictureFile, RealDesignsGraphicDataReadsBackUnchangedAndIsSizeThenFile) {
  auto Props = picturetest::CorpusBinaryProps();
  if (Props.empty()) GTEST_SKIP() << "the shared corpus is absent";
  int Pictures = 0, Graphics = 0;
  for (const auto& P : Props) {
    bool IsPicture = P.Name.ends_with("Picture.Data");
    bool IsGraphic = P.Name.ends_with("Glyph.Data") || P.Name.ends_with("Icon.Data");
    if (!IsPicture && !IsGraphic) continue;
    SCOPED_TRACE(P.File + " " + P.Name);
    std::string Payload = P.Bytes;
    std::string Written;
    if (IsPicture) {
      ++Pictures;
      TPicture Pic;
      ReadBinaryProp(Pic, "Data", P.Bytes);
      Written = WriteBinaryProp(Pic, "Data");
      Payload = P.Bytes.substr(1 + uint8_t(P.Bytes[0]));
      TGraphicFormat F = DetectGraphicFormat(Payload.substr(4));
      std::unique_ptr<TGraphic> Expected = CreateGraphicFor(F);
      ASSERT_TRUE(Expected);
      EXPECT_TRUE(SameText(Pic.Graphic()->StreamClassName(), Expected->StreamClassName()) ||
                  (F == TGraphicFormat::gfPng &&
                   Pic.Graphic()->StreamClassName() == "TPortableNetworkGraphic"));
    } else {
      ++Graphics;
      std::unique_ptr<TGraphic> G =
          CreateGraphic(P.Name.ends_with("Icon.Data") ? "TIcon" : "TBitmap");
      ReadBinaryProp(*G, "Data", P.Bytes);
      Written = WriteBinaryProp(*G, "Data");
      // Two old designs carry an icon written as an empty picture ("TBitmap", 0).
      if (P.Bytes == std::string("\x07TBitmap\0\0\0\0", 12)) {
        EXPECT_EQ(Written, P.Bytes);
        continue;
      }
      EXPECT_TRUE(G->Accepts(G->Format()));
    }
    EXPECT_EQ(Written, P.Bytes);
    ASSERT_GE(Payload.size(), 4u);
    EXPECT_EQ(ReadLe32(Payload, 0), Payload.size() - 4);
    int W = 0, H = 0;
    EXPECT_TRUE(GraphicImageSize(std::string_view(Payload).substr(4), W, H));
  }
  EXPECT_GT(Pictures, 0);
  EXPECT_GT(Graphics, 0);
}

// Converting for a TBitmap property: the platform's writer output for a
// 32-bit image is what EncodeBitmapFile gives for the same pixels.
TEST(PictureFile, BitmapEncoderMatchesThePlatformsWriter) {
  auto Props = picturetest::CorpusBinaryProps();
  if (Props.empty()) GTEST_SKIP() << "the shared corpus is absent";
  int Checked = 0;
  for (const auto& P : Props) {
    if (!P.Name.ends_with("Glyph.Data") || P.Bytes.size() < 58) continue;
    std::string_view Bmp = std::string_view(P.Bytes).substr(4);
    // 32 bits, no compression, 100 pixels per metre: what the writer makes.
    if (Bmp.substr(0, 2) != "BM" || uint8_t(Bmp[28]) != 32 || ReadLe32(Bmp, 30) != 0 ||
        ReadLe32(Bmp, 38) != 100)
      continue;
    int W = int(ReadLe32(Bmp, 18)), H = int(ReadLe32(Bmp, 22));
    std::vector<uint32_t> Pixels(size_t(W) * size_t(H));
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        Pixels[size_t(Y) * size_t(W) + size_t(X)] =
            ReadLe32(Bmp, 54 + 4 * (size_t(H - 1 - Y) * size_t(W) + size_t(X)));
    SCOPED_TRACE(P.File + " " + P.Name);
    EXPECT_EQ(EncodeBitmapFile(W, H, Pixels), Bmp);
    ++Checked;
  }
  EXPECT_GT(Checked, 100);
}

// Converting for a TIcon property: the icons the platform wrote itself (one
// 32-bit image, 100 pixels per metre) come out of EncodeIconFile unchanged.
TEST(PictureFile, IconEncoderMatchesThePlatformsWriter) {
  auto Props = picturetest::CorpusBinaryProps();
  if (Props.empty()) GTEST_SKIP() << "the shared corpus is absent";
  int Checked = 0;
  for (const auto& P : Props) {
    if (!P.Name.ends_with("Icon.Data") || P.Bytes.size() < 4 + 22 + 40) continue;
    std::string_view Ico = std::string_view(P.Bytes).substr(4);
    if (DetectGraphicFormat(Ico) != TGraphicFormat::gfIco ||
        (uint8_t(Ico[4]) | uint8_t(Ico[5]) << 8) != 1 || ReadLe32(Ico, 18) != 22 ||
        uint8_t(Ico[22 + 14]) != 32 || ReadLe32(Ico, 22 + 24) != 100)
      continue;
    int W = int(ReadLe32(Ico, 22 + 4)), H = int(ReadLe32(Ico, 22 + 8)) / 2;
    std::vector<uint32_t> Pixels(size_t(W) * size_t(H));
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        Pixels[size_t(Y) * size_t(W) + size_t(X)] =
            ReadLe32(Ico, 62 + 4 * (size_t(H - 1 - Y) * size_t(W) + size_t(X)));
    SCOPED_TRACE(P.File);
    EXPECT_EQ(EncodeIconFile(W, H, Pixels), Ico);
    ++Checked;
  }
  EXPECT_GE(Checked, 3);
  // A width off the 32-pixel grid pads each mask row with set bits.
  std::string Small = EncodeIconFile(2, 1, {0xFFFF0000, 0x00000000});
  EXPECT_EQ(Small.substr(Small.size() - 4), std::string("\x3F\xFF\xFF\xFF", 4));
}
