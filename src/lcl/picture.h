// Images as the platform streams them: a TGraphic's "Data" is its own
// payload (for raster images a 32-bit size and the file bytes), a TPicture's
// "Data" is the graphic's class name as a short string followed by that
// payload. The bytes are kept as they came, so an image the model cannot
// decode yet still goes back to the stream unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classes.h"
#include "lcl/streaming/streams.h"

namespace lcl {

// { image files }

// The file formats a graphic can hold, told apart by their first bytes.
enum class TGraphicFormat { gfUnknown, gfBmp, gfPng, gfJpeg, gfGif, gfIco, gfCur, gfXpm };

TGraphicFormat DetectGraphicFormat(std::string_view Bytes);
// "PNG", "BMP", ... as the user reads it; empty for gfUnknown.
std::string_view GraphicFormatName(TGraphicFormat Format);
// The usual file extension, without the dot.
std::string_view GraphicFormatExtension(TGraphicFormat Format);
// Width and height from the file's header (an icon's largest image); false
// when the header is missing, cut short or names no positive size.
bool GraphicImageSize(std::string_view Bytes, int& Width, int& Height);

// Image files larger than this are refused rather than read into a design.
inline constexpr size_t MaxGraphicFileSize = size_t(32) << 20;
// Reads an image file whole, refusing missing, unreadable, empty and
// oversized files with a message naming the file.
bool ReadGraphicFile(const std::string& Path, std::string& Bytes, std::string& Error);

// Decoded pixels, 0xAARRGGBB with straight alpha, rows top-down; encoded the
// way the platform's own writers encode them, so a converted image reads
// back as the platform would have saved it.
// A 32-bit bottom-up .bmp as TBitmap writes one it did not load from a file.
std::string EncodeBitmapFile(int Width, int Height, const std::vector<uint32_t>& Pixels);
// An .ico with one 32-bit image, transparency in its alpha channel.
std::string EncodeIconFile(int Width, int Height, const std::vector<uint32_t>& Pixels);

// { TGraphic }

class TGraphic : public TPersistent {
  LCL_DECLARE_CLASS(TGraphic)

 public:
  explicit TGraphic(const TClassInfo* Class = &StaticClass()) : TPersistent(Class) {}

  bool Empty() const { return FData.empty(); }
  void Clear();
  // The payload exactly as WriteData streams it.
  const std::string& Data() const { return FData; }
  void SetData(std::string Value);
  // The image file bytes: the payload less its size prefix when that prefix
  // matches; otherwise the whole payload.
  std::string_view ImageBytes() const;
  // Wraps file bytes (a .png, .bmp...) as the payload.
  void LoadFromBytes(std::string_view FileBytes);
  // The class name written in a picture's data: the class's own, or the
  // spelling the stream read used ("TJPEGImage"), so the data reads back
  // unchanged.
  std::string_view StreamClassName() const {
    return FHasStreamName ? std::string_view(FStreamName) : ClassName();
  }
  // Kept as read, even empty: the stream must come back byte for byte.
  void SetStreamClassName(std::string Name) {
    FStreamName = std::move(Name);
    FHasStreamName = true;
  }
  // The format of the image bytes, by their content.
  TGraphicFormat Format() const { return DetectGraphicFormat(ImageBytes()); }
  bool GetSize(int& Width, int& Height) const {
    return GraphicImageSize(ImageBytes(), Width, Height);
  }
  // Whether this class holds files of Format (a TBitmap only .bmp files).
  virtual bool Accepts(TGraphicFormat Format) const { return Format != TGraphicFormat::gfUnknown; }
  // Reads an image file this class accepts; on error nothing changes.
  bool LoadFromFile(const std::string& Path, std::string& Error);
  // Writes the image file bytes (what LoadFromFile read), replacing Path
  // through a temporary file.
  bool SaveToFile(const std::string& Path, std::string& Error) const;

  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  // The payload from the current position to the end of Stream / to Stream.
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;

