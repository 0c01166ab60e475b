#include "propedits.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TPropertyEditorHook> GHook;

}  // namespace

void TPropertyEditorHook::RefreshPropertyValues() {
  // A handler may remove handlers; run over a copy.
  auto Handlers = FRefreshHandlers;
  for (auto& H : Handlers) H.second();
}

void TPropertyEditorHook::AddHandlerRefreshPropertyValues(const void* Owner,
                                                          TRefreshHandler Handler) {
  FRefreshHandlers.emplace_back(Owner, std::move(Handler));
}

void TPropertyEditorHook::RemoveAllHandlersForObject(const void* Owner) {
  std::erase_if(FRefreshHandlers, [Owner](const auto& H) { return H.first == Owner; });
}

TPropertyEditorHook* GlobalDesignHook() {
  return GHook.get();
}

void CreateGlobalDesignHook() {
  if (!GHook) GHook = std::make_unique<TPropertyEditorHook>();
}

void FreeGlobalDesignHook() {
  GHook.reset();
}
