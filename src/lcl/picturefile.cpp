// Image files as bytes: telling formats apart, reading sizes from headers,
// and the two encoders for converted images. No decoding of compressed
// pixels happens here; the widgetset does that for previews.
#include <algorithm>
#include <cstring>

#include "lcl/streaming/streams.h"
#include "picture.h"
#include "sysutils.h"

namespace lcl {

namespace {

uint32_t Le16(std::string_view B, size_t At) {
  return uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8;
}
uint32_t Le32(std::string_view B, size_t At) {
  return Le16(B, At) | Le16(B, At + 2) << 16;
}
uint32_t Be16(std::string_view B, size_t At) {
  return uint32_t(uint8_t(B[At])) << 8 | uint32_t(uint8_t(B[At + 1]));
}
uint32_t Be32(std::string_view B, size_t At) {
  return Be16(B, At) << 16 | Be16(B, At + 2);
}

void Put16(std::string& Out, uint32_t V) {
  Out.push_back(char(V & 0xFF));
  Out.push_back(char((V >> 8) & 0xFF));
}
void Put32(std::string& Out, uint32_t V) {
  Put16(Out, V & 0xFFFF);
  Put16(Out, V >> 16);
}

bool StartsWith(std::string_view B, std::string_view Magic) {
  return B.size() >= Magic.size() && B.substr(0, Magic.size()) == Magic;
}

// Anything wider or taller is a damaged header rather than a picture.
constexpr int MaxSide = 1 << 16;

bool Fits(int64_t W, int64_t H, int& Width, int& Height) {
  if (W <= 0 || H <= 0 || W > MaxSide || H > MaxSide) return false;
  Width = int(W);
  Height = int(H);
  return true;
}

// Icon and cursor directories: the largest image (0 in a byte means 256).
bool IconSize(std::string_view B, int& Width, int& Height) {
  if (B.size() < 6) return false;
  uint32_t Count = Le16(B, 4);
  if (Count == 0 || B.size() < 6 + size_t(Count) * 16) return false;
  int64_t BestW = 0, BestH = 0;
  for (uint32_t I = 0; I < Count; ++I) {
    size_t E = 6 + size_t(I) * 16;
    int64_t W = uint8_t(B[E]) ? uint8_t(B[E]) : 256;
    int64_t H = uint8_t(B[E + 1]) ? uint8_t(B[E + 1]) : 256;
    uint32_t Size = Le32(B, E + 8), Offset = Le32(B, E + 12);
    if (Offset > B.size() || Size > B.size() - Offset) return false;
    if (W * H > BestW * BestH) BestW = W, BestH = H;
  }
  return Fits(BestW, BestH, Width, Height);
}

// The frame header (SOF0..SOF15 less DHT, JPG and DAC) carries the size.
bool JpegSize(std::string_view B, int& Width, int& Height) {
  size_t At = 2;
  while (At + 4 <= B.size()) {
    if (uint8_t(B[At]) != 0xFF) return false;
    uint8_t Marker = uint8_t(B[At + 1]);
    if (Marker == 0xFF) {
      ++At;
      continue;
    }
    if (Marker == 0xD8 || (Marker >= 0xD0 && Marker <= 0xD7) || Marker == 0x01) {
      At += 2;
      continue;
    }
    uint32_t Len = Be16(B, At + 2);
    if (Len < 2) return false;
    bool Frame =
        Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
    if (Frame) {
      if (At + 9 > B.size()) return false;
      return Fits(Be16(B, At + 7), Be16(B, At + 5), Width, Height);
    }
    if (Marker == 0xDA || Marker == 0xD9) return false;  // image data before any frame
    At += 2 + Len;
  }
  return false;
}

// The values line: the first string after the declaration, "W H colours chars".
bool XpmSize(std::string_view B, int& Width, int& Height) {
  size_t Brace = B.find('{');
  if (Brace == std::string_view::npos) return false;
  size_t Quote = B.find('"', Brace);
  if (Quote == std::string_view::npos) return false;
  int64_t Values[2] = {0, 0};
  size_t At = Quote + 1;
  for (int64_t& V : Values) {
    while (At < B.size() && B[At] == ' ') ++At;
    size_t Start = At;
    while (At < B.size() && B[At] >= '0' && B[At] <= '9' && V <= MaxSide)
      V = V * 10 + (B[At++] - '0');
    if (At == Start) return false;
  }
  return Fits(Values[0], Values[1], Width, Height);
}

}  // namespace

TGraphicFormat DetectGraphicFormat(std::string_view B) {
  if (StartsWith(B, "\x89PNG\r\n\x1A\n")) return TGraphicFormat::gfPng;
  if (StartsWith(B, "BM") && B.size() >= 26) return TGraphicFormat::gfBmp;
  if (StartsWith(B, "\xFF\xD8\xFF")) return TGraphicFormat::gfJpeg;
  if (StartsWith(B, "GIF87a") || StartsWith(B, "GIF89a")) return TGraphicFormat::gfGif;
  if (StartsWith(B, std::string_view("\0\0\1\0", 4)) && B.size() >= 6) return TGraphicFormat::gfIco;
  if (StartsWith(B, std::string_view("\0\0\2\0", 4)) && B.size() >= 6) return TGraphicFormat::gfCur;
  if (StartsWith(B, "/* XPM */")) return TGraphicFormat::gfXpm;
  return TGraphicFormat::gfUnknown;
}

std::string_view GraphicFormatName(TGraphicFormat Format) {
  switch (Format) {
    case TGraphicFormat::gfBmp: return "BMP";
    case TGraphicFormat::gfPng: return "PNG";
    case TGraphicFormat::gfJpeg: return "JPEG";
    case TGraphicFormat::gfGif: return "GIF";
    case TGraphicFormat::gfIco: return "ICO";
    case TGraphicFormat::gfCur: return "CUR";
    case TGraphicFormat::gfXpm: return "XPM";
    case TGraphicFormat::gfUnknown: break;
  }
  return {};
}

std::string_view GraphicFormatExtension(TGraphicFormat Format) {
  switch (Format) {
    case TGraphicFormat::gfBmp: return "bmp";
    case TGraphicFormat::gfPng: return "png";
    case TGraphicFormat::gfJpeg: return "jpg";
    case TGraphicFormat::gfGif: return "gif";
    case TGraphicFormat::gfIco: return "ico";
    case TGraphicFormat::gfCur: return "cur";
    case TGraphicFormat::gfXpm: return "xpm";
    case TGraphicFormat::gfUnknown: break;
  }
  return {};
}

bool GraphicImageSize(std::string_view B, int& Width, int& Height) {
  switch (DetectGraphicFormat(B)) {
    case TGraphicFormat::gfPng:
      // The first chunk is IHDR: width and height, big-endian.
      if (B.size() < 24 || B.substr(12, 4) != "IHDR") return false;
      return Fits(Be32(B, 16), Be32(B, 20), Width, Height);
    case TGraphicFormat::gfBmp: {
      uint32_t Header = Le32(B, 14);
      if (Header == 12) return Fits(Le16(B, 18), Le16(B, 20), Width, Height);  // OS/2 core header
      int32_t W = int32_t(Le32(B, 18)), H = int32_t(Le32(B, 22));
      return Header >= 40 && Fits(W, H < 0 ? -int64_t(H) : H, Width, Height);
    }
    case TGraphicFormat::gfJpeg: return JpegSize(B, Width, Height);
    case TGraphicFormat::gfGif:
      return B.size() >= 10 && Fits(Le16(B, 6), Le16(B, 8), Width, Height);
    case TGraphicFormat::gfIco:
    case TGraphicFormat::gfCur: return IconSize(B, Width, Height);
    case TGraphicFormat::gfXpm: return XpmSize(B, Width, Height);
    case TGraphicFormat::gfUnknown: break;
  }
  return false;
}

bool ReadGraphicFile(const std::string& Path, std::string& Bytes, std::string& Error) {
  try {
    // Folders, devices and oversized files are refused before any byte is read.
    Bytes = ReadRegularFile(Path, int64_t(MaxGraphicFileSize));
  } catch (const Exception& E) {
    Error = E.what();
    return false;
  }
  if (Bytes.empty()) {
    Error = "\"" + Path + "\" is empty.";
    return false;
  }
  return true;
}

std::string EncodeBitmapFile(int Width, int Height, const std::vector<uint32_t>& Pixels) {
  uint32_t ImageSize = uint32_t(Width) * uint32_t(Height) * 4;
  std::string Out;
  Out.reserve(54 + ImageSize);
  Out += "BM";
  Put32(Out, 54 + ImageSize);
  Put32(Out, 0);   // reserved
  Put32(Out, 54);  // pixel offset
  Put32(Out, 40);  // BITMAPINFOHEADER
  Put32(Out, uint32_t(Width));
  Put32(Out, uint32_t(Height));  // positive: bottom-up rows
  Put16(Out, 1);
  Put16(Out, 32);
  Put32(Out, 0);  // BI_RGB
  Put32(Out, ImageSize);
  // The platform's writer puts 100 pixels per metre, not a real resolution.
  Put32(Out, 100);
  Put32(Out, 100);
  Put32(Out, 0);
  Put32(Out, 0);
  for (int Y = Height - 1; Y >= 0; --Y)
    for (int X = 0; X < Width; ++X) Put32(Out, Pixels[size_t(Y) * size_t(Width) + size_t(X)]);
  return Out;
}

std::string EncodeIconFile(int Width, int Height, const std::vector<uint32_t>& Pixels) {
  uint32_t MaskStride = ((uint32_t(Width) + 31) / 32) * 4;
  uint32_t ColourSize = uint32_t(Width) * uint32_t(Height) * 4;
  uint32_t ImageSize = 40 + ColourSize + MaskStride * uint32_t(Height);
  std::string Out;
  Put16(Out, 0);
  Put16(Out, 1);  // icon
  Put16(Out, 1);  // one image
  Out.push_back(char(Width >= 256 ? 0 : Width));
  Out.push_back(char(Height >= 256 ? 0 : Height));
  Out.push_back(0);  // no palette
  Out.push_back(0);
  Put16(Out, 1);   // planes
  Put16(Out, 32);  // bits per pixel
  Put32(Out, ImageSize);
  Put32(Out, 22);
  Put32(Out, 40);
  Put32(Out, uint32_t(Width));
  Put32(Out, uint32_t(Height) * 2);  // colour and mask together
  Put16(Out, 1);
  Put16(Out, 32);
  Put32(Out, 0);
  Put32(Out, ColourSize);  // the platform counts the colour part only
  Put32(Out, 100);
  Put32(Out, 100);
  Put32(Out, 0);
  Put32(Out, 0);
  for (int Y = Height - 1; Y >= 0; --Y)
    for (int X = 0; X < Width; ++X) Put32(Out, Pixels[size_t(Y) * size_t(Width) + size_t(X)]);
  // The platform leaves transparency to the alpha channel: the mask is clear
  // for every pixel and set only in the padding of each row.
  std::string Row(MaskStride, '\0');
  for (uint32_t Bit = uint32_t(Width); Bit < MaskStride * 8; ++Bit)
    Row[Bit / 8] = char(uint8_t(Row[Bit / 8]) | (0x80 >> (Bit % 8)));
  for (int Y = 0; Y < Height; ++Y) Out += Row;
  return Out;
}

}  // namespace lcl
