/*
 * Decodes and encodes the binary stream data of image lists and keeps a list's pixels editable.
 * DecodeImageListData walks Bitmap and then BitmapAdv with a TCursor and turns each block into a
 * TImageListResolution; EncodeImageListData writes each resolution back as a compressed block.
 * TCustomImageList holds the raw bytes together with a lazily filled decode cache and its error
 * text: reading, SetImageData and Clear drop the cache, and the accessors refill it through
 * Decode. Each edit first calls MainForEdit, changes every resolution in step using images
 * resampled by ScaleImagePixels, then calls Store, which re-encodes the bytes and calls Changed.
 */
#include "imglist.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lcl/streaming/filer.h"
#include "lcl/streaming/streams.h"
#include "sysutils.h"
#include "typinfo.h"

namespace lcl {

namespace {

// A list's pixels are held in memory whole; more than this is damage, not data.
constexpr uint64_t MaxPixelBytes = uint64_t(256) << 20;

// Reads little-endian integers from a byte view; a read fails without moving At when fewer bytes
// remain than it needs.
struct TCursor {
  std::string_view B;
  size_t At = 0;
  size_t Left() const { return B.size() - At; }
  bool Int32(int32_t& V) {
    if (Left() < 4) return false;
    uint32_t U = 0;
    for (int I = 0; I < 4; ++I) U |= uint32_t(uint8_t(B[At + size_t(I)])) << (8 * I);
    V = int32_t(U);
    At += 4;
    return true;
  }
  // Joins a low and a high 32-bit half, in the order EncodeBlock writes them.
  bool Int64(int64_t& V) {
    int32_t Lo = 0, Hi = 0;
    if (!Int32(Lo) || !Int32(Hi)) return false;
    V = int64_t((uint64_t(uint32_t(Hi)) << 32) | uint32_t(Lo));
    return true;
  }
};

void PutInt32(std::string& Out, uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.push_back(char((V >> (8 * I)) & 0xFF));
}

// Reads one block at C.At and leaves C just past it, so blocks can follow one another; on failure
// it sets Error and returns false before R is assigned.
bool DecodeBlock(TCursor& C, TImageListResolution& R, std::string& Error) {
  if (C.Left() < 2) {
    Error = "the image data ends before its signature";
    return false;
  }
  std::string_view Sig = C.B.substr(C.At, 2);
  C.At += 2;
  if (Sig != "Li" && Sig != "Lz") {
    Error = Sig == "IL" ? "the images are in the Delphi image list format"
                        : "the image data has an unknown signature";
    return false;
  }
  int32_t Count = 0, W = 0, H = 0;
  if (!C.Int32(Count) || !C.Int32(W) || !C.Int32(H)) {
    Error = "the image data header is cut short";
    return false;
  }
  // Negative fields are clamped to 0 so the unsigned product cannot wrap; they are then refused by
  // the check below. At 4 bytes a pixel, 1024 images of 256 x 256 come to exactly 256 MiB and
  // still pass.
  uint64_t Bytes =
      uint64_t(std::max(Count, 0)) * uint64_t(std::max(W, 0)) * uint64_t(std::max(H, 0)) * 4;
  if (Count < 0 || W <= 0 || H <= 0 || W > 65536 || H > 65536 || Bytes > MaxPixelBytes) {
    Error = "the image data header names an impossible size";
    return false;
  }
  std::string Raw;
  if (Sig == "Li") {
    if (C.Left() < Bytes) {
      Error = "the image data is cut short";
      return false;
    }
    Raw.assign(C.B.substr(C.At, size_t(Bytes)));
    C.At += size_t(Bytes);
  } else {
    int64_t Packed = 0;
    if (!C.Int64(Packed) || Packed < 0 || uint64_t(Packed) > C.Left()) {
      Error = "the compressed image data is cut short";
      return false;
    }
    // Deflate shrinks by 1032:1 at most: a larger claim is damage, and
    // refusing it here spares allocating for it.
    if (Bytes > uint64_t(Packed) * 1032 + 64) {
      Error = "the compressed image data is damaged";
      return false;
    }
    Raw.resize(size_t(Bytes));
    uLongf Got = uLongf(Bytes);
    int Rc = uncompress(reinterpret_cast<Bytef*>(Raw.data()), &Got,
                        reinterpret_cast<const Bytef*>(C.B.data() + C.At), uLong(Packed));
    // A Z_BUF_ERROR is accepted only when there is nothing to inflate (zero images); in every
    // other case the result must be Z_OK and must fill exactly Bytes.
    if ((Rc != Z_OK && !(Rc == Z_BUF_ERROR && Bytes == 0)) || Got != Bytes) {
      Error = "the compressed image data is damaged";
      return false;
    }
    C.At += size_t(Packed);
  }
  R.Width = W;
  R.Height = H;
  R.Images.assign(size_t(Count), {});
  size_t PerImage = size_t(W) * size_t(H);
  for (size_t I = 0; I < size_t(Count); ++I) {
    std::vector<uint32_t>& Px = R.Images[I];
    Px.resize(PerImage);
    // Blue, green, red, alpha in memory: a little-endian 0xAARRGGBB.
    const auto* P = reinterpret_cast<const uint8_t*>(Raw.data()) + I * PerImage * 4;
    for (size_t K = 0; K < PerImage; ++K, P += 4)
      Px[K] = uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
  }
  return true;
}

// Packs the pixels as little-endian words and deflates them at the best level. It then writes
// "Lz", the count, the width, the height, and the compressed size as low and high 32-bit halves,
// followed by the data.
void EncodeBlock(const TImageListResolution& R, std::string& Out) {
  std::string Raw;
  Raw.reserve(R.Images.size() * size_t(R.Width) * size_t(R.Height) * 4);
  for (const auto& Image : R.Images)
    for (uint32_t P : Image) PutInt32(Raw, P);
  // compressBound sizes the buffer for any input; compress2 sets Packed to the size it used, and Z
  // is cut to that size.
  uLongf Packed = compressBound(uLong(Raw.size()));
  std::string Z(Packed, '\0');
  compress2(reinterpret_cast<Bytef*>(Z.data()), &Packed, reinterpret_cast<const Bytef*>(Raw.data()),
            uLong(Raw.size()), Z_BEST_COMPRESSION);
  Z.resize(Packed);
  Out += "Lz";
  PutInt32(Out, uint32_t(R.Images.size()));
  PutInt32(Out, uint32_t(R.Width));
  PutInt32(Out, uint32_t(R.Height));
  PutInt32(Out, uint32_t(uint64_t(Packed) & 0xFFFFFFFF));
  PutInt32(Out, uint32_t(uint64_t(Packed) >> 32));
  Out += Z;
}

// Each channel accumulates value times alpha times weight, and A accumulates alpha times weight,
// so colours are summed premultiplied.
struct TPremul {
  double A = 0, R = 0, G = 0, B = 0;
  void Add(uint32_t P, double Weight) {
    double Alpha = double(P >> 24) * Weight;
    A += Alpha;
    R += double((P >> 16) & 0xFF) * Alpha;
    G += double((P >> 8) & 0xFF) * Alpha;
    B += double(P & 0xFF) * Alpha;
  }
  // Dividing the colour sums by A undoes the premultiplication, and alpha is averaged over
  // TotalWeight. Example: opaque red and transparent black at 0.5 each give A = 127.5, red 255 and
  // alpha lround(127.5) = 128, so the black does not darken the red.
  uint32_t Pixel(double TotalWeight) const {
    if (A <= 0) return 0;
    auto Ch = [&](double V) { return uint32_t(std::clamp(std::lround(V / A), 0L, 255L)); };
    uint32_t Alpha = uint32_t(std::clamp(std::lround(A / TotalWeight), 0L, 255L));
    return Alpha << 24 | Ch(R) << 16 | Ch(G) << 8 | Ch(B);
  }
};

}  // namespace

// On success Out holds the main resolution first, then one per further size. An empty Bitmap gives
// an empty Out and BitmapAdv is not read at all.
bool DecodeImageListData(std::string_view Bitmap, std::string_view BitmapAdv,
                         std::vector<TImageListResolution>& Out, std::string& Error) {
  Out.clear();
  if (Bitmap.empty()) return true;
  TCursor C{Bitmap};
  TImageListResolution Main;
  if (!DecodeBlock(C, Main, Error)) return false;
  if (C.Left()) {
    Error = "the image data has bytes after its images";
    return false;
  }
  Out.push_back(std::move(Main));
  if (BitmapAdv.empty()) return true;
  TCursor A{BitmapAdv};
  int32_t More = 0;
  // The comma expression moves the cursor past "Li" only after the signature matched, then reads
  // the number of further sizes, which must lie in 0..64.
  if (BitmapAdv.substr(0, 2) != "Li" || (A.At = 2, !A.Int32(More)) || More < 0 || More > 64) {
    Error = "the data of the further image sizes has an unknown header";
    return false;
  }
  for (int32_t I = 0; I < More; ++I) {
    TImageListResolution R;
    if (!DecodeBlock(A, R, Error)) return false;
    Out.push_back(std::move(R));
  }
  if (A.Left()) {
    Error = "the data of the further image sizes has bytes after its images";
    return false;
  }
  return true;
}

// An empty list, or one whose first resolution has no images, leaves both outputs empty, further
// sizes included.
void EncodeImageListData(const std::vector<TImageListResolution>& Resolutions, std::string& Bitmap,
                         std::string& BitmapAdv) {
  Bitmap.clear();
  BitmapAdv.clear();
  if (Resolutions.empty() || Resolutions.front().Images.empty()) return;
  EncodeBlock(Resolutions.front(), Bitmap);
  if (Resolutions.size() < 2) return;
  BitmapAdv = "Li";
  PutInt32(BitmapAdv, uint32_t(Resolutions.size() - 1));
  for (size_t I = 1; I < Resolutions.size(); ++I) EncodeBlock(Resolutions[I], BitmapAdv);
}

// Equal sizes return a copy. Area averaging is used only when neither axis grows; if either axis
// grows, both axes are sampled bilinearly.
std::vector<uint32_t> ScaleImagePixels(const std::vector<uint32_t>& Pixels, int Width, int Height,
                                       int NewWidth, int NewHeight) {
  if (Width == NewWidth && Height == NewHeight) return Pixels;
  std::vector<uint32_t> Out(size_t(NewWidth) * size_t(NewHeight));
  double Sx = double(Width) / NewWidth, Sy = double(Height) / NewHeight;
  for (int Y = 0; Y < NewHeight; ++Y)
    for (int X = 0; X < NewWidth; ++X) {
      TPremul Sum;
      double Total = 0;
      // Example: 4 pixels to 3 gives Sx = 4/3; target X = 1 spans 1.333 to 2.667 and takes source
      // pixels 1 and 2 at a weight of 0.667 each.
      if (Sx >= 1 && Sy >= 1) {
        // Each source pixel weighs by how much of it the target covers.
        double X0 = X * Sx, X1 = X0 + Sx, Y0 = Y * Sy, Y1 = Y0 + Sy;
        for (int J = int(Y0); J < int(std::ceil(Y1)) && J < Height; ++J) {
          double Wy = std::min(Y1, J + 1.0) - std::max(Y0, double(J));
          for (int I = int(X0); I < int(std::ceil(X1)) && I < Width; ++I) {
            double Wt = Wy * (std::min(X1, I + 1.0) - std::max(X0, double(I)));
            if (Wt <= 0) continue;
            Sum.Add(Pixels[size_t(J) * size_t(Width) + size_t(I)], Wt);
            Total += Wt;
          }
        }
      } else {
        // Pixel centres map back to source coordinates, clamped at the edges. Example: doubling
        // gives Sx = 0.5; X = 0 maps to -0.25 and is clamped to 0, while X = 1 maps to 0.25, which
        // blends pixel 0 at 0.75 with pixel 1 at 0.25.
        double Fx = std::clamp((X + 0.5) * Sx - 0.5, 0.0, Width - 1.0);
        double Fy = std::clamp((Y + 0.5) * Sy - 0.5, 0.0, Height - 1.0);
        int X0 = int(Fx), Y0 = int(Fy);
        int X1 = std::min(X0 + 1, Width - 1), Y1 = std::min(Y0 + 1, Height - 1);
        double Ax = Fx - X0, Ay = Fy - Y0;
        auto At = [&](int I, int J) { return Pixels[size_t(J) * size_t(Width) + size_t(I)]; };
        Sum.Add(At(X0, Y0), (1 - Ax) * (1 - Ay));
        Sum.Add(At(X1, Y0), Ax * (1 - Ay));
        Sum.Add(At(X0, Y1), (1 - Ax) * Ay);
        Sum.Add(At(X1, Y1), Ax * Ay);
        Total = 1;
      }
      Out[size_t(Y) * size_t(NewWidth) + size_t(X)] = Sum.Pixel(Total);
    }
  return Out;
}

// { TCustomImageList }

void TCustomImageList::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // The reader keeps the rest of the stream as the bytes and drops the cache, so the next accessor
  // decodes the new bytes.
  auto Reader = [this](std::string TCustomImageList::*Field) {
    return [this, Field](TStream& S) {
      this->*Field = S.ReadRest();
      FDecoded.reset();
    };
  };
  // The writer writes the bytes as held, so data that cannot be decoded still survives a save
  // unchanged.
  auto Writer = [this](std::string TCustomImageList::*Field) {
    return [this, Field](TStream& S) { S.WriteBuffer(this->*Field); };
  };
  Filer->DefineBinaryProperty("Bitmap", Reader(&TCustomImageList::FBitmap),
                              Writer(&TCustomImageList::FBitmap), !FBitmap.empty());
  Filer->DefineBinaryProperty("BitmapAdv", Reader(&TCustomImageList::FBitmapAdv),
                              Writer(&TCustomImageList::FBitmapAdv), !FBitmapAdv.empty());
}

