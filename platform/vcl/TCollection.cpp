/*
 * Keeps an ordered list of items that the collection owns and deletes. Items are made by a
 * factory. An item joins or leaves only through InsertItem and RemoveItem, which set its
 * FCollection, so the item and the list stay in step. Changes reach OnUpdate: nullptr stands for
 * the whole collection, an item pointer for that item. While FUpdateCount is above zero, those
 * calls are held back until EndUpdate brings it to zero.
 */
#include "platform/vcl/TCollection.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/Strings.h"

// With a null Collection the item stays loose and Index returns -1.
TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem()
{
    if (FCollection != nullptr) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    // FCollection is set or cleared by RemoveItem and InsertItem, not here. An item moved to
    // another collection goes to its end.
    if (Value == FCollection) return;
    if (FCollection != nullptr) FCollection->RemoveItem(this);
    if (Value != nullptr) Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (FCollection == nullptr) return -1;
    auto& items = FCollection->FItems;
    // A linear search; the item is always found while FCollection is set.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int current = Index();
    // A loose item or a negative target leaves the order as it is. A target past the end is
    // clamped: with 3 items, SetIndex(10) on the first item moves it to index 2.
    if (current < 0 || Value < 0 || Value == current) return;
    auto& items = FCollection->FItems;
    Value = std::min(Value, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

void TCollectionItem::Changed(bool AllItems)
{
    // AllItems passes nullptr, so OnUpdate treats the change as one to the whole collection.
    if (FCollection != nullptr && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TItemFactory Factory, TPersistent* Owner) : FFactory(std::move(Factory)), FOwner(Owner) {}

TCollection::~TCollection()
{
    FUpdateCount = 1; // no Update calls from a half-destroyed collection
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Add()
{
    // The factory gets nullptr, and joining afterwards gives the item its ID and fires Notify and
    // Changed.
    TCollectionItem* item = FFactory(nullptr);
    item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    TCollectionItem* item = Add();
    // A negative Index leaves the new item at the end, because SetIndex ignores negative targets.
    item->SetIndex(Index);
    return item;
}

// Items throws for a bad index before anything is deleted. The item's destructor takes it out of
// the list.
void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear()
{
    if (FItems.empty()) return;
    // Held back so that OnUpdate runs once at EndUpdate rather than once per deleted item.
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[static_cast<size_t>(Index)];
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate()
{
    // Extra EndUpdate calls are ignored. Reaching zero fires Changed once.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Assign(TPersistent* Source)
{
    auto* other = dynamic_cast<TCollection*>(Source);
    if (other == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning to itself would clear the source, so it returns.
    if (other == this) return;
    BeginUpdate();
    RunThenRestore(
        [&] {
            Clear();
            // Clear's own BeginUpdate and EndUpdate do not fire, because the count stays above
            // zero. Listeners get one Update(nullptr) when the outer EndUpdate runs.
            for (TCollectionItem* item : other->FItems) Add()->Assign(item);
        },
        [this] { EndUpdate(); });
}

void TCollection::Update(TCollectionItem* Item)
{
    if (OnUpdate) OnUpdate(Item);
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    // FNextID only increases in this code, so removing an item never frees its ID for a later one.
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // Notify runs while the item is still in the list, so an override can still find it there.
    Notify(Item, cnExtracting);
    // Looked for from the back: a collection is freed from its last item, and each item removes itself
    // as it goes, so a search from the front would make freeing cost the square of the items.
    const auto found = std::find(FItems.rbegin(), FItems.rend(), Item);
    if (found != FItems.rend()) FItems.erase(std::next(found).base());
    Item->FCollection = nullptr;
    Changed();
}
