// The main-menu bar: building its parts from the menu (merged with a maximised MDI child's), their
// layout, painting, the pointer and the keyboard mode the frame drives. The parts themselves are in
// TskSkinMainMenuBarObjects.cpp.
#include "skin/form/TskSkinMainMenuBar.h"

#include <algorithm>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TTimer.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryWords.h"
#include "skin/data/SkinImages.h"
#include "skin/data/TskDataSkinCaption.h"
#include "skin/data/TskDataSkinMainMenuBar.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/FrameLayout.h"
#include "skin/form/TskActiveSkinObject.h"
#include "skin/form/TskFormFrame.h"
#include "skin/form/TskSkinMenu.h"

namespace {

// The chevron that offers the items that do not fit stands in the last pixels of the item area.
constexpr int ChevronWidth = 5;
constexpr int ButtonGap = 2;

bool Usable(const TskSkinMainMenuBarItem* Item) { return Item->Enabled && Item->Visible && Item->Fits; }

} // namespace

// The result holds the child's top-level items plus those main items whose GroupIndex no child
// item uses, stably sorted by group. For example, main groups 0, 1, 2 and child group 1 give main
// 0, child 1, main 2. Either list may be null, and two nulls give an empty result.
std::vector<TMenuItem*> MergedMenuItems(TMenuItem* MainItems, TMenuItem* ChildItems)
{
    std::vector<TMenuItem*> items;
    // The child's top level is scanned again for every main item, so the cost is main count times
    // child count.
    auto childHas = [&](int Group) {
        if (ChildItems == nullptr) return false;
        for (int i = 0; i < ChildItems->Count(); ++i)
            if (ChildItems->Items(i)->GroupIndex() == Group) return true;
        return false;
    };
    // A main item is dropped as soon as the child has any item in its group, whatever the count on
    // either side.
    if (MainItems != nullptr)
        for (int i = 0; i < MainItems->Count(); ++i)
            if (!childHas(MainItems->Items(i)->GroupIndex())) items.push_back(MainItems->Items(i));
    if (ChildItems != nullptr)
        for (int i = 0; i < ChildItems->Count(); ++i) items.push_back(ChildItems->Items(i));
    // Items of one group (usually all of them share 0) keep their order: a merged menu must not be
    // shuffled by the sort.
    std::stable_sort(items.begin(), items.end(), [](const TMenuItem* A, const TMenuItem* B) { return A->GroupIndex() < B->GroupIndex(); });
    return items;
}

// ---- Construction ----

TskSkinMainMenuBar::TskSkinMainMenuBar(TComponent* AOwner) : TskSkinControl(AOwner)
{
    // The default item font is owned by the bar. SetDefItemFont copies into it and never replaces
    // it.
    FDefItemFont = std::make_unique<TFont>();
    FDefItemFont->SetName("Arial");
    FDefItemFont->SetHeight(14);
    FDefItemFont->SetColor(clBtnText);
    // Each timer is owned by the bar and starts disabled. Its OnTimer calls the given member
    // function on this bar.
    auto makeTimer = [this](unsigned Interval, void (TskSkinMainMenuBar::*Tick)(TObject*)) {
        auto* t = new TTimer(this);
        t->SetEnabled(false);
        t->SetInterval(Interval);
        t->OnTimer = [this, Tick](TObject* Sender) { (this->*Tick)(Sender); };
        return t;
    };
    // The track timer polls the cursor every 50 ms while the pointer is over the bar;
    // TrackTimerTick is how leaving is noticed. The animate timer's 25 ms can be changed by
    // StartAnimateTimer.
    FTrackTimer = makeTimer(50, &TskSkinMainMenuBar::TrackTimerTick);
    FMorphTimer = makeTimer(SkinObjectMorphInterval, &TskSkinMainMenuBar::MorphTimerTick);
    FAnimateTimer = makeTimer(25, &TskSkinMainMenuBar::AnimateTimerTick);
    SetSkinDataName("mainmenubar");
    SetAlign(alTop);
    SetHeight(FDefaultHeight);
}

TskSkinMainMenuBar::~TskSkinMainMenuBar()
{
    // Ending FAlive turns every outstanding Watch false, so a handler already on the stack returns
    // instead of touching freed fields.
    FAlive.End();
    // The timers are stopped before the parts go, so no tick can step a freed part.
    for (TTimer* t : {FTrackTimer, FMorphTimer, FAnimateTimer}) t->SetEnabled(false);
    FObjects.clear();
}

// Beyond its links, the bar hears of the menu items its objects show: one that goes takes the objects
// along (they point at it).
void TskSkinMainMenuBar::Notification(TComponent* AComponent, TOperation Operation)
{
    TskSkinControl::Notification(AComponent, Operation);
    // While the bar itself is being destroyed, nothing is rebuilt.
    if (Operation != opRemove || ComponentState().Contains(csDestroying)) return;
    // Only parts that are menu items are checked; the child-window buttons hold no menu item.
    for (const auto& o : FObjects)
        if (auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(o.get()); item != nullptr && item->MenuItem == AComponent) {
            // The rebuild replaces FObjects, so the loop must not go on over the old list; hence
            // the return.
            RebuildObjects();
            return;
        }
}

