// The IDE interface's property-editor hook, as far as the shell uses it: the
// lookup root the inspector shows and the refresh notification. The object
// inspector, the property editors and the form-editing service join it.
// Standard C++ only: designers, editors and headless tests share it.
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

// The process-wide hook: made at start-up before any form, freed after the
// last one; null outside that span.
TPropertyEditorHook* GlobalDesignHook();
void CreateGlobalDesignHook();
void FreeGlobalDesignHook();
