/*
 * Three kinds of clickable objects on a skinned window frame: plain skin buttons, standard caption
 * buttons that carry a window command, and animated buttons that play a strip of frames.
 * RegisterSkinButtonObjects maps each object kind to a maker, and the TskFormFrame then feeds each
 * object its mouse events. Each object redraws itself through the frame, painting rectangles cut
 * from the skin's active picture. Buttons use Down, Active and MorphIncrease to choose a disabled,
 * pressed, active or cross-faded image, and a button that opens a menu stays down until
 * MenuClosed. Animated objects step a 1-based frame number on the frame's animate timer through
 * AnimateStep. Where a command may close the form, it runs last.
 */
#include "skin/form/SkinButtonObjects.h"

#include <algorithm>

#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCanvas.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TMenu.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/TskDataSkinCaption.h"
#include "skin/data/TskDataSkinObject.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/TskFormFrame.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/TskSkinPopupMenu.h"

namespace {

// Default look of a caption button without skin: the shared hot and pressed fills in a navy frame.

bool CommandRestoreState(const TskFormFrame* Frame, int Command)
{
    // True when the frame is already in the state the command produces (maximized for cmMaximize,
    // minimized for cmMinimize, rolled up for cmRollUp), so that pressing again would undo it; a
    // null frame or any other command gives false.
    if (Frame == nullptr) return false;
    switch (Command) {
    case cmMaximize: return Frame->Maximized();
    case cmMinimize: return Frame->Minimized();
    case cmRollUp: return Frame->RolledUp();
    default: return false;
    }
}

// The hint of a command button: the restore hint while the command's state holds.
std::string CommandHint(const TskFormFrame* Frame, int Command, const std::string& RestoreHint,
    const std::string& NormalHint)
{
    // An empty RestoreHint keeps NormalHint even while the restore state holds.
    return !RestoreHint.empty() && CommandRestoreState(Frame, Command) ? RestoreHint : NormalHint;
}

// The window commands both command-carrying kinds share. cmSysMenu and cmDefault are the kinds' own.
// The form may be gone when this returns (cmClose), so callers touch nothing of theirs afterwards.
void RunWindowCommand(TskFormFrame* Frame, int Command)
{
    // The hovered object is cleared in a separate pass before the command runs, because cmClose
    // may destroy the frame; cmRollUp keeps it.
    if (Frame == nullptr) return;
    switch (Command) {
    case cmClose:
    case cmMaximize:
    case cmMinimize:
    case cmMinimizeToTray:
        // The window changes under the pointer; the hovered object must not linger.
        Frame->ClearActiveObject();
        break;
    default: break;
    }
    switch (Command) {
    case cmClose:
        if (Frame->Form() != nullptr) Frame->Form()->Close();
        break;
    case cmMaximize:
        // A toggle: a maximized frame goes back to normal, any other goes to maximized.
        Frame->SetFrameWindowState(Frame->Maximized() ? FrameStateNormal : FrameStateMaximized);
        break;
    case cmMinimize:
        // AlwaysMinimizeToTray replaces the minimize toggle, even when the frame is already
        // minimized.
        if (Frame->AlwaysMinimizeToTray())
            Frame->MinimizeToTray();
        else
            Frame->SetFrameWindowState(Frame->Minimized() ? FrameStateNormal : FrameStateMinimized);
        break;
    case cmRollUp: Frame->RollUpFrame(!Frame->RolledUp()); break;
    case cmMinimizeToTray: Frame->MinimizeToTray(); break;
    default: break;
    }
}

void CloseFrameForm(TskFormFrame* Frame)
{
    if (Frame != nullptr && Frame->Form() != nullptr) Frame->Form()->Close();
}

// Opens the sub-items of Item beside the object's rectangle: through the popup menu the item belongs
// to when that is a skinned one, else through the frame's skin menu.
void DropDownItems(TskFormFrame* Frame, TMenuItem* Item, const TRect& ObjectRect)
{
    // An item with no sub-items opens nothing.
    if (Frame == nullptr || Item == nullptr || Item->Count() == 0) return;
    const TRect screen = Frame->FrameToScreenRect(ObjectRect);
    // The item's own parent menu takes precedence when it is a skinned popup; the frame's skin
    // menu is only the fallback.
    if (auto* popup = dynamic_cast<TskSkinPopupMenu*>(Item->GetParentMenu())) {
        popup->PopupFromObject(screen, false);
        return;
    }
    if (Frame->SkinMenu() == nullptr) return;
    Frame->MarkSkinMenuOpen();
    Frame->SkinMenu()->Popup(nullptr, Frame->EffectiveMenusSkinData(), 0, screen, Item, false);
}

} // namespace

