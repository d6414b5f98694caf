// TCollection and TCollectionItem: an ordered, owned list of items of one class, each with a
// per-collection unique ID. Items are created by the collection's item class (so a reader can fill
// a collection without knowing the class) and free themselves out of their collection.
//
// Destroy items and collections with Free (a collection held by its owner as Owned<T> does this).
// Free runs BeforeDestruction while the object is whole, so the collection's Notify sees the whole
// item and a derived collection's overrides run. The cnAdded notification comes from the item's
// TCollectionItem constructor, when the item is not yet of its derived class.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/persistent.h"

namespace plat {

class TCollection;

enum class TCollectionNotification : uint8_t { cnAdded, cnExtracting, cnDeleting };
using enum TCollectionNotification;

class TCollectionItem : public TPersistent {
  QL_CLASS(TCollectionItem, TPersistent)

 public:
  // Adds the new item to collection (when not null), giving it the collection's next ID.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;
  void BeforeDestruction() override;

  TCollection* Collection() const noexcept { return collection_; }
  // Moves the item to the end of value (null: out of any collection), with a new ID there. Raises
  // EListError "Invalid property value" when the item's class is not value's item class (or a
  // descendant); then nothing changes.
  virtual void SetCollection(TCollection* value);
  // Position in the collection; -1 without one.
  int Index() const noexcept;
  // Moves the item to position value; raises EListError "List index out of bounds (<value>)"
  // for a position outside the collection. Nothing happens without a collection.
  virtual void SetIndex(int value);
  int ID() const noexcept { return id_; }

  // The name shown for the item in lists; the base gives the class name.
  virtual std::string DisplayName() { return ClassName(); }
  // The base only reports a change of the item.
  virtual void SetDisplayName(const std::string& value) { Changed(false); }

  // "<collection path>[<index>]", or the class name without a collection.
  std::string GetNamePath() override;
  TPersistent* GetOwner() override;

 protected:
  // Reports a change to the collection (Update(this), or Update(null) when all_items) unless the
  // collection is inside BeginUpdate/EndUpdate.
  void Changed(bool all_items);

 private:
  friend class TCollection;
  void Detach();

  TCollection* collection_ = nullptr;
  int id_ = 0;
  bool destruction_done_ = false;
};

class TCollection : public TPersistent {
  QL_CLASS(TCollection, TPersistent)

 public:
  // item_class must be TCollectionItem or a descendant; raises EInvalidCast otherwise.
  explicit TCollection(TClass item_class);
  ~TCollection() override;
  // Frees every item (cnDeleting and cnExtracting each, no Update calls).
  void BeforeDestruction() override;

  TClass ItemClass() const noexcept { return item_class_; }
  TPersistent* Owner() { return GetOwner(); }

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds (<index>)" for a bad index.
  TCollectionItem* Items(int index) const;
  // Items(index)->Assign(value).
  void SetItem(int index, TCollectionItem* value);

  // Creates an item of ItemClass at the end of the collection.
  TCollectionItem* Add();
  // Creates an item of ItemClass at position index (0..Count); raises EListError
  // "List index out of bounds (<index>)" for another index, creating nothing.
  TCollectionItem* Insert(int index);
  // Sends cnDeleting for the item, then frees it; raises EListError for a bad index.
  void Delete(int index);
  // Frees every item, as one update.
  void Clear();

  virtual void BeginUpdate() { ++update_count_; }
  // Ends one BeginUpdate; when the last one ends, Changed runs. Without a matching BeginUpdate it
  // only runs Changed.
  virtual void EndUpdate();
  int UpdateCount() const noexcept { return update_count_; }

  // The item with that ID, or null.
  TCollectionItem* FindItemID(int id) const;

  // Replaces the items by one new item per item of a source collection, each assigned from its
  // source item, as one update; assigning the collection to itself changes nothing. Other sources
  // go to TPersistent::Assign.
  void Assign(TPersistent* source) override;

  // "<owner path>.<PropName>"; the class name when there is no owner, the owner's path is empty or
  // the property name is unknown.
  std::string GetNamePath() override;
  // The name of the owner's published property that holds this collection; empty when not set.
  const std::string& PropName() const noexcept { return prop_name_; }
  void SetPropName(std::string name) { prop_name_ = std::move(name); }

  // Tells Update(null) unless inside BeginUpdate/EndUpdate.
  void Changed();
  // Told of a change of item (null: of the whole collection); the base does nothing.
  virtual void Update(TCollectionItem* item) {}

 protected:
  // Told as items arrive (cnAdded), leave (cnExtracting) or are deleted (cnDeleting, before
  // cnExtracting); the base does nothing.
  virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
  int NextID() const noexcept { return next_id_; }
  // Swaps the items at two positions, as moving the first to the second's position and then the
  // second to the first's would, reporting each move as a change (none when both are the same).
  // Raises EListError for a bad index.
  void ExchangeItems(int index1, int index2);

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TClass item_class_;
  std::vector<TCollectionItem*> items_;
  int update_count_ = 0;
  int next_id_ = 0;
  std::string prop_name_;
  bool destruction_done_ = false;
};

// A collection that reports an owner (for name paths and streaming).
class TOwnedCollection : public TCollection {
  QL_CLASS(TOwnedCollection, TCollection)

 public:
  TOwnedCollection(TPersistent* owner, TClass item_class)
      : TCollection(item_class), owner_(owner) {}
  TPersistent* GetOwner() override { return owner_; }

 private:
  TPersistent* owner_;
};

}  // namespace plat
