/*
 * Keeps actions and the controls that show them in step through links. An action holds the links
 * registered with it; each TCustomAction setter stores the value and passes it to every link, and
 * a link copies all of an action's values when it is attached. When an action is destroyed, its
 * links lose the pointer and get an OnChange call. TActionList keeps a list of actions it does not
 * own and drops an action when that action is freed. RegisterActionClasses makes the classes known
 * to the form reader.
 */
#include "platform/vcl/TAction.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>

#include "platform/rtl/Strings.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"

// ---- TBasicAction ----

TBasicAction::~TBasicAction()
{
    // Clients keep their last values; they only lose the link.
    while (!FClients.empty()) {
        // Each link is popped before its handler runs, so the list gets one shorter on every pass
        // and FAction is already null when OnChange sees it.
        TBasicActionLink* link = FClients.back();
        FClients.pop_back();
        link->FAction = nullptr;
        if (link->OnChange) link->OnChange(this);
    }
}

bool TBasicAction::Execute()
{
    // False means no handler ran. TCustomAction::Execute and the link pass this result on to their
    // callers.
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Link)
{
    // A link registered twice is kept only once, so each change reaches it a single time.
    if (std::find(FClients.begin(), FClients.end(), Link) == FClients.end()) FClients.push_back(Link);
}

// Removes every copy of Link. Removing a link that is not in the list does nothing.
void TBasicAction::UnRegisterChanges(TBasicActionLink* Link) { FClients.erase(std::remove(FClients.begin(), FClients.end(), Link), FClients.end()); }

// ---- TCustomAction ----

void TCustomAction::SetCaption(const std::string& Value)
{
    // The early return on an unchanged value also stops the group walk below from calling
    // SetChecked again on actions already in the wanted state.
    if (Value == FCaption) return;
    FCaption = Value;
    for (auto* l : FClients) l->SetCaption(Value);
}

void TCustomAction::SetChecked(bool Value)
{
    if (Value == FChecked) return;
    FChecked = Value;
    // Links see the new value before the other actions are unchecked. Example: A, B and C share an
    // owner and GroupIndex 2, and A is checked. Checking B notifies B's links, then sets A to
    // false (A's links are notified) and C to false (C returns at once). With GroupIndex 0 or no
    // owner, no other action is touched.
    for (auto* l : FClients) l->SetChecked(Value);
    // Actions of one group: one checked at a time.
    if (Value && FGroupIndex > 0 && Owner() != nullptr)
        for (int i = 0; i < Owner()->ComponentCount(); ++i)
            if (auto* other = dynamic_cast<TCustomAction*>(Owner()->Components(i)); other != nullptr && other != this && other->FGroupIndex == FGroupIndex)
                other->SetChecked(false);
}

void TCustomAction::SetEnabled(bool Value)
{
    if (Value == FEnabled) return;
    FEnabled = Value;
    for (auto* l : FClients) l->SetEnabled(Value);
}

void TCustomAction::SetVisible(bool Value)
{
    if (Value == FVisible) return;
    FVisible = Value;
    for (auto* l : FClients) l->SetVisible(Value);
}

void TCustomAction::SetHint(const std::string& Value)
{
    if (Value == FHint) return;
    FHint = Value;
    for (auto* l : FClients) l->SetHint(Value);
}

void TCustomAction::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    for (auto* l : FClients) l->SetImageIndex(Value);
}

void TCustomAction::SetShortCut(WORD Value)
{
    if (Value == FShortCut) return;
    FShortCut = Value;
    for (auto* l : FClients) l->SetShortCut(Value);
}

bool TCustomAction::Execute()
{
    // OnUpdate runs first, so it can disable the action before the check. With AutoCheck, Checked
    // flips before OnExecute runs, so the handler sees the new state. The result can still be
    // false after the flip when no handler is set.
    Update();
    if (!FEnabled) return false;
    if (FAutoCheck) SetChecked(!FChecked);
    return TBasicAction::Execute();
}

// ---- TBasicActionLink ----

