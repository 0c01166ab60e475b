// TPersistent and TComponent with the platform's owner model: an owner
// destroys what it owns, names are unique per owner, and components that
// reference each other are told when one goes away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "propstore.h"
#include "sysutils.h"
#include "typinfo.h"

namespace lcl {

class TFiler;
struct TPropInfo;
class TReader;
class TWriter;
class TComponent;
class TComponentNameIndex;

// Looks up a class by name in the catalogue; raises EClassNotFound.
const TClassInfo& ClassInfoOf(std::string_view Name);

// Gives a hand-written class its catalogue entry:
//   class TButton : public TButtonControl { LCL_DECLARE_CLASS(TButton) ... };
#define LCL_DECLARE_CLASS(Name)                                       \
 public:                                                              \
  static const ::lcl::TClassInfo& StaticClass() {                     \
    static const ::lcl::TClassInfo& Info = ::lcl::ClassInfoOf(#Name); \
    return Info;                                                      \
  }                                                                   \
                                                                      \
 private:

class TPersistent {
 public:
  virtual ~TPersistent();
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;

  const TClassInfo* ClassType() const { return FClassInfo; }
  std::string_view ClassName() const { return FClassInfo->Name; }
  bool InheritsFrom(const TClassInfo& Class) const { return FClassInfo->InheritsFrom(&Class); }
  bool InheritsFrom(std::string_view ClassName) const {
    return FClassInfo->InheritsFrom(ClassName);
  }

  // Copies Source into this object; the default asks Source->AssignTo and
  // raises EConvertError when neither side knows the other.
  virtual void Assign(const TPersistent* Source);
  // The object that owns this one in the property path ("Button1.Font").
  virtual TPersistent* GetOwner() const { return FPersistentOwner; }
  // Drops every reference to a component that is going away, here and in
  // owned sub-objects; answers whether one was held.
  virtual bool ClearReferencesTo(const TComponent* Component);
  virtual std::string GetNamePath() const;
  // Extra stream data besides published properties ("Strings", "Data", ...).
  virtual void DefineProperties(TFiler* Filer);
  // The value the writer stores for the ordinal property Prop whose value
  // is Value: Value itself unless a class keeps another (a control keeps
  // the bounds it was read with until the design is edited).
  virtual int64_t StreamedOrdValue(const TPropInfo* Prop, int64_t Value) const {
    (void)Prop;
    return Value;
  }

  TPropertyStore& Store() { return FStore; }
  const TPropertyStore& Store() const { return FStore; }

 protected:
  explicit TPersistent(const TClassInfo* Class) : FClassInfo(Class) {}
  virtual void AssignTo(TPersistent* Dest) const;
  // Class-typed sub-objects tell their owner when they change.
  virtual void SubObjectChanged(TPersistent* Sub) {}

  const TClassInfo* FClassInfo;
  TPersistent* FPersistentOwner = nullptr;
  TPropertyStore FStore;

  friend void SetPersistentOwner(TPersistent* Obj, TPersistent* Owner);
  friend void NotifyOwnerOfChange(TPersistent* Sub);
};

// Sub-objects learn their owner when a class-typed property creates them.
void SetPersistentOwner(TPersistent* Obj, TPersistent* Owner);
// A sub-object tells its owner (GetOwner) that it changed: SubObjectChanged.
void NotifyOwnerOfChange(TPersistent* Sub);
// The component a persistent belongs to (itself, or the nearest owner that is one).
TComponent* OwningComponent(TPersistent* Obj);

// { TComponent }

enum TComponentStateFlag : uint32_t {
  csLoading = 1 << 0,
  csReading = 1 << 1,
  csWriting = 1 << 2,
  csDestroying = 1 << 3,
  csDesigning = 1 << 4,
  csAncestor = 1 << 5,
  csUpdating = 1 << 6,
  csFixups = 1 << 7,
  csFreeNotification = 1 << 8,
  csInline = 1 << 9,
  csDesignInstance = 1 << 10,
};
using TComponentState = uint32_t;

enum TComponentStyleFlag : uint32_t {
  csInheritable = 1 << 0,
  csCheckPropAvail = 1 << 1,
  csSubComponent = 1 << 2,
  csTransient = 1 << 3,
};
using TComponentStyle = uint32_t;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  // Made through a class's factory or a hand-written constructor.
  TComponent(TComponent* AOwner, const TClassInfo* Class);
  explicit TComponent(TComponent* AOwner) : TComponent(AOwner, &StaticClass()) {}
  ~TComponent() override;
  static const TClassInfo& StaticClass();

  // { ownership }
  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(size_t(Index)); }
  const std::vector<TComponent*>& ComponentList() const { return FComponents; }
  int ComponentIndex() const;
  // Moves this component to Index in its owner's list (clamped), which decides
  // the order a design is written in.
  void SetComponentIndex(int Index);
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  TComponent* FindComponent(std::string_view AName) const;  // case-insensitive
  // Sets csDestroying here and in everything owned, then the caller deletes.
  void Destroying();

