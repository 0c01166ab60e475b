// The process-wide property-editor hook as far as the shell uses it: the
// lookup root the inspector shows and the refresh notification. The object
// inspector and the form-editing service join it later.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lcl {
class TComponent;
}

class TPropertyEditorHook {
 public:
  using TRefreshHandler = std::function<void()>;

  lcl::TComponent* LookupRoot() const { return FLookupRoot; }
  void SetLookupRoot(lcl::TComponent* Value) { FLookupRoot = Value; }
  void RefreshPropertyValues();
  // Owner tells the handlers apart for removal.
  void AddHandlerRefreshPropertyValues(const void* Owner, TRefreshHandler Handler);
  void RemoveAllHandlersForObject(const void* Owner);

 private:
  lcl::TComponent* FLookupRoot = nullptr;
  std::vector<std::pair<const void*, TRefreshHandler>> FRefreshHandlers;
};

// Created at start-up before any form, freed after the last one.
TPropertyEditorHook* GlobalDesignHook();
void CreateInspectorHost();
void FreeInspectorHost();
