// The reader's byte-level state, shared by reader.cpp (components and
// properties) and readervalues.cpp (values). Not part of the public API.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lcl/streaming/reader.h"

namespace lcl {

// Messages of the platform's reader.
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SInvalidImage = "Illegal stream image";
inline constexpr const char* SInvalidPropertyValue = "Invalid value for property";
inline constexpr const char* SInvalidPropertyPath = "Invalid property path";
inline constexpr const char* SReadOnlyProperty = "Property is read-only";

// The stream itself is damaged: reading cannot go on, so this is never
// offered to OnError. Reported under the platform's class name.
class EStreamDamaged : public EReadError {
 public:
  using EReadError::EReadError;
};

struct TReader::TImpl {
  TStream& Stream;
  int64_t Origin;
  std::string Owned;  // the stream's rest when it is not in memory
  std::string_view Data;
  size_t Pos = 0;
  int Depth = 0;

  std::string PropName;
  TComponent* LookupRoot = nullptr;
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    TComponent* LookupRoot;
    std::string Name;
    std::string Where;  // "Button1.PopupMenu", for the error message
  };
  std::vector<TFixup> Fixups;
  std::vector<TComponent*> Loaded;  // in the order Loaded is called
  // The components read (not their sub-components): an inherited one met
  // again is loaded once. The set is made only when an inherited component
  // is met, so a plain design costs no hash node per component.
  std::vector<TComponent*> LoadedOnce;
  std::unordered_set<TComponent*> LoadedSet;
  bool LoadedSetMade = false;

  void ClearLoaded() {
    Loaded.clear();
    LoadedOnce.clear();
    LoadedSet.clear();
    LoadedSetMade = false;
  }
  void StartLoaded(TComponent* Root) {
    ClearLoaded();
    Loaded.push_back(Root);
    LoadedOnce.push_back(Root);
  }
  // Whether Result is read for the first time; it is counted as read.
  bool FirstLoad(TComponent* Result, bool Inherited) {
    if (Inherited) {
      if (!LoadedSetMade) {
        LoadedSet.insert(LoadedOnce.begin(), LoadedOnce.end());
        LoadedSetMade = true;
      }
      if (!LoadedSet.insert(Result).second) return false;
    } else if (LoadedSetMade) {
      LoadedSet.insert(Result);
    }
    LoadedOnce.push_back(Result);
    return true;
  }

  explicit TImpl(TStream& S);

  [[noreturn]] static void Damaged(const std::string& Message) { throw EStreamDamaged(Message); }
  [[noreturn]] static void ReadError() { Damaged(SReadError); }
  [[noreturn]] static void ValueError() { throw EReadError(SInvalidPropertyValue); }

  size_t Remaining() const { return Data.size() - Pos; }
  void Need(size_t N) const {
    if (N > Remaining()) ReadError();
  }
  uint8_t Byte() {
    Need(1);
    return uint8_t(Data[Pos++]);
  }
  uint8_t PeekByte() const {
    Need(1);
    return uint8_t(Data[Pos]);
  }
  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T V;
    std::memcpy(&V, Data.data() + Pos, sizeof(T));  // little-endian hosts only
    Pos += sizeof(T);
    return V;
  }
  std::string_view Bytes(size_t N) {
    Need(N);
    std::string_view S = Data.substr(Pos, N);
    Pos += N;
    return S;
  }
  // Length byte + bytes: class, object, property and identifier names.
  std::string_view ShortString() { return Bytes(Byte()); }
  // Count of UTF-16 units + the units: vaWString and vaUString payloads.
  // Refuses (EReadError) more than Limit bytes of text.
  std::u16string Utf16(uint32_t Limit);

  // Nesting of objects, lists and collections, checked on the way down.
  struct TDepthGuard {
    TImpl& I;
    explicit TDepthGuard(TImpl& Impl) : I(Impl) {
      if (++I.Depth > MaxObjectTextNesting) {
        --I.Depth;
        Damaged("Component stream nested too deeply");
      }
    }
    ~TDepthGuard() { --I.Depth; }
  };

  // Structure-only walks, used to find where a value or an object ends.
  void SkipValue();
  void SkipProperty() {
    ShortString();
    SkipValue();
  }
  void SkipComponent(bool SkipHeader);
  void ReadPrefix(uint8_t& Flags, int32_t& ChildPos);
  int64_t ReadIntegerValue(TValueType T);
};

}  // namespace lcl