TBasicActionLink::~TBasicActionLink()
{
    // Unregistering here keeps the action from touching this link, or naming it in OnChange, after
    // the link is gone.
    if (FAction != nullptr) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* Value)
{
    if (Value == FAction) return;
    if (FAction != nullptr) FAction->UnRegisterChanges(this);
    FAction = Value;
    // Detaching only unregisters the link; the control keeps the values it last had.
    if (Value == nullptr) return;
    Value->RegisterChanges(this);
    // Only a TCustomAction has values to copy. A TBasicAction is just registered, with nothing
    // pushed to the link.
    if (auto* a = dynamic_cast<TCustomAction*>(Value)) {
        SetCaption(a->Caption());
        SetChecked(a->Checked());
        SetEnabled(a->Enabled());
        SetVisible(a->Visible());
        SetHint(a->Hint());
        SetImageIndex(a->ImageIndex());
        SetShortCut(a->ShortCut());
    }
}

bool TBasicActionLink::Execute(TComponent* AComponent)
{
    if (FAction == nullptr) return false;
    // The action can tell which component triggered it while Execute runs. The guard clears this
    // afterwards.
    FAction->SetActionComponent(AComponent);
    // The action may be taken from the link while it runs.
    const TScopeExit forget([this] {
        if (FAction != nullptr) FAction->SetActionComponent(nullptr);
    });
    return FAction->Execute();
}

// Short-circuits, so a link with no action reports false without calling anything.
bool TBasicActionLink::Update() { return FAction != nullptr && FAction->Update(); }

// ---- TActionList ----

void TActionList::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    // Only the pointer is stored; nothing is notified.
    FImages = Value;
}

void TActionList::AddAction(TBasicAction* Action)
{
    // Null or already-listed actions are ignored. FreeNotification makes Notification with
    // opRemove drop the action when it is freed, because the list does not own it.
    if (Action == nullptr || std::find(FActions.begin(), FActions.end(), Action) != FActions.end()) return;
    FActions.push_back(Action);
    Action->FreeNotification(this);
}

TBasicAction* TActionList::Actions(int Index) const
{
    // Example: with 3 actions, Index 5 throws "List index out of bounds (5)".
    if (Index < 0 || Index >= ActionCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FActions[static_cast<size_t>(Index)];
}

bool TActionList::IsShortCut(WORD ShortCut)
{
    // ShortCut 0 never matches. The first enabled TCustomAction with an equal shortcut is run, and
    // its Execute result is returned, so false can still come back after a match.
    for (TBasicAction* a : FActions)
        if (auto* ca = dynamic_cast<TCustomAction*>(a); ca != nullptr && ShortCut != 0 && ca->ShortCut() == ShortCut && ca->Enabled()) return ca->Execute();
    return false;
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Drops the component by pointer whatever its type; a component that is not in the list leaves
    // it unchanged.
    FActions.erase(std::remove(FActions.begin(), FActions.end(), AComponent), FActions.end());
}

void RegisterActionClasses()
{
    // The static local runs the lambda only once, so repeated calls register nothing twice. Image
    // list classes are registered before the action classes.
    static const bool done = [] {
        RegisterImageListClasses();
        // Besides properties, the reader is given the two event slots of a basic action.
        RegisterClass<TBasicAction, TComponent>("TBasicAction").Event("OnExecute", &TBasicAction::OnExecute).Event("OnUpdate", &TBasicAction::OnUpdate);
        RegisterClass<TCustomAction, TBasicAction>("TCustomAction")
            .Prop("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck, false)
            .Prop("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
            .Prop("Category", &TCustomAction::Category, &TCustomAction::SetCategory)
            .Prop("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false)
            .Prop("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true)
            .Prop("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex, 0)
            .Prop("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
            .Prop("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1)
            .Prop("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut, 0)
            .Prop("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true)
            .Ignored({"HelpContext", "HelpKeyword", "HelpType", "SecondaryShortCuts"});
        RegisterClass<TAction, TCustomAction>("TAction");
        // Images is the only property read for the list; the names in Ignored are listed as
        // ignored.
        RegisterClass<TActionList, TComponent>("TActionList").Prop("Images", &TActionList::Images, &TActionList::SetImages).Ignored({"State", "OnChange", "OnExecute", "OnUpdate"});
        return true;
    }();
    (void)done;
}