// RebuildObjects does nothing while csLoading is set, so the parts are first built here, once all
// properties are streamed in.
void TskSkinMainMenuBar::Loaded()
{
    TskSkinControl::Loaded();
    RebuildObjects();
}

// ---- Properties ----

void TskSkinMainMenuBar::SetMainMenu(TMainMenu* Value)
{
    // The parts point at the menu's items, so a new menu means new parts.
    if (FMainMenu == Value) return;
    FMainMenu = Value;
    RebuildObjects();
}

void TskSkinMainMenuBar::SetFormFrame(TskFormFrame* Value)
{
    if (FFormFrame == Value) return;
    FFormFrame = Value;
    // Clearing the link leaves the frame's side as it was. The frame is linked back only when it
    // has no bar yet, so a frame already tied to another bar keeps it.
    if (Value == nullptr) return;
    // A link made from one side only still makes the frame hand the bar its keyboard.
    if (Value->MainMenuBar() == nullptr) Value->SetMainMenuBar(this);
}

void TskSkinMainMenuBar::SetUseSkinFont(bool Value)
{
    if (FUseSkinFont == Value) return;
    FUseSkinFont = Value;
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::SetScrollMenu(bool Value)
{
    if (FScrollMenu == Value) return;
    FScrollMenu = Value;
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::SetDefItemFont(TFont* Value)
{
    // Assign copies the font; a null value keeps the current font but still lays out and repaints.
    if (Value != nullptr) FDefItemFont->Assign(Value);
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::SetDefaultWidth(int Value)
{
    if (FDefaultWidth == Value) return;
    FDefaultWidth = Value;
    ApplyHeight();
}

void TskSkinMainMenuBar::SetDefaultHeight(int Value)
{
    if (FDefaultHeight == Value) return;
    FDefaultHeight = Value;
    ApplyHeight();
}

void TskSkinMainMenuBar::ApplyHeight()
{
    // Height is applied after loading, once all the properties it reads are known.
    if (ComponentState().Contains(csLoading)) return;
    FindSkinObject();
    // With a skin entry the skin picture decides the height, and DefaultWidth and DefaultHeight
    // are ignored. A skin rect of zero height leaves the height unchanged.
    if (const TskDataSkinMainMenuBar* bar = BarData()) {
        if (bar->SkinRect.Height() > 0) SetHeight(bar->SkinRect.Height());
        return;
    }
    // Values below 1 mean "leave as is", so the registered width default of 0 never shrinks the
    // bar.
    if (FDefaultWidth >= 1) SetWidth(FDefaultWidth);
    if (FDefaultHeight >= 1) SetHeight(FDefaultHeight);
}

// ---- Skin ----

TskSkinData* TskSkinMainMenuBar::UsableSkin() const
{
    // A skin that is present but not loaded counts as none.
    return SkinLoaded() ? SkinData() : nullptr;
}

TskDataSkinMainMenuBar* TskSkinMainMenuBar::BarData() const
{
    // Null when there is no entry or the entry is of another kind; every skin path in this class
    // falls back to plain drawing then.
    return dynamic_cast<TskDataSkinMainMenuBar*>(SkinEntry());
}

TskDataSkinObject* TskSkinMainMenuBar::ItemData() const
{
    TskSkinData* skin = UsableSkin();
    const TskDataSkinMainMenuBar* bar = skin != nullptr ? BarData() : nullptr;
    if (bar == nullptr) return nullptr;
    // The item entry is found by the name the bar entry gives. When the name is not found, the
    // items are made without skin data.
    const int index = skin->FindObjectIndex(bar->MenuBarItem);
    return index >= 0 ? skin->ObjectDataList[static_cast<std::size_t>(index)].get() : nullptr;
}

void TskSkinMainMenuBar::RefreshSkin()
{
    // The entry is looked up first so that ApplyHeight and the rebuild both read the new skin.
    FindSkinObject();
    ApplyHeight();
    // The parts hold the skin's pictures: they are made again from the new skin.
    RebuildObjects();
    TskSkinControl::RefreshSkin();
}

void TskSkinMainMenuBar::ParentBackgroundChanged()
{
    const TskSkinData* skin = UsableSkin();
    // Only a transparent skinned bar shows its parent, so only then does a change of that
    // background need a repaint.
    if (skin != nullptr && skin->MainMenuBarTransparent && BarData() != nullptr) Invalidate();
    TskSkinControl::ParentBackgroundChanged();
}

// ---- The parts ----

TskMenuBarObject* TskSkinMainMenuBar::Objects(int Index) const
{
    // Any index out of range, including the -1 kept in FHovered and FCaptured when nothing is lit,
    // gives null, so callers may pass those fields unchecked.
    if (Index < 0 || Index >= ObjectCount()) return nullptr;
    return FObjects[static_cast<std::size_t>(Index)].get();
}

// Buttons are left out, so an index into this list differs from the same part's FObjects index by
// FButtonCount.
std::vector<TskSkinMainMenuBarItem*> TskSkinMainMenuBar::Items() const
{
    std::vector<TskSkinMainMenuBarItem*> items;
    for (const auto& o : FObjects)
        if (auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(o.get())) items.push_back(item);
    return items;
}

TskFormFrame* TskSkinMainMenuBar::Frame() const
{
    // An explicit link wins; otherwise the frame component of the form the bar sits on is used.
    if (FFormFrame != nullptr) return FFormFrame;
    return FindSkinFormComponent(GetParentForm());
}

TMainMenu* TskSkinMainMenuBar::ChildMenu() const
{
    TCustomForm* main = GetParentForm();
    // Menus are merged only on an MDI parent form that has an active child.
    if (FActiveChild == nullptr || main == nullptr || main->FormStyle() != fsMDIForm) return nullptr;
    // A child with a skin frame that has its own main menu shows that one; otherwise the form's
    // Menu is used.
    if (TskFormFrame* frame = FindSkinFormComponent(FActiveChild); frame != nullptr && frame->MainMenu() != nullptr)
        return frame->MainMenu();
    return FActiveChild->Menu();
}

void TskSkinMainMenuBar::FreeObjects()
{
    FMorphTimer->SetEnabled(false);
    FAnimateTimer->SetEnabled(false);
    FObjects.clear();
    // Indices and the last released item refer to the cleared list and would otherwise point at
    // freed parts.
    FHovered = FCaptured = FOldHovered = -1;
    FButtonCount = 0;
    FLastReleased = nullptr;
}

void TskSkinMainMenuBar::RebuildObjects()
{
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    const bool keyboard = FKeyboardMode;
    // Keyboard mode is left first, so its lit and pressed items are reset and the bar repainted
    // before they are freed.
    if (keyboard) LeaveKeyboardMode();
    FreeObjects();
    TskDataSkinObject* itemData = ItemData();
    TMainMenu* child = ChildMenu();
    // FMerged is set whenever a child menu exists, even an empty one, and that alone turns the
    // chevron off in LayoutObjects.
    FMerged = child != nullptr;
    const std::vector<TMenuItem*> items = MergedMenuItems(FMainMenu != nullptr ? FMainMenu->Items() : nullptr,
        child != nullptr ? child->Items() : nullptr);
    // Menu items that are not visible get no part; a later change of their visibility shows only
    // after a rebuild.
    for (TMenuItem* item : items)
        if (item->Visible()) {
            // Every item shares the one item skin entry (or null) looked up above.
            FObjects.push_back(std::make_unique<TskSkinMainMenuBarItem>(this, itemData, item));
            // A list of items, not a field: each one tells Notification when it goes.
            item->FreeNotification(this);
        }
    // The buttons come after the items but are inserted at the front, and layout expects them
    // there.
    if (FMaximizedChild != nullptr) AddChildButtons();
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::AddChildButtons()
{
    TskSkinData* skin = UsableSkin();
    const TskDataSkinMainMenuBar* bar = skin != nullptr ? BarData() : nullptr;
    // Without a bar entry, or when a name is not found, a button gets no skin data and is drawn
    // plain, under its default IDName.
    auto entry = [&](const std::string& Name) -> TskDataSkinObject* {
        if (bar == nullptr) return nullptr;
        const int index = skin->FindObjectIndex(Name);
        return index >= 0 ? skin->ObjectDataList[static_cast<std::size_t>(index)].get() : nullptr;
    };
    struct TDef {
        int Command;
        const char* DefaultName;
        std::string Entry;
    };
    // Each is put at the front: with a skin the list reads system menu, close, minimize, maximize;
    // without one the plain buttons read system menu, close, maximize, minimize.
    std::vector<TDef> defs;
    // Each insert goes to the front, so the list ends in the reverse order of these definitions,
    // as the comment above reads.
    if (bar != nullptr)
        defs = {{cmMaximize, "MaxButton", bar->MaxButton}, {cmMinimize, "MinButton", bar->MinButton},
            {cmClose, "CloseButton", bar->CloseButton}, {cmSysMenu, "SysMenuButton", bar->SysMenuButton}};
    else
        defs = {{cmMinimize, "MinButton", ""}, {cmMaximize, "MaxButton", ""}, {cmClose, "CloseButton", ""},
            {cmSysMenu, "SysMenuButton", ""}};
    TskFormFrame* childFrame = FindSkinFormComponent(FMaximizedChild);
    // A child with a skin frame answers from the frame's border icons, and any other child from
    // the form's own border icons.
    const TskBorderIcons icons = childFrame != nullptr ? childFrame->BorderIcons() : TskBorderIcons{};
    auto offered = [&](TskBorderIcon Icon, TBorderIcon FormIcon) {
        return childFrame != nullptr ? icons.Contains(Icon) : FMaximizedChild->BorderIcons().Contains(FormIcon);
    };
    for (const TDef& d : defs) {
        auto button = std::make_unique<TskSkinMainMenuBarButton>(this, entry(d.Entry), d.Command);
        if (!button->SkinDataPresent) button->IDName = d.DefaultName;
        // Only minimize and system menu are tied to the child's border icons.
        if (d.Command == cmMinimize) button->Enabled = offered(TskBorderIcon::biMinimize, biMinimize);
        if (d.Command == cmSysMenu) button->Enabled = offered(TskBorderIcon::biSystemMenu, biSystemMenu);
        // Inserting at the front keeps the buttons at indices 0 to FButtonCount - 1, which
        // LayoutObjects and ChevronRect rely on when they cast those parts to buttons.
        FObjects.insert(FObjects.begin(), std::move(button));
        ++FButtonCount;
    }
}

void TskSkinMainMenuBar::SetMaximizedChild(TCustomForm* Child)
{
    // Which child is maximised decides whether the buttons exist, so a change rebuilds the parts.
    if (FMaximizedChild == Child) return;
    FMaximizedChild = Child;
    RebuildObjects();
}

void TskSkinMainMenuBar::SetActiveChild(TCustomForm* Child)
{
    // The active child decides the merged menu, so a change rebuilds.
    if (FActiveChild == Child) return;
    FActiveChild = Child;
    RebuildObjects();
}

// ---- Layout ----

TRect TskSkinMainMenuBar::ItemsArea() const
{
    const TskDataSkinMainMenuBar* bar = UsableSkin() != nullptr ? BarData() : nullptr;
    // Without a skin the area is the bar inset by 2 pixels. The max keeps a bar 3 pixels wide at
    // an empty area rather than a negative one.
    if (bar == nullptr) return TRect{2, 2, std::max(2, Width() - 2), std::max(2, Height() - 2)};
    TRect r = bar->ItemsRect;
    // The items rect grows with the bar: in a 200-pixel skin picture whose items end at 180, a
    // 500-pixel bar gives 480.
    r.Right += Width() - bar->SkinRect.Width();
    return r;
}

void TskSkinMainMenuBar::LayoutObjects()
{
    TRect area = ItemsArea();
    // Plain buttons are square, no larger than DefaultCaptionButtonSize nor the height less 4, and
    // never below 1.
    const int buttonSize = std::max(1, std::min(DefaultCaptionButtonSize, Height() - 4));
    auto sizeOf = [&](const TskMenuBarObject* O) {
        // This cast is used only on the first FButtonCount parts, which AddChildButtons made as
        // buttons.
        const auto* b = static_cast<const TskSkinMainMenuBarButton*>(O);
        return b->SkinDataPresent ? TSize{O->SkinRect.Width(), O->SkinRect.Height()} : TSize{buttonSize, buttonSize};
    };
    int right = area.Right;
    for (int i = 0; i < FButtonCount; ++i) {
        auto* b = static_cast<TskSkinMainMenuBarButton*>(Objects(i));
        const TSize s = sizeOf(b);
        // Each button is centred vertically in the items area.
        const int top = area.Top + (area.Height() - s.cy) / 2;
        // The system-menu button takes the left end and pushes the items right. The others stack
        // leftward from the right edge in list order; with a skin the row reads maximize,
        // minimize, close from left to right.
        if (b->Command == cmSysMenu) {
            b->ObjectRect = TRect{area.Left, top, area.Left + s.cx, top + s.cy};
            area.Left += s.cx + ButtonGap;
        } else {
            b->ObjectRect = TRect{right - s.cx, top, right, top + s.cy};
            right -= s.cx + ButtonGap;
        }
    }
    area.Right = right;
    // Merged menus are shown whole: the chevron is for the bar's own menu.
    const bool chevron = FScrollMenu && !FMerged;
    int x = area.Left;
    int total = 0;
    const std::vector<TskSkinMainMenuBarItem*> items = Items();
    for (TskSkinMainMenuBarItem* item : items) total += item->ItemWidth();
    // For example, with an area of 10 to 300 and items 320 wide in all, 330 is past 300, so the
    // chevron shows and the limit becomes 295.
    FChevronNeeded = chevron && area.Left + total > area.Right;
    const int limit = FChevronNeeded ? area.Right - ChevronWidth : area.Right;
    // x only grows, so once one item fails to fit, every later one fails too.
    for (TskSkinMainMenuBarItem* item : items) {
        const int w = item->ItemWidth();
        // Skinned items take their picture's height; plain items fill the area.
        const int h = item->SkinData != nullptr ? item->SkinRect.Height() : area.Height();
        item->ObjectRect = TRect{x, area.Top, x + w, area.Top + h};
        x += w;
        const bool fits = item->ObjectRect.Right <= limit;
        // Enabled is touched only when Fits changes, so SavedEnabled can give it back when the
        // item fits again. An item that drops out loses its lit state.
        if (fits == item->Fits) continue;
        item->Fits = fits;
        item->Enabled = fits && item->SavedEnabled;
        if (!fits) item->Active = false;
    }
}

TRect TskSkinMainMenuBar::ChevronRect() const
{
    const TRect area = ItemsArea();
    int right = area.Right;
    for (int i = 0; i < FButtonCount; ++i) {
        const TskMenuBarObject* b = Objects(i);
        // The chevron sits one gap left of the leftmost right-hand button, or at the area's edge
        // without buttons; this matches the limit LayoutObjects uses.
        if (static_cast<const TskSkinMainMenuBarButton*>(b)->Command != cmSysMenu) right = std::min(right, b->ObjectRect.Left - ButtonGap);
    }
    return TRect{right - ChevronWidth, area.Top, right, area.Bottom};
}

void TskSkinMainMenuBar::Resize()
{
    TskSkinControl::Resize();
    LayoutObjects();
    Invalidate();
}

TRect TskSkinMainMenuBar::ObjectScreenRect(const TskMenuBarObject* AObject) const
{
    // The part's client rect is moved to screen coordinates and its size is kept.
    const TPoint tl = ClientToScreen(TPoint{AObject->ObjectRect.Left, AObject->ObjectRect.Top});
    return TRect{tl.X, tl.Y, tl.X + AObject->ObjectRect.Width(), tl.Y + AObject->ObjectRect.Height()};
}

// ---- Painting ----

void TskSkinMainMenuBar::Paint()
{
    // An empty bar is not painted: no bitmap is made for zero size.
    if (Width() < 1 || Height() < 1) return;
    FindSkinObject();
    // The whole bar is composed in this bitmap and shown in one step.
    TBitmap b(Width(), Height());
    if (BarData() != nullptr && UsableSkin() != nullptr)
        DrawSkinImage(&b);
    else
        DrawDefaultImage(&b);
    ShowImage(&b);
}

void TskSkinMainMenuBar::DrawDefaultImage(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, B->Width(), B->Height()));
    DrawObjects(c);
}

void TskSkinMainMenuBar::DrawSkinImage(TBitmap* B)
{
    const TskSkinData* skin = UsableSkin();
    const TskDataSkinMainMenuBar* bar = BarData();
    TCanvas* c = B->Canvas();
    // A picture index outside the skin's list falls back to a plain fill.
    TBitmap* picture = bar->PictureIndex >= 0 && bar->PictureIndex < static_cast<int>(skin->ActivePictures.size())
        ? skin->ActivePictures[static_cast<std::size_t>(bar->PictureIndex)].get()
        : nullptr;
    if (skin->MainMenuBarTransparent) {
        PaintParentBackground(this, c);
    } else if (picture != nullptr && !bar->SkinRect.IsEmpty()) {
        TBitmap image;
        // These are the widths of the skin picture to the left and right of the items rect,
        // clamped at zero, handed to CreateHSkinImage with the full bar size.
        const int left = std::max(0, bar->ItemsRect.Left);
        const int right = std::max(0, bar->SkinRect.Width() - bar->ItemsRect.Right);
        CreateHSkinImage(left, right, &image, picture, bar->SkinRect, B->Width(), B->Height(), bar->StretchEffect);
        c->Draw(0, 0, &image);
    } else {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(Rect(0, 0, B->Width(), B->Height()));
    }
    DrawObjects(c);
}

void TskSkinMainMenuBar::DrawObjects(TCanvas* C)
{
    // Parts paint in list order, buttons first. The chevron comes last and lies over any item
    // under it.
    for (const auto& o : FObjects)
        if (o->Visible) o->Draw(C);
    DrawChevron(C);
}

void TskSkinMainMenuBar::DrawChevron(TCanvas* C)
{
    if (!FChevronNeeded) return;
    const TskDataSkinMainMenuBar* bar = UsableSkin() != nullptr ? BarData() : nullptr;
    TColor color = FChevronHot ? clBtnText : clBtnShadow;
    // A skin's track-mark colours replace the system colours.
    if (bar != nullptr) color = FChevronHot ? bar->TrackMarkActiveColor : bar->TrackMarkColor;
    DrawArrowImage(C, ChevronRect(), color, 2);
}

void TskSkinMainMenuBar::RedrawObject(TskMenuBarObject*)
{
    // The bar is one picture: the whole of it is painted again (it is small), from the off-screen bitmap.
    if (HandleAllocated()) Invalidate();
}

void TskSkinMainMenuBar::StartMorphTimer() { FMorphTimer->SetEnabled(true); }

void TskSkinMainMenuBar::StartAnimateTimer(int Interval)
{
    // A non-positive interval falls back to 25 ms.
    FAnimateTimer->SetInterval(Interval > 0 ? static_cast<unsigned>(Interval) : 25u);
    FAnimateTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::MorphTimerTick(TObject*)
{
    bool stepped = false;
    const auto alive = FAlive.Watch();
    for (int i = 0; i < ObjectCount(); ++i) {
        TskMenuBarObject* o = Objects(i);
        // Parts that cannot morph are skipped and do not keep the timer running.
        if (!o->EnableMorphing() || !o->CanMorphing()) continue;
        o->StepMorph();
        // A step can run handlers that destroy the bar; then nothing more is touched.
        if (!*alive) return;
        stepped = true;
    }
    // The timer stops itself once no part stepped; StartMorphTimer turns it back on.
    if (!stepped) FMorphTimer->SetEnabled(false);
}

void TskSkinMainMenuBar::AnimateTimerTick(TObject*)
{
    bool stepped = false;
    for (TskSkinMainMenuBarItem* item : Items())
        if (item->AnimateStep()) stepped = true;
    // Like the morph timer, this one stops when no item still animates.
    if (!stepped) FAnimateTimer->SetEnabled(false);
}

// ---- The pointer ----

void TskSkinMainMenuBar::SetHovered(int Index)
{
    if (Index == FHovered) return;
    const auto alive = FAlive.Watch();
    // FOldHovered keeps the index left behind. The old part hears MouseLeave before the new one
    // hears MouseEnter; an index of -1 gives no part, and so no call.
    FOldHovered = FHovered;
    FHovered = Index;
    if (TskMenuBarObject* old = Objects(FOldHovered)) {
        old->MouseLeave();
        if (!*alive) return;
    }
    if (TskMenuBarObject* now = Objects(FHovered)) now->MouseEnter();
}

void TskSkinMainMenuBar::TestActive(int X, int Y)
{
    int found = -1;
    // The first hit in list order wins, so buttons are tested before items.
    for (int i = 0; i < ObjectCount() && found < 0; ++i) {
        const TskMenuBarObject* o = Objects(i);
        if (o->Enabled && o->Visible && o->ObjectRect.Contains(TPoint{X, Y})) found = i;
    }
    // The chevron repaints only when its hot state changes.
    const bool chevronHot = FChevronNeeded && ChevronRect().Contains(TPoint{X, Y});
    if (chevronHot != FChevronHot) {
        FChevronHot = chevronHot;
        Invalidate();
    }
    // In the keyboard mode the lit item stays lit when the pointer is on no part.
    if (found < 0 && FKeyboardMode) return;
    // While a part holds the mouse no other lights up.
    if (FCaptured >= 0 && found != FCaptured) found = -1;
    // The hover moves only when the pointer is on no part, or on the part holding the mouse.
    SetHovered(found);
}

void TskSkinMainMenuBar::TrackTimerTick(TObject*)
{
    if (!HandleAllocated()) return;
    const TPoint p = ScreenToClient(GetCursorPos());
    // While the pointer stays inside, polling goes on, so a part hidden under another window still
    // loses its light.
    if (TRect{0, 0, Width(), Height()}.Contains(p)) {
        TestActive(p.X, p.Y);
        return;
    }
    // Leaving stops the polling. OnMouseLeave fires once, and TestActive with -1 clears the hover,
    // except in keyboard mode.
    FTrackTimer->SetEnabled(false);
    const auto alive = FAlive.Watch();
    if (FMouseIn) {
        FMouseIn = false;
        if (OnMouseLeave) OnMouseLeave(this);
        if (!*alive) return;
    }
    TestActive(-1, -1);
}

void TskSkinMainMenuBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseMove(Shift, X, Y);
    // The first move after leaving fires OnMouseEnter; FMouseIn keeps it from firing again.
    if (!FMouseIn) {
        FMouseIn = true;
        const auto alive = FAlive.Watch();
        if (OnMouseEnter) OnMouseEnter(this);
        if (!*alive) return;
    }
    FTrackTimer->SetEnabled(true);
    TestActive(X, Y);
}

void TskSkinMainMenuBar::WndProc(TMessage& Message)
{
    // The open menu is closed by the press before the bar sees it: a press on the item whose menu it
    // was only closes that menu.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
        // TakeClosingPress is asked with WM_LBUTTONDOWN for either press message. The answer is
        // kept for MouseDown, which runs later inside the base WndProc.
        TskFormFrame* frame = Frame();
        FPressClosedMenu = frame != nullptr && frame->SkinMenu() != nullptr
            && frame->SkinMenu()->TakeClosingPress(Handle(), WM_LBUTTONDOWN, Message.LParam);
    }
    TskSkinControl::WndProc(Message);
}

void TskSkinMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    const auto alive = FAlive.Watch();
    TestActive(X, Y);
    if (!*alive) return;
    TskMenuBarObject* o = Objects(FHovered);
    // In keyboard mode FHovered can stay on a lit item the pointer is not over, so the hit is
    // checked again here.
    if (o != nullptr && o->ObjectRect.Contains(TPoint{X, Y})) {
        // FLastReleased is the item MenuClosed left lit. A press that only closed its menu is
        // swallowed, so the menu does not open again.
        if (FPressClosedMenu && o == FLastReleased) {
            FPressClosedMenu = false;
            return;
        }
        // The second press of a double click comes while the menu is still open: it closes it.
        if (auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(o); item != nullptr && item->Down && item->HasSubItems() && SkinMenuOpen()) {
            if (TskFormFrame* frame = Frame()) frame->SkinMenuClose();
            return;
        }
        // The capture lets MouseUp reach this part wherever the button is released, and TestActive
        // keeps every other part dark meanwhile.
        FCaptured = FHovered;
        o->MouseDown(Button, X, Y);
        if (!*alive) return;
        // If MouseDown rebuilt the parts, FCaptured is -1 again and no double click is passed on.
        if (Shift.Contains(ssDouble) && Objects(FCaptured) == o) o->DblClick();
        return;
    }
    // The chevron answers only a left press, and only when no part was hit.
    if (Button == mbLeft && FChevronNeeded && ChevronRect().Contains(TPoint{X, Y})) ShowHiddenItems();
}

void TskSkinMainMenuBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseUp(Button, Shift, X, Y);
    TskMenuBarObject* o = Objects(FCaptured);
    // Capture is cleared before the part's handler runs, so a rebuild or a new press inside it
    // starts clean.
    FCaptured = -1;
    if (o != nullptr) o->MouseUp(Button, X, Y);
}

void TskSkinMainMenuBar::ShowHiddenItems()
{
    TskFormFrame* frame = Frame();
    if (frame == nullptr || frame->SkinMenu() == nullptr) return;
    std::vector<TMenuItem*> hidden;
    // Items left of the limit are not offered; only those with Fits cleared and a menu item are.
    for (TskSkinMainMenuBarItem* item : Items())
        if (!item->Fits && item->MenuItem != nullptr) hidden.push_back(item->MenuItem);
    // With a child menu, all of its top-level items are offered too, after the hidden ones.
    if (TMainMenu* child = ChildMenu())
        for (int i = 0; i < child->Items()->Count(); ++i) hidden.push_back(child->Items()->Items(i));
    if (hidden.empty()) return;
    // The popup is anchored to the chevron's rect in screen coordinates.
    const TPoint tl = ClientToScreen(TPoint{ChevronRect().Left, ChevronRect().Top});
    const TRect r{tl.X, tl.Y, tl.X + ChevronWidth, tl.Y + ChevronRect().Height()};
    // The frame is marked open before the popup starts.
    frame->MarkSkinMenuOpen();
    frame->SkinMenu()->PopupList(nullptr, frame->EffectiveMenusSkinData(), r, hidden, FMainMenu != nullptr ? FMainMenu->Items() : nullptr,
        FPopupToUp);
}

