/*
 * Keeps a consumer attached to one provider and mirrors the provider's item tree as a flat list
 * for a control. The provider holds raw pointers to its consumers and calls ProviderChanging and
 * ProviderChanged around each change. The consumer forwards deletions beforehand, and additions or
 * clears afterwards, to its view list. That list stores only identifiers, levels and expansion
 * flags, and looks the items up again in the provider on each read. Changing the provider
 * re-registers the consumer, picks a default or pending context and brings its services
 * (extensions) in line with what the provider offers.
 */
#include "process/OxDataProvider.h"

#include <algorithm>

#include "platform/rtl/Strings.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TypInfo.h"
#include "process/OxDataContexts.h"

const char* const SItemHasNoText = "(item does not support the IOxDataItemText interface)";

namespace {

// Checked in UpdateServices: a consumer built with this attribute keeps a view list whatever
// services its provider names.
constexpr int kViewListAttribute = 3;

// The entry of ID among Items, nullptr when it is not there.
IOxDataItem* FindIn(IOxDataItems* Items, const std::string& ID)
{
    if (!Items)
        return nullptr;
    // Exact, case-sensitive comparison; null entries in the list are skipped.
    for (int i = 0; i < Items->Count(); ++i)
        if (IOxDataItem* item = Items->Item(i); item && item->ID() == ID)
            return item;
    return nullptr;
}

// The item ID among Items or, depth first, their sub-items; nullptr when none holds it.
IOxDataItem* FindDeep(IOxDataItems* Items, const std::string& ID)
{
    if (!Items)
        return nullptr;
    for (int i = 0; i < Items->Count(); ++i) {
        IOxDataItem* item = Items->Item(i);
        if (!item)
            continue;
        if (item->ID() == ID)
            return item;
        // A match below an earlier item wins over a later sibling, so for items [A (sub: X), X] a
        // search for X returns A's child.
        if (IOxDataItem* found = FindDeep(item->SubItems(), ID))
            return found;
    }
    return nullptr;
}

bool HasSubItems(IOxDataItem* Item)
{
    return Item && Item->SubItems() && Item->SubItems()->Count() > 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

IOxDataItems* TOxCustomDataConsumerViewList::ListOf(int Index) const
{
    // The parent is the nearest earlier entry of a lower level; level 0 lives in the root list.
    const int level = FEntries[static_cast<std::size_t>(Index)].Level;
    if (level == 0)
        return Consumer()->Provider() ? Consumer()->Provider()->Items() : nullptr;
    // Example: with levels [0,1,2,1] and Index 3, the walk skips 2 and 1 and stops at 0, returning
    // that item's sub-items. Item(p) itself resolves through ListOf, so the lookup climbs to the
    // root and can throw if an ancestor is gone.
    for (int p = Index - 1; p >= 0; --p)
        if (FEntries[static_cast<std::size_t>(p)].Level < level)
            return Item(p)->SubItems();
    return nullptr;
}

TOxDataConsumer* TOxDataConsumerAggregatedObject::Consumer() const
{
    // The controller of a consumer service is the consumer that added it, so this cast assumes
    // every such service is held by a TOxDataConsumer.
    return static_cast<TOxDataConsumer*>(Controller());
}

IOxDataItem* TOxCustomDataConsumerViewList::Item(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    // Entries keep identifiers, not pointers, so each read searches the parent's current list and
    // costs time in proportion to its length and the depth.
    IOxDataItem* item = FindIn(ListOf(Index), FEntries[static_cast<std::size_t>(Index)].ID);
    // The provider changed its items without telling: what the view shows is no longer there.
    if (!item)
        throw EOxDataConsumer("ViewList out of sync");
    return item;
}

int TOxCustomDataConsumerViewList::Level(int Index) const
{
    return Index >= 0 && Index < Count() ? FEntries[static_cast<std::size_t>(Index)].Level : 0;
}

bool TOxCustomDataConsumerViewList::Expanded(int Index) const
{
    return Index >= 0 && Index < Count() && FEntries[static_cast<std::size_t>(Index)].Expanded;
}

int TOxCustomDataConsumerViewList::IndexOf(const std::string& ID) const
{
    // Searches from the end, so when an identifier is shown twice, under different parents or
    // differing only in case, the last one wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(FEntries[static_cast<std::size_t>(i)].ID, ID))
            return i;
    return -1;
}

void TOxCustomDataConsumerViewList::AddLevel(IOxDataItems* Items, int Level)
{
    if (!Items)
        return;
    for (int i = 0; i < Items->Count(); ++i) {
        IOxDataItem* item = Items->Item(i);
        if (!item)
            continue;
        TEntry entry;
        entry.ID = item->ID();
        entry.Level = Level;
        entry.HasSubItems = HasSubItems(item);
        // Example with FExpandDepth 1: a root item with sub-items is expanded (0 < 1) and its
        // children are listed at level 1. A child with its own sub-items stays collapsed (1 < 1 is
        // false). Any negative depth expands every level.
        entry.Expanded = entry.HasSubItems && (FExpandDepth < 0 || Level < FExpandDepth);
        FEntries.push_back(entry);
        // Children follow their parent directly, before its next sibling; ListOf, ItemAdded and
        // ItemDeleting rely on this depth-first order.
        if (entry.Expanded)
            AddLevel(item->SubItems(), Level + 1);
    }
}

void TOxCustomDataConsumerViewList::Rebuild()
{
    FEntries.clear();
    if (Consumer()->Provider())
        AddLevel(Consumer()->Provider()->Items(), 0);
}

void TOxCustomDataConsumerViewList::ItemAdded(IOxDataItem* Item, IOxDataItem* Parent)
{
    if (!Item)
        return;
    TEntry entry;
    entry.ID = Item->ID();
    entry.HasSubItems = HasSubItems(Item);
    // Without a parent the item is taken as a root item and appended at level 0 at the end of the
    // view, whatever its position in the provider's list.
    if (!Parent) {
        FEntries.push_back(entry);
        return;
    }
    const int p = IndexOf(Parent->ID());
    // A parent that is not shown keeps the new item hidden too.
    if (p < 0)
        return;
    TEntry& parent = FEntries[static_cast<std::size_t>(p)];
    // Under a collapsed parent the item is listed only with ExpandNewItems set, and then the
    // parent is marked expanded.
    if (!parent.Expanded && !FExpandNewItems)
        return;
    parent.HasSubItems = true;
    parent.Expanded = true;
    entry.Level = parent.Level + 1;
    // Below the parent's last descendant.
    int at = p + 1;
    while (at < Count() && FEntries[static_cast<std::size_t>(at)].Level > parent.Level)
        ++at;
    FEntries.insert(FEntries.begin() + at, entry);
}

void TOxCustomDataConsumerViewList::ItemDeleting(IOxDataItem* Item)
{
    if (!Item)
        return;
    // Runs before the provider removes the item, so its ID is still readable; an item that is not
    // shown leaves the view unchanged.
    const int at = IndexOf(Item->ID());
    if (at < 0)
        return;
    // The entry goes with every entry of its descendants.
    int end = at + 1;
    // Example: with levels [0,1,2,1,0], deleting index 1 stops end at 3 (level 1 is not > 1), so
    // entries 1 and 2 go and the sibling at 3 stays.
    while (end < Count() && FEntries[static_cast<std::size_t>(end)].Level > FEntries[static_cast<std::size_t>(at)].Level)
        ++end;
    FEntries.erase(FEntries.begin() + at, FEntries.begin() + end);
}

// ---------------------------------------------------------------------------------------------

IOxDataProvider::~IOxDataProvider()
{
    DetachConsumers();
}

void IOxDataProvider::RegisterConsumer(TOxDataConsumer* Consumer)
{
    // Null and duplicate registrations are ignored, so each consumer is told of a change at most
    // once.
    if (Consumer && std::find(FConsumers.begin(), FConsumers.end(), Consumer) == FConsumers.end())
        FConsumers.push_back(Consumer);
}

void IOxDataProvider::UnregisterConsumer(TOxDataConsumer* Consumer)
{
    FConsumers.erase(std::remove(FConsumers.begin(), FConsumers.end(), Consumer), FConsumers.end());
}

void IOxDataProvider::NotifyChanging(int Reason, IOxDataItem* Item)
{
    // A consumer may detach itself while it is told; the copy keeps the walk sound.
    const std::vector<TOxDataConsumer*> consumers = FConsumers;
    // A consumer added during the walk is not told of this change.
    for (TOxDataConsumer* c : consumers)
        c->ProviderChanging(Reason, Item);
}

void IOxDataProvider::NotifyChanged(int Reason, IOxDataItem* Item)
{
    const std::vector<TOxDataConsumer*> consumers = FConsumers;
    for (TOxDataConsumer* c : consumers)
        c->ProviderChanged(Reason, Item);
}

void IOxDataProvider::DetachConsumers()
{
    while (!FConsumers.empty()) {
        // The consumer is removed before it is told, so ProviderDestroyed need not unregister, and
        // the loop still ends if the callback touches the list.
        TOxDataConsumer* consumer = FConsumers.back();
        FConsumers.pop_back();
        consumer->ProviderDestroyed(this);
    }
}

// ---------------------------------------------------------------------------------------------

TOxDataConsumer::TOxDataConsumer(TComponent* AOwner, std::initializer_list<int> Attributes) : FOwner(AOwner)
{
    // Duplicate attributes are kept once, in first-seen order.
    for (int a : Attributes)
        if (std::find(FAttributes.begin(), FAttributes.end(), a) == FAttributes.end())
            FAttributes.push_back(a);
}

TOxDataConsumer::~TOxDataConsumer()
{
    if (FProvider)
        FProvider->UnregisterConsumer(this);
    // The services go while the consumer is whole: they reach it through their controller.
    ClearExtensions();
}

void TOxDataConsumer::SetProvider(IOxDataProvider* Value)
{
    // Setting the same provider again does nothing: no events fire and no services are recreated.
    if (Value != FProvider)
        ChangeProvider(Value, true);
}

void TOxDataConsumer::ProviderDestroyed(IOxDataProvider* Provider)
{
    // The provider has already let go of this consumer and may be half gone: it is not called.
    if (Provider == FProvider)
        ChangeProvider(nullptr, false);
}

void TOxDataConsumer::ChangeProvider(IOxDataProvider* Value, bool Unregister)
{
    // The change events carry drItemAdded, which for a consumer means its provider changed.
    if (OnChanging)
        OnChanging(this, drItemAdded);
    // Unregister is false when called from ProviderDestroyed, whose provider has already dropped
    // this consumer.
    if (FProvider && Unregister)
        FProvider->UnregisterConsumer(this);
    FProvider = Value;
    // The old path means nothing to the new provider, so it is reset and then defaulted to the
    // first root context's path.
    FContext.clear();
    if (FProvider) {
        FProvider->RegisterConsumer(this);
        TOxBaseDataContexts* contexts = FProvider->Contexts();
        if (contexts && contexts->Count() > 0)
            FContext = contexts->Context(0)->Path();
        // A path stored by SetContext while loading is applied now that a provider is known; an
        // unknown path makes SetContext throw out of ChangeProvider.
        if (!FPendingContext.empty()) {
            const std::string pending = FPendingContext;
            FPendingContext.clear();
            SetContext(pending);
        }
    }
    // Runs after FProvider is set, so kept services see the new provider; with none, every service
    // is removed.
    UpdateServices();
    if (auto* control = dynamic_cast<TControl*>(FOwner))
        control->Invalidate();
    if (OnChanged)
        OnChanged(this, drItemAdded);
}

TComponent* TOxDataConsumer::ProviderComponent() const
{
    return dynamic_cast<TComponent*>(FProvider);
}

void TOxDataConsumer::SetProviderComponent(TComponent* Value)
{
    auto* provider = dynamic_cast<IOxDataProvider*>(Value);
    // A null component clears the provider; a non-null one that is not an IOxDataProvider raises
    // with its name.
    if (Value && !provider)
        throw EOxDataConsumer(Value->Name() + " is not a data provider");
    SetProvider(provider);
}

void TOxDataConsumer::SetContext(const std::string& Value)
{
    // Only while the owner is loading and has no provider; otherwise the path is checked at once.
    if (!FProvider && FOwner && FOwner->ComponentState().Contains(csLoading)) {
        // Read before the provider it belongs to is resolved.
        FPendingContext = Value;
        return;
    }
    if (!FProvider)
        throw EOxDataConsumer("You must specify a provider before setting the context");
    TOxBaseDataContexts* contexts = FProvider->Contexts();
    if (!contexts)
        throw EOxDataConsumer("Provider does not support contexts");
    TOxBaseDataContext* found = contexts->FindContext(Value);
    if (!found)
        throw EOxDataConsumer("Provider has no context named \"" + Value + "\"");
    // FContext takes the found context's own Path() rather than Value as given.
    FContext = found->Path();
}

void TOxDataConsumer::SetContextObject(TOxBaseDataContext* Value)
{
    if (!FProvider)
        throw EOxDataConsumer("You must specify a provider before setting the context");
    if (!FProvider->Contexts())
        throw EOxDataConsumer("Provider does not support contexts");
    // A null Value clears the context; a non-null one must belong to this provider.
    if (Value && Value->Provider() != FProvider)
        throw EOxDataConsumer("The specified context is not part of the same provider");
    FContext = Value ? Value->Path() : std::string();
}

TOxBaseDataContext* TOxDataConsumer::ContextObject() const
{
    TOxBaseDataContexts* contexts = FProvider ? FProvider->Contexts() : nullptr;
    // The context is found again from its path on each call; an empty path gives nullptr without a
    // lookup.
    return contexts && !FContext.empty() ? contexts->FindContext(FContext) : nullptr;
}

void TOxDataConsumer::UpdateServices()
{
    if (!FProvider) {
        ClearExtensions();
        return;
    }
    // types[i] is the type of offered[i]; the two vectors are read together by index below.
    const std::vector<std::string> offered = FProvider->ServiceClasses();
    std::vector<std::type_index> types;
    for (const std::string& name : offered)
        types.push_back(OxExtensionClasses().TypeOf(name));
    const bool keepsView = std::find(FAttributes.begin(), FAttributes.end(), kViewListAttribute) != FAttributes.end();
    // Walks backwards so that removing an extension does not shift those not yet visited.
    for (int i = ExtensionCount() - 1; i >= 0; --i) {
        TAggregatedPersistentEx* service = Extensions(i);
        // Matches the exact dynamic type, so a subclass of an offered class does not count as
        // holding it.
        const std::type_index type(typeid(*service));
        const bool applies = std::find(types.begin(), types.end(), type) != types.end() ||
                             (keepsView && type == std::type_index(typeid(TOxDataConsumerViewList)));
        if (!applies)
            RemoveExtension(service);
        else if (auto* held = dynamic_cast<TOxDataConsumerAggregatedObject*>(service))
            held->ProviderChanged();
    }
    // Checks the current extensions, so a service created earlier in the loop counts: a class
    // offered twice is created once.
    auto holds = [this](std::type_index Type) {
        for (int i = 0; i < ExtensionCount(); ++i)
            if (std::type_index(typeid(*Extensions(i))) == Type)
                return true;
        return false;
    };
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (!holds(types[i])) {
            if (OnBeforeServiceCreate)
                OnBeforeServiceCreate(this);
            CreateService(OxExtensionClasses().Create(offered[i], this));
        }
    // With the view-list attribute a view list is made even when the provider offers none.
    if (keepsView && !ViewList()) {
        if (OnBeforeServiceCreate)
            OnBeforeServiceCreate(this);
        CreateService(std::make_unique<TOxDataConsumerViewList>(this));
    }
}

void TOxDataConsumer::CreateService(std::unique_ptr<TAggregatedPersistentEx> Service)
{
    // The raw pointer is taken before the move, since Service is empty afterwards.
    TAggregatedPersistentEx* made = Service.get();
    AddExtension(std::move(Service));
    auto* service = dynamic_cast<TOxDataConsumerAggregatedObject*>(made);
    if (!service)
        return;
    // A new view list is filled at once, since the ProviderChanged calls above reach only services
    // that already existed.
    if (auto* view = dynamic_cast<TOxCustomDataConsumerViewList*>(service))
        view->Rebuild();
    if (OnServiceCreated)
        OnServiceCreated(this, service);
}

void TOxDataConsumer::Enter()
{
    if (FProvider)
        FProvider->Enter(this);
}

void TOxDataConsumer::Leave()
{
    if (FProvider)
        FProvider->Leave(this);
}

TScopeExit TOxDataConsumer::Lock()
{
    Enter();
    // Leave runs when the returned guard is destroyed, so a throw inside the locked scope still
    // releases the provider.
    return TScopeExit([this] { Leave(); });
}

void TOxDataConsumer::ProviderChanging(int Reason, IOxDataItem* Item)
{
    // Deletions are applied before the item goes, while its ID is still readable.
    if (Reason == drItemDeleted && ViewList())
        ViewList()->ItemDeleting(Item);
}

void TOxDataConsumer::ProviderChanged(int Reason, IOxDataItem* Item)
{
    TOxDataConsumerViewList* view = ViewList();
    if (!view)
        return;
    if (Reason == drItemAdded)
        view->ItemAdded(Item, Item && Item->Items() ? Item->Items()->Parent() : nullptr);
    else if (Reason == drCleared)
        view->Rebuild();
    // OnChanged fires with drItemChanged for every reason, but only when a view list exists.
    if (OnChanged)
        OnChanged(this, drItemChanged);
}

void TOxDataConsumerItemSelect::SetItem(const std::string& Value)
{
    TOxDataConsumer* consumer = Consumer();
    IOxDataProvider* provider = consumer->Provider();
    // While loading without a provider, the identifier waits in FPending until ProviderChanged
    // applies it.
    if (!provider && consumer->Owner() && consumer->Owner()->ComponentState().Contains(csLoading)) {
        // Read before the provider it belongs to is resolved.
        FPending = Value;
        return;
    }
    if (!provider)
        throw EOxDataConsumer("You must specify a provider before setting the item");
    // The lock is held during the search so the provider can serve the consumer's selected
    // context.
    const TScopeExit lock = consumer->Lock();
    // An empty identifier clears the selection without a search; any other must be found somewhere
    // in the tree, at any depth.
    if (!Value.empty() && !FindDeep(provider->Items(), Value))
        throw EOxDataConsumer("Item not found in the selected context");
    FItem = Value;
}

void TOxDataConsumerItemSelect::ProviderChanged()
{
    // The old selection belonged to the previous provider; a pending value then goes through
    // SetItem and raises if the new provider lacks it.
    FItem.clear();
    if (FPending.empty())
        return;
    const std::string pending = FPending;
    FPending.clear();
    SetItem(pending);
}

void RegisterOxDataConsumerClasses()
{
    // The static is initialised once, so repeated calls do not register the classes again.
    static const bool done = [] {
        RegisterOxExtensionBase();
        using C = TOxDataConsumer;
        RegisterClass<C, TExtensibleInterfacedPersistent>("TOxDataConsumer")
            .Prop("Provider", &C::ProviderComponent, &C::SetProviderComponent)
            .Prop("Context", &C::Context, &C::SetContext);
        RegisterClass<TOxDataConsumerAggregatedObject, TAggregatedPersistentEx>("TOxDataConsumerAggregatedObject");
        using V = TOxCustomDataConsumerViewList;
        RegisterClass<V, TOxDataConsumerAggregatedObject>("TOxCustomDataConsumerViewList")
            .Prop("LevelIndent", &V::LevelIndent, &V::SetLevelIndent, 16);
        RegisterOxExtension<TOxDataConsumerViewList, V>("TOxDataConsumerViewList");
        using S = TOxDataConsumerItemSelect;
        RegisterOxExtension<S, TOxDataConsumerAggregatedObject>("TOxDataConsumerItemSelect").Prop("Item", &S::Item, &S::SetItem);
        return true;
    }();
    (void)done;
}

// ---------------------------------------------------------------------------------------------

int TOxConsumerStrings::GetCount() const
{
    // Zero rows while there is no view list, as without a provider.
    return FConsumer.ViewList() ? FConsumer.ViewList()->Count() : 0;
}

std::string TOxConsumerStrings::Get(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
    // Items are read under the consumer's lock; an item without text yields an empty string, and
    // an entry the provider dropped raises from Item.
    const TScopeExit lock = FConsumer.Lock();
    IOxDataItem* item = FConsumer.ViewList()->Item(Index);
    return item->HasText() ? item->Text() : std::string();
}