int TCustomImageList::Width() const {
  return int(GetOrdProp(this, "Width", 16));
}

int TCustomImageList::Height() const {
  return int(GetOrdProp(this, "Height", 16));
}

// Fills the cache once. A failed decode leaves an empty cache with the reason in FError until
// FDecoded is reset; absent bytes decode without error to an empty cache.
void TCustomImageList::Decode() const {
  if (FDecoded) return;
  FDecoded.emplace();
  FError.clear();
  if (!DecodeImageListData(FBitmap, FBitmapAdv, *FDecoded, FError)) FDecoded->clear();
}

const std::vector<TImageListResolution>& TCustomImageList::Resolutions() const {
  Decode();
  return *FDecoded;
}

int TCustomImageList::Count() const {
  const auto& R = Resolutions();
  return R.empty() ? 0 : int(R.front().Images.size());
}

bool TCustomImageList::CanEdit() const {
  Decode();
  return FError.empty();
}

std::string TCustomImageList::DataError() const {
  Decode();
  if (FError.empty()) return {};
  return "The images of " + (Name().empty() ? std::string("this image list") : Name()) +
         " cannot be read (" + FError + "); they are kept unchanged and cannot be edited here.";
}

bool TCustomImageList::GetImage(int Index, std::vector<uint32_t>& Pixels) const {
  const auto& R = Resolutions();
  if (R.empty() || Index < 0 || size_t(Index) >= R.front().Images.size()) return false;
  Pixels = R.front().Images[size_t(Index)];
  return true;
}

