/*
 * Speed-button behaviour on top of the shared skinned-button base. The constructor picks the
 * "toolbutton" entry and a 25 by 25 size, the setters repaint or resize, and linking an action
 * fills an empty glyph from the image list that holds that action. Mouse enter and leave drive the
 * hot state, the morph fade, the strip animation and auto-repeat, and an accelerator character
 * clicks the button. For painting, Face and PaintRestingFlat are overridden: one drops the caption
 * when ShowCaption is off, and the other draws a flat button at rest as bare content over its
 * parent.
 */
#include "skin/controls/TskSkinSpeedButton.h"

#include "platform/vcl/TAction.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TWinControl.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskSkinData.h"

TskSkinSpeedButton::TskSkinSpeedButton(TComponent* AOwner) : Inherited(AOwner, 0)
{
    // csOpaque is on by default; SetFlat removes it so that a flat button lets its parent show
    // through.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetSkinDataName("toolbutton");
    SetBounds(Left(), Top(), 25, 25);
}

TskSkinSpeedButton::~TskSkinSpeedButton()
{
    FAlive.End();
}

// ---- properties

void TskSkinSpeedButton::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    // A flat button drops csOpaque so its parent is painted under it, while a non-flat one covers
    // its whole rectangle.
    TControlStyle style = ControlStyle();
    if (Value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Repaint();
}

void TskSkinSpeedButton::SetAction(TBasicAction* Value)
{
    if (Value == Action()) return;
    TControl::SetAction(Value);
    // The glyph is synced after the link is made, so Action() already returns the new action.
    SyncActionGlyph();
    Repaint();
}

void TskSkinSpeedButton::SyncActionGlyph()
{
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // Only a custom action carries an ImageIndex, and a glyph that is already set wins over the
    // action's image.
    if (action == nullptr || !FGlyph->Empty()) return;
    // An action does not know its list: the list is the one among the action's owner's components (or the
    // owner itself) that holds it.
    TComponent* owner = action->Owner();
    if (owner == nullptr) return;
    auto holds = [action](TComponent* c) -> TCustomImageList* {
        auto* list = dynamic_cast<TActionList*>(c);
        if (list == nullptr) return nullptr;
        for (int i = 0; i < list->ActionCount(); ++i)
            if (list->Actions(i) == action) return list->Images();
        return nullptr;
    };
    // The owner is tried first, then each of its components in order, until one list holds the
    // action; images stays null when no list does, or when the holding list has no Images.
    TCustomImageList* images = holds(owner);
    for (int i = 0; images == nullptr && i < owner->ComponentCount(); ++i) images = holds(owner->Components(i));
    CopyImageToGlyph(images, action->ImageIndex(), FGlyph.get());
}

void TskSkinSpeedButton::Loaded()
{
    Inherited::Loaded();
    // The action's list may have been given its images after the link was made.
    SyncActionGlyph();
}

void TskSkinSpeedButton::SetShowCaption(bool Value)
{
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    // The width switches only when both widths were set to at least 1, e.g. 80 and 25 give 80 with
    // captions and 25 without; otherwise the width stays and the change only repaints.
    if (FWidthWithCaption >= 1 && FWidthWithoutCaption >= 1)
        SetWidth(Value ? FWidthWithCaption : FWidthWithoutCaption);
    else
        Repaint();
}

// ---- skin

void TskSkinSpeedButton::FindSkinObject()
{
    Inherited::FindSkinObject();
    // Without a button entry, the base's settings are left as they are.
    if (ReadButtonEntry() == nullptr) return;
    // A tool button never shows focus.
    FSkin.FocusedSkinRect = TRect();
    FSkin.ShowFocus = false;
}

void TskSkinSpeedButton::RefreshSkin()
{
    Inherited::RefreshSkin();
    // After a skin refresh under the mouse, the button jumps straight to its full hot picture
    // instead of fading in again.
    if (FMouseIn) FMorph.SetFactor(1.0);
}

bool TskSkinSpeedButton::AnimationAvailable() const
{
    return !FFlat && Inherited::AnimationAvailable();
}

// ---- mouse

void TskSkinSpeedButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        Inherited::WndProc(Message);
        if (Designing()) return;
        FMouseIn = true;
        // Re-entering resumes auto-repeat only for a held, ungrouped button (down with group 0).
        if (FDown && FRepeatMode && FGroupIndex == 0) FRepeat.Start();
        // A button latched down in a group keeps its look. A down button with a morph jumps to
        // full hot, and otherwise the animation and the morph start toward hot.
        if (!(FDown && FGroupIndex != 0) && Enabled()) {
            if (FDown && MorphAvailable()) {
                FMorph.SetFactor(1.0);
                Repaint();
            } else {
                StartAnimation(true);
                StartMorph();
            }
        }
        return;
    case CM_MOUSELEAVE:
        Inherited::WndProc(Message);
        if (Designing()) return;
        // Leaving stops any repeat, and both the animation and the morph head back toward rest.
        FMouseIn = false;
        FRepeat.Stop();
        StartAnimation(false);
        StartMorph();
        return;
    case CM_DIALOGCHAR:
        // The accelerator clicks only an enabled, visible button whose parent is showing; Result 1
        // tells the sender the character was taken.
        if (IsAccel(Message.WParam, Caption()) && Enabled() && Visible() && Parent() != nullptr &&
            Parent()->Showing()) {
            ButtonClick();
            Message.Result = 1;
            return;
        }
        Inherited::WndProc(Message);
        return;
    case CM_TEXTCHANGED:
        Inherited::WndProc(Message);
        // The text change repaints only when this control draws the caption: skinned, at design
        // time, or in the default look.
        if (SkinIndex() != -1 || Designing() || DrawDefault()) Repaint();
        return;
    default:
        Inherited::WndProc(Message);
    }
}

// ---- painting

TskButtonFace TskSkinSpeedButton::Face() const
{
    TskButtonFace f = Inherited::Face();
    if (!FShowCaption) f.Caption.clear();
    return f;
}

TColor TskSkinSpeedButton::RestingFlatTextColor() const
{
    TskSkinColors* colors = SkinData()->SkinColors.get();
    // Skin colours are used when the skin has them, system colours otherwise; the default font's
    // colour serves only an enabled button that is not using the skin font colour.
    if (!Enabled()) return colors != nullptr ? colors->cBtnShadow : clBtnShadow;
    if (FUseSkinFontColor) return colors != nullptr ? colors->cBtnText : clBtnText;
    return DefaultFont()->Color();
}

bool TskSkinSpeedButton::PaintRestingFlat()
{
    // Returning false hands painting back to the base. That happens for a non-flat button, a hot
    // one, or one latched down in a group.
    if (!FFlat || FMouseIn || (FDown && FGroupIndex != 0)) return false;
    const TRect whole = Rect(0, 0, Width(), Height());
    // Unskinned, the down flag still reaches DrawContent and a disabled button uses the shadow
    // colour. Skinned, the content is drawn as not down, in RestingFlatTextColor.
    if (SkinIndex() == -1)
        DrawContent(Canvas(), whole, false, FDown, Enabled() ? DefaultFont()->Color() : clBtnShadow);
    else
        DrawContent(Canvas(), whole, false, false, RestingFlatTextColor());
    return true;
}
