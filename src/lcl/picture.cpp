#include "picture.h"

#include <algorithm>
#include <cstring>

#include "lcl/streaming/filer.h"
#include "lcl/streaming/streams.h"

namespace lcl {

// { TGraphic }

void TGraphic::Clear() {
  SetData({});
}

void TGraphic::SetData(std::string Value) {
  if (FData == Value) return;
  FData = std::move(Value);
  Changed();
}

std::string_view TGraphic::ImageBytes() const {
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
  for (int I = 0; I < 4; ++I) Payload[size_t(I)] = char((Size >> (8 * I)) & 0xFF);
  Payload.append(FileBytes);
  SetData(std::move(Payload));
}

void TGraphic::Assign(const TPersistent* Source) {
  if (!Source) return Clear();
  if (auto* G = dynamic_cast<const TGraphic*>(Source)) return SetData(G->FData);
  if (auto* P = dynamic_cast<const TPicture*>(Source)) {
    if (!P->Graphic()) return Clear();
    return SetData(P->Graphic()->FData);
  }
  TPersistent::Assign(Source);
}

void TGraphic::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !Empty());
}

void TGraphic::ReadData(TStream& Stream) {
  SetData(Stream.ReadRest());
}

void TGraphic::WriteData(TStream& Stream) const {
  Stream.WriteBuffer(FData);
}

// { formats }

const TClassInfo& TPortableNetworkGraphic::StaticClass() {
  // Not in the platform's dump of designable classes; described here.
  static const TClassInfo& Info = [&]() -> const TClassInfo& {
    if (const TClassInfo* C = FindClassInfo("TPortableNetworkGraphic")) return *C;
    static TClassInfo Own;
    Own.Name = "TPortableNetworkGraphic";
    Own.UnitName = "Graphics";
    Own.ParentName = "TGraphic";
    Own.Parent = &TGraphic::StaticClass();
    return Own;
  }();
  return Info;
}

TUnknownGraphic::TUnknownGraphic(std::string AClassName)
    : TGraphic(&TGraphic::StaticClass()), FClassName(std::move(AClassName)) {}

std::unique_ptr<TGraphic> CreateGraphic(std::string_view ClassName) {
  if (SameText(ClassName, "TBitmap")) return std::make_unique<TBitmap>();
  if (SameText(ClassName, "TIcon")) return std::make_unique<TIcon>();
  if (SameText(ClassName, "TPortableNetworkGraphic"))
    return std::make_unique<TPortableNetworkGraphic>();
  return std::make_unique<TUnknownGraphic>(std::string(ClassName));
}

// { TPicture }

TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* Value) {
  if (!Value) return SetGraphic(std::unique_ptr<TGraphic>());
  std::unique_ptr<TGraphic> Copy = CreateGraphic(Value->StreamClassName());
  Copy->SetData(Value->Data());
  SetGraphic(std::move(Copy));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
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
    uint8_t Len = uint8_t(std::min<size_t>(Name.size(), 255));
    S.WriteBuffer(&Len, 1);
    S.WriteBuffer(Name.data(), Len);
    FGraphic->WriteData(S);
  };
  Filer->DefineBinaryProperty("Data", Read, Write, FGraphic != nullptr);
}

// { registration }

void RegisterPictures() {
  // A glyph or bitmap property is written when it holds an image.
  for (const char* N : {"Glyph", "Bitmap"})
    RegisterStoredFunc("TPersistent", N, [](const TPersistent* I, const TPropInfo* P) {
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
