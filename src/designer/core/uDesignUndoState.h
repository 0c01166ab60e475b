// What undo keeps of a design between actions: component states addressed by
// name (never by pointer: a component destroyed and made again is a new
// object), property values through the value layer, and the streams of
// component subtrees that an action made or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lcl/classes.h"
#include "lcl/controls.h"

namespace designundo {

// A component reference by name: nil, the root, or owner names below the
// root joined by dots ("Edit1.SubLabel").
struct TRefName {
  enum TKind : uint8_t { rkNil, rkRoot, rkPath };
  TKind Kind = rkNil;
  std::string Path;
  bool operator==(const TRefName&) const = default;
};
TRefName RefNameOf(const lcl::TComponent* C, const lcl::TComponent* Root);
// Null for nil and for names that no longer resolve.
lcl::TComponent* ResolveRef(const TRefName& Ref, lcl::TComponent* Root);

// Published property values of one object, sub-objects included: a tree in
// the class's property order, holding every property or (after Diff) only
// those that changed.
struct TObjState;
struct TClone {
  std::unique_ptr<lcl::TPersistent> Copy;
  std::string Bytes;
};
struct TPropState {
  // pkFresh: a sub-object never made, so holding its class's fresh values.
  enum TKind : uint8_t { pkValue, pkRef, pkSub, pkClone, pkFresh };
  const lcl::TPropInfo* Prop = nullptr;
  TKind Kind = pkValue;
  TRefName::TKind RefKind = TRefName::rkNil;
  // The value; for references the path (see TRefName).
  lcl::TPropValue Value;
  std::shared_ptr<TObjState> Sub;  // copied before a shared one is pruned
  // String lists, collections and pictures: a detached copy (Assign restores
  // it) and its stream bytes to compare by.
  std::shared_ptr<const TClone> Clone;
};
struct TObjState {
  std::vector<TPropState> Props;
  bool Empty() const { return Props.empty(); }
  size_t Bytes() const;
};

// Everything of one component that a property change can touch.
struct TCompState {
  std::string Name;
  TRefName Parent;
  int ChildOrder = -1;  // z-order in a parent control, place in a menu
  int32_t DesignInfo = 0;
  TObjState Props;
  // Which of the fields above a diff holds.
  bool HasParent = true, HasOrder = true, HasDesignInfo = true;
  size_t Bytes() const {
    return sizeof(*this) + Name.capacity() + Parent.Path.size() + Props.Bytes();
  }
};

TCompState CaptureComponent(lcl::TComponent* C, lcl::TComponent* Root);
// The name, parent, place and DesignInfo alone.
TCompState CaptureCore(lcl::TComponent* C, lcl::TComponent* Root);
// One published property of C as CaptureComponent keeps it; false when it
// keeps none for it.
bool CaptureProp(lcl::TComponent* C, const lcl::TPropInfo* Prop, lcl::TComponent* Root,
                 TPropState& Out);
// Keeps in A and B only what differs between them; false when nothing does.
// Class: the class both were captured from, whose fresh values stand in for
// sub-objects one side never made (null when neither holds such).
bool DiffStates(TCompState& A, TCompState& B, const lcl::TClassInfo* Class, lcl::TComponent* Root);
// The union of two diffs of one component, Primary's values winning.
void UnionStates(TCompState& Primary, const TCompState& Secondary);
bool SameProps(lcl::TPersistent* Obj, const TObjState& S, lcl::TComponent* Root);
// Sets what S holds through the model's setters (renames and the place among
// siblings are the caller's).
void ApplyParent(lcl::TComponent* C, const TCompState& S, lcl::TComponent* Root);
void ApplyProps(lcl::TComponent* C, const TCompState& S, lcl::TComponent* Root);

int ChildOrderOf(const lcl::TComponent* C);
void SetChildOrder(lcl::TComponent* C, int Order);

// A reference one component holds to another, from the holder down through
// sub-objects and collection items to the property.
struct TRefHold {
  TRefName Holder;
  struct TStep {
    const lcl::TPropInfo* Prop = nullptr;  // null: Item is a collection index
    int Item = -1;
  };
  std::vector<TStep> Steps;
  TRefName Target;
};
// The references the components of Root (and Root) outside Targets hold to
// components in Targets (sorted pointers).
std::vector<TRefHold> FindReferencesTo(const std::vector<const lcl::TComponent*>& Targets,
                                       lcl::TComponent* Root);
void RestoreReference(const TRefHold& Hold, lcl::TComponent* Root);

// C and every component written as its child, depth first.
std::vector<lcl::TComponent*> SubtreeOf(lcl::TComponent* C, lcl::TComponent* Root);

// A component with its children as a stream (references named from Root,
// events by their handler tokens), and reading one back: on any error what
// was read is freed and the error raised.
std::string WriteSubtree(lcl::TComponent* C, lcl::TComponent* Root);
lcl::TComponent* ReadSubtree(const std::string& Stream, lcl::TComponent* Root,
                             lcl::TComponent* Parent);

// The bounds of a control as a user set them and as laid out, and its place
// in the tab order: both move when a sibling does.
struct TBoundsState {
  lcl::TRect Base, Actual;
  int32_t TabOrder = -1;
  bool operator==(const TBoundsState&) const = default;
};
TBoundsState BoundsOf(const lcl::TControl* C);

}  // namespace designundo