// ---- TskSkinButtonObject ----

TskSkinButtonObject::TskSkinButtonObject(TskFormFrame* AParent, TskDataSkinObject* AData)
    : TskActiveSkinObject(AParent, AData)
{
    // Starts unhovered and unfaded.
    Active = false;
    MorphIncrease = false;
    MorphFactor = 0;
}

void TskSkinButtonObject::RedrawNow()
{
    if (Parent != nullptr) Parent->RedrawSkinObject(this);
}

void TskSkinButtonObject::RaiseMouseEnter()
{
    if (Parent != nullptr && Parent->OnMouseEnterEvent) Parent->OnMouseEnterEvent(IDName);
}

void TskSkinButtonObject::RaiseMouseLeave()
{
    if (Parent != nullptr && Parent->OnMouseLeaveEvent) Parent->OnMouseLeaveEvent(IDName);
}

void TskSkinButtonObject::ShowLayer()
{
    // A button carrying a menu puts its glow on layer manager 1 instead of the base class's layer.
    if (MenuItem != nullptr)
        ShowLayerOn(Parent != nullptr ? Parent->LayerManager(1) : nullptr);
    else
        TskActiveSkinObject::ShowLayer();
}

void TskSkinButtonObject::HideLayer()
{
    if (MenuItem != nullptr)
        HideLayerOn(Parent != nullptr ? Parent->LayerManager(1) : nullptr);
    else
        TskActiveSkinObject::HideLayer();
}

void TskSkinButtonObject::Draw(TCanvas* Cnvs, bool UpDate)
{
    if (!SkinPresent()) return;
    const TskDataSkinButton& entry = ButtonEntry();
    // A disabled button with no disabled image falls through and is drawn by the base class like
    // an enabled one.
    if (!Enabled && !entry.DisableSkinRect.IsEmpty()) {
        DrawPictureRect(Cnvs, ActivePicture, entry.DisableSkinRect);
        return;
    }
    // A grouped button stays drawn down after the pointer left; an ungrouped one shows its pressed
    // image only while the pointer is on it.
    if (Down && !entry.DownRect.IsEmpty() && (entry.GroupIndex != -1 || Active)) {
        DrawPictureRect(Cnvs, ActivePicture, entry.DownRect);
        return;
    }
    TskActiveSkinObject::Draw(Cnvs, UpDate);
}

bool TskSkinButtonObject::CanMorphing()
{
    // While its menu is open the button holds its active image.
    return TskActiveSkinObject::CanMorphing() && !(MenuItem != nullptr && Down);
}

// Keeps at most one button down per group: it releases the first other button with the same
// GroupIndex that is down, then stops. GroupIndex -1 means no group. Objects with this button's
// IDName are skipped, as is this one. For example, pressing A of group 2 while B of group 2 is
// down calls B.SetDown(false).
void TskSkinButtonObject::ReleaseGroup()
{
    if (ButtonEntry().GroupIndex == -1 || Parent == nullptr) return;
    for (int i = 0; i < Parent->ObjectCount(); ++i) {
        auto* other = dynamic_cast<TskSkinButtonObject*>(Parent->Objects(i));
        if (other == nullptr || other == this || other->IDName == IDName) continue;
        if (other->ButtonEntry().GroupIndex == ButtonEntry().GroupIndex && other->Down) {
            other->SetDown(false);
            return;
        }
    }
}

