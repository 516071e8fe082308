/*
 * Layers the nine-part skin resizing over one of two control bases. FindSkinObject reads the
 * entry's pictures and resize mode; ComputeSkinSize then stretches the entry's corner points and
 * client rect to a size into the FNew fields. SetBounds and RefreshSkin run these in that order
 * before applying the region and repainting. CreateControlSkinImage builds the stretched look,
 * keeping finished pictures in a cache keyed by skin, entry, source and size, so equal controls
 * stretch the pieces only once. Mode 0 copies the piece as is; modes 1 to 3 are nine-part,
 * horizontal and vertical stretching.
 */
#include "skin/controls/TskSkinResizableControl.h"

#include "platform/win/WinApi.h"
#include "skin/controls/TskGraphicSkinControl.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinControl.h"
#include "skin/data/TskSkinData.h"

template <class TLinked>
TskSkinResizableControl<TLinked>::TskSkinResizableControl(TComponent* AOwner) : TLinked(AOwner)
{
}

template <class TLinked> TskSkinResizableControl<TLinked>::~TskSkinResizableControl() = default;

template <class TLinked> TFont* TskSkinResizableControl<TLinked>::DefaultFont() const
{
    // Made on first use from a const getter, hence the const_cast for the change handler.
    if (!FDefaultFont) {
        FDefaultFont = std::make_unique<TFont>();
        FDefaultFont->SetName("Arial");
        FDefaultFont->SetHeight(14);
        auto* self = const_cast<TskSkinResizableControl*>(this);
        // Editing the font in place also reaches the control: unskinned controls repaint because
        // they draw with it.
        FDefaultFont->OnChange = [self](TObject*) {
            self->DefaultFontChanged();
            if (self->SkinIndex() == -1) self->Repaint();
        };
    }
    return FDefaultFont.get();
}

template <class TLinked> void TskSkinResizableControl<TLinked>::SetDefaultFont(TFont* Value)
{
    // A copy of the font, which may be the same one changed in place: it is applied again.
    DefaultFont()->Assign(Value);
    DefaultFontChanged();
}

template <class TLinked> void TskSkinResizableControl<TLinked>::SetDefaultWidth(int Value)
{
    // Unskinned, the same size still puts a control that was resized since back to it.
    FDefaultWidth = Value;
    if (this->SkinIndex() == -1 && Value >= 1) this->SetWidth(Value);
}

template <class TLinked> void TskSkinResizableControl<TLinked>::SetDefaultHeight(int Value)
{
    // Unskinned, the same size still puts a control that was resized since back to it.
    FDefaultHeight = Value;
    if (this->SkinIndex() == -1 && Value >= 1) this->SetHeight(Value);
}

template <class TLinked> void TskSkinResizableControl<TLinked>::FindSkinObject()
{
    TLinked::FindSkinObject();
    if (this->SkinIndex() == -1) return;
    // An entry missing or of another kind leaves no pictures and resize mode 0, the fixed-size
    // copy.
    auto* entry = this->FSkinLink.template EntryAs<TskDataSkinCustomControl>(this->SkinIndex());
    if (entry == nullptr) {
        FPicture = nullptr;
        FMaskPicture = nullptr;
        FResizeMode = 0;
        return;
    }
    FPicture = this->SkinPicture(entry->PictureIndex);
    FMaskPicture = this->SkinPicture(entry->MaskPictureIndex);
    FResizeMode =
        SkinResizeMode(entry->SkinRect, entry->RightTopPoint, entry->LeftBottomPoint, entry->RightBottomPoint);
}

template <class TLinked> void TskSkinResizableControl<TLinked>::ComputeSkinSize(int& AWidth, int& AHeight)
{
    const TskDataSkinCustomControl& e = ResizableEntry();
    const TskNinePartPoints skin{e.LeftTopPoint, e.RightTopPoint, e.LeftBottomPoint, e.RightBottomPoint, e.ClientRect};
    TskNinePartPoints moved{FNewLeftTopPoint, FNewRightTopPoint, FNewLeftBottomPoint, FNewRightBottomPoint,
        FNewSkinClientRect};
    // StretchNinePart may adjust the requested size by reference, and fills moved, which is copied
    // back into the FNew fields read by painting and the client area.
    StretchNinePart(FResizeMode, this->SkinIndex() != -1, e.SkinRect, skin, moved, AWidth, AHeight);
    FNewLeftTopPoint = moved.LeftTop;
    FNewRightTopPoint = moved.RightTop;
    FNewLeftBottomPoint = moved.LeftBottom;
    FNewRightBottomPoint = moved.RightBottom;
    FNewSkinClientRect = moved.Client;
}

template <class TLinked> void TskSkinResizableControl<TLinked>::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FindSkinObject();
    bool recomputed = false;
    // Only a skinned size change needs new geometry; a pure move keeps it.
    if ((AWidth != this->Width() || AHeight != this->Height()) && this->SkinIndex() != -1) {
        ComputeSkinSize(AWidth, AHeight);
        // Mode 0 doesn't stretch, so the client area is the entry's own.
        if (FResizeMode == 0) FNewSkinClientRect = ResizableEntry().ClientRect;
        recomputed = true;
    }
    // The top may be moved so the control is centred in a toolbar row.
    ATop = TskSkinToolBar::CentredTopIn(this, ATop, AHeight);
    TLinked::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Region and repaint come after the base resize so they use the new size.
    if (recomputed) {
        ApplySkinRegion();
        this->Repaint();
    }
}

