/*
 * Tracks each component by its address, with the name it had at the last save and a serial number,
 * so that handler names can follow renames. Saved records the current names and drops earlier
 * requests. Requested remembers a conventional handler together with its component's serial and
 * name. FileRenames and RequestedNow work out the new names from these records. TWatch objects
 * receive free notifications and call Gone, which erases the entry, so a later component at the
 * same address gets a fresh serial and no saved name.
 */
#include "uHandlerRenames.h"

#include <algorithm>

#include "lcl/classes.h"
#include "uGoNames.h"

using namespace lcl;

// Hears when a watched component is destroyed, so that a new component at a
// freed one's address is never taken for it. A watch serves a few dozen
// components: free notifications search linearly on both sides.
class THandlerRenames::TWatch final : public TComponent {
 public:
  // Components one watch serves before Watched spreads them to another.
  static constexpr size_t Capacity = 64;
  explicit TWatch(THandlerRenames& Owner) : TComponent(nullptr), FOwner(Owner) {}
  size_t Count = 0;

  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TOperation::opRemove) FOwner.Gone(AComponent);
  }

 private:
  THandlerRenames& FOwner;
};

THandlerRenames::THandlerRenames() = default;

THandlerRenames::~THandlerRenames() {
  // Unhooked without telling the components, which outlive us.
  for (auto& [C, E] : FEntries) E.Watch->RemoveFreeNotification(C);
  for (TWatch* W : FWatches) W->Free();
}

// An existing entry is returned unchanged. A new entry gets the next serial and is hooked to the
// last watch while it has room; otherwise a watch at most half full is reused, else a new one is
// made. Example: the last watch holds 64 and an earlier one holds 20, so the earlier one is taken.
THandlerRenames::TEntry& THandlerRenames::Watched(TComponent* C) {
  auto [It, Added] = FEntries.try_emplace(C);
  if (!Added) return It->second;
  TWatch* W = FWatches.empty() ? nullptr : FWatches.back();
  if (!W || W->Count >= TWatch::Capacity) {
    auto Room = std::find_if(FWatches.begin(), FWatches.end(),
                             [](TWatch* V) { return V->Count < TWatch::Capacity / 2; });
    if (Room != FWatches.end()) {
      // Moved to the back so that later calls keep filling it without searching again.
      std::iter_swap(Room, FWatches.end() - 1);
    } else {
      FWatches.push_back(new TWatch(*this));
    }
    W = FWatches.back();
  }
  C->FreeNotification(W);
  ++W->Count;
  It->second.Serial = ++FSerial;
  It->second.Watch = W;
  return It->second;
}

// Components never watched are ignored. The watch's count drops so Watched can reuse it, but the
// TWatch itself lives until destruction.
void THandlerRenames::Gone(TComponent* C) {
  auto It = FEntries.find(C);
  if (It == FEntries.end()) return;
  --It->second.Watch->Count;
  FEntries.erase(It);
}

void THandlerRenames::Saved(const TComponent* Root) {
  FRequests.clear();
  if (!Root) return;
  for (TComponent* C : Root->ComponentList()) Watched(C).SavedName = C->Name();
}

void THandlerRenames::Requested(const TComponent* Root, const std::string& GoMethodName) {
  // The first request of a name holds until the next Saved; repeats are ignored.
  if (!Root || FRequests.contains(GoMethodName)) return;
  for (TComponent* C : Root->ComponentList()) {
    const std::string& Name = C->Name();
    // The prefix test only narrows the search. The exact ComponentHandlerName match below rejects
    // Button1 for a handler of Button10.
    if (Name.empty() || GoMethodName.compare(0, 2, "On") != 0 ||
        GoMethodName.compare(2, Name.size(), Name) != 0)
      continue;
    for (const TPropInfo& P : C->ClassType()->Props)
      if (P.Kind() == TTypeKind::tkMethod && ComponentHandlerName(Name, P.Name) == GoMethodName) {
        FRequests.emplace(GoMethodName, TRequest{C, Watched(C).Serial, Name});
        return;
      }
  }
}

std::vector<TMethodRename> THandlerRenames::FileRenames(const TComponent* Root) const {
  std::vector<TMethodRename> Renames;
  if (!Root) return Renames;
  for (TComponent* C : Root->ComponentList()) {
    auto It = FEntries.find(C);
    if (It == FEntries.end()) continue;
    const std::string& Old = It->second.SavedName;
    const std::string& New = C->Name();
    // A component with no saved name, meaning it is new since the save, or one with an empty or
    // unchanged name gives no renames.
    if (Old.empty() || New.empty() || Old == New) continue;
    for (const TPropInfo& P : C->ClassType()->Props)
      if (P.Kind() == TTypeKind::tkMethod)
        Renames.push_back({ComponentHandlerName(Old, P.Name), ComponentHandlerName(New, P.Name)});
  }
  return Renames;
}

std::string THandlerRenames::RequestedNow(const std::string& GoMethodName) const {
  auto R = FRequests.find(GoMethodName);
  if (R == FRequests.end()) return GoMethodName;
  auto E = FEntries.find(R->second.Component);
  // A serial that differs means the requested component was freed and another now sits at its
  // address, so the name is left as it is.
  if (E == FEntries.end() || E->second.Serial != R->second.Serial) return GoMethodName;
  const std::string& Now = R->second.Component->Name();
  if (Now.empty()) return GoMethodName;
  // Keeps what followed the old name. Example: "OnButton1Click" was requested when the component
  // was named Button1, and it is now OkButton, so the result is "OnOkButtonClick".
  return "On" + Now + GoMethodName.substr(2 + R->second.Name.size());
}