// ---- The keyboard mode ----

bool TskSkinMainMenuBar::SkinMenuOpen() const
{
    const TskFormFrame* frame = Frame();
    return frame != nullptr && frame->SkinMenu() != nullptr && frame->SkinMenu()->Active();
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::DownItem() const
{
    // With several items down, the first in list order is returned.
    for (TskSkinMainMenuBarItem* item : Items())
        if (item->Down) return item;
    return nullptr;
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::ActiveItem() const
{
    for (TskSkinMainMenuBarItem* item : Items())
        if (item->Active) return item;
    return nullptr;
}

void TskSkinMainMenuBar::EnterKeyboardMode()
{
    TskSkinMainMenuBarItem* item = dynamic_cast<TskSkinMainMenuBarItem*>(Objects(FHovered));
    // The hovered item is preferred. Otherwise UsableItem from -1 forward gives the first usable
    // item. With none, keyboard mode is not entered.
    if (item == nullptr || !Usable(item)) item = UsableItem(-1, true);
    if (item == nullptr) return;
    FKeyboardMode = true;
    const auto alive = FAlive.Watch();
    // An item already lit or pressed is not entered a second time.
    if (!item->Active && !item->Down) item->MouseEnter();
    if (!*alive) return;
    // The frame is told only after the item is lit.
    if (TskFormFrame* frame = Frame()) frame->BeginMainMenuMode();
}

void TskSkinMainMenuBar::LeaveKeyboardMode()
{
    FKeyboardMode = false;
    for (TskSkinMainMenuBarItem* item : Items()) {
        if (!item->Down && !item->Active) continue;
        item->Down = false;
        item->Active = false;
        item->MorphIncrease = false;
        // Items with animation frames go back to frame 0.
        if (!item->ItemEntry().AnimateSkinRect.IsEmpty()) item->Frame = 0;
        item->ReDraw();
    }
    FHovered = FCaptured = FOldHovered = -1;
    Invalidate();
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::UsableItem(int From, bool Forward) const
{
    const std::vector<TskSkinMainMenuBarItem*> items = Items();
    const int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
        // The double modulo wraps both ways. With n = 4, from 0 going back, the first step gives
        // ((0 - 1) % 4 + 4) % 4 = 3; from -1 going forward, it gives 0.
        const int i = ((From + (Forward ? step : -step)) % n + n) % n;
        // With a real starting index the search stops on coming back round, so the current item is
        // never returned. From -1 or n every item is tried; with n = 0 the loop never runs and
        // null is returned.
        if (From >= 0 && i == From) break;
        if (Usable(items[static_cast<std::size_t>(i)])) return items[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void TskSkinMainMenuBar::StepItem(bool Forward)
{
    const std::vector<TskSkinMainMenuBarItem*> items = Items();
    TskSkinMainMenuBarItem* current = DownItem();
    if (current == nullptr) current = ActiveItem();
    // When current is null, find gives the list size, but then 'at' is not used.
    const int at = static_cast<int>(std::find(items.begin(), items.end(), current) - items.begin());
    const int n = static_cast<int>(items.size());
    // With nothing lit, the search starts before the first item going forward, or after the last
    // going back.
    TskSkinMainMenuBarItem* to = current == nullptr ? UsableItem(Forward ? -1 : n, Forward) : UsableItem(at, Forward);
    if (to == nullptr || to == current) return;
    const auto alive = FAlive.Watch();
    if (current != nullptr) {
        current->MouseLeave();
        if (!*alive) return;
    }
    to->MouseEnter();
    if (!*alive) return;
    // FHovered holds the FObjects index, not the Items index, to match what TestActive compares.
    // It is set directly so the item does not get MouseEnter twice.
    FHovered = static_cast<int>(std::find_if(FObjects.begin(), FObjects.end(), [&](const auto& o) { return o.get() == to; }) - FObjects.begin());
}

void TskSkinMainMenuBar::NextItem() { StepItem(true); }

void TskSkinMainMenuBar::PreviousItem() { StepItem(false); }

bool TskSkinMainMenuBar::ExecuteItem()
{
    TskSkinMainMenuBarItem* item = DownItem();
    // A pressed item with sub-items already has its menu open and is not pressed again.
    if (item != nullptr && item->HasSubItems()) item = nullptr;
    // An open menu with no plain pressed item leaves the choice to the menu.
    if (item == nullptr && !SkinMenuOpen()) item = ActiveItem();
    if (item == nullptr) return false;
    // The press is simulated at 0, 0; the result tells the caller whether the key was used.
    item->MouseDown(mbLeft, 0, 0);
    return true;
}

bool TskSkinMainMenuBar::AcceleratorKey(WORD Key)
{
    for (TskSkinMainMenuBarItem* item : Items()) {
        // IsAccel checks the key against the caption's accelerator; the first usable match wins.
        if (!Usable(item) || item->MenuItem == nullptr || !IsAccel(Key, item->MenuItem->Caption())) continue;
        const bool menuOpen = SkinMenuOpen();
        const auto alive = FAlive.Watch();
        FKeyboardMode = true;
        if (!item->Active && !item->Down) item->MouseEnter();
        // The key counts as handled even when the bar was destroyed on entering.
        if (!*alive) return true;
        // With a menu open, entering the item already moved the open menu to it.
        if (menuOpen && item->HasSubItems() && item->Down) return true;
        item->MouseDown(mbLeft, 0, 0);
        return true;
    }
    return false;
}

void TskSkinMainMenuBar::MenuClosed()
{
    for (const auto& o : FObjects) {
        // The system-menu button of a child stays pressed while its menu is open.
        if (auto* b = dynamic_cast<TskSkinMainMenuBarButton*>(o.get()); b != nullptr && b->Down && b->Command == cmSysMenu) {
            b->Down = false;
            b->Active = b->MorphIncrease = false;
            // With a child's system menu closed, its button is released and drawn again.
            RedrawObject(b);
        }
    }
    // The item whose menu closed stays lit at full morph rather than pressed. FLastReleased lets
    // MouseDown swallow the press that closed it.
    TskSkinMainMenuBarItem* item = DownItem();
    if (item == nullptr) return;
    item->Down = false;
    item->Active = true;
    item->MorphIncrease = true;
    item->MorphFactor = 1;
    FLastReleased = item;
    RedrawObject(item);
}

// ---- Registration ----

void RegisterSkinMainMenuBarClasses()
{
    // The static is initialised once, so repeated calls register nothing more. The trailing values
    // are the registered defaults.
    static const bool done = [] {
        using B = TskSkinMainMenuBar;
        RegisterClass<B, TskSkinControl>("TskSkinMainMenuBar")
            .Prop("MainMenu", &B::MainMenu, &B::SetMainMenu)
            .Prop("FormFrame", &B::FormFrame, &B::SetFormFrame)
            .Prop("UseSkinFont", &B::UseSkinFont, &B::SetUseSkinFont, true)
            .Prop("ScrollMenu", &B::ScrollMenu, &B::SetScrollMenu, true)
            .Prop("DefItemFont", &B::DefItemFont)
            .Prop("DefaultWidth", &B::DefaultWidth, &B::SetDefaultWidth, 0)
            .Prop("DefaultHeight", &B::DefaultHeight, &B::SetDefaultHeight, 22)
            .Prop("PopupToUp", &B::PopupToUp, &B::SetPopupToUp, false)
            .Event("OnMainMenuItemClick", &B::OnMainMenuItemClick)
            .Event("OnItemMouseEnter", &B::OnItemMouseEnter)
            .Event("OnItemMouseLeave", &B::OnItemMouseLeave)
            .Event("OnMouseEnter", &B::OnMouseEnter)
            .Event("OnMouseLeave", &B::OnMouseLeave);
        return true;
    }();
    (void)done;
}
