/*
 * Turns one skin entry into a live frame object and gives every kind its shared behaviour: copying
 * the entry's fields, the mask hit test, the glow layer, drawing the normal, inactive, active or
 * cross-faded image, and raising the frame's object events. MouseEnter and MouseLeave set Active
 * and the morph direction, then ReDraw either has the frame redraw the object at once or starts
 * the frame's morph timer. On each timer tick, DoMorphing moves MorphFactor one step and redraws,
 * and Draw shows the cross-fade while MorphAtEnd is false. CreateSkinObject picks a kind with
 * SkinObjectKindOf and calls the maker registered for that kind, falling back to the base class.
 */
#include "skin/form/TskActiveSkinObject.h"

#include <algorithm>
#include <array>

#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCanvas.h"
#include "skin/data/SkinIni.h"
#include "skin/data/SkinPlatform.h"
#include "skin/data/TskDataSkinCaption.h"
#include "skin/data/TskDataSkinObject.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskLayerManager.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/TskFormFrame.h"

TskActiveSkinObject::TskActiveSkinObject(TskFormFrame* AParent, TskDataSkinObject* AData) : Parent(AParent)
{
    // SkinData is fixed here, while Entry asks the parent for its skin again on every call.
    SkinData = AParent != nullptr ? AParent->SkinData() : nullptr;
    // Without an entry, every field below keeps its in-class default; for example ObjectRect stays
    // empty and GlowLayerPictureIndex stays -1.
    if (AData == nullptr) return;

    IDName = AData->IDName;
    Hint = AData->Hint;
    SkinRect = AData->SkinRect;
    ActiveSkinRect = AData->ActiveSkinRect;
    InActiveSkinRect = AData->InActiveSkinRect;
    Morphing = AData->Morphing;
    // A value outside mkDefault .. mkPush, say 99, is stored as mkDefault.
    MorphKind = (AData->MorphKind >= mkDefault && AData->MorphKind <= mkPush) ? AData->MorphKind : mkDefault;
    // This is the unstretched rectangle; PlaceSkinObjects replaces it with the rectangle stretched
    // to the frame's size.
    ObjectRect = SkinRect;
    CursorIndex = AData->CursorIndex;
    RollUp = AData->RollUp;
    SkinRectInAPicture = AData->SkinRectInAPicture;
    GlowLayerPictureIndex = AData->GlowLayerPictureIndex;
    GlowLayerMaskPictureIndex = AData->GlowLayerMaskPictureIndex;
    GlowLayerOffsetX = AData->GlowLayerOffsetX;
    GlowLayerOffsetY = AData->GlowLayerOffsetY;
    GlowLayerAlphaBlendValue = AData->GlowLayerAlphaBlendValue;

    if (SkinData != nullptr) {
        const auto& entries = SkinData->ObjectDataList;
        // The entry is found by pointer identity. When AData is not in the list, FEntryIndex stays
        // -1 and Entry returns nullptr.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].get() == AData) FEntryIndex = static_cast<int>(i);
        // Objects of the rolled-up look take their normal image from the roll-up picture.
        Picture = RollUp ? SkinData->RollUpPicture.get() : SkinData->Picture.get();
        // An index of -1, or one past the end of ActivePictures, gives nullptr here.
        ActivePicture = SkinPicture(AData->ActivePictureIndex);
        ActiveMaskPicture = SkinPicture(AData->ActiveMaskPictureIndex);
    }
    // Without an active picture there is no active image: the entry and every object made from it
    // agree on that.
    if (ActivePicture == nullptr) {
        // With ActiveSkinRect empty, MouseEnter and MouseLeave skip ReDraw, and Draw never takes
        // its active-image branch.
        AData->ActiveSkinRect = TRect{0, 0, 0, 0};
        ActiveSkinRect = TRect{0, 0, 0, 0};
    }
}

TskDataSkinObject* TskActiveSkinObject::Entry() const
{
    const TskSkinData* skin = Parent != nullptr ? Parent->SkinData() : nullptr;
    // The bounds test covers a reloaded skin with a shorter list: index 7 in a list of 5 gives
    // nullptr.
    if (skin == nullptr || FEntryIndex < 0 || FEntryIndex >= static_cast<int>(skin->ObjectDataList.size()))
        return nullptr;
    return skin->ObjectDataList[static_cast<std::size_t>(FEntryIndex)].get();
}

TBitmap* TskActiveSkinObject::SkinPicture(int Index) const
{
    if (SkinData == nullptr || Index < 0 || Index >= static_cast<int>(SkinData->ActivePictures.size())) return nullptr;
    return SkinData->ActivePictures[static_cast<std::size_t>(Index)].get();
}

