// The frame's geometry at the current size, its hit tests, its window region and its painting, from
// the skin or in the plain default look. Part of TskFormFrame (see TskFormFrame.h).
#include <algorithm>

#include "platform/gfx/Blits.h"
#include "platform/gfx/Text.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCanvas.h"
#include "platform/vcl/TForm.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinIni.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinPlatform.h"
#include "skin/data/SkinRegions.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/TskActiveSkinObject.h"
#include "skin/form/TskFormFrame.h"

namespace {

// These are indexes into FStrips. PaintSkinFrame's places array follows the same order: top, left,
// right, bottom.
enum { StripTop, StripLeft, StripRight, StripBottom };

void FillSolid(TCanvas* C, const TRect& R, TColor Color)
{
    // The style is set on each call, so a canvas left with a clear brush still gets filled.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

// The device context a frame paints into: the window's own when none is given (DC is set to it), its
// state saved. What the scope ends with puts the state back and gives an own context back.
TScopeExit OpenFrameDC(HWND Wnd, HDC& DC, bool Client)
{
    // Records whether the context was fetched here, so that only such a context is released.
    bool owned = false;
    if (DC == nullptr && Wnd != 0) {
        // GetWindowDC covers the whole window, non-client frame included; GetDC covers only the
        // client area.
        DC = Client ? GetDC(Wnd) : GetWindowDC(Wnd);
        owned = true;
    }
    // SaveDC returns 0 on failure, and then the guard skips RestoreDC.
    const int saved = DC != nullptr ? SaveDC(DC) : 0;
    // The guard runs at the end of the caller's scope, so the caller's ExcludeClipRect calls are
    // undone by RestoreDC before the context is released.
    return TScopeExit([Wnd, DC, owned, saved] {
        if (DC != nullptr && saved != 0) RestoreDC(DC, saved);
        if (owned) ReleaseDC(Wnd, DC);
    });
}

void ApplyInactiveEffect(TskEffectBmp& E, int Effect)
{
    // Any other effect value leaves the strip unchanged.
    switch (Effect) {
    case ieBrightness: E.ChangeBrightness(0.5); break;
    case ieDarkness: E.ChangeDarkness(0.3); break;
    case ieGrayScale: E.Grayscale(); break;
    case ieNoise: E.AddNoise(50); break;
    case ieSplitBlur: E.SplitBlur(1); break;
    case ieInvert: E.Invert(); break;
    default: break;
    }
}

} // namespace

// ---- Geometry ----

void TskFormFrame::CalcSkinFrameLayout()
{
    // With no size recorded yet, the form's current size is taken.
    if (FWidth == 0 || FHeight == 0) {
        FWidth = FForm->Width();
        FHeight = FForm->Height();
    }
    if (FSkinData == nullptr) {
        // Without skin data the layout is reset to its empty default and no buttons are placed.
        FLayout = TskFrameLayout{};
        return;
    }
    FLayout = CalcFrameLayout(*FSkinData, FWidth, FHeight);
    // The caption ends where the caption buttons begin.
    PlaceCaptionButtons();
}

TRect TskFormFrame::StretchSkinRect(const TRect& R) const
{
    // Without skin data the rectangle comes back unchanged.
    if (FSkinData == nullptr) return R;
    return StretchFrameRect(*FSkinData, R, FLayout.Dx, FLayout.Dy);
}

void TskFormFrame::PlaceSkinObjects()
{
    // The objects of the rolled-up picture follow its own stretch, the others the frame's.
    for (const auto& o : FObjects)
        o->ObjectRect = (o->RollUp && !FSupportNCArea && FSkinData != nullptr && HasRollUpPicture(*FSkinData))
            ? StretchRollUpRect(*FSkinData, o->SkinRect, FLayout.Width > 0 ? FLayout.Width : FForm->Width())
            : StretchSkinRect(o->SkinRect);
    // These run after every object's ObjectRect has been set.
    PlaceCaptionButtons();
    PlaceMainMenuItems();
}

int TskFormFrame::DefaultCaptionHeight() const
{
    const TFormBorderStyle b = FForm->BorderStyle();
    // The two tool-window styles get the smaller caption height.
    return (b == bsToolWindow || b == bsSizeToolWin) ? ::DefaultToolCaptionHeight : ::DefaultCaptionHeight;
}

TRect TskFormFrame::FrameClientRect()
{
    const int w = FWidth > 0 ? FWidth : FForm->Width();
    const int h = FHeight > 0 ? FHeight : FForm->Height();
    // With the frame hidden, the whole window is client area.
    if (!FrameShown()) return TRect{0, 0, w, h};
    if (IsFrameSkinned() && FFrameOn) {
        // This also recalculates FLayout and re-places the caption buttons on every call.
        CalcSkinFrameLayout();
        return FLayout.ClientRect;
    }
    return DefaultFrameClientRect(w, h, DefaultCaptionHeight());
}

int TskFormFrame::GetMinWidth()
{
    if (!FSupportNCArea) {
        if (!SkinUsable()) return 0;
        const int pw = FramePictureSize(*FSkinData).cx;
        // In client-area mode the frame picture's width is the minimum, unless FMinWidth is
        // positive and smaller: with a picture 300 wide, FMinWidth 200 gives 200 and FMinWidth 400
        // gives 300.
        return (FMinWidth > 0 && FMinWidth <= pw) ? FMinWidth : pw;
    }
    // A FMinWidth below 1 gives 130.
    if (!SkinPaintsFrame()) return FMinWidth < 1 ? 130 : FMinWidth;
    const int pw = FramePictureSize(*FSkinData).cx;
    // A FMinWidth above the picture width wins unless the window is minimized. Otherwise the
    // skin's FormMinWidth is used if it is positive, and the picture width if not: with a picture
    // 300 wide, FMinWidth 100 and FormMinWidth 0 give 300.
    if (pw < FMinWidth && !Minimized()) return FMinWidth;
    if (FSkinData->FormMinWidth > 0) return FSkinData->FormMinWidth;
    return pw;
}

int TskFormFrame::GetMinHeight()
{
    if (!FSupportNCArea) {
        if (!SkinUsable()) return 0;
        // Rolled up in client-area mode, the window cannot be lower than the roll-up picture.
        if (ClientAreaRolledUp()) return FSkinData->RollUpPicture->Height();
        const int ph = FramePictureSize(*FSkinData).cy;
        return (FMinHeight > 0 && FMinHeight <= ph) ? FMinHeight : ph;
    }
    // The skinned minimum is the frame picture's height without its client part: a picture 200
    // high with a client rectangle 150 high gives 50.
    int h = SkinPaintsFrame() ? FramePictureSize(*FSkinData).cy - FSkinData->ClientRect.Height() : DefaultCaptionHeight() + 6;
    // FMinHeight is applied only while the window is neither rolled up nor minimized.
    if (FMinHeight > h && !FRolledUp && !Minimized()) h = FMinHeight;
    return h;
}

int TskFormFrame::GetMaxWidth()
{
    TRect area;
    GetMonitorWorkArea(FForm->HandleAllocated() ? FForm->Handle() : 0, !FMaximizeOnFullScreen, area);
    // FMaxWidth 2000 on a work area 1920 wide gives 1920, and FMaxWidth 0 gives 1920 as well.
    return FMaxWidth > 0 ? std::min(FMaxWidth, area.Width()) : area.Width();
}

int TskFormFrame::GetMaxHeight()
{
    TRect area;
    GetMonitorWorkArea(FForm->HandleAllocated() ? FForm->Handle() : 0, !FMaximizeOnFullScreen, area);
    return FMaxHeight > 0 ? std::min(FMaxHeight, area.Height()) : area.Height();
}

// ---- Hit tests ----

namespace {

bool OverCaptionObject(const std::vector<std::unique_ptr<TskActiveSkinObject>>& Objects, int X, int Y)
{
    // Only visible caption-kind objects make a spot count as caption.
    for (const auto& o : Objects)
        if (o->Kind == skokCaption && o->Visible && o->ObjectRect.Contains(TPoint{X, Y})) return true;
    return false;
}

} // namespace

LRESULT TskFormFrame::DefaultHitTest(int X, int Y)
{
    const int w = FWidth > 0 ? FWidth : FForm->Width();
    const int h = FHeight > 0 ? FHeight : FForm->Height();
    // Sizing zones exist only for a sizeable window in its normal state that is not rolled up.
    if (FWindowState == FrameStateNormal && !FRolledUp && FSizeable) {
        // While the pointer is on an object, the object wins over the border zones.
        if (FActiveObject != -1) return HTOBJECT;
        if (const LRESULT border = DefaultBorderHitTest(X, Y, w, h); border != HTNOWHERE) return border;
    }
    const TPoint p{X, Y};
    // This runs before FDefaultCaptionRect is read, as it does in PaintDefaultFrame.
    LayoutDefaultButtons();
    if (FDefaultCaptionRect.Contains(p)) return HTCAPTION;
    if (DefaultFrameClientRect(w, h, DefaultCaptionHeight()).Contains(p)) return HTCLIENT;
    // Whatever is left, such as the caption buttons and the border of a window that cannot be
    // sized, goes to the objects.
    return HTOBJECT;
}

LRESULT TskFormFrame::SkinHitTest(int X, int Y)
{
    CalcSkinFrameLayout();
    const TPoint p{X, Y};
    const bool overCaption = OverCaptionObject(FObjects, X, Y);
    // Rolled up or minimized, the window has no client area and no sizing borders; only a caption
    // object drags it.
    if (FRolledUp || Minimized()) return overCaption ? HTCAPTION : HTOBJECT;
    // An object under the pointer outside the caption and the client area takes the mouse, except
    // during a size or move loop.
    if (FActiveObject != -1 && !overCaption && !FLayout.ClientRect.Contains(p) && !FInSizeMoveLoop) return HTOBJECT;
    auto inner = [&]() -> LRESULT {
        if (FLayout.ClientRect.Contains(p)) return HTCLIENT;
        return overCaption ? HTCAPTION : HTOBJECT;
    };
    // A maximized or fixed-size window gets no sizing zones.
    if (Maximized() || !FSizeable) return inner();

    const bool masked = FSkinData->Mask && !FSkinData->Mask->Empty();
    const TRect window{0, 0, FLayout.Width, FLayout.Height};
    bool onBorder = false;
    // Without a mask the sizing border is measured against the window rectangle. With a mask it is
    // tested only outside MaskRect, and the tested points must also lie in the window region.
    if (!masked) {
        onBorder = OnSkinSizingBorder(X, Y, FSkinData->BorderWidth, [&](int x, int y) { return window.Contains(TPoint{x, y}); });
    } else if (!FLayout.MaskRect.Contains(p)) {
        onBorder = OnSkinSizingBorder(X, Y, FSkinData->BorderWidth, [&](int x, int y) {
            if (!window.Contains(TPoint{x, y})) return false;
            // With no region stored, every point inside the window counts.
            return FRegion == nullptr || PtInRegion(FRegion, x, y) != FALSE;
        });
    }
    if (!onBorder) return inner();
    // Where SkinBorderZone finds no zone, the point falls back to client, caption or object.
    if (const LRESULT zone = SkinBorderZone(FLayout, X, Y); zone != HTNOWHERE) return zone;
    return inner();
}

LRESULT TskFormFrame::ClientHitTest(int X, int Y)
{
    // In client-area mode, each of these states leaves the mouse to the client without any sizing.
    if (!FSizeable || Maximized() || FRolledUp || FActiveObject != -1 || FSkinData == nullptr || FSkinData->SkinEmpty)
        return HTCLIENT;
    CalcSkinFrameLayout();
    const TPoint p{X, Y};
    // The size grip is tested before the borders.
    if (FLayout.SizeGripRect.Contains(p)) return HTBOTTOMRIGHT;
    const TRect window{0, 0, FLayout.Width, FLayout.Height};
    const bool masked = FSkinData->Mask && !FSkinData->Mask->Empty();
    // Inside the mask rectangle of a masked skin, a point is always client.
    if (masked && FLayout.MaskRect.Contains(p)) return HTCLIENT;
    const bool onBorder = OnSkinSizingBorder(X, Y, FSkinData->BorderWidth, [&](int x, int y) {
        if (!window.Contains(TPoint{x, y})) return false;
        return !masked || FRegion == nullptr || PtInRegion(FRegion, x, y) != FALSE;
    });
    if (!onBorder) return HTCLIENT;
    const LRESULT zone = SkinBorderZone(FLayout, X, Y);
    return zone != HTNOWHERE ? zone : HTCLIENT;
}

// ---- Region ----

void TskFormFrame::SetFrameRegion(bool Repaint)
{
    // The region needs the window's handle and a frame that is on.
    if (!FFrameOn || FDestroying || !FForm->HandleAllocated()) return;
    const HWND h = FForm->Handle();
    CalcSkinFrameLayout();
    HRGN shape = nullptr;
    const bool loaded = FSkinData != nullptr && !FSkinData->SkinEmpty;
    const bool masked = loaded && FSkinData->Mask && !FSkinData->Mask->Empty();
    const bool maximizedChild = FForm->FormStyle() == fsMDIChild && Maximized();
    // In frame mode with no border style, the window gets no region.
    if (FSupportNCArea && FForm->BorderStyle() == bsNone) {
        shape = nullptr;
    } else if (ClientAreaRolledUp()) {
        // Rolled up inside the client area: the shape of the roll-up mask at the window's width.
        TBitmap mask;
        ComposeRollUpPicture(*FSkinData, FSkinData->RollUpMask.get(), FLayout.Width, mask);
        if (!mask.Empty()) MaskToRegion(shape, &mask);
        // If the roll-up mask yields no region, a plain rectangle as high as the roll-up picture
        // is used.
        if (shape == nullptr) shape = CreateRectRgn(0, 0, FLayout.Width, FSkinData->RollUpPicture->Height());
    } else if (masked && !maximizedChild) {
        const TskSkinData& s = *FSkinData;
        CreateSkinRegion(shape, s.LeftTopPoint, s.RightTopPoint, s.LeftBottomPoint, s.RightBottomPoint, s.ClientRect,
            FLayout.LeftTop, FLayout.RightTop, FLayout.LeftBottom, FLayout.RightBottom, FLayout.ClientRect, s.Mask.get(),
            FLayout.Width, FLayout.Height);
        // The mask rectangle is always inside the shape.
        HRGN maskRect = CreateRectRgnIndirect(FLayout.MaskRect);
        if (shape == nullptr && FLayout.ClientRect.IsEmpty()) {
            // No client area (a rolled-up frame): the strips have nothing to join, and an empty mask
            // rectangle as the whole shape would hide the window. It keeps its plain rectangle.
            DeleteObject(maskRect);
            shape = CreateRectRgn(0, 0, FLayout.Width, FLayout.Height);
        } else if (shape == nullptr) {
            // The mask strips gave no region, but there is a client area, so the mask rectangle
            // alone is the shape.
            shape = maskRect;
        } else {
            CombineRgn(shape, shape, maskRect, RGN_OR);
            DeleteObject(maskRect);
        }
    } else if (loaded) {
        // A loaded skin without a mask gives a plain rectangle. With no skin the shape stays
        // nullptr, and SetWindowRgn removes the window's region.
        shape = CreateRectRgn(0, 0, FLayout.Width, FLayout.Height);
    }
    // Our own copy serves the hit test; the window takes the other and frees it itself.
    if (FRegion != nullptr) DeleteObject(FRegion);
    FRegion = shape;
    HRGN forWindow = nullptr;
    if (shape != nullptr) {
        forWindow = CreateRectRgn(0, 0, 0, 0);
        // Once SetWindowRgn succeeds the system owns forWindow, so a separate copy stays in
        // FRegion for PtInRegion.
        CombineRgn(forWindow, shape, nullptr, RGN_COPY);
    }
    SetWindowRgn(h, forWindow, Repaint ? TRUE : FALSE);
}

void TskFormFrame::UpdateSkinFrame(bool Repaint)
{
    if (Designing() || FDestroying || FSkinData == nullptr || FSkinData->SkinEmpty) return;
    if (FFrameOn) {
        CalcSkinFrameLayout();
        // Objects are re-placed only when a repaint is asked for.
        if (Repaint) PlaceSkinObjects();
    }
    PlaceAreaControls();
    SetFrameRegion(false);
    if (OnChangeClientRect) OnChangeClientRect(FLayout.ClientRect);
    if (!FForm->HandleAllocated()) return;
    if (FSupportNCArea) {
        if (FFrameOn) RepaintFrame();
        // With a stretched background every child window is told, because the background behind it
        // changes with the form's size.
        if (SkinUsable() && FSkinData->StretchEffect) {
            FForm->Invalidate();
            for (HWND child : GetChildWindows(FForm->Handle())) SendMessage(child, WM_SKPARENTBGCHANGED, 0, 0);
        }
    } else {
        // In client-area mode the frame is drawn in the client area, so the whole form is
        // invalidated.
        FForm->Invalidate();
    }
}

// ---- Painting ----

void TskFormFrame::ComposeFrameStrips(bool ActiveLook)
{
    const TskSkinData& s = *FSkinData;
    TBitmap* picture = s.Picture.get();
    // The inactive picture is used only when it exists and is not empty; otherwise the active one
    // is used in both looks.
    if (!ActiveLook && s.InActivePicture && !s.InActivePicture->Empty()) picture = s.InActivePicture.get();
    // A strip the picture cannot give at this size must not show what an earlier size left in it.
    for (auto& strip : FStrips) strip->SetSize(0, 0);
    const TSize size = FramePictureSize(s);
    CreateSkinImagePair(s.LeftTopPoint, s.RightTopPoint, s.LeftBottomPoint, s.RightBottomPoint, s.ClientRect,
        FLayout.LeftTop, FLayout.RightTop, FLayout.LeftBottom, FLayout.RightBottom, FLayout.ClientRect,
        FStrips[StripLeft].get(), FStrips[StripTop].get(), FStrips[StripRight].get(), FStrips[StripBottom].get(), picture,
        TRect{0, 0, size.cx, size.cy}, FLayout.Width, FLayout.Height, s.LeftStretch, s.TopStretch, s.RightStretch,
        s.BottomStretch);
}

void TskFormFrame::DrawObjectsIntoStrips()
{
    TBitmap* top = FStrips[StripTop].get();
    TBitmap* bottom = FStrips[StripBottom].get();
    for (const auto& o : FObjects) {
        // Hidden objects, and objects InRollUpState rejects, are not drawn.
        if (!o->Visible || !InRollUpState(o.get())) continue;
        // Any object reaching below the client top goes into the bottom strip, and is skipped if
        // that strip is empty.
        if (o->ObjectRect.Bottom > FLayout.ClientRect.Top) {
            if (bottom->Empty()) continue;
            // The bottom strip starts at the client bottom: the object paints shifted up by it.
            TCanvas* c = bottom->Canvas();
            TPoint old;
            // With ClientRect.Bottom at 400, an object at y 410 lands at y 10 of the bottom strip.
            SetViewportOrgEx(c->Handle(), 0, -FLayout.ClientRect.Bottom, &old);
            o->Draw(c, false);
            SetViewportOrgEx(c->Handle(), old.X, old.Y, nullptr);
        } else if (!top->Empty()) {
            // The top strip starts at the window's origin, so objects draw there at their own
            // coordinates.
            o->Draw(top->Canvas(), false);
        }
    }
}

bool TskFormFrame::SkinPaintsFrame() const { return SkinUsable() && IsFrameSkinned(); }

void TskFormFrame::PaintFrame(HDC DC)
{
    // A skin that brings no frame of its own (only entries for controls) leaves the frame to the
    // default look; painting nothing would leave whatever the last skin drew there.
    if (SkinPaintsFrame())
        PaintSkinFrame(DC);
    else
        PaintDefaultFrame(DC);
}

void TskFormFrame::PaintSkinFrame(HDC DC)
{
    if (!IsFrameSkinned() || FDestroying) return;
    if (FWidth == 0 || FHeight == 0) CalcSkinFrameLayout();
    // A window smaller than the skin's minimum is left unpainted.
    if (FWidth < GetMinWidth() || FHeight < GetMinHeight()) return;
    // The layout is computed again after the minimum test, and the objects are placed before they
    // are drawn into the strips.
    CalcSkinFrameLayout();
    PlaceSkinObjects();
    const TScopeExit frameDC = OpenFrameDC(FForm->HandleAllocated() ? FForm->Handle() : 0, DC, false);
    if (DC == nullptr) return;
    const bool active = IsFormActive();
    ComposeFrameStrips(active);
    DrawObjectsIntoStrips();
    const TRect& client = FLayout.ClientRect;
    // The blits below skip the client area. The scope guard's RestoreDC removes this clip again.
    if (!client.IsEmpty()) ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);

