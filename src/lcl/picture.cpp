/*
 * TGraphic keeps its streamed payload as a byte string and notifies its owner on change; wrapping
 * file bytes puts a 4-byte length in front of them. Loading from a file reads the bytes, detects
 * the format by content and checks the header, then picks a class and wraps the bytes. TPicture
 * owns at most one graphic and streams it as a length-prefixed class name followed by the
 * graphic's payload. CreateGraphic maps such names back to classes and keeps any unknown or
 * differently cased name.
 */
#include "picture.h"

#include <algorithm>
#include <cstring>

#include "lcl/streaming/filer.h"
#include "lcl/streaming/streams.h"

namespace lcl {

// { TGraphic }

void TGraphic::Clear() {
  // Clearing an already empty graphic reports nothing, because SetData ignores equal data.
  SetData({});
}

void TGraphic::SetData(std::string Value) {
  if (FData == Value) return;
  FData = std::move(Value);
  Changed();
}

std::string_view TGraphic::ImageBytes() const {
  // The prefix is stripped only when it equals the remaining length: a 104-byte payload whose
  // first four bytes read 100 gives its last 100 bytes. Any other payload is returned whole.
  if (FData.size() >= 4) {
    uint32_t Size = 0;
    std::memcpy(&Size, FData.data(), 4);  // little-endian, as streamed
    if (Size == FData.size() - 4) return std::string_view(FData).substr(4);
  }
  return FData;
}

void TGraphic::LoadFromBytes(std::string_view FileBytes) {
  std::string Payload(4, '\0');
  uint32_t Size = uint32_t(FileBytes.size());
  // The length is written byte by byte, low byte first: 300 bytes give 2C 01 00 00.
  for (int I = 0; I < 4; ++I) Payload[size_t(I)] = char((Size >> (8 * I)) & 0xFF);
  Payload.append(FileBytes);
  SetData(std::move(Payload));
}

void TGraphic::Assign(const TPersistent* Source) {
  // Only the payload is copied, not the stream class name. A picture without a graphic clears this
  // one.
  if (!Source) return Clear();
  if (auto* G = dynamic_cast<const TGraphic*>(Source)) return SetData(G->FData);
  if (auto* P = dynamic_cast<const TPicture*>(Source)) {
    if (!P->Graphic()) return Clear();
    return SetData(P->Graphic()->FData);
  }
  TPersistent::Assign(Source);
}

void TGraphic::DefineProperties(TFiler* Filer) {
  // "Data" is written only when the payload is not empty.
  Filer->DefineBinaryProperty(
      "Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !Empty());
}

void TGraphic::ReadData(TStream& Stream) {
  // Takes everything left in the stream, so the payload must come last in the property data.
  SetData(Stream.ReadRest());
}

void TGraphic::WriteData(TStream& Stream) const {
  Stream.WriteBuffer(FData);
}

bool TGraphic::LoadFromFile(const std::string& Path, std::string& Error) {
  std::string Bytes;
  // Checks run in order: reading the file, a known format, a format this class accepts (a TBitmap
  // refuses a .png), and a readable header size. The payload changes only after all pass.
  if (!ReadGraphicFile(Path, Bytes, Error)) return false;
  const TGraphicFormat Format = DetectGraphicFormat(Bytes);
  const std::string Quoted = "\"" + Path + "\"";
  if (Format == TGraphicFormat::gfUnknown) {
    Error = Quoted + " is not an image file this property reads.";
    return false;
  }
  const std::string Name(GraphicFormatName(Format));
  if (!Accepts(Format)) {
    Error =
        Quoted + " is a " + Name + " file; " + Name + " files are not what this property holds.";
    return false;
  }
  int W = 0, H = 0;
  if (!GraphicImageSize(Bytes, W, H)) {
    Error = Quoted + " is not a valid " + Name + " file.";
    return false;
  }
  LoadFromBytes(Bytes);
  return true;
}

bool TGraphic::SaveToFile(const std::string& Path, std::string& Error) const {
  if (Empty()) {
    Error = "There is no image to save.";
    return false;
  }
  try {
    // Writes ImageBytes, that is, without the length prefix; a library Exception becomes the error
    // text.
    SaveFileAtomically(Path, ImageBytes());
  } catch (const Exception& E) {
    Error = E.what();
    return false;
  }
  return true;
}

// { formats }

namespace {

// Classes the platform has that its dump of designable classes leaves out.
const TClassInfo& OwnGraphicClass(const char* Name, const char* Parent,
                                  const TClassInfo& ParentInfo) {
  // An existing table entry is reused; otherwise a new entry is built in unit "Graphics" and
  // linked to its parent's info.
  if (const TClassInfo* C = FindClassInfo(Name)) return *C;
  auto* Own = new TClassInfo;  // lives as long as the program, like the table's
  Own->Name = Name;
  Own->UnitName = "Graphics";
  Own->ParentName = Parent;
  Own->Parent = &ParentInfo;
  return *Own;
}

}  // namespace

// Each StaticClass builds its info once, on the first call.
#define LCL_DEFINE_GRAPHIC(Name, Parent)                                                    \
  const TClassInfo& Name::StaticClass() {                                                   \
    static const TClassInfo& Info = OwnGraphicClass(#Name, #Parent, Parent::StaticClass()); \
    return Info;                                                                            \
  }
LCL_DEFINE_GRAPHIC(TPortableNetworkGraphic, TGraphic)
LCL_DEFINE_GRAPHIC(TJpegImage, TGraphic)
LCL_DEFINE_GRAPHIC(TGIFImage, TGraphic)
LCL_DEFINE_GRAPHIC(TPixmap, TGraphic)
LCL_DEFINE_GRAPHIC(TCursorImage, TGraphic)
LCL_DEFINE_GRAPHIC(TPngImage, TPortableNetworkGraphic)
#undef LCL_DEFINE_GRAPHIC

TUnknownGraphic::TUnknownGraphic(std::string AClassName) : TGraphic(&TGraphic::StaticClass()) {
  // Uses TGraphic's class info but streams under the name it was read with.
  SetStreamClassName(std::move(AClassName));
}

namespace {

template <class T>
std::unique_ptr<TGraphic> MakeAs(std::string_view Name) {
  auto G = std::make_unique<T>();
  // A stream name is recorded only when the spelling differs: "TJPEGImage" makes a TJpegImage that
  // writes "TJPEGImage" back, while "TJpegImage" records nothing.
  if (Name != G->ClassName()) G->SetStreamClassName(std::string(Name));
  return G;
}

}  // namespace

std::unique_ptr<TGraphic> CreateGraphic(std::string_view ClassName) {
  // Names are compared case-insensitively; the result is never null.
  if (SameText(ClassName, "TBitmap")) return MakeAs<TBitmap>(ClassName);
  if (SameText(ClassName, "TIcon")) return MakeAs<TIcon>(ClassName);
  if (SameText(ClassName, "TPortableNetworkGraphic"))
    return MakeAs<TPortableNetworkGraphic>(ClassName);
  if (SameText(ClassName, "TPngImage")) return MakeAs<TPngImage>(ClassName);
  if (SameText(ClassName, "TJpegImage")) return MakeAs<TJpegImage>(ClassName);
  if (SameText(ClassName, "TGIFImage")) return MakeAs<TGIFImage>(ClassName);
  if (SameText(ClassName, "TPixmap")) return MakeAs<TPixmap>(ClassName);
  if (SameText(ClassName, "TCursorImage")) return MakeAs<TCursorImage>(ClassName);
  return std::make_unique<TUnknownGraphic>(std::string(ClassName));
}

std::unique_ptr<TGraphic> CreateGraphicFor(TGraphicFormat Format) {
  switch (Format) {
    case TGraphicFormat::gfBmp: return std::make_unique<TBitmap>();
    // A .png file gets TPngImage, so its picture data names "TPngImage".
    case TGraphicFormat::gfPng: return std::make_unique<TPngImage>();
    case TGraphicFormat::gfJpeg: return std::make_unique<TJpegImage>();
    case TGraphicFormat::gfGif: return std::make_unique<TGIFImage>();
    case TGraphicFormat::gfIco: return std::make_unique<TIcon>();
    case TGraphicFormat::gfCur: return std::make_unique<TCursorImage>();
    case TGraphicFormat::gfXpm: return std::make_unique<TPixmap>();
    case TGraphicFormat::gfUnknown: break;
  }
  return nullptr;
}

bool LoadGraphicFromBytes(std::string_view Bytes, std::unique_ptr<TGraphic>& Out,
                          std::string& Error) {
  TGraphicFormat Format = DetectGraphicFormat(Bytes);
  if (Format == TGraphicFormat::gfUnknown) {
    Error = "The file is not an image the designer reads (BMP, PNG, JPEG, GIF, ICO, CUR, XPM).";
    return false;
  }
  int W = 0, H = 0;
  if (!GraphicImageSize(Bytes, W, H)) {
    Error = "The file is not a valid " + std::string(GraphicFormatName(Format)) +
            " image: its header is damaged or cut short.";
    return false;
  }
  // The format is known here, so a graphic is always made; Out is set only on success.
  Out = CreateGraphicFor(Format);
  Out->LoadFromBytes(Bytes);
  return true;
}

bool LoadGraphicFromFile(const std::string& Path, std::unique_ptr<TGraphic>& Out,
                         std::string& Error) {
  std::string Bytes;
  if (!ReadGraphicFile(Path, Bytes, Error)) return false;
  if (LoadGraphicFromBytes(Bytes, Out, Error)) return true;
  // Errors from the content checks gain the quoted path; errors from reading the file are passed
  // on as they are.
  Error = "\"" + Path + "\": " + Error;
  return false;
}

// { TPicture }

TPicture::~TPicture() = default;

bool TPicture::LoadFromFile(const std::string& Path, std::string& Error) {
  std::unique_ptr<TGraphic> G;
  // On failure the current graphic is kept.
  if (!LoadGraphicFromFile(Path, G, Error)) return false;
  SetGraphic(std::move(G));
  return true;
}

void TPicture::SetGraphic(const TGraphic* Value) {
  if (!Value) return SetGraphic(std::unique_ptr<TGraphic>());
  // The copy is made under the source's stream name with the same payload, so it writes the same
  // class name.
  std::unique_ptr<TGraphic> Copy = CreateGraphic(Value->StreamClassName());
  Copy->SetData(Value->Data());
  SetGraphic(std::move(Copy));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
  // Making this picture the graphic's owner routes the graphic's changes to SubObjectChanged. A
  // change is reported even when the graphic is cleared.
  if (FGraphic) SetPersistentOwner(FGraphic.get(), this);
  NotifyOwnerOfChange(this);
}

void TPicture::Assign(const TPersistent* Source) {
  if (!Source) return SetGraphic(static_cast<const TGraphic*>(nullptr));
  if (auto* P = dynamic_cast<const TPicture*>(Source)) return SetGraphic(P->Graphic());
  if (auto* G = dynamic_cast<const TGraphic*>(Source)) return SetGraphic(G);
  TPersistent::Assign(Source);
}

void TPicture::DefineProperties(TFiler* Filer) {
  auto Read = [this](TStream& S) {
    // One length byte, then the class name, then the graphic's payload up to the end of the
    // stream. A zero length gives an empty name and so a TUnknownGraphic.
    uint8_t Len = 0;
    S.ReadBuffer(&Len, 1);
    std::string Name(Len, '\0');
    if (Len) S.ReadBuffer(Name.data(), Len);
    std::unique_ptr<TGraphic> G = CreateGraphic(Name);
    G->ReadData(S);
    SetGraphic(std::move(G));
  };
  auto Write = [this](TStream& S) {
    std::string_view Name = FGraphic->StreamClassName();
    // Names longer than 255 bytes are cut to 255 when written.
    uint8_t Len = uint8_t(std::min<size_t>(Name.size(), 255));
    S.WriteBuffer(&Len, 1);
    S.WriteBuffer(Name.data(), Len);
    FGraphic->WriteData(S);
  };
  // Written whenever a graphic is present, even an empty one.
  Filer->DefineBinaryProperty("Data", Read, Write, FGraphic != nullptr);
}

// { registration }

void RegisterPictures() {
  // A glyph or bitmap property is written when it holds an image.
  for (const char* N : {"Glyph", "Bitmap"})
    RegisterStoredFunc("TPersistent", N, [](const TPersistent* I, const TPropInfo* P) {
      // The property is written only when its owned object is a graphic holding data.
      auto* G = dynamic_cast<TGraphic*>(I->Store().FindOwnedObject(P));
      return G && !G->Empty();
    });
  RegisterPersistentFactory("TGraphic",
                            [](const TClassInfo* C) -> TPersistent* { return new TGraphic(C); });
  RegisterPersistentFactory("TBitmap",
                            [](const TClassInfo* C) -> TPersistent* { return new TBitmap(C); });
  RegisterPersistentFactory("TIcon",
                            [](const TClassInfo* C) -> TPersistent* { return new TIcon(C); });
  RegisterPersistentFactory("TPicture",
                            [](const TClassInfo* C) -> TPersistent* { return new TPicture(C); });
}

}  // namespace lcl
