/*
 * Holds the property-editor hook's handler tables and the process-wide hook and dialogs pointers.
 * Refresh and selection handlers are kept as lists of (owner, callable) pairs and each list is run
 * over a copy; the change, method, show-method and naming handlers are single slots, each
 * remembering the owner that set it. RemoveAllHandlersForObject drops every list entry and empties
 * every slot that owner holds. Calls that reach a single slot fall back to a plain default when it
 * is empty.
 */
#include "propedits.h"

#include <algorithm>
#include <memory>

namespace {

// Owned here; created and destroyed only through CreateGlobalDesignHook and FreeGlobalDesignHook.
std::unique_ptr<TPropertyEditorHook> GHook;
// Not owned: SetPropertyEditorDialogs only stores the pointer, and nothing here deletes it.
TPropertyEditorDialogs* GDialogs = nullptr;

}  // namespace

// { TPropertyEditorHook }

void TPropertyEditorHook::RefreshPropertyValues() {
  // A handler may remove handlers; run over a copy.
  auto Handlers = FRefreshHandlers;
  for (auto& H : Handlers) H.second();
}

void TPropertyEditorHook::AddHandlerRefreshPropertyValues(const void* Owner,
                                                          TRefreshHandler Handler) {
  // The same owner may add several handlers; they run in the order added and are all dropped
  // together by RemoveAllHandlersForObject.
  FRefreshHandlers.emplace_back(Owner, std::move(Handler));
}

void TPropertyEditorHook::RemoveAllHandlersForObject(const void* Owner) {
  std::erase_if(FRefreshHandlers, [Owner](const auto& H) { return H.first == Owner; });
  std::erase_if(FSelectionHandlers, [Owner](const auto& H) { return H.first == Owner; });
  // A slot is emptied only when the owner leaving is the one that set it last; a slot another
  // owner has taken over stays as it is.
  if (FChangeOwner == Owner) {
    FChangeOwner = nullptr;
    FChange = nullptr;
  }
  if (FMethodOwner == Owner) {
    FMethodOwner = nullptr;
    FCreateMethod = nullptr;
    FGetMethods = nullptr;
    FMethodExists = nullptr;
  }
  if (FShowOwner == Owner) {
    FShowOwner = nullptr;
    FShowMethod = nullptr;
  }
  if (FNamingOwner == Owner) {
    FNamingOwner = nullptr;
    FShownName = FNameOfShown = nullptr;
  }
}

void TPropertyEditorHook::ChangeComponents(const std::string& Caption,
                                           const std::vector<lcl::TComponent*>& Components,
                                           const std::function<void()>& Change) {
  // A copy: the handler may be replaced while it runs (a tab closing).
  if (TChangeHandler Handler = FChange)
    Handler(Caption, Components, Change);
  else
    Change();
  // Reached only when Change (or the handler) returns; an exception from either skips the refresh
  // and goes on to the caller.
  RefreshPropertyValues();
}

void TPropertyEditorHook::SetChangeHandler(const void* Owner, TChangeHandler Handler) {
  FChangeOwner = Owner;
  FChange = std::move(Handler);
}

bool TPropertyEditorHook::CreateMethod(const std::string& Name, const lcl::TTypeInfo* Event,
                                       lcl::TPersistent* Instance, const std::string& PropPath) {
  // A null or non-method Event answers false without consulting the handler, as does an empty
  // slot.
  if (!Event || Event->Kind != lcl::TTypeKind::tkMethod || !FCreateMethod) return false;
  // Copied, like the change handler, so the callable stays alive if it replaces the method
  // handlers while it runs.
  TCreateMethodHandler Handler = FCreateMethod;
  return Handler(Name, Event, Instance, PropPath);
}

void TPropertyEditorHook::GetCompatibleMethods(const lcl::TTypeInfo* Event,
                                               std::vector<std::string>& Names) const {
  if (Event && FGetMethods) FGetMethods(Event, Names);
}

bool TPropertyEditorHook::MethodExists(const std::string& Name) const {
  // With no handler set, every name counts as absent.
  return FMethodExists && FMethodExists(Name);
}

void TPropertyEditorHook::SetMethodHandlers(const void* Owner, TCreateMethodHandler Create,
                                            TGetMethodsHandler Get, TMethodExistsHandler Exists) {
  FMethodOwner = Owner;
  FCreateMethod = std::move(Create);
  FGetMethods = std::move(Get);
  FMethodExists = std::move(Exists);
}

void TPropertyEditorHook::ShowMethod(const std::string& Name) {
  if (TShowMethodHandler Handler = FShowMethod) Handler(Name);
}

void TPropertyEditorHook::SetShowMethodHandler(const void* Owner, TShowMethodHandler Handler) {
  FShowOwner = Owner;
  FShowMethod = std::move(Handler);
}

void TPropertyEditorHook::SetMethodNaming(const void* Owner, TMethodNameMap Shown,
                                          TMethodNameMap FromShown) {
  FNamingOwner = Owner;
  FShownName = std::move(Shown);
  FNameOfShown = std::move(FromShown);
}

std::string TPropertyEditorHook::ShownMethodName(const std::string& Name) const {
  // An empty name comes back empty without calling the map; with no naming set, "Button1Click" is
  // shown as "Button1Click".
  return FShownName && !Name.empty() ? FShownName(Name) : Name;
}

std::string TPropertyEditorHook::MethodNameOfShown(const std::string& Text) const {
  return FNameOfShown && !Text.empty() ? FNameOfShown(Text) : Text;
}

void TPropertyEditorHook::SetSelection(const std::vector<lcl::TPersistent*>& Selection) {
  auto Handlers = FSelectionHandlers;
  for (auto& H : Handlers) H.second(Selection);
}

void TPropertyEditorHook::AddHandlerSetSelection(const void* Owner, TSelectionHandler Handler) {
  FSelectionHandlers.emplace_back(Owner, std::move(Handler));
}

TPropertyEditorHook* GlobalDesignHook() {
  return GHook.get();
}

void CreateGlobalDesignHook() {
  // A second call keeps the first hook, so pointers already handed out by GlobalDesignHook stay
  // valid.
  if (!GHook) GHook = std::make_unique<TPropertyEditorHook>();
}

void FreeGlobalDesignHook() {
  // From here GlobalDesignHook returns null, and the handlers the hook held are destroyed with it.
  GHook.reset();
}

// { dialogs }

TPropertyEditorDialogs* PropertyEditorDialogs() {
  return GDialogs;
}

void SetPropertyEditorDialogs(TPropertyEditorDialogs* Dialogs) {
  GDialogs = Dialogs;
}