    // With a layout 500 wide and a right strip 8 wide, the right strip goes to x 492, just under
    // the top strip.
    const TPoint places[4] = {TPoint{0, 0}, TPoint{0, FStrips[StripTop]->Height()},
        TPoint{FLayout.Width - FStrips[StripRight]->Width(), FStrips[StripTop]->Height()},
        TPoint{0, FLayout.Height - FStrips[StripBottom]->Height()}};
    // With the skin's automatic inactive look, each strip is drawn through the effect instead of
    // copied directly.
    const bool effect = !active && FSkinData->AutoRenderingInActiveImage;
    for (int i = 0; i < 4; ++i) {
        TBitmap* strip = FStrips[i].get();
        if (strip->Empty()) continue;
        if (!effect) {
            BitBlt(DC, places[i].X, places[i].Y, strip->Width(), strip->Height(), strip->Canvas()->Handle(), 0, 0, SRCCOPY);
            continue;
        }
        TskEffectBmp e(strip->Handle());
        ApplyInactiveEffect(e, FSkinData->InActiveEffect);
        e.DrawToDC(DC, places[i].X, places[i].Y);
    }
}

void TskFormFrame::PaintDefaultFrame(HDC DC)
{
    // Nothing is painted while a skin is loading.
    if (FDestroying || (FSkinData != nullptr && FSkinData->SkinLoading)) return;
    if (FWidth == 0 || FHeight == 0) {
        FWidth = FForm->Width();
        FHeight = FForm->Height();
    }
    const int w = FWidth;
    const int h = FHeight;
    const int captionHeight = DefaultCaptionHeight();
    // The width must leave room inside both borders.
    if (w <= 2 * DefaultFrameBorder || h <= 0) return;
    const TScopeExit frameDC = OpenFrameDC(FForm->HandleAllocated() ? FForm->Handle() : 0, DC, false);
    if (DC == nullptr) return;

    // The default caption buttons are made the first time there are no objects at all.
    if (FObjects.empty()) CreateDefaultCaptionButtons();
    LayoutDefaultButtons();

    // The caption, off-screen: face colour with grooves, the text interrupting them.
    TBitmap caption(w - 2 * DefaultFrameBorder, captionHeight);
    TCanvas* c = caption.Canvas();
    FillSolid(c, TRect{0, 0, caption.Width(), caption.Height()}, clBtnFace);
    const TRect captionRect = FDefaultCaptionRect;
    // The grooves start 2 pixels inside the caption rectangle and stop 6 short of its right edge,
    // both shifted into the caption bitmap's coordinates.
    const int grooveLeft = captionRect.Left + 2 - DefaultFrameBorder;
    const int grooveRight = captionRect.Right - 6 - DefaultFrameBorder;
    // Lines alternate from y 2 down to captionHeight - 4, starting with highlight: a caption 18
    // high gives 13 lines, on y 2 through 14.
    for (int y = 2; y <= captionHeight - 4; ++y) {
        // When the caption is too narrow for grooves, none are drawn.
        if (grooveRight <= grooveLeft) break;
        FillSolid(c, TRect{grooveLeft, y, grooveRight, y + 1}, ((y - 2) % 2 == 0) ? clBtnHighlight : clBtnShadow);
    }
    const bool active = IsFormActive();
    c->SetFont(active ? FDefCaptionFont.get() : FDefInActiveCaptionFont.get());
    TRect textArea = captionRect;
    OffsetRect(textArea, -DefaultFrameBorder, -DefaultFrameBorder);
    // A handler, when set, draws the caption text instead of the default text.
    if (OnCaptionPaint) {
        OnCaptionPaint(c, textArea, active);
    } else if (std::string text = DefaultFrameCaption(); !text.empty()) {
        // The text is shortened to fit 10 pixels less than the text area's width.
        CorrectWideTextByWidth(c, text, std::max(0, textArea.Width() - 10));
        const int tw = WideTextWidth(c, text);
        const int th = WideTextHeight(c, text);
        // With a text area from 0 to 200 and text 80 wide, x = 100 - 85 / 2 = 58.
        const int x = (textArea.Left + textArea.Right) / 2 - (tw + 5) / 2;
        const int y = captionHeight / 2 - th / 2;
        // The face colour, 2 pixels wider on each side, breaks the grooves behind the text.
        FillSolid(c, TRect{x - 2, y, x + tw + 2, y + th}, clBtnFace);
        // A clear brush keeps the text from filling its own background over the grooves.
        c->Brush()->SetStyle(bsClear);
        TRect r{x, y, x + tw + 5, y + th};
        DrawWideText(c, text, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The buttons, in window coordinates, onto the caption that starts three pixels in.
    TPoint oldOrigin;
    // The buttons' rectangles are in window coordinates; shifting the origin by the border maps
    // them onto the caption bitmap.
    SetViewportOrgEx(c->Handle(), -DefaultFrameBorder, -DefaultFrameBorder, &oldOrigin);
    for (const auto& o : FObjects)
        if (o->Visible) o->Draw(c, false);
    SetViewportOrgEx(c->Handle(), oldOrigin.X, oldOrigin.Y, nullptr);

    const TRect client = DefaultFrameClientRect(w, h, captionHeight);
    ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
    // The caption bitmap goes in at the border's offset, inside the three rings drawn below.
    BitBlt(DC, DefaultFrameBorder, DefaultFrameBorder, caption.Width(), caption.Height(), c->Handle(), 0, 0, SRCCOPY);
    // A canvas over the device context for the length of the paint, which hands the context back.
    TCanvas out;
    out.SetHandle(DC);
    TScopeExit release([&out] { out.SetHandle(nullptr); });
    TRect ring{0, 0, w, h};
    // Three rings are drawn, each one pixel further in, from the outer 3D edge to a face-coloured
    // inner ring.
    DrawFrame3D(&out, ring, cl3DLight, cl3DDkShadow);
    InflateRect(ring, -1, -1);
    DrawFrame3D(&out, ring, clBtnHighlight, clBtnShadow);
    InflateRect(ring, -1, -1);
    DrawFrame3D(&out, ring, clBtnFace, clBtnFace);
}

void TskFormFrame::DrawLogo(TCanvas* Cnvs, const TRect& R)
{
    if (FLogoBitMap->Empty()) return;
    // The logo is centred, but never starts left of or above 0 when it is larger than R.
    const int x = std::max(0, R.Left + (R.Width() - FLogoBitMap->Width()) / 2);
    const int y = std::max(0, R.Top + (R.Height() - FLogoBitMap->Height()) / 2);
    FLogoBitMap->SetTransparent(FLogoBitMapTransparent);
    Cnvs->Draw(x, y, FLogoBitMap.get());
}

void TskFormFrame::PaintClientAreaFrame(HDC DC)
{
    const TskSkinData& s = *FSkinData;
    CalcSkinFrameLayout();
    PlaceSkinObjects();
    // Rolled up in client-area mode, only the roll-up picture is shown.
    if (ClientAreaRolledUp()) {
        // Only the roll-up picture, stretched to the width, with the objects that belong to it.
        TBitmap rolled;
        ComposeRollUpPicture(s, s.RollUpPicture.get(), FLayout.Width, rolled);
        for (const auto& o : FObjects)
            if (o->Visible && InRollUpState(o.get())) o->Draw(rolled.Canvas(), false);
        BitBlt(DC, 0, 0, rolled.Width(), rolled.Height(), rolled.Canvas()->Handle(), 0, 0, SRCCOPY);
        return;
    }
    const TSize size = FramePictureSize(s);
    // In client-area mode the whole frame is drawn into the client context at (0, 0), objects
    // included.
    TBitmap picture(FLayout.Width, FLayout.Height);
    CreateSkinImage(s.LeftTopPoint, s.RightTopPoint, s.LeftBottomPoint, s.RightBottomPoint, s.ClientRect, FLayout.LeftTop,
        FLayout.RightTop, FLayout.LeftBottom, FLayout.RightBottom, FLayout.ClientRect, &picture, s.Picture.get(),
        TRect{0, 0, size.cx, size.cy}, FLayout.Width, FLayout.Height, true, s.LeftStretch, s.TopStretch, s.RightStretch,
        s.BottomStretch, s.StretchEffect, s.StretchType);
    for (const auto& o : FObjects)
        if (o->Visible && InRollUpState(o.get())) o->Draw(picture.Canvas(), false);
    BitBlt(DC, 0, 0, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TskFormFrame::PaintClientBackground(HDC DC)
{
    if (FDestroying || !FForm->HandleAllocated()) return;
    const TScopeExit frameDC = OpenFrameDC(FForm->Handle(), DC, true);
    if (DC == nullptr) return;
    const int cw = FForm->ClientWidth();
    const int ch = FForm->ClientHeight();
    const TRect clientArea{0, 0, cw, ch};

    // In client-area mode the client background is the frame itself.
    if (!FSupportNCArea && SkinUsable()) {
        PaintClientAreaFrame(DC);
        return;
    }
    // A canvas over the device context for the length of the paint, which hands the context back.
    TCanvas out;
    out.SetHandle(DC);
    TScopeExit release([&out] { out.SetHandle(nullptr); });
    TBitmap* bg = nullptr;
    // A background index outside ActivePictures leaves bg as nullptr.
    if (SkinUsable() && FSkinData->BGPictureIndex >= 0
        && FSkinData->BGPictureIndex < static_cast<int>(FSkinData->ActivePictures.size()))
        bg = FSkinData->ActivePictures[static_cast<std::size_t>(FSkinData->BGPictureIndex)].get();
    // Without a skin, or with one that has neither a background nor a frame picture: the default look.
    if (!SkinUsable() || ((bg == nullptr || bg->Empty()) && !SkinPaintsFrame())) {
        FillSolid(&out, clientArea, clBtnFace);
        DrawLogo(&out, clientArea);
        return;
    }
    const TskSkinData& s = *FSkinData;
    CalcSkinFrameLayout();
    if (bg != nullptr && !bg->Empty()) {
        // Stretched over the whole frame's size, tiled over the client area.
        if (s.StretchEffect && !clientArea.IsEmpty())
            DrawBackgroundPicture(&out, bg, TRect{0, 0, FLayout.Width, FLayout.Height}, true, s.StretchType);
        else
            DrawBackgroundPicture(&out, bg, clientArea, false, s.StretchType);
        DrawLogo(&out, clientArea);
        return;
    }
    // The client part of the frame picture at the window's size; only what the clip lets through is copied.
    TBitmap& picture = ComposedFramePicture();
    // The client part is copied from the client rectangle's corner: with ClientRect at (8, 30),
    // the source starts at (8, 30).
    BitBlt(DC, 0, 0, cw, ch, picture.Canvas()->Handle(), FLayout.ClientRect.Left, FLayout.ClientRect.Top, SRCCOPY);
}

TBitmap& TskFormFrame::ComposedFramePicture()
{
    const TskSkinData& s = *FSkinData;
    // The cached picture is reused while the skin's generation and the layout both match what it
    // was built for.
    if (FComposed && FComposedGeneration == s.Generation() && FComposedLayout == FLayout) return *FComposed;
    // A new picture each time: what the frame picture leaves out must look as in a fresh one.
    FComposed = std::make_unique<TBitmap>(FLayout.Width, FLayout.Height);
    const TSize size = FramePictureSize(s);
    CreateSkinImage(s.LeftTopPoint, s.RightTopPoint, s.LeftBottomPoint, s.RightBottomPoint, s.ClientRect, FLayout.LeftTop,
        FLayout.RightTop, FLayout.LeftBottom, FLayout.RightBottom, FLayout.ClientRect, FComposed.get(), s.Picture.get(),
        TRect{0, 0, size.cx, size.cy}, FLayout.Width, FLayout.Height, true, s.LeftStretch, s.TopStretch, s.RightStretch,
        s.BottomStretch, s.StretchEffect, s.StretchType);
    // Generation and layout are recorded only after the picture is built, so a failed build is not
    // mistaken for a valid one.
    FComposedGeneration = s.Generation();
    FComposedLayout = FLayout;
    return *FComposed;
}