// Down is always stored first. A button without a pressed image only redraws for the menu case and
// releases its group mates on press. With a pressed image, pressing sets MorphFactor to 1, so the
// image appears at full strength before the group is released.
void TskSkinButtonObject::SetDown(bool Value)
{
    Down = Value;
    if (MenuItem != nullptr && ButtonEntry().DownRect.IsEmpty()) {
        // A menu button without a pressed image shows its active image while the menu is open.
        if (Value) {
            Active = true;
            MorphIncrease = true;
            if (EnableMorphing()) MorphFactor = 1;
            RedrawNow();
        } else {
            RedrawNow();
            ReDraw();
        }
    }
    if (ButtonEntry().DownRect.IsEmpty()) {
        if (Value) ReleaseGroup();
        return;
    }
    if (!Value) {
        // Grouped and menu buttons are released while the pointer may be elsewhere, so their fade
        // stops increasing; an ungrouped button is released by MouseUp while hovered and stays
        // lit.
        if (ButtonEntry().GroupIndex != -1 || MenuItem != nullptr) MorphIncrease = false;
        if (EnableMorphing()) RedrawNow();
        ReDraw();
        return;
    }
    if (EnableMorphing()) MorphFactor = 1;
    RedrawNow();
    ReleaseGroup();
}

// Runs when the button's menu closes; this is the only place a menu button is released.
void TskSkinButtonObject::MenuClosed()
{
    if (MenuItem != nullptr && Down) SetDown(false);
}

void TskSkinButtonObject::DropDownMenu()
{
    // All glow layers are hidden before the menu opens; this button's own glow is shown again only
    // if it is still hovered.
    if (MenuItem == nullptr || MenuItem->Count() == 0 || Parent == nullptr) return;
    Parent->HideGlowLayers();
    if (Active) ShowLayer();
    DropDownItems(Parent, MenuItem, ObjectRect);
}

void TskSkinButtonObject::MouseDown(int X, int Y, TMouseButton Button)
{
    if (!Enabled) return;
    // Only a left press on a button that is not yet down presses it and drops its menu; the base
    // handler runs either way.
    if (Button == mbLeft && !Down) {
        SetDown(true);
        DropDownMenu();
    }
    TskActiveSkinObject::MouseDown(X, Y, Button);
}

void TskSkinButtonObject::MouseUp(int X, int Y, TMouseButton Button)
{
    if (!Enabled) return;
    // Grouped buttons and menu buttons stay down; the group or the closing menu releases them.
    if (Button == mbLeft && MenuItem == nullptr && Down && ButtonEntry().GroupIndex == -1) SetDown(false);
    TskActiveSkinObject::MouseUp(X, Y, Button);
}

void TskSkinButtonObject::MouseEnter()
{
    if (!Enabled) return;
    Active = true;
    MorphIncrease = true;
    // With no pressed image, or when not down, the active image fades in; a held button with a
    // pressed image changes only when ungrouped.
    if (ButtonEntry().DownRect.IsEmpty() || !Down) {
        if (!ActiveSkinRect.IsEmpty()) ReDraw();
        if (MenuItem != nullptr) ShowLayer();
    } else if (ButtonEntry().GroupIndex == -1) {
        // Back on a held ungrouped button: its pressed image shows again.
        RedrawNow();
    }
    RaiseMouseEnter();
    // Non-menu buttons always show their glow here; menu buttons showed it above, and only when
    // not held with a pressed image.
    if (MenuItem == nullptr) ShowLayer();
}

void TskSkinButtonObject::MouseLeave()
{
    if (!Enabled) {
        // A button disabled under the pointer raises nothing, but must not stay hovered: a later
        // release would otherwise count as a click on it.
        Active = false;
        return;
    }
    Active = false;
    const TskDataSkinButton& entry = ButtonEntry();
    if (MenuItem != nullptr && Down && entry.DownRect.IsEmpty()) {
        // Its menu is open: the button keeps its look and its glow.
        MorphIncrease = false;
        RaiseMouseLeave();
        return;
    }
    // A held button with a pressed image keeps its pressed look; only a grouped, non-menu one
    // loses its glow.
    if (Down && !entry.DownRect.IsEmpty() && (MenuItem != nullptr || entry.GroupIndex != -1)) {
        RaiseMouseLeave();
        if (MenuItem == nullptr) HideLayer();
        return;
    }
    MorphIncrease = false;
    // A held button fades out from its full active image.
    if (EnableMorphing() && Down) MorphFactor = 1;
    // The redraw is skipped only when nothing visible changes: there is no active image, and
    // either there is no pressed image or the pressed image belongs to a grouped button that stays
    // down.
    if (!(ActiveSkinRect.IsEmpty() && (entry.DownRect.IsEmpty() || entry.GroupIndex != -1))) ReDraw();
    HideLayer();
    RaiseMouseLeave();
}

