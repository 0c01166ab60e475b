/*
 * Keeps a process-wide list of change listeners, each optionally limited to components owned,
 * directly or further up, by a root, and a stack of live component watches. NotifyChangeListeners
 * calls each matching listener in order and stops once ChangeListenersComponentGone marks its
 * watch on the changed component. Removals made during a notification only null the entry; the
 * outermost notification compacts the list when it ends. While any TChangeListenersQuiet lives,
 * notifications and persistent watches do nothing.
 */
#include "changenotify.h"

#include <algorithm>
#include <vector>

#include "classes.h"

namespace lcl {

namespace {

struct TEntry {
  IChangeListener* Listener;  // null once removed while a notification runs
  const TComponent* Root;
  const void* Key;
};

struct TRegistry {
  std::vector<TEntry> Entries;
  // Watches living, innermost first; notifications running.
  TComponentWatch* Watches = nullptr;
  int Running = 0;
  int Quiet = 0;
  bool HasTombstones = false;

  // Removal while a notification walks the vector leaves a hole; the
  // outermost notification closes the holes when it ends.
  template <class Pred>
  void RemoveIf(Pred P) {
    for (TEntry& E : Entries)
      if (E.Listener && P(E)) {
        E.Listener = nullptr;
        HasTombstones = true;
      }
    if (!Running) Compact();
  }
  void Compact() {
    if (!HasTombstones) return;
    std::erase_if(Entries, [](const TEntry& E) { return !E.Listener; });
    HasTombstones = false;
  }
};

TRegistry& Registry() {
  static TRegistry R;
  return R;
}

// True when C is Root or Root appears up C's owner chain; a null C gives false.
bool Owns(const TComponent* Root, const TComponent* C) {
  for (; C; C = C->Owner())
    if (C == Root) return true;
  return false;
}

}  // namespace

void AddChangeListener(IChangeListener* Listener, const TComponent* Root, const void* Key) {
  // Null listeners are ignored; a listener added twice has two entries and is called once for
  // each.
  if (Listener) Registry().Entries.push_back({Listener, Root, Key});
}

void RemoveChangeListener(IChangeListener* Listener) {
  Registry().RemoveIf([Listener](const TEntry& E) { return E.Listener == Listener; });
}

void RemoveChangeListeners(const void* Key) {
  Registry().RemoveIf([Key](const TEntry& E) { return E.Key == Key; });
}

void NotifyChangeListeners(TComponent* AComponent, std::string_view PropName) {
  TRegistry& R = Registry();
  if (R.Entries.empty() || R.Quiet > 0) return;
  TComponentWatch Watch(AComponent, true);
  ++R.Running;
  // Listeners added meanwhile hear the next change, not this one.
  const size_t Count = R.Entries.size();
  try {
    for (size_t I = 0; I < Count && !Watch.Gone(); ++I) {
      // Copied, not referenced: a listener that adds another can reallocate the vector.
      const TEntry E = R.Entries[I];
      if (!E.Listener || (E.Root && !Owns(E.Root, AComponent))) continue;
      E.Listener->ComponentChanged(AComponent, PropName);
    }
  } catch (...) {
    // The running count is restored and holes closed before rethrowing, so later removals still
    // compact.
    if (--R.Running == 0) R.Compact();
    throw;
  }
  if (--R.Running == 0) R.Compact();
}

// { TComponentWatch }

TComponentWatch::TComponentWatch(const TComponent* C, bool) : FComponent(C) {
  TRegistry& R = Registry();
  FOuter = R.Watches;
  R.Watches = this;
  FLinked = true;
}

TComponentWatch::TComponentWatch(const TPersistent* Obj) {
  TRegistry& R = Registry();
  // With no listeners, while quiet, or without an owning component, the watch stays unlinked and
  // its destructor does nothing.
  if (R.Entries.empty() || R.Quiet > 0 || !Obj) return;
  FComponent = OwningComponent(const_cast<TPersistent*>(Obj));
  if (!FComponent) return;
  FOuter = R.Watches;
  R.Watches = this;
  FLinked = true;
}

TComponentWatch::~TComponentWatch() {
  if (!FLinked) return;
  // Watches end in the reverse order they began.
  Registry().Watches = FOuter;
}

TChangeListenersQuiet::TChangeListenersQuiet() {
  ++Registry().Quiet;
}

TChangeListenersQuiet::~TChangeListenersQuiet() {
  --Registry().Quiet;
}

void ChangeListenersComponentGone(const TComponent* AComponent) {
  TRegistry& R = Registry();
  // Marks every live watch on the component, so a notification about it stops before the next
  // listener; entries rooted at it are then removed.
  for (TComponentWatch* W = R.Watches; W; W = W->FOuter)
    if (W->FComponent == AComponent) W->FGone = true;
  if (R.Entries.empty()) return;
  R.RemoveIf([AComponent](const TEntry& E) { return E.Root == AComponent; });
}

}  // namespace lcl
