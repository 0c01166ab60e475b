// Images as the platform streams them: a TGraphic's "Data" is its own
// payload (for raster images a 32-bit size and the file bytes), a TPicture's
// "Data" is the graphic's class name as a short string followed by that
// payload. The bytes are kept as they came, so an image the model cannot
// decode yet still goes back to the stream unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classes.h"
#include "lcl/streaming/streams.h"

namespace lcl {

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
  // The class name written in a picture's data.
  virtual std::string_view StreamClassName() const { return ClassName(); }

  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  // The payload from the current position to the end of Stream / to Stream.
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;

 protected:
  void Changed() { NotifyOwnerOfChange(this); }

 private:
  std::string FData;
};

class TBitmap : public TGraphic {
  LCL_DECLARE_CLASS(TBitmap)

 public:
  explicit TBitmap(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}
};

class TIcon : public TGraphic {
  LCL_DECLARE_CLASS(TIcon)

 public:
  explicit TIcon(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}
};

class TPortableNetworkGraphic : public TGraphic {
 public:
  static const TClassInfo& StaticClass();
  explicit TPortableNetworkGraphic(const TClassInfo* Class = &StaticClass()) : TGraphic(Class) {}
};
// The name Delphi code knows the PNG format by.
using TPngImage = TPortableNetworkGraphic;

// A format the model has no class for, kept under the name it was read with.
class TUnknownGraphic : public TGraphic {
 public:
  explicit TUnknownGraphic(std::string AClassName);
  std::string_view StreamClassName() const override { return FClassName; }

 private:
  std::string FClassName;
};

// Makes a graphic of the format a stream names ("TBitmap",
// "TPortableNetworkGraphic", ...); unknown names give a TUnknownGraphic.
std::unique_ptr<TGraphic> CreateGraphic(std::string_view ClassName);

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

  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

 protected:
  void SubObjectChanged(TPersistent* Sub) override { NotifyOwnerOfChange(this); }

 private:
  std::unique_ptr<TGraphic> FGraphic;
};

void RegisterPictures();

}  // namespace lcl