 protected:
  void Changed() { NotifyOwnerOfChange(this); }

 private:
  std::string FData;
  std::string FStreamName;
  bool FHasStreamName = false;
};

class TBitmap : public TGraphic {
  LCL_DECLARE_CLASS(TBitmap)

 public:
  explicit TBitmap(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}
  bool Accepts(TGraphicFormat Format) const override { return Format == TGraphicFormat::gfBmp; }
};

class TIcon : public TGraphic {
  LCL_DECLARE_CLASS(TIcon)

 public:
  explicit TIcon(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}
  bool Accepts(TGraphicFormat Format) const override { return Format == TGraphicFormat::gfIco; }
};

// The platform's other graphic classes; none is in the dump of designable
// classes, so each describes itself (the same payload: size and file bytes).
// The JPEG class is spelt as the platform writes it in picture data.
#define LCL_DECLARE_GRAPHIC(Name, Format)                                                 \
  class Name : public TGraphic {                                                          \
   public:                                                                                \
    static const TClassInfo& StaticClass();                                               \
    explicit Name(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}          \
    bool Accepts(TGraphicFormat F) const override { return F == TGraphicFormat::Format; } \
  };
LCL_DECLARE_GRAPHIC(TPortableNetworkGraphic, gfPng)
LCL_DECLARE_GRAPHIC(TJpegImage, gfJpeg)
LCL_DECLARE_GRAPHIC(TGIFImage, gfGif)
LCL_DECLARE_GRAPHIC(TPixmap, gfXpm)
LCL_DECLARE_GRAPHIC(TCursorImage, gfCur)
#undef LCL_DECLARE_GRAPHIC

// The binding's PNG class: what a picture loaded from a .png file holds, so
// its data names "TPngImage".
class TPngImage : public TPortableNetworkGraphic {
 public:
  static const TClassInfo& StaticClass();
  explicit TPngImage(const TClassInfo* Class = &StaticClass()) : TPortableNetworkGraphic(Class) {}
};

// A format the model has no class for, kept under the name it was read with.
class TUnknownGraphic : public TGraphic {
 public:
  explicit TUnknownGraphic(std::string AClassName);
};

// Makes a graphic of the format a stream names ("TBitmap",
// "TPortableNetworkGraphic", ...); unknown names give a TUnknownGraphic. A
// name in another letter case is kept as written, so the data reads back
// unchanged.
std::unique_ptr<TGraphic> CreateGraphic(std::string_view ClassName);
// The class a picture makes for an image file of Format (nullptr: none).
std::unique_ptr<TGraphic> CreateGraphicFor(TGraphicFormat Format);
// A graphic holding image file bytes, its class chosen by their content;
// unknown or damaged files are refused with a message.
bool LoadGraphicFromBytes(std::string_view Bytes, std::unique_ptr<TGraphic>& Out,
                          std::string& Error);
bool LoadGraphicFromFile(const std::string& Path, std::unique_ptr<TGraphic>& Out,
                         std::string& Error);

// { TPicture }

class TPicture : public TPersistent {
  LCL_DECLARE_CLASS(TPicture)

 public:
  explicit TPicture(const TClassInfo* Class = &StaticClass()) : TPersistent(Class) {}
  ~TPicture() override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Takes a copy of Value (nullptr clears).
  void SetGraphic(const TGraphic* Value);
  // Takes ownership.
  void SetGraphic(std::unique_ptr<TGraphic> Value);
  bool Empty() const { return !FGraphic || FGraphic->Empty(); }
  // Any image file a graphic class reads; on error nothing changes.
  bool LoadFromFile(const std::string& Path, std::string& Error);

  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

 protected:
  void SubObjectChanged(TPersistent* Sub) override { NotifyOwnerOfChange(this); }

 private:
  std::unique_ptr<TGraphic> FGraphic;
};

void RegisterPictures();

}  // namespace lcl