bool TskActiveSkinObject::SkinPresent() const { return SkinData != nullptr && !SkinData->SkinEmpty; }

// An object without a frame paints as if its window were active.
bool TskActiveSkinObject::FrameActive() const { return Parent == nullptr || Parent->IsFormActive(); }

bool TskActiveSkinObject::InMask(int X, int Y)
{
    // With no mask picture, every point of the object counts as a hit.
    if (!SkinPresent() || ActiveMaskPicture == nullptr || ActiveMaskPicture->Empty()) return true;
    // Points past the mask read as white, so only the mask's own black pixels are ever inside. The
    // bounds test keeps X = width (one past the last column) outside too.
    if (X < 0 || Y < 0 || X >= ActiveMaskPicture->Width() || Y >= ActiveMaskPicture->Height()) return false;
    // Only the low 24 colour bits are compared, so a pixel is inside only when it is exactly
    // black.
    return (ActiveMaskPicture->Canvas()->Pixels(X, Y) & 0xFFFFFF) == 0;
}

bool TskActiveSkinObject::GlowAllowed() const
{
    // Every condition must hold. The parent is needed because ShowLayerOn converts ObjectRect to
    // screen coordinates through it.
    return SkinPresent() && GlowLayerPictureIndex != -1 && IsWin2000OrLater() && SkinData->ShowCaptionButtonGlowFrames()
        && Parent != nullptr;
}

void TskActiveSkinObject::ShowLayerOn(TskLayerManager* Manager)
{
    if (!GlowAllowed() || Manager == nullptr) return;
    TBitmap* glow = SkinPicture(GlowLayerPictureIndex);
    TBitmap* mask = SkinPicture(GlowLayerMaskPictureIndex);
    // The glow needs both pictures; a mask index naming none shows nothing.
    if (glow == nullptr || mask == nullptr) return;
    // The offsets move the glow up and to the left: an object at screen (100, 50) with offsets 4
    // and 4 puts the layer at (96, 46).
    const TRect screen = Parent->FrameToScreenRect(ObjectRect);
    // An alpha of 300 becomes 255, and -5 becomes 0.
    Manager->Show(screen.Left - GlowLayerOffsetX, screen.Top - GlowLayerOffsetY, glow, mask,
        static_cast<BYTE>(std::clamp(GlowLayerAlphaBlendValue, 0, 255)));
}

void TskActiveSkinObject::HideLayerOn(TskLayerManager* Manager)
{
    if (!GlowAllowed() || Manager == nullptr) return;
    Manager->Hide();
}

void TskActiveSkinObject::ShowLayer() { ShowLayerOn(Parent != nullptr ? Parent->LayerManager(0) : nullptr); }

void TskActiveSkinObject::HideLayer() { HideLayerOn(Parent != nullptr ? Parent->LayerManager(0) : nullptr); }

void TskActiveSkinObject::DrawPictureRect(TCanvas* Cnvs, TBitmap* Source, const TRect& R) const
{
    if (Cnvs == nullptr || Source == nullptr || R.IsEmpty()) return;
    // Only R's size is copied: with R 20x16 and ObjectRect (100, 5, 130, 21), pixels 100..119
    // across are painted and the remaining 10 columns are left as they were.
    Cnvs->CopyRect(Rect(ObjectRect.Left, ObjectRect.Top, ObjectRect.Left + R.Width(), ObjectRect.Top + R.Height()),
        Source->Canvas(), R);
}

bool TskActiveSkinObject::MorphAtEnd() const
{
    // SetMorphFactor keeps the factor inside [0, 1], so reaching exactly 1 or 0 ends the morph.
    return (MorphIncrease && MorphFactor >= 1) || (!MorphIncrease && MorphFactor <= 0);
}