// Throws with DataError's text when the data cannot be read. Otherwise it makes sure the cache
// holds a main resolution, adding one at the published Width and Height for an empty list, so
// Store can use front().
TImageListResolution& TCustomImageList::MainForEdit() {
  if (!CanEdit()) throw EInvalidOperation(DataError());
  if (FDecoded->empty()) {
    TImageListResolution R;
    R.Width = Width();
    R.Height = Height();
    FDecoded->push_back(std::move(R));
  }
  return FDecoded->front();
}

// Limit is inclusive: Insert passes Count() so that appending is allowed, while the other edits
// pass Count() - 1 and so accept no index on an empty list.
void TCustomImageList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
}

std::vector<uint32_t> TCustomImageList::Fit(const std::vector<uint32_t>& Pixels, int W, int H,
                                            int ToW, int ToH) const {
  // Requires exactly W x H pixels; every resolution then receives its own copy scaled to ToW x
  // ToH.
  if (W <= 0 || H <= 0 || Pixels.size() != size_t(W) * size_t(H))
    throw EInvalidOperation("The image's pixels do not match its size");
  return ScaleImagePixels(Pixels, W, H, ToW, ToH);
}

// Re-encodes the whole cache. When no images remain, the cache is emptied to match what decoding
// the now empty bytes would give.
void TCustomImageList::Store() {
  EncodeImageListData(*FDecoded, FBitmap, FBitmapAdv);
  if (FDecoded->front().Images.empty()) FDecoded->clear();
  Changed({});
}

