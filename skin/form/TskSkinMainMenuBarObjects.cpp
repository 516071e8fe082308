// The parts of the main-menu bar: the common hover and cross-fade of every part, the buttons of a
// maximised MDI child and the menu items. Part of TskSkinMainMenuBar (see TskSkinMainMenuBar.h).
#include <algorithm>

#include "platform/gfx/Text.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCanvas.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TMenu.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinImages.h"
#include "skin/data/TskDataSkinCaption.h"
#include "skin/data/TskDataSkinMainMenuBar.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/TskActiveSkinObject.h"
#include "skin/form/TskFormFrame.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "skin/form/TskSkinMenu.h"

namespace {

// Returns the skin's active picture at Index. It gives nullptr when there is no skin, when the
// index lies outside ActivePictures, or when the picture there is absent or empty; the item
// constructor switches to the plain look on that nullptr.
TBitmap* PictureOf(const TskSkinData* Skin, int Index)
{
    if (Skin == nullptr || Index < 0 || Index >= static_cast<int>(Skin->ActivePictures.size())) return nullptr;
    TBitmap* b = Skin->ActivePictures[static_cast<std::size_t>(Index)].get();
    return b != nullptr && !b->Empty() ? b : nullptr;
}

// Finds the skin frame of a maximised child; the callers check the result for nullptr before using
// it.
TskFormFrame* ChildFrame(TCustomForm* Child) { return FindSkinFormComponent(Child); }

} // namespace

// ---- TskMenuBarObject ----

TskMenuBarObject::TskMenuBarObject(TskSkinMainMenuBar* AParent, TskDataSkinObject* AData)
    : Parent(AParent), SkinData(AData)
{
    // Without a skin entry the object keeps empty rectangles, no picture and no morphing, so a
    // button draws the default caption button and an item takes the plain look.
    if (AData == nullptr) return;
    IDName = AData->IDName;
    SkinRect = AData->SkinRect;
    ActiveSkinRect = AData->ActiveSkinRect;
    Morphing = AData->Morphing;
    MorphKind = AData->MorphKind;
    // The picture is fetched once here from the bar's usable skin, so the object keeps what the
    // skin held when it was made.
    Picture = PictureOf(AParent != nullptr ? AParent->UsableSkin() : nullptr, AData->ActivePictureIndex);
}

// All four must hold: the entry asks for morphing, there is a picture to fade, a usable skin
// exists and its effects are on. If any fails, ReDraw paints at once instead of starting the morph
// timer.
bool TskMenuBarObject::EnableMorphing() const
{
    const TskSkinData* skin = Parent != nullptr ? Parent->UsableSkin() : nullptr;
    return Morphing && Picture != nullptr && skin != nullptr && skin->EnableSkinEffects();
}

// A pressed object with a down image shows that image and not a fade, so it has nothing to morph.
// Otherwise work remains until the factor reaches its end: increasing at 0.6 gives true,
// increasing at 1 gives false.
bool TskMenuBarObject::CanMorphing() const
{
    if (Down && !DownRect.IsEmpty()) return false;
    return MorphIncrease ? MorphFactor < 1 : MorphFactor > 0;
}

void TskMenuBarObject::StepMorph()
{
    // SteppedMorphFactor moves the factor one step towards 1 or 0, and then only this object is
    // repainted.
    MorphFactor = SteppedMorphFactor(MorphFactor, MorphIncrease);
    if (Parent != nullptr) Parent->RedrawObject(this);
}

void TskMenuBarObject::ReDraw()
{
    if (Parent == nullptr) return;
    // With morphing, the bar's morph timer drives the change through StepMorph; without it the new
    // state is painted at once.
    if (EnableMorphing())
        Parent->StartMorphTimer();
    else
        Parent->RedrawObject(this);
}

void TskMenuBarObject::MouseEnter()
{
    // Active is the hover state and MorphIncrease the fade direction; Draw also reads
    // MorphIncrease to pick the hot image when no fade is under way.
    Active = true;
    MorphIncrease = true;
    ReDraw();
}

