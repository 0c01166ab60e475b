// Values of the properties a class keeps without a typed member: only values
// that differ from the fresh instance's are held, so a plain control costs a
// few bytes for its long tail of rarely set properties.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "typinfo.h"

namespace lcl {

class TPropertyStore {
 public:
  TPropertyStore() = default;
  ~TPropertyStore();
  TPropertyStore(const TPropertyStore&) = delete;
  TPropertyStore& operator=(const TPropertyStore&) = delete;

  int64_t GetOrd(const TPropInfo* Prop) const;
  void SetOrd(const TPropInfo* Prop, int64_t Value);
  long double GetFloat(const TPropInfo* Prop) const;
  void SetFloat(const TPropInfo* Prop, long double Value);
  std::string GetStr(const TPropInfo* Prop) const;
  void SetStr(const TPropInfo* Prop, const std::string& Value);
  TMethod GetMethod(const TPropInfo* Prop) const;
  void SetMethod(const TPropInfo* Prop, const TMethod& Value);
  // Component references (not owned); cleared by ClearReferencesTo.
  TComponent* GetRef(const TPropInfo* Prop) const;
  void SetRef(const TPropInfo* Prop, TComponent* Value);
  // Owned sub-objects (fonts, collections, string lists of generic classes),
  // made on first use through the property's class.
  TPersistent* GetOwnedObject(const TPropInfo* Prop, TPersistent* Owner);
  TPersistent* FindOwnedObject(const TPropInfo* Prop) const;

  // Drops references to a component being destroyed; answers whether any was held.
  bool ClearReferencesTo(const TComponent* Component);
  template <class F>
  void ForEachOwnedObject(F&& Fn) const {
    for (const auto& E : FEntries)
      if (auto* O = std::get_if<TOwned>(&E.Value)) Fn(O->get());
  }
  bool Empty() const { return FEntries.empty(); }

 private:
  struct TDeleter {
    void operator()(TPersistent* P) const;
  };
  using TOwned = std::unique_ptr<TPersistent, TDeleter>;
  struct TRef {
    TComponent* Component;
  };
  using TValue = std::variant<int64_t, long double, std::string, TMethod, TRef, TOwned>;
  // Keyed by name: every class has its own table, and a value set through
  // one class's descriptor must be found through a descendant's.
  struct TEntry {
    std::string_view Name;
    TValue Value;
  };
  const TEntry* Find(const TPropInfo* Prop) const;
  TEntry& Slot(const TPropInfo* Prop);
  void Erase(const TPropInfo* Prop);

  std::vector<TEntry> FEntries;
};

// The accessor that serves a property from the instance's store.
const TPropAccessor* StoreAccessor();

}  // namespace lcl