void TCustomImageList::Add(const std::vector<uint32_t>& Pixels, int AWidth, int AHeight) {
  Insert(Count(), Pixels, AWidth, AHeight);
}

void TCustomImageList::Insert(int Index, const std::vector<uint32_t>& Pixels, int AWidth,
                              int AHeight) {
  MainForEdit();
  CheckIndex(Index, Count());
  for (auto& R : *FDecoded)
    R.Images.insert(R.Images.begin() + Index, Fit(Pixels, AWidth, AHeight, R.Width, R.Height));
  Store();
}

void TCustomImageList::Replace(int Index, const std::vector<uint32_t>& Pixels, int AWidth,
                               int AHeight) {
  MainForEdit();
  CheckIndex(Index, Count() - 1);
  for (auto& R : *FDecoded)
    R.Images[size_t(Index)] = Fit(Pixels, AWidth, AHeight, R.Width, R.Height);
  Store();
}

void TCustomImageList::Delete(int Index) {
  MainForEdit();
  CheckIndex(Index, Count() - 1);
  for (auto& R : *FDecoded) R.Images.erase(R.Images.begin() + Index);
  Store();
}

// Takes the image out and reinserts it at NewIndex in the shortened list. Example: Move(0, 2) on
// a, b, c gives b, c, a.
void TCustomImageList::Move(int CurIndex, int NewIndex) {
  MainForEdit();
  CheckIndex(CurIndex, Count() - 1);
  CheckIndex(NewIndex, Count() - 1);
  if (CurIndex == NewIndex) return;
  for (auto& R : *FDecoded) {
    std::vector<uint32_t> Image = std::move(R.Images[size_t(CurIndex)]);
    R.Images.erase(R.Images.begin() + CurIndex);
    R.Images.insert(R.Images.begin() + NewIndex, std::move(Image));
  }
  Store();
}

void TCustomImageList::Clear() {
  if (FBitmap.empty() && FBitmapAdv.empty()) return;
  // Clearing needs no decoding: even unreadable images can be dropped.
  FBitmap.clear();
  FBitmapAdv.clear();
  FDecoded.reset();
  Changed({});
}

void TCustomImageList::AssignImages(const TCustomImageList& Source) {
  // Equal bytes mean no change and no Changed call. Otherwise the cache and its error are copied
  // along, so the source's decode is reused.
  if (FBitmap == Source.FBitmap && FBitmapAdv == Source.FBitmapAdv) return;
  FBitmap = Source.FBitmap;
  FBitmapAdv = Source.FBitmapAdv;
  FDecoded = Source.FDecoded;
  FError = Source.FError;
  Changed({});
}

void TCustomImageList::SetImageData(std::string Bitmap, std::string BitmapAdv) {
  if (FBitmap == Bitmap && FBitmapAdv == BitmapAdv) return;
  FBitmap = std::move(Bitmap);
  FBitmapAdv = std::move(BitmapAdv);
  FDecoded.reset();
  Changed({});
}

void RegisterImgList() {
  RegisterComponentFactory(
      "TCustomImageList",
      [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TCustomImageList(O, C); });
}

}  // namespace lcl