void TskMenuBarObject::MouseLeave()
{
    Active = false;
    MorphIncrease = false;
    ReDraw();
}

// ---- TskSkinMainMenuBarButton ----

TskSkinMainMenuBarButton::TskSkinMainMenuBarButton(TskSkinMainMenuBar* AParent, TskDataSkinObject* AData, int ACommand)
    : TskMenuBarObject(AParent, AData), Command(ACommand)
{
    // Only a button entry carries down and disabled rectangles. SkinDataPresent needs both a
    // picture and a normal rectangle, or else Draw falls back to the default caption-button
    // drawing.
    if (auto* d = dynamic_cast<TskDataSkinButton*>(AData)) {
        DownRect = d->DownRect;
        DisableSkinRect = d->DisableSkinRect;
        SkinDataPresent = Picture != nullptr && !SkinRect.IsEmpty();
    }
}

void TskSkinMainMenuBarButton::Draw(TCanvas* Cnvs)
{
    if (!Visible || Cnvs == nullptr) return;
    if (!SkinDataPresent) {
        // The child's maximize button puts the child back: it shows the restore glyph.
        DrawDefaultCaptionButton(Cnvs, ObjectRect, Command, Active, Down && Active, Enabled, Command == cmMaximize);
        return;
    }
    // Only the top-left w by h part of each skin rectangle is copied, at the object's own size.
    const int w = ObjectRect.Width();
    const int h = ObjectRect.Height();
    auto copy = [&](const TRect& R) {
        Cnvs->CopyRect(ObjectRect, Picture->Canvas(), TRect{R.Left, R.Top, R.Left + w, R.Top + h});
    };
    // The image is chosen in this order: disabled, then pressed while hovered, then a fade in
    // progress, then hot, then normal. A press dragged off the button (Down but not Active)
    // therefore shows the normal or fading image.
    if (!Enabled && !DisableSkinRect.IsEmpty()) {
        copy(DisableSkinRect);
    } else if (Down && Active && !DownRect.IsEmpty()) {
        copy(DownRect);
    } else if (EnableMorphing() && MorphFactor > 0 && MorphFactor < 1 && !ActiveSkinRect.IsEmpty()) {
        // Factors of exactly 0 or 1 never reach this branch; they use the plain copies below.
        // Between them, the normal and active cuts are blended by the entry's MorphKind.
        TBitmap a(w, h);
        TBitmap b(w, h);
        a.Canvas()->CopyRect(Rect(0, 0, w, h), Picture->Canvas(), TRect{SkinRect.Left, SkinRect.Top, SkinRect.Left + w, SkinRect.Top + h});
        b.Canvas()->CopyRect(Rect(0, 0, w, h), Picture->Canvas(),
            TRect{ActiveSkinRect.Left, ActiveSkinRect.Top, ActiveSkinRect.Left + w, ActiveSkinRect.Top + h});
        TskEffectBmp ea(a.Handle());
        const TskEffectBmp eb(b.Handle());
        MorphByKind(ea, eb, MorphKind, MorphFactor);
        ea.DrawToDC(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
    } else if (MorphIncrease && !ActiveSkinRect.IsEmpty()) {
        copy(ActiveSkinRect);
    } else {
        copy(SkinRect);
    }
}

void TskSkinMainMenuBarButton::MouseDown(TMouseButton Button, int, int)
{
    // Only a left press on an enabled button that is not already held starts a press, so a
    // repeated down is ignored.
    if (Button != mbLeft || !Enabled || Down) return;
    Down = true;
    // With a down image the fade is parked at full, so releasing fades back from the active look.
    if (EnableMorphing() && !DownRect.IsEmpty()) MorphFactor = 1;
    if (Parent != nullptr) Parent->RedrawObject(this);
    // The system-menu button acts on press and opens the child's system menu under the button's
    // screen rectangle; the other buttons act on release.
    if (Command != cmSysMenu || Parent == nullptr) return;
    if (TskFormFrame* child = ChildFrame(Parent->MaximizedChild())) child->ShowSystemMenuUnder(Parent->ObjectScreenRect(this));
}

void TskSkinMainMenuBarButton::MouseUp(TMouseButton Button, int, int)
{
    // The system-menu button returns here and stays Down; its MouseEnter and MouseLeave keep it
    // lit.
    if (Button != mbLeft || Command == cmSysMenu || !Down || Parent == nullptr) return;
    Down = false;
    Parent->RedrawObject(this);
    // RedrawObject paints the released state at once; ReDraw then starts the fade when morphing is
    // on.
    ReDraw();
    // Only a release on the button carries the command out.
    if (!MorphIncrease) return;
    // MaximizedChild is nil when no child is maximised, and then the release does nothing.
    TCustomForm* child = Parent->MaximizedChild();
    if (child == nullptr) return;
    TskFormFrame* frame = ChildFrame(child);
    switch (Command) {
    // Close is asked of the form itself and needs no skin frame, unlike the two state changes.
    case cmClose: child->Close(); break;
    // On a maximised child this is the button Draw shows with the restore glyph, so it puts the
    // frame back to normal.
    case cmMaximize:
        if (frame != nullptr) frame->SetFrameWindowState(FrameStateNormal);
        break;
    case cmMinimize:
        if (frame != nullptr) frame->SetFrameWindowState(FrameStateMinimized);
        break;
    default: break;
    }
}

void TskSkinMainMenuBarButton::DblClick()
{
    // A double click on the system-menu button closes the child, after the frame's open skin menu
    // is closed.
    if (Command != cmSysMenu || Parent == nullptr) return;
    TCustomForm* child = Parent->MaximizedChild();
    if (TskFormFrame* frame = Parent->Frame()) frame->SkinMenuClose();
    if (child != nullptr) child->Close();
}

void TskSkinMainMenuBarButton::MouseEnter()
{
    // The system-menu button stays lit while its menu is open.
    if (Down && Command == cmSysMenu) return;
    // When not pressed, this is the normal hover with its fade. When pressed, hover is still
    // tracked but the button is repainted directly, so dragging a press off and back on switches
    // the down image without morphing.
    if (!Down) {
        TskMenuBarObject::MouseEnter();
        return;
    }
    Active = true;
    MorphIncrease = true;
    if (Parent != nullptr) Parent->RedrawObject(this);
}

void TskSkinMainMenuBarButton::MouseLeave()
{
    if (Down && Command == cmSysMenu) return;
    if (!Down) {
        TskMenuBarObject::MouseLeave();
        return;
    }
    Active = false;
    MorphIncrease = false;
    if (Parent != nullptr) Parent->RedrawObject(this);
}

// ---- TskSkinMainMenuBarItem ----

TskSkinMainMenuBarItem::TskSkinMainMenuBarItem(TskSkinMainMenuBar* AParent, TskDataSkinObject* AData, TMenuItem* AMenuItem)
    : TskMenuBarObject(AParent, AData), MenuItem(AMenuItem)
{
    // The offsets come from the item entry; an item without a picture overrides them below.
    if (auto* d = dynamic_cast<TskDataSkinMainMenuItem*>(AData)) {
        DownRect = d->DownRect;
        ItemLeftOffset = d->ItemLeftOffset;
        ItemRightOffset = d->ItemRightOffset;
    }
    // Without a picture the item has the plain look: the caption and 6 pixels on either side.
    if (Picture == nullptr) {
        // Clearing SkinData sends Draw, SetItemFont and TextColor down their plain paths.
        SkinData = nullptr;
        ItemLeftOffset = ItemRightOffset = 6;
    }
    if (MenuItem != nullptr) {
        IDName = MenuItem->Name();
        // Enabled is read from the menu item once, when the item is made; SavedEnabled records
        // that value.
        Enabled = MenuItem->Enabled();
    }
    SavedEnabled = Enabled;
}

const TskDataSkinMainMenuItem& TskSkinMainMenuBarItem::ItemEntry() const
{
    // The entry is looked up through the bar on each call. A shared static entry is returned when
    // the bar has none, so the result is always a valid reference.
    static const TskDataSkinMainMenuItem blank{std::string()};
    const auto* entry = dynamic_cast<const TskDataSkinMainMenuItem*>(Parent != nullptr ? Parent->ItemData() : nullptr);
    return entry != nullptr ? *entry : blank;
}

bool TskSkinMainMenuBarItem::HasSubItems() const { return MenuItem != nullptr && MenuItem->Count() > 0; }

void TskSkinMainMenuBarItem::SetItemFont(TCanvas* C) const
{
    // The same font is chosen for measuring and for drawing, so ItemWidth matches the painted
    // caption. With a skin entry and UseSkinFont it is the entry's font; otherwise it is
    // DefItemFont with its charset.
    auto* d = dynamic_cast<const TskDataSkinMainMenuItem*>(SkinData);
    if (d != nullptr && Parent != nullptr && Parent->UseSkinFont())
        SelectEntryFont(C->Font(), nullptr, d, Parent->SkinData(), C->Font()->Charset());
    else if (Parent != nullptr)
        SelectEntryFont(C->Font(), Parent->DefItemFont(), nullptr, Parent->SkinData(), Parent->DefItemFont()->Charset());
}

TColor TskSkinMainMenuBarItem::TextColor() const
{
    const bool enabled = MenuItem == nullptr || MenuItem->Enabled();
    auto* d = dynamic_cast<const TskDataSkinMainMenuItem*>(SkinData);
    // Plain items use DefItemFont's colour, or clBtnShadow when disabled. Skinned items use the
    // down colour first, then the hot colour, then the enabled or disabled colour.
    if (d == nullptr) return enabled ? Parent->DefItemFont()->Color() : clBtnShadow;
    if (Down) return d->DownFontColor;
    if (MorphIncrease) return d->ActiveFontColor;
    return enabled ? d->FontColor : d->UnEnabledFontColor;
}

int TskSkinMainMenuBarItem::ItemWidth() const
{
    // DT_CALCRECT grows r to the caption's size. A 40-pixel caption with offsets 8 and 10 gives
    // 58; a plain item gives 40 + 6 + 6 = 52.
    TBitmap b(1, 1);
    SetItemFont(b.Canvas());
    TRect r{0, 0, 0, 0};
    b.Canvas()->TextRect(r, MenuItem != nullptr ? MenuItem->Caption() : "", DT_CALCRECT | DT_SINGLELINE);
    return r.Width() + ItemLeftOffset + ItemRightOffset;
}

void TskSkinMainMenuBarItem::Compose(TBitmap* B, const TRect& R) const
{
    // The ends are kept, the middle is tiled (or stretched) to the item's width.
    CreateHSkinImage(ItemLeftOffset, ItemRightOffset, B, Picture, R, ObjectRect.Width(), ObjectRect.Height(),
        ItemEntry().StretchEffect);
}

void TskSkinMainMenuBarItem::Draw(TCanvas* Cnvs)
{
    const int w = ObjectRect.Width();
    const int h = ObjectRect.Height();
    // Items outside the bar's item area are not painted here; the chevron lists them.
    if (!Visible || !Fits || Cnvs == nullptr || w <= 0 || h <= 0) return;
    TBitmap b(w, h);
    // The bar's own picture shows through an item at rest without a picture of its own.
    b.Canvas()->CopyRect(Rect(0, 0, w, h), Cnvs, ObjectRect);
    const TskDataSkinMainMenuBar* bar = Parent->BarData();
    // With ItemTransparent, a skinned item at rest composes nothing, so the copied bar background
    // stays visible.
    const bool transparentAtRest = bar != nullptr && bar->ItemTransparent;
    const TskDataSkinMainMenuItem& entry = ItemEntry();
    // The plain look fills a frame only when the item is pressed or hot; at rest the bar
    // background shows.
    if (SkinData == nullptr) {
        if (Down)
            FillFramed(b.Canvas(), Rect(0, 0, w, h), SkinNavyFrame, SkinPressedFill);
        else if (MorphIncrease)
            FillFramed(b.Canvas(), Rect(0, 0, w, h), SkinNavyFrame, SkinHotFill);
    } else if (Frame >= 1 && Frame <= entry.FrameCount && !entry.AnimateSkinRect.IsEmpty()) {
        const TRect& strip = entry.AnimateSkinRect;
        const int cell = strip.Width() / std::max(1, entry.FrameCount);
        const int left = strip.Left + (Frame - 1) * cell;
        Compose(&b, TRect{left, strip.Top, left + cell, strip.Bottom});
    } else if (Down) {
        // The pressed image falls back to the active rectangle, then to the normal rectangle.
        Compose(&b, !DownRect.IsEmpty() ? DownRect : !ActiveSkinRect.IsEmpty() ? ActiveSkinRect : SkinRect);
    } else if (EnableMorphing() && MorphFactor > 0 && MorphFactor < 1 && !ActiveSkinRect.IsEmpty()) {
        TBitmap a(w, h);
        // In transparent mode the fade starts from the bar background instead of the normal image.
        if (!transparentAtRest) Compose(&b, SkinRect);
        Compose(&a, ActiveSkinRect);
        TskEffectBmp eb(b.Handle());
        const TskEffectBmp ea(a.Handle());
        MorphByKind(eb, ea, MorphKind, MorphFactor);
        eb.DrawToDC(b.Canvas()->Handle(), 0, 0);
    } else if (MorphIncrease && !ActiveSkinRect.IsEmpty()) {
        Compose(&b, ActiveSkinRect);
    } else if (!transparentAtRest) {
        Compose(&b, SkinRect);
    }
    TCanvas* c = b.Canvas();
    // The caption is drawn centred over whichever image was composed, in every state, and the
    // result reaches the bar canvas in one draw.
    SetItemFont(c);
    c->Font()->SetColor(TextColor());
    c->Brush()->SetStyle(bsClear);
    TRect r{0, 0, w, h};
    c->TextRect(r, MenuItem != nullptr ? MenuItem->Caption() : "", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

bool TskSkinMainMenuBarItem::CanMorphing() const { return TskMenuBarObject::CanMorphing(); }

// Moves Frame one step towards FrameCount while the item is hovered, or towards 0 otherwise. With
// FrameCount 4 and the item hovered, the calls give 1, 2, 3, 4 and then false. It also returns
// false with effects off or without a strip.
bool TskSkinMainMenuBarItem::AnimateStep()
{
    const TskSkinData* skin = Parent != nullptr ? Parent->UsableSkin() : nullptr;
    const TskDataSkinMainMenuItem& entry = ItemEntry();
    if (skin == nullptr || !skin->EnableSkinEffects() || entry.AnimateSkinRect.IsEmpty() || entry.FrameCount < 1)
        return false;
    bool stepped = false;
    if (Active && Frame < entry.FrameCount) {
        ++Frame;
        stepped = true;
    } else if (!Active && Frame >= 1) {
        --Frame;
        stepped = true;
    }
    if (stepped) Parent->RedrawObject(this);
    return stepped;
}

void TskSkinMainMenuBarItem::SetDown(bool Value)
{
    if (Parent == nullptr) return;
    // On release, with an animation strip, Frame goes to the last frame when InactiveAnimation is
    // set (the timer then counts it down while the item is not hovered), or straight to 0
    // otherwise. Without a strip, the fade restarts from the full active image.
    if (!Value) {
        Down = false;
        MorphIncrease = false;
        const TskDataSkinMainMenuItem& entry = ItemEntry();
        if (!entry.AnimateSkinRect.IsEmpty() && entry.FrameCount > 0) {
            Frame = entry.InactiveAnimation ? entry.FrameCount : 0;
            if (entry.InactiveAnimation) Parent->StartAnimateTimer(entry.AnimateInterval);
            Parent->RedrawObject(this);
            return;
        }
        if (EnableMorphing()) MorphFactor = 1;
        ReDraw();
        return;
    }
    // A press is painted first. The bar and frame then enter their menu modes, and only after that
    // do the sub-items open. An item without sub-items, or a frame without a skin menu, stays Down
    // with no popup.
    Down = true;
    Parent->RedrawObject(this);
    TskFormFrame* frame = Parent->Frame();
    if (frame == nullptr) return;
    // An open menu of the bar is its keyboard mode too: the arrows move along the items.
    if (!Parent->KeyboardMode()) Parent->EnterKeyboardMode();
    frame->BeginMainMenuMode();
    if (!HasSubItems() || frame->SkinMenu() == nullptr) return;
    frame->MarkSkinMenuOpen();
    frame->SkinMenu()->Popup(nullptr, frame->EffectiveMenusSkinData(), 0, Parent->ObjectScreenRect(this), MenuItem,
        Parent->PopupToUp());
}

void TskSkinMainMenuBarItem::MouseDown(TMouseButton Button, int, int)
{
    if (Button != mbLeft || !Enabled || Parent == nullptr) return;
    // An item with sub-items only opens on a press; pressing it again while it is Down does
    // nothing here.
    if (HasSubItems()) {
        if (!Down) SetDown(true);
        return;
    }
    // A top-level item without sub-items is a command of its own: the menu mode ends first.
    if (Down) SetDown(false);
    if (TskFormFrame* frame = Parent->Frame()) {
        if (frame->SkinMenuIsOpen()) frame->SkinMenuClose();
        frame->EndMainMenuKeyboardMode();
    }
    // Copies are taken because the handlers may destroy this object; only locals are used from
    // here on.
    TMenuItem* item = MenuItem;
    const std::string name = IDName;
    TskSkinMainMenuBar* bar = Parent;
    // Last: the handlers may change the menu, and with it this object.
    if (bar->OnMainMenuItemClick) bar->OnMainMenuItemClick(name);
    if (item != nullptr) item->Click();
}

void TskSkinMainMenuBarItem::MouseEnter()
{
    if (Parent == nullptr) return;
    // Every object is scanned, and the last other Down item found is the one released.
    TskSkinMainMenuBarItem* open = nullptr;
    for (int i = 0; i < Parent->ObjectCount(); ++i) {
        auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(Parent->Objects(i));
        if (item != nullptr && item != this && item->Down) open = item;
    }
    if (open != nullptr) {
        // A menu is open: it moves along to this item.
        open->SetDown(false);
        open->Active = false;
        Active = true;
        MorphIncrease = true;
        MorphFactor = 1;
        // A disabled item takes the hover but does not open, so the menu that was open simply
        // closes.
        if (Enabled) SetDown(true);
    } else {
        // With no menu open, any other lit item is let go, so only this item stays hot.
        for (int i = 0; i < Parent->ObjectCount(); ++i) {
            auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(Parent->Objects(i));
            if (item != nullptr && item != this && item->Active) item->MouseLeave();
        }
        TskMenuBarObject::MouseEnter();
    }
    // Entering restarts the animate timer, and AnimateStep counts Frame up while the item stays
    // Active.
    if (const TskDataSkinMainMenuItem& entry = ItemEntry(); !entry.AnimateSkinRect.IsEmpty())
        Parent->StartAnimateTimer(entry.AnimateInterval);
    if (MenuItem != nullptr) {
        // The item's hint becomes the bar's hint.
        Parent->SetHint(MenuItem->Hint());
        if (Parent->OnItemMouseEnter) Parent->OnItemMouseEnter(MenuItem);
    }
}

void TskSkinMainMenuBarItem::MouseLeave()
{
    if (Parent == nullptr) return;
    Active = false;
    MorphIncrease = false;
    const TskDataSkinMainMenuItem& entry = ItemEntry();
    // Without InactiveAnimation the strip drops straight to no frame; with it, the timer runs the
    // frames back down.
    if (!entry.AnimateSkinRect.IsEmpty() && entry.FrameCount > 0) {
        if (!entry.InactiveAnimation) {
            Frame = 0;
            Parent->RedrawObject(this);
        } else {
            Parent->StartAnimateTimer(entry.AnimateInterval);
        }
    }
    // A pressed item that the mouse leaves drops its fade to 0.
    if (EnableMorphing() && Down) MorphFactor = 0;
    ReDraw();
    if (Parent->OnItemMouseLeave && MenuItem != nullptr) Parent->OnItemMouseLeave(MenuItem);
}
