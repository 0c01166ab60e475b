// TClassRegistry: a value per class, found for any class through its nearest
// registered ancestor, as the platform finds a control's widgetset class. A
// toggle box gets what is registered for TToggleBox even though it is also a
// check box, whatever order the registrations came in.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "typinfo.h"

namespace lcl {

template <class T>
class TClassRegistry {
 public:
  // A later registration for the same class replaces the earlier one.
  void Register(std::string_view ClassName, T Value) {
    std::lock_guard<std::mutex> G(FLock);
    FByName[Key(ClassName)] = Value;
    FCache.clear();
  }

  // The value registered for Class or its nearest ancestor; found is false
  // (and the answer Fallback) when none is registered.
  T Find(const TClassInfo* Class, T Fallback = T(), bool* Found = nullptr) const {
    std::lock_guard<std::mutex> G(FLock);
    auto It = FCache.find(Class);
    if (It == FCache.end()) It = FCache.emplace(Class, Lookup(Class)).first;
    if (Found) *Found = It->second.Found;
    return It->second.Found ? It->second.Value : Fallback;
  }

  bool Empty() const {
    std::lock_guard<std::mutex> G(FLock);
    return FByName.empty();
  }

 private:
  struct TEntry {
    bool Found = false;
    T Value{};
  };

  // Class names compare as the platform's class list does: case-insensitive.
  static std::string Key(std::string_view Name) {
    std::string K(Name);
    for (char& C : K)
      if (C >= 'A' && C <= 'Z') C = char(C + 32);
    return K;
  }

  TEntry Lookup(const TClassInfo* Class) const {
    for (const TClassInfo* C = Class; C; C = C->Parent) {
      auto It = FByName.find(Key(C->Name));
      if (It != FByName.end()) return {true, It->second};
    }
    return {};
  }

  mutable std::mutex FLock;
  std::map<std::string, T, std::less<>> FByName;
  mutable std::unordered_map<const TClassInfo*, TEntry> FCache;
};

}  // namespace lcl
