// Image lists: the images are streamed as the defined binary properties
// Bitmap (the list's own size) and BitmapAdv (further sizes of the same
// images). The bytes are kept as the stream had them and decoded on demand;
// only an edit writes new ones, encoded as the platform encodes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classes.h"

namespace lcl {

// One size of a list's images: pixels 0xAARRGGBB (straight alpha), rows
// top-down, Width * Height per image.
struct TImageListResolution {
  int Width = 0;
  int Height = 0;
  std::vector<std::vector<uint32_t>> Images;
};

// The stream data of an image list. A block is a two-letter signature, the
// image count, width and height as 32-bit integers, then the pixels as
// blue, green, red, alpha bytes: "Li" raw, "Lz" zlib-compressed after a
// 64-bit compressed size. BitmapAdv is "Li", a 32-bit count, and one "Lz"
// block per further size. Other signatures (a Delphi "IL" list) are refused.
bool DecodeImageListData(std::string_view Bitmap, std::string_view BitmapAdv,
                         std::vector<TImageListResolution>& Out, std::string& Error);
// What the platform writes: "Lz" blocks compressed at the best level; no
// Bitmap for an empty list, no BitmapAdv for a list of one size.
void EncodeImageListData(const std::vector<TImageListResolution>& Resolutions, std::string& Bitmap,
                         std::string& BitmapAdv);
// Resamples an image (area average when shrinking, bilinear when growing,
// both on premultiplied colours so transparent pixels do not bleed).
std::vector<uint32_t> ScaleImagePixels(const std::vector<uint32_t>& Pixels, int Width, int Height,
                                       int NewWidth, int NewHeight);

class TCustomImageList : public TComponent {
  LCL_DECLARE_CLASS(TCustomImageList)

 public:
  using TComponent::TComponent;
  void DefineProperties(TFiler* Filer) override;

  // The published image size (what a new image must have).
  int Width() const;
  int Height() const;
  // The image count; 0 when the data cannot be decoded.
  int Count() const;
  // False when stored images cannot be decoded: the list then keeps its
  // bytes, refuses edits, and DataError says why.
  bool CanEdit() const;
  std::string DataError() const;
  // Every size the images are kept in, the list's own first.
  const std::vector<TImageListResolution>& Resolutions() const;
  bool GetImage(int Index, std::vector<uint32_t>& Pixels) const;

  // Edits take images of Width x Height (other sizes are scaled to it) and
  // keep every further size in step. Each raises EInvalidOperation when the
  // list cannot be edited and EListError for a bad index.
  void Add(const std::vector<uint32_t>& Pixels, int AWidth, int AHeight);
  void Add(const std::vector<uint32_t>& Pixels) { Add(Pixels, Width(), Height()); }
  void Insert(int Index, const std::vector<uint32_t>& Pixels, int AWidth, int AHeight);
  void Replace(int Index, const std::vector<uint32_t>& Pixels, int AWidth, int AHeight);
  void Delete(int Index);
  void Move(int CurIndex, int NewIndex);
  void Clear();

  // The streamed data, as read or as last encoded.
  const std::string& BitmapData() const { return FBitmap; }
  const std::string& BitmapAdvData() const { return FBitmapAdv; }
  // Takes another list's images (the image list editor's copy on OK).
  void AssignImages(const TCustomImageList& Source);
  // Replaces the stream data whole, as a read would.
  void SetImageData(std::string Bitmap, std::string BitmapAdv);

 private:
  void Decode() const;
  TImageListResolution& MainForEdit();
  void CheckIndex(int Index, int Limit) const;
  std::vector<uint32_t> Fit(const std::vector<uint32_t>& Pixels, int W, int H, int ToW,
                            int ToH) const;
  void Store();

  std::string FBitmap;
  std::string FBitmapAdv;
  mutable std::optional<std::vector<TImageListResolution>> FDecoded;
  mutable std::string FError;
};

void RegisterImgList();

}  // namespace lcl
