/*
 * Carries out the behaviour the windowed and windowless skinned controls share. Paint finds the
 * skin entry, then either lets the control paint straight onto its canvas or fills an off-screen
 * bitmap through DrawSkinImage or DrawDefaultImage and passes it to ShowImage. ShowImage blends
 * that bitmap over the parent's background when AlphaBlend is on. RefreshSkin finds the entry
 * again, applies its cursor and repaints.
 */
#include "skin/controls/TskSkinLinkedControl.h"

#include "platform/vcl/TCustomImageList.h"
#include "platform/win/WinApi.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"

template <class TBase> TskSkinLinkedControl<TBase>::TskSkinLinkedControl(TComponent* AOwner) : TBase(AOwner) {}

template <class TBase> void TskSkinLinkedControl<TBase>::SetHintImageList(TCustomImageList* Value)
{
    // Setting nullptr makes no rarely-set block just to store it; a non-null list, or a block that
    // already exists, takes the value.
    if (Value || FSeldomSet) SeldomSet().HintImageList = Value;
}

// RefreshSkin runs only when the link's SetData returns true, and never at design time.
template <class TBase> void TskSkinLinkedControl<TBase>::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    if (FSkinLink.SetData(Value) && !Designing()) RefreshSkin();
}

template <class TBase> void TskSkinLinkedControl<TBase>::SetAlphaBlend(bool Value)
{
    if (Value == FAlphaBlend) return;
    FAlphaBlend = Value;
    this->Repaint();
}

template <class TBase> void TskSkinLinkedControl<TBase>::SetAlphaBlendValue(BYTE Value)
{
    if (Value == FAlphaBlendValue) return;
    FAlphaBlendValue = Value;
    this->Repaint();
}

template <class TBase> void TskSkinLinkedControl<TBase>::ApplySkinCursor()
{
    if (FUseSkinCursor) this->SetCursor(FSkinLink.Cursor(SkinCursorIndex()));
}

template <class TBase> void TskSkinLinkedControl<TBase>::RefreshSkin()
{
    FindSkinObject();
    ApplySkinCursor();
    this->Repaint();
}

template <class TBase> void TskSkinLinkedControl<TBase>::Paint()
{
    // A control with no area gets no bitmap at all.
    if (this->Width() < 1 || this->Height() < 1) return;
    FindSkinObject();
    // The direct path is tried only with an entry and without blending, because blending needs a
    // finished picture to mix; when DrawSkinImageOnCanvas returns false, painting goes on through
    // the bitmap.
    if (SkinIndex() != -1 && !FAlphaBlend && DrawSkinImageOnCanvas()) return;
    TBitmap b(this->Width(), this->Height());
    // With no entry and DrawDefault off, the bitmap is shown without being drawn into.
    if (SkinIndex() != -1)
        DrawSkinImage(&b);
    else if (FDrawDefault)
        DrawDefaultImage(&b);
    ShowImage(&b);
}

template <class TBase> void TskSkinLinkedControl<TBase>::ShowImage(TBitmap* B)
{
    if (!FAlphaBlend) {
        this->Canvas()->Draw(0, 0, B);
        return;
    }
    // The parent's background is painted into a picture of the same size, so the two can be mixed
    // pixel for pixel.
    TBitmap parent(B->Width(), B->Height());
    PaintParentBackground(this, parent.Canvas());
    TskEffectBmp own(B->Handle());
    TskEffectBmp under(parent.Handle());
    // The weight is 1 - AlphaBlendValue / 255: 255 gives 0, the default 200 gives about 0.22, and
    // 0 gives 1.
    own.Morph(under, 1.0 - FAlphaBlendValue / 255.0);
    own.DrawToDC(this->Canvas()->Handle(), 0, 0);
}

template <class TBase> void TskSkinLinkedControl<TBase>::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Taken here and not passed on to the base.
    case WM_SKPARENTBGCHANGED:
        ParentBackgroundChanged();
        return;
    case WM_ERASEBKGND:
        // Every pixel comes from the off-screen picture; erasing first would only flicker.
        Message.Result = 1;
        return;
    case WM_MOVE:
        TBase::WndProc(Message);
        // A blended control that moved has a different background under it, so it paints again.
        if (FAlphaBlend) this->Repaint();
        return;
    default:
        TBase::WndProc(Message);
    }
}

// These match the extern template declarations in the header, so each base is compiled here once.
template class TskSkinLinkedControl<TCustomControl>;
template class TskSkinLinkedControl<TGraphicControl>;