const TskDataSkinButton& TskSkinButtonObject::ButtonEntry() const { return EntryOrBlank<TskDataSkinButton>(); }

// ---- TskSkinStdButtonObject ----

TskSkinStdButtonObject::TskSkinStdButtonObject(TskFormFrame* AParent, TskDataSkinObject* AData)
    : TskSkinButtonObject(AParent, AData), SkinDataPresent(AData != nullptr)
{
    if (auto* data = dynamic_cast<TskDataSkinStdButton*>(AData)) {
        Command = data->Command;
        RestoreHint = data->RestoreHint;
    }
    // NormalHint is kept because MouseEnter overwrites Hint with the command hint.
    NormalHint = Hint;
}

const TskDataSkinStdButton& TskSkinStdButtonObject::StdButtonEntry() const
{
    return EntryOrBlank<TskDataSkinStdButton>();
}

bool TskSkinStdButtonObject::RestoreState() const { return CommandRestoreState(Parent, Command); }

bool TskSkinStdButtonObject::IconCase() const
{
    // The system-menu button shows the form icon instead of a skin image only when the frame shows
    // an icon, an entry exists and SkinRectInAPicture holds; in that case its whole rectangle is
    // hit, it gets no glow and it does not fade.
    return Command == cmSysMenu && Parent != nullptr && Parent->ShowIcon() && SkinDataPresent && SkinRectInAPicture;
}

bool TskSkinStdButtonObject::InMask(int X, int Y) { return IconCase() || TskSkinButtonObject::InMask(X, Y); }

void TskSkinStdButtonObject::ShowLayer()
{
    if (!IconCase()) TskSkinButtonObject::ShowLayer();
}

void TskSkinStdButtonObject::HideLayer()
{
    if (!IconCase()) TskSkinButtonObject::HideLayer();
}

bool TskSkinStdButtonObject::CanMorphing() { return !IconCase() && TskSkinButtonObject::CanMorphing(); }

void TskSkinStdButtonObject::MouseEnter()
{
    // The hint is recomputed on each enter because the frame state may have changed: after a
    // maximize, the maximize button shows RestoreHint.
    if (Command != cmDefault) Hint = CommandHint(Parent, Command, RestoreHint, NormalHint);
    TskSkinButtonObject::MouseEnter();
    // The plain look has no active image to fade to: it lights up at once.
    if (!SkinDataPresent && Enabled) RedrawNow();
}

void TskSkinStdButtonObject::MouseLeave()
{
    TskSkinButtonObject::MouseLeave();
    if (!SkinDataPresent) RedrawNow();
}

void TskSkinStdButtonObject::MouseDown(int /*X*/, int /*Y*/, TMouseButton Button)
{
    // Unlike the plain button, neither base MouseDown runs; only a left press on an enabled button
    // that is not yet down acts.
    if (Button != mbLeft || !Enabled || Down) return;
    // The system menu items are fetched afresh on each press.
    if (Command == cmSysMenu && Parent != nullptr) MenuItem = Parent->GetSystemMenuItems();
    SetDown(true);
    if (!SkinDataPresent) RedrawNow();
    // The system menu opens on press, not on release.
    if (Command == cmSysMenu) DropDownMenu();
}

