// Change notification: every published property change of a component
// (typed setter or generic Set*Prop, its own or a sub-object's) reaches the
// listeners registered here: the object inspector, the grab handles, editor
// windows. A control's widget handle is told first, directly by the control.
//
// Cheap by design: a change walks a short vector and allocates nothing. A
// listener may remove itself or others, add listeners, or destroy components
// while it is being told: once the component it hears about is gone, no
// other listener hears of it, and the generic setters, bounds and menu items
// stop touching it. (A typed setter of a control may still have work to do
// after telling; freeing that very control from its listener is not safe.)
// Nothing is told while a design is being read.
#pragma once

#include <string_view>

namespace lcl {

class TComponent;
class TPersistent;

// The name a listener hears when a control's bounds moved (Left, Top, Width
// and Height together), and when a non-visual component's marker moved.
inline constexpr std::string_view BoundsChange = "BoundsRect";
inline constexpr std::string_view DesignInfoChange = "DesignInfo";

class IChangeListener {
 public:
  // PropName is the published property of AComponent that changed ("Font"
  // for any change inside the font, "Items" when a menu item's children were
  // inserted, removed or moved); empty when several may have. A change may
  // be heard more than once: listeners refresh, they do not count.
  virtual void ComponentChanged(TComponent* AComponent, std::string_view PropName) = 0;

 protected:
  ~IChangeListener() = default;
};

// Listener hears the changes of Root and of every component Root owns,
// through any depth (all components when Root is null). Key groups
// registrations for RemoveChangeListeners; a registration for Root ends by
// itself when Root is destroyed. Adding a listener twice adds it twice.
void AddChangeListener(IChangeListener* Listener, const TComponent* Root = nullptr,
                       const void* Key = nullptr);
void RemoveChangeListener(IChangeListener* Listener);
void RemoveChangeListeners(const void* Key);

// Tells the listeners; TComponent::Changed calls this after its own checks.
void NotifyChangeListeners(TComponent* AComponent, std::string_view PropName);
// Holds every listener notification back while it lives: a reader keeps one
// for a whole read, Loaded calls included, so a design being read (opened or
// pasted) is heard of once, by whoever read it, not property by property.
class TChangeListenersQuiet {
 public:
  TChangeListenersQuiet();
  ~TChangeListenersQuiet();
  TChangeListenersQuiet(const TChangeListenersQuiet&) = delete;
  TChangeListenersQuiet& operator=(const TChangeListenersQuiet&) = delete;
};

// Learns whether a component went away while it lived: code that goes on
// using a component after telling listeners checks first. Watches nothing
// (and costs nothing) while no listener could hear a change.
class TComponentWatch {
 public:
  // Watches the component Obj is, or belongs to (a font: its control).
  explicit TComponentWatch(const TPersistent* Obj);
  ~TComponentWatch();
  TComponentWatch(const TComponentWatch&) = delete;
  TComponentWatch& operator=(const TComponentWatch&) = delete;
  bool Gone() const { return FGone; }

 private:
  friend void ChangeListenersComponentGone(const TComponent* AComponent);
  friend void NotifyChangeListeners(TComponent* AComponent, std::string_view PropName);
  TComponentWatch(const TComponent* C, bool);
  const TComponent* FComponent = nullptr;
  TComponentWatch* FOuter = nullptr;
  bool FGone = false;
  bool FLinked = false;
};

// A component going away: a notification about it stops, registrations for
// it as root end.
void ChangeListenersComponentGone(const TComponent* AComponent);

}  // namespace lcl