void TskActiveSkinObject::DrawMorph(TCanvas* Cnvs, TBitmap* P1, const TRect& R1, TBitmap* P2, const TRect& R2) const
{
    // Both images are cut at ObjectRect's size from the top-left corners of R1 and R2; the sizes
    // of R1 and R2 play no part.
    const int w = ObjectRect.Width();
    const int h = ObjectRect.Height();
    if (Cnvs == nullptr || w <= 0 || h <= 0) return;
    // A null picture leaves its bitmap as it was created, and the fade runs to or from that
    // bitmap.
    TBitmap a(w, h);
    TBitmap b(w, h);
    if (P1 != nullptr) a.Canvas()->CopyRect(Rect(0, 0, w, h), P1->Canvas(), Rect(R1.Left, R1.Top, R1.Left + w, R1.Top + h));
    if (P2 != nullptr) b.Canvas()->CopyRect(Rect(0, 0, w, h), P2->Canvas(), Rect(R2.Left, R2.Top, R2.Left + w, R2.Top + h));
    TskEffectBmp ea(a.Handle());
    const TskEffectBmp eb(b.Handle());
    switch (MorphKind) {
    case mkDefault: ea.Morph(eb, MorphFactor); break;
    case mkGradient: ea.MorphGrad(eb, MorphFactor); break;
    case mkLeftGradient: ea.MorphLeftGrad(eb, MorphFactor); break;
    case mkRightGradient: ea.MorphRightGrad(eb, MorphFactor); break;
    case mkLeftSlide: ea.MorphLeftSlide(eb, MorphFactor); break;
    case mkRightSlide: ea.MorphRightSlide(eb, MorphFactor); break;
    case mkPush: ea.MorphPush(eb, MorphFactor); break;
    default: ea.Morph(eb, MorphFactor); break;
    }
    ea.DrawToDC(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
}

void TskActiveSkinObject::Draw(TCanvas* Cnvs, bool UpDate)
{
    if (!SkinPresent()) return;
    // An inactive window with an inactive image wins over both hover and morph. A disabled object
    // skips this branch.
    if (Enabled && !FrameActive() && !InActiveSkinRect.IsEmpty()) {
        DrawPictureRect(Cnvs, ActivePicture, InActiveSkinRect);
        return;
    }
    // When SkinRectInAPicture is set, the normal image is also cut from ActivePicture.
    TBitmap* normal = SkinRectInAPicture ? ActivePicture : Picture;
    if (EnableMorphing() && !MorphAtEnd()) {
        DrawMorph(Cnvs, normal, SkinRect, ActivePicture, ActiveSkinRect);
        return;
    }
    // Without a running morph, a hovered object shows its active image at once.
    if (MorphIncrease && !ActiveSkinRect.IsEmpty()) {
        DrawPictureRect(Cnvs, ActivePicture, ActiveSkinRect);
        return;
    }
    // The whole frame picture, just painted, already shows the normal image.
    if (!UpDate && !SkinRectInAPicture) return;
    // When the object is redrawn alone, the normal image paints over any active image left there.
    DrawPictureRect(Cnvs, normal, SkinRect);
}

void TskActiveSkinObject::DblClick() {}

void TskActiveSkinObject::MouseDown(int X, int Y, TMouseButton Button)
{
    // Unlike MouseUp, a press raises its event whether or not Active is set.
    if (Parent != nullptr && Parent->OnMouseDownEvent) Parent->OnMouseDownEvent(IDName, X, Y, ObjectRect, Button);
}

void TskActiveSkinObject::MouseUp(int X, int Y, TMouseButton Button)
{
    // A release after the pointer left the object is no click on it.
    if (Active && Parent != nullptr && Parent->OnMouseUpEvent) Parent->OnMouseUpEvent(IDName, X, Y, ObjectRect, Button);
}

void TskActiveSkinObject::MouseMove(int X, int Y)
{
    if (Parent != nullptr && Parent->OnMouseMoveEvent) Parent->OnMouseMoveEvent(IDName, X, Y, ObjectRect);
}

void TskActiveSkinObject::MouseEnter()
{
    Active = true;
    // The direction is set before ReDraw, so a timer started there fades towards the active image.
    MorphIncrease = true;
    if (!ActiveSkinRect.IsEmpty()) ReDraw();
    if (Parent != nullptr && Parent->OnMouseEnterEvent) Parent->OnMouseEnterEvent(IDName);
    ShowLayer();
}

void TskActiveSkinObject::MouseLeave()
{
    Active = false;
    MorphIncrease = false;
    if (!ActiveSkinRect.IsEmpty()) ReDraw();
    if (Parent != nullptr && Parent->OnMouseLeaveEvent) Parent->OnMouseLeaveEvent(IDName);
    HideLayer();
}

// Increasing at 0.6 gives true; increasing at 1 gives false; decreasing at 0 gives false.
bool TskActiveSkinObject::CanMorphing() { return MorphIncrease ? MorphFactor < 1 : MorphFactor > 0; }

void TskActiveSkinObject::ResetState()
{
    Active = false;
    MorphIncrease = false;
    // The factor is set directly, with no redraw and no morph timer.
    MorphFactor = 0;
}

bool TskActiveSkinObject::EnableMorphing() const
{
    return Morphing && SkinData != nullptr && SkinData->EnableSkinEffects();
}

void TskActiveSkinObject::ReDraw()
{
    if (Parent == nullptr) return;
    if (!EnableMorphing())
        Parent->RedrawSkinObject(this);
    else
        Parent->StartMorphTimer();
}

void TskActiveSkinObject::SetMorphFactor(double Value)
{
    // Not-a-number counts as 0, like the effects do.
    if (!(Value > 0)) Value = 0;
    MorphFactor = std::min(Value, 1.0);
}

double SteppedMorphFactor(double Factor, bool Increase)
{
    // Steps of 0.2 add up with rounding errors; snapping to the thousandth keeps five steps a full fade.
    const double next = Increase ? Factor + SkinObjectMorphStep : Factor - SkinObjectMorphStep;
    // Adding 0.5, or -0.5 below zero, before the truncating cast rounds to the nearest thousandth:
    // a sum a hair above 0.8 becomes 800 / 1000 = 0.8.
    const double snapped = static_cast<double>(static_cast<long long>(next * 1000 + (next >= 0 ? 0.5 : -0.5))) / 1000;
    // Not-a-number counts as 0, like the effects do.
    return snapped > 0 ? std::min(snapped, 1.0) : 0.0;
}

void TskActiveSkinObject::DoMorphing()
{
    SetMorphFactor(SteppedMorphFactor(MorphFactor, MorphIncrease));
    if (Parent != nullptr) Parent->RedrawSkinObject(this);
}

// ---- Which object for which entry ----

TskSkinObjectKind SkinObjectKindOf(const TskDataSkinObject* Data)
{
    // A null entry makes no object.
    if (Data == nullptr) return skokNone;
    // Entries that serve only menus and the main-menu bar come first: some derive from button kinds.
    if (dynamic_cast<const TskDataSkinMainMenuItem*>(Data) != nullptr || dynamic_cast<const TskDataSkinMenuItem*>(Data) != nullptr
        || dynamic_cast<const TskDataSkinMainMenuBarButton*>(Data) != nullptr)
        return skokNone;
    // Each test is a dynamic_cast, so an entry whose class derives from two tested classes gets
    // the kind tested first; the order of these lines is part of the mapping.
    if (dynamic_cast<const TskDataSkinGauge*>(Data) != nullptr) return skokGauge;
    if (dynamic_cast<const TskDataSkinStdButton*>(Data) != nullptr) return skokStdButton;
    if (dynamic_cast<const TskDataSkinButton*>(Data) != nullptr) return skokButton;
    if (dynamic_cast<const TskDataSkinCaption*>(Data) != nullptr) return skokCaption;
    if (dynamic_cast<const TskDataUserObject*>(Data) != nullptr) return skokUserObject;
    if (dynamic_cast<const TskDataSkinSwitch*>(Data) != nullptr) return skokSwitch;
    if (dynamic_cast<const TskDataSkinTrackBar*>(Data) != nullptr) return skokTrackBar;
    if (dynamic_cast<const TskDataSkinLabel*>(Data) != nullptr) return skokLabel;
    if (dynamic_cast<const TskDataSkinAnimate*>(Data) != nullptr) return skokAnimate;
    if (dynamic_cast<const TskDataSkinBitLabel*>(Data) != nullptr) return skokBitLabel;
    if (dynamic_cast<const TskDataSkinFrameRegulatorObject*>(Data) != nullptr) return skokFrameRegulator;
    if (dynamic_cast<const TskDataSkinFrameGaugeObject*>(Data) != nullptr) return skokFrameGauge;
    return skokNone;
}

namespace {

// This is 12 slots, indexed 0 .. 11, and it relies on skokFrameGauge being the last enumerator.
constexpr std::size_t KindCount = skokFrameGauge + 1;

std::array<TskSkinObjectMaker, KindCount>& Makers()
{
    // A function-local static is built on first use, so it exists even when another unit registers
    // its maker during its own static initialisation.
    static std::array<TskSkinObjectMaker, KindCount> makers;
    return makers;
}

} // namespace

void RegisterSkinObjectMaker(TskSkinObjectKind Kind, TskSkinObjectMaker Maker)
{
    // skokNone and out-of-range kinds are ignored. Registering a kind twice replaces the earlier
    // maker.
    if (Kind < 0 || static_cast<std::size_t>(Kind) >= KindCount) return;
    Makers()[static_cast<std::size_t>(Kind)] = std::move(Maker);
}

TskActiveSkinObject* CreateSkinObject(TskFormFrame* Frame, TskDataSkinObject* Data)
{
    const TskSkinObjectKind kind = SkinObjectKindOf(Data);
    if (kind == skokNone) return nullptr;
    const TskSkinObjectMaker& maker = Makers()[static_cast<std::size_t>(kind)];
    // An empty maker falls back to the base class. A maker that returns nullptr gives the caller
    // nullptr.
    TskActiveSkinObject* made = maker ? maker(Frame, Data) : new TskActiveSkinObject(Frame, Data);
    // Kind is set here, after the maker returns, so makers need not set it.
    if (made != nullptr) made->Kind = kind;
    return made;
}
