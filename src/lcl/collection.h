// TCollection and TCollectionItem: owned lists of persistent items of one
// class (status panels, list columns, grid columns), streamed as <item … end>.
// Items of classes without a hand-written C++ class keep their published
// properties in the property store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classes.h"

namespace lcl {

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(const TClassInfo* Class) : TPersistent(Class) {}
  // Leaves its collection first.
  ~TCollectionItem() override;
  static const TClassInfo& StaticClass();

  TCollection* Collection() const { return FCollection; }
  // Moves the item to another collection (or out of any, with nullptr).
  void SetCollection(TCollection* Value);
  int Index() const;
  void SetIndex(int Value);
  // Unique within the collection, never reused.
  int ID() const { return FID; }
  virtual std::string DisplayName() const { return std::string(ClassName()); }

  TPersistent* GetOwner() const override;
  std::string GetNamePath() const override;
  // Items of the same class copy every published property.
  void Assign(const TPersistent* Source) override;

 protected:
  // Tells the collection the item changed (AllItems: the change affects all).
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
 public:
  // The item class comes from the class information's ItemClass.
  explicit TCollection(const TClassInfo* Class, TPersistent* AOwner = nullptr);
  ~TCollection() override;
  static const TClassInfo& StaticClass();

  const TClassInfo* ItemClass() const { return FItemClass; }
  int Count() const { return int(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  void Exchange(int Index1, int Index2);
  TCollectionItem* FindItemID(int ID) const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Hears every change once no update is pending; Item is null when all changed.
  std::function<void(TCollection&, TCollectionItem* Item)> OnUpdate;

  void Assign(const TPersistent* Source) override;
  bool ClearReferencesTo(const TComponent* Component) override;
  std::string GetNamePath() const override;
  // The owner's property that holds this collection, or "".
  std::string PropName() const;

 protected:
  // Makes a fresh item of ItemClass; descendants with typed items override.
  virtual TCollectionItem* CreateItem();
  virtual void Update(TCollectionItem* Item);
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) {}
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item, int Index);
  void RemoveItem(TCollectionItem* Item);

  const TClassInfo* FItemClass = nullptr;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

// Copies every published property of Source into Dest (same class or a
// descendant): values, owned sub-objects by Assign, references as they are.
void AssignPublishedProperties(TPersistent* Dest, const TPersistent* Source);

// Lets class-typed properties of collection classes create working
// collections, and those of property classes without a C++ class of their own
// a generic object that keeps their published properties.
void RegisterCollectionClasses();

}  // namespace lcl