void TskSkinStdButtonObject::MouseUp(int X, int Y, TMouseButton Button)
{
    // MorphIncrease is still set while the pointer is on the button: a release elsewhere runs nothing.
    const bool run = Enabled && MorphIncrease && Button == mbLeft;
    if (Command == cmClose) {
        // The release handling comes first: once the form is closed nothing may touch this object.
        TskSkinButtonObject::MouseUp(X, Y, Button);
        if (run) DoCommand();
        return;
    }
    if (run) DoCommand();
    TskSkinButtonObject::MouseUp(X, Y, Button);
}

void TskSkinStdButtonObject::DblClick()
{
    // A double click on the system-menu button closes the form.
    if (Command == cmSysMenu) CloseFrameForm(Parent);
}

void TskSkinStdButtonObject::DoCommand()
{
    // cmSysMenu opened its menu on press; cmDefault does nothing.
    RunWindowCommand(Parent, Command);
}

void TskSkinStdButtonObject::Draw(TCanvas* Cnvs, bool UpDate)
{
    // Order of choice: no entry draws the default look; the icon case draws the form icon; an
    // inactive frame uses the inactive image unless the restore state holds; then the restore
    // images; otherwise the base drawing.
    if (!SkinDataPresent) {
        DrawDefault(Cnvs);
        return;
    }
    if (!SkinPresent()) return;
    if (IconCase()) {
        if (Parent != nullptr) Parent->DrawFormIcon(Cnvs, ObjectRect);
        // The icon never fades, so no fade value is left over.
        MorphFactor = 0;
        return;
    }
    if (Enabled) {
        const bool restore = RestoreState();
        // The restore state overrides the inactive image, because the base class would draw the
        // normal image.
        if (!FrameActive() && !InActiveSkinRect.IsEmpty() && !restore) {
            TskSkinButtonObject::Draw(Cnvs, UpDate);
            return;
        }
        const TskDataSkinStdButton& entry = StdButtonEntry();
        if (!entry.RestoreRect.IsEmpty() && restore) {
            // The frame picture shows the normal image, so the restore images are always painted.
            if (!FrameActive() && !entry.RestoreInActiveRect.IsEmpty())
                DrawPictureRect(Cnvs, ActivePicture, entry.RestoreInActiveRect);
            else if (Down && Active && !entry.RestoreDownRect.IsEmpty())
                DrawPictureRect(Cnvs, ActivePicture, entry.RestoreDownRect);
            else if (EnableMorphing() && !MorphAtEnd())
                DrawMorph(Cnvs, ActivePicture, entry.RestoreRect, ActivePicture, entry.RestoreActiveRect);
            else if (MorphIncrease && !entry.RestoreActiveRect.IsEmpty())
                DrawPictureRect(Cnvs, ActivePicture, entry.RestoreActiveRect);
            else
                DrawPictureRect(Cnvs, ActivePicture, entry.RestoreRect);
            return;
        }
    }
    TskSkinButtonObject::Draw(Cnvs, UpDate);
}

void TskSkinStdButtonObject::DrawDefault(TCanvas* Cnvs)
{
    // With ShowIcon the system-menu button is the form icon on the plain button face.
    const bool icon = Command == cmSysMenu && Parent != nullptr && Parent->ShowIcon();
    // Pressed only while the pointer is also on the button: a held button the pointer has left
    // looks unpressed.
    DrawDefaultCaptionButton(Cnvs, ObjectRect, icon ? cmDefault : Command, Active, Down && Active, Enabled, RestoreState());
    if (icon) Parent->DrawFormIcon(Cnvs, ObjectRect);
}