  // Destroys the component the way the platform does: csDestroying first, then
  // BeforeDestruction while the whole object is intact (containers free their
  // child controls there), then everything it owns, then the object itself.
  // Prefer this to delete.
  void Free();

  // { names }
  const std::string& Name() const { return FName; }
  // Checks the identifier rule and the owner's ValidateRename, then renames.
  virtual void SetName(const std::string& NewName);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName);
  static bool IsValidIdent(std::string_view Ident);

  // { state }
  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentStateFlag Flag) const { return (FComponentState & Flag) != 0; }
  void SetDesigning(bool Value, bool SetChildren = true);
  void SetDesignInstance(bool Value);
  void SetInline(bool Value);
  void SetLoading(bool Value);  // csLoading/csReading while a reader fills it
  void SetReading(bool Value);  // csReading alone: cleared when its own data is read
  virtual void Loaded();
  TComponentStyle ComponentStyle() const { return FComponentStyle; }
  void SetSubComponent(bool Value);

  int64_t Tag() const { return FTag; }
  void SetTag(int64_t Value);
  // Non-visual components' place on the design surface: x low 16 bits, y high.
  int32_t DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(int32_t Value);
  void SetDesignLeft(int16_t X);
  void SetDesignTop(int16_t Y);

  // { notifications }
  // Asks to be told (Notification opRemove) when AComponent is destroyed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // A published property changed (empty PropName: several may have): the
  // change listeners hear it (changenotify.h), unless the component is being
  // read or destroyed. Overrides tell their own views first.
  virtual void Changed(std::string_view PropName);

  // { streaming }
  using TGetChildProc = void (*)(void* Data, TComponent* Child);
  // The components written as children of this one when Root is written.
  virtual void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value) {}
  virtual void SetChildOrder(TComponent* Child, int Order) {}
  TPersistent* GetOwner() const override { return FOwner; }
  std::string GetNamePath() const override { return FName; }
  void DefineProperties(TFiler* Filer) override;

 protected:
  virtual void BeforeDestruction();
  // Raises when this component may not be owned by AOwner.
  virtual void ValidateContainer(TComponent* AOwner) {}
  // A sub-object without a view of its own: the component changed.
  void SubObjectChanged(TPersistent* Sub) override { Changed({}); }
  void ChangeName(const std::string& NewName);

 private:
  void RemoveFreeNotifications();
  bool FDestructionStarted = false;

  void IndexName(TComponent* AComponent, bool Add);

  TComponent* FOwner = nullptr;
  std::string FName;
  // Owned components by name, so name checks stay constant-time in designs
  // of tens of thousands of components; made on first use.
  std::unique_ptr<TComponentNameIndex> FNameIndex;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  int64_t FTag = 0;
  int32_t FDesignInfo = 0;
  TComponentState FComponentState = 0;
  TComponentStyle FComponentStyle = csInheritable;
};

}  // namespace lcl