template <class TLinked> void TskSkinResizableControl<TLinked>::RefreshSkin()
{
    FindSkinObject();
    this->ApplySkinCursor();
    if (this->SkinIndex() == -1) {
        if (FDefaultWidth > 0) this->SetWidth(FDefaultWidth);
        if (FDefaultHeight > 0) this->SetHeight(FDefaultHeight);
    } else {
        int w = this->Width();
        int h = this->Height();
        ComputeSkinSize(w, h);
        // The resize applies the region and repaints.
        if (w != this->Width() || h != this->Height()) return this->SetBounds(this->Left(), this->Top(), w, h);
    }
    ApplySkinRegion();
    this->Repaint();
}

template <class TLinked> void TskSkinResizableControl<TLinked>::DrawDefaultImage(TBitmap* B)
{
    B->Canvas()->Brush()->SetColor(clBtnFace);
    B->Canvas()->Brush()->SetStyle(bsSolid);
    B->Canvas()->FillRect(Rect(0, 0, B->Width(), B->Height()));
}

template <class TLinked>
void TskSkinResizableControl<TLinked>::CreateControlSkinImage(TBitmap* B, TBitmap* APicture, const TRect& R)
{
    if (APicture == nullptr || IsEmptyRect(R)) return;
    const int width = this->Width();
    const int height = this->Height();
    // The entry may have been found since the last resize: the New geometry must fit the present size.
    int w = width;
    int h = height;
    ComputeSkinSize(w, h);
    if (FResizeMode == 0) {
        B->SetSize(R.Width(), R.Height());
        B->Canvas()->CopyRect(Rect(0, 0, R.Width(), R.Height()), APicture->Canvas(), R);
        return;
    }
    // Modes outside 0 to 3 leave B as it was.
    if (FResizeMode < 1 || FResizeMode > 3) return;
    if (FResizeMode == 1 && FPaintFrameDirectly) return; // the frame is composed straight on the canvas
    // Stretching the pieces is what costs; the same entry at the same size makes the same picture (B
    // starts as a new, white picture: the kept one started so too).
    TStretchKey key;
    // The skin data's generation in the key makes a reloaded skin miss the older pictures.
    key.Generation = this->SkinData() != nullptr ? this->SkinData()->Generation() : 0;
    key.SkinIndex = this->SkinIndex();
    key.ResizeMode = FResizeMode;
    key.StretchType = ClientStretchType();
    key.Picture = APicture;
    key.Source = R;
    key.Width = width;
    key.Height = height;
    // The starting size is part of the key, because DrawStretched works on a picture of that size.
    key.StartWidth = B->Width();
    key.StartHeight = B->Height();
    // Get returns the picture kept for this key; the lambda is how that picture is drawn at the
    // starting size.
    TBitmap& kept = FStretchedLook.Get(typeid(*this), key, [&](TBitmap* F) {
        F->SetSize(key.StartWidth, key.StartHeight);
        DrawStretched(F, APicture, R, width, height);
    });
    B->SetSize(kept.Width(), kept.Height());
    BitBlt(B->Canvas()->Handle(), 0, 0, kept.Width(), kept.Height(), kept.Canvas()->Handle(), 0, 0, SRCCOPY);
}

template <class TLinked>
void TskSkinResizableControl<TLinked>::DrawStretched(TBitmap* B, TBitmap* APicture, const TRect& R, int width, int height)
{
    const TskDataSkinCustomControl& e = ResizableEntry();
    switch (FResizeMode) {
    case 1:
        CreateSkinImage(e.LeftTopPoint, e.RightTopPoint, e.LeftBottomPoint, e.RightBottomPoint, e.ClientRect,
            FNewLeftTopPoint, FNewRightTopPoint, FNewLeftBottomPoint, FNewRightBottomPoint, FNewSkinClientRect, B,
            APicture, R, width, height, true, e.LeftStretch, e.TopStretch, e.RightStretch, e.BottomStretch,
            e.StretchEffect, ClientStretchType());
        break;
    case 2:
        // Horizontal caps: the left is LeftTopPoint.X, the right what remains past
        // RightTopPoint.X; a 100-wide SkinRect with RightTopPoint.X 80 keeps 20 on the right.
        CreateHSkinImage(e.LeftTopPoint.X, e.SkinRect.Width() - e.RightTopPoint.X, B, APicture, R, width, height,
            e.StretchEffect);
        break;
    case 3:
        // Vertical caps likewise from LeftTopPoint.Y and from the part below LeftBottomPoint.Y.
        CreateVSkinImage(e.LeftTopPoint.Y, e.SkinRect.Height() - e.LeftBottomPoint.Y, B, APicture, R, width, height,
            e.StretchEffect);
        break;
    default:
        break;
    }
}

// The template's members are defined only in this file, so these two bases are the ones it can be
// used with.
template class TskSkinResizableControl<TskSkinControl>;
template class TskSkinResizableControl<TskGraphicSkinControl>;