void DrawDefaultCaptionButton(TCanvas* Cnvs, const TRect& R, int Command, bool Active, bool Pressed, bool Enabled,
    bool RestoreLook)
{
    // The button is composed in an offscreen bitmap the size of R and copied to R's corner; a null
    // canvas or an empty rectangle draws nothing. The active look is a one-pixel navy border
    // around the hot or pressed fill.
    const int w = R.Width();
    const int h = R.Height();
    if (Cnvs == nullptr || w <= 0 || h <= 0) return;
    TBitmap b(w, h);
    TCanvas* c = b.Canvas();
    c->Brush()->SetStyle(bsSolid);
    if (Active) {
        c->Brush()->SetColor(SkinNavyFrame);
        c->FillRect(Rect(0, 0, w, h));
        c->Brush()->SetColor(Pressed ? SkinPressedFill : SkinHotFill);
        c->FillRect(Rect(1, 1, w - 1, h - 1));
    } else {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(Rect(0, 0, w, h));
    }
    // The glyph is centred and shifted by one pixel when pressed. For example, an 18×16 button
    // gives x = 4, y = 4, or 5, 5 when pressed.
    const int x = w / 2 - 5 + (Pressed ? 1 : 0);
    const int y = h / 2 - 4 + (Pressed ? 1 : 0);
    const TColor color = Enabled ? clBtnText : clBtnShadow;
    switch (Command) {
    case cmClose: DrawCloseImage(c, x, y, color); break;
    case cmMaximize:
        if (RestoreLook)
            DrawRestoreImage(c, x, y, color);
        else
            DrawMaximizeImage(c, x, y, color);
        break;
    case cmMinimize:
        if (RestoreLook)
            DrawRestoreImage(c, x, y, color);
        else
            DrawMinimizeImage(c, x, y, color);
        break;
    case cmSysMenu: DrawSysMenuImage(c, x, y, color); break;
    case cmRollUp:
        if (RestoreLook)
            DrawRollDownImage(c, x, y, color);
        else
            DrawRollUpImage(c, x, y, color);
        break;
    case cmMinimizeToTray: DrawMinimizeToTrayImage(c, x, y, color); break;
    default: break;
    }
    Cnvs->Draw(R.Left, R.Top, &b);
}

// ---- TskSkinAnimateObject ----

TskSkinAnimateObject::TskSkinAnimateObject(TskFormFrame* AParent, TskDataSkinObject* AData)
    : TskActiveSkinObject(AParent, AData)
{
    // Without a TskDataSkinAnimate entry, Interval, Command and RestoreHint keep their defaults.
    if (auto* data = dynamic_cast<TskDataSkinAnimate*>(AData)) {
        // Shorter than one timer tick cannot be shown; such intervals run at the tick.
        Interval = std::max(data->TimerInterval, 25);
        Command = data->Command;
        RestoreHint = data->RestoreHint;
    }
    NormalHint = Hint;
    // MorphIncrease means "the animation runs" here; the cross-fade is never used.
    Morphing = false;
}

const TskDataSkinAnimate& TskSkinAnimateObject::AnimateEntry() const { return EntryOrBlank<TskDataSkinAnimate>(); }

bool TskSkinAnimateObject::UseRestoreRects() const { return RestoreState() && !AnimateEntry().RestoreRect.IsEmpty(); }

// All four current rectangles switch to their restore versions together, and only when the restore
// state holds and RestoreRect is not empty.
TRect TskSkinAnimateObject::CurSkinRect() const { return UseRestoreRects() ? AnimateEntry().RestoreRect : SkinRect; }

TRect TskSkinAnimateObject::CurActiveSkinRect() const
{
    return UseRestoreRects() ? AnimateEntry().RestoreActiveRect : ActiveSkinRect;
}

TRect TskSkinAnimateObject::CurDownSkinRect() const
{
    return UseRestoreRects() ? AnimateEntry().RestoreDownRect : AnimateEntry().DownSkinRect;
}

TRect TskSkinAnimateObject::CurInActiveSkinRect() const
{
    return UseRestoreRects() ? AnimateEntry().RestoreInActiveRect : InActiveSkinRect;
}

// A CountFrames of zero or less is treated as one frame.
int TskSkinAnimateObject::FrameCountOrOne() const { return std::max(AnimateEntry().CountFrames, 1); }

bool TskSkinAnimateObject::RestoreState() const { return CommandRestoreState(Parent, Command); }

// The frames lie left to right in the strip at CurActiveSkinRect, each the size of CurSkinRect,
// and N is clamped to 1..count. For example, a 20×18 size, strip left 100 and N = 3 give left 140,
// so the rectangle is (140, top, 160, top + 18).
TRect TskSkinAnimateObject::FrameRect(int N) const
{
    const TRect size = CurSkinRect();
    const TRect strip = CurActiveSkinRect();
    const int n = std::clamp(N, 1, FrameCountOrOne());
    const int left = strip.Left + (n - 1) * size.Width();
    return TRect{left, strip.Top, left + size.Width(), strip.Top + size.Height()};
}

void TskSkinAnimateObject::RedrawNow()
{
    if (Parent != nullptr) Parent->RedrawSkinObject(this);
}

void TskSkinAnimateObject::RedrawOrAnimate()
{
    // A held button with a pressed image is redrawn at once; otherwise the frame's animate timer
    // moves the strip.
    if (ButtonDown && !CurDownSkinRect().IsEmpty())
        RedrawNow();
    else if (Parent != nullptr)
        Parent->StartAnimateTimer();
}

void TskSkinAnimateObject::ShowLayer()
{
    if (MenuItem != nullptr)
        ShowLayerOn(Parent != nullptr ? Parent->LayerManager(1) : nullptr);
    else
        TskActiveSkinObject::ShowLayer();
}

void TskSkinAnimateObject::HideLayer()
{
    if (MenuItem != nullptr)
        HideLayerOn(Parent != nullptr ? Parent->LayerManager(1) : nullptr);
    else
        TskActiveSkinObject::HideLayer();
}

void TskSkinAnimateObject::Draw(TCanvas* Cnvs, bool /*UpDate*/)
{
    if (!SkinPresent()) return;
    // While its menu is open the object shows its pressed image, or the last frame when it has
    // none.
    if (MenuOpened) {
        const TRect down = CurDownSkinRect();
        DrawPictureRect(Cnvs, ActivePicture, !down.IsEmpty() ? down : FrameRect(FrameCountOrOne()));
        return;
    }
    if (!FrameActive() && !CurInActiveSkinRect().IsEmpty()) {
        DrawPictureRect(Cnvs, ActivePicture, CurInActiveSkinRect());
        return;
    }
    if (ButtonDown && Active && !CurDownSkinRect().IsEmpty()) {
        DrawPictureRect(Cnvs, ActivePicture, CurDownSkinRect());
        return;
    }
    // Frame is the current 1-based frame number.
    DrawPictureRect(Cnvs, ActivePicture, FrameRect(Frame));
}

void TskSkinAnimateObject::MouseEnter()
{
    if (Command != cmDefault) Hint = CommandHint(Parent, Command, RestoreHint, NormalHint);
    Active = true;
    // Only ButtonStyle objects animate on hover, and not while their menu is open.
    if (!MenuOpened && AnimateEntry().ButtonStyle) {
        MorphIncrease = true;
        Increase = true;
        RedrawOrAnimate();
    }
    if (Parent != nullptr && Parent->OnMouseEnterEvent) Parent->OnMouseEnterEvent(IDName);
    ShowLayer();
}

void TskSkinAnimateObject::MouseLeave()
{
    // A leave without a matching enter is ignored, so the strip is not played back twice.
    if (!Active) return;
    Active = false;
    if (!MenuOpened && AnimateEntry().ButtonStyle) {
        // The strip plays back from wherever it is.
        MorphIncrease = true;
        Increase = false;
        RedrawOrAnimate();
    }
    if (Parent != nullptr && Parent->OnMouseLeaveEvent) Parent->OnMouseLeaveEvent(IDName);
    HideLayer();
}

void TskSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button)
{
    // Unlike the standard button, the base handlers run first here.
    TskActiveSkinObject::MouseDown(X, Y, Button);
    if (Button != mbLeft) return;
    if (!CurDownSkinRect().IsEmpty()) {
        // The pressed look starts from the last frame, so the strip plays on from there after
        // release.
        Frame = FrameCountOrOne();
        ButtonDown = true;
        RedrawNow();
    }
    // The system menu opens on press, and only while the object is hovered and has ButtonStyle.
    if (Command == cmSysMenu && Active && AnimateEntry().ButtonStyle) DoCommand();
}

void TskSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button)
{
    TskActiveSkinObject::MouseUp(X, Y, Button);
    if (MenuOpened || Button != mbLeft) return;
    // Releasing a held object hands drawing back to the animate timer.
    if (ButtonDown) {
        ButtonDown = false;
        RedrawNow();
        if (Parent != nullptr) Parent->StartAnimateTimer();
    }
    // Last: after a close nothing may touch this object.
    if (Command != cmSysMenu && Active && AnimateEntry().ButtonStyle) DoCommand();
}

void TskSkinAnimateObject::DblClick()
{
    if (Command == cmSysMenu) CloseFrameForm(Parent);
}

void TskSkinAnimateObject::DoCommand()
{
    // cmSysMenu fetches the system menu items and drops them; cmDefault drops whatever MenuItem
    // holds; every other command is a window command.
    if (Command == cmSysMenu) {
        if (Parent != nullptr) MenuItem = Parent->GetSystemMenuItems();
        DropDownMenu();
        return;
    }
    if (Command == cmDefault) {
        DropDownMenu();
        return;
    }
    RunWindowCommand(Parent, Command);
}

void TskSkinAnimateObject::DropDownMenu()
{
    if (MenuItem == nullptr || MenuItem->Count() == 0 || Parent == nullptr) return;
    // Only a menu that really opens is waited for: a flag set for nothing would never be cleared.
    MenuOpened = true;
    Parent->HideGlowLayers();
    if (Active) ShowLayer();
    DropDownItems(Parent, MenuItem, ObjectRect);
}

// Returns true while the timer should keep running. TimerCount grows by 25 per tick until it
// reaches Interval, and only then does the frame advance. For example, with Interval 100 the
// counts 25, 50 and 75 each wait a tick, 100 advances, and the count resets to 25, giving one
// frame every four ticks.
bool TskSkinAnimateObject::AnimateStep()
{
    if (!MorphIncrease) return false;
    // A held object showing its pressed image does not advance.
    if (ButtonDown && !CurDownSkinRect().IsEmpty()) return false;
    if (TimerCount < Interval) {
        TimerCount += 25;
        return true;
    }
    const int count = FrameCountOrOne();
    // Forward, the frame wraps from count to 1 and a non-cycling strip stops on reaching count;
    // backward, it wraps below 1 to count and stops at 1. For example, with count 5, frame 3 goes
    // to 4 and then 5 and stops; backward from 5 it goes 4, 3, 2, 1 and stops.
    if (Increase) {
        Frame = Frame + 1 > count ? 1 : Frame + 1;
        if (!AnimateEntry().Cycle && Frame >= count) MorphIncrease = false;
    } else {
        Frame = Frame - 1 < 1 ? count : Frame - 1;
        if (Frame <= 1) MorphIncrease = false;
    }
    RedrawNow();
    TimerCount = 25;
    return true;
}

// When the menu closes, the strip plays backwards from its last frame; a call when no menu was
// open does nothing.
void TskSkinAnimateObject::MenuClosed()
{
    if (!MenuOpened) return;
    MorphIncrease = true;
    Frame = FrameCountOrOne();
    ButtonDown = false;
    MenuOpened = false;
    Increase = false;
    if (Parent != nullptr) Parent->StartAnimateTimer();
}

void TskSkinAnimateObject::ResetState()
{
    // Back to unhovered, stopped, on the first frame.
    Active = false;
    MorphIncrease = false;
    Frame = 1;
}

void RegisterSkinButtonObjects()
{
    // Each object kind maps to a maker that builds a new object of the matching class for the
    // given frame and entry.
    RegisterSkinObjectMaker(skokButton,
        [](TskFormFrame* Frame, TskDataSkinObject* Data) -> TskActiveSkinObject* {
            return new TskSkinButtonObject(Frame, Data);
        });
    RegisterSkinObjectMaker(skokStdButton,
        [](TskFormFrame* Frame, TskDataSkinObject* Data) -> TskActiveSkinObject* {
            return new TskSkinStdButtonObject(Frame, Data);
        });
    RegisterSkinObjectMaker(skokAnimate,
        [](TskFormFrame* Frame, TskDataSkinObject* Data) -> TskActiveSkinObject* {
            return new TskSkinAnimateObject(Frame, Data);
        });
}
