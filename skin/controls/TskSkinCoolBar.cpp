/*
 * Gives the standard cool bar a skin look from a TskDataSkinControlBar entry: a nine-part frame in
 * the nonclient area, a tiled or stretched background laid on erase, and each band's grabber,
 * image and caption painted over that background. The size, nonclient, erase and paint handlers
 * call ReadEntry first, so a changed skin or entry is picked up before any size or paint decision.
 * When the entry is missing or of another kind, the link is forgotten and the nonclient, erase and
 * paint handlers fall back to the plain cool bar. Changes to the frame take effect through
 * RecreateWnd, since a newly created window is asked for its nonclient size again.
 */
#include "skin/controls/TskSkinCoolBar.h"

#include <algorithm>

#include "platform/gfx/Text.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinMainMenuBar.h"
#include "skin/data/TskSkinData.h"

TskSkinCoolBar::TskSkinCoolBar(TComponent* AOwner) : TCoolBar(AOwner) {}

void TskSkinCoolBar::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    FSkinLink.SetData(Value);
    RefreshSkin();
}

void TskSkinCoolBar::SetSkinBevel(bool Value)
{
    if (FSkinBevel == Value) return;
    FSkinBevel = Value;
    ReadEntry();
    // The bevel decides whether WM_NCCALCSIZE cuts the frame from the client area, so the window
    // is recreated to size it again. Without a skin or a window, the next window creation reads
    // the new value.
    if (SkinIndex() != -1 && HandleAllocated()) RecreateWnd();
}

void TskSkinCoolBar::RefreshSkin()
{
    ReadEntry();
    // Recreating the window lets WM_NCCALCSIZE take the new frame's widths.
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TskSkinCoolBar::SkinGone()
{
    FSkinLink.Forget();
    // No picture is kept from a skin that is going.
    FPicture = nullptr;
}

void TskSkinCoolBar::ReadEntry()
{
    // The picture is cleared first, so a failed lookup leaves none from an earlier entry.
    FPicture = nullptr;
    auto* entry = FSkinLink.EntryAs<TskDataSkinControlBar>(FSkinLink.Locate());
    // An entry of another kind is no look for a cool bar: the plain one stays.
    if (entry == nullptr) {
        FSkinLink.Forget();
        return;
    }
    // The picture may be null. PaintFrame then draws no frame, and PaintBackground falls back to
    // the bar's colour unless there is a background picture.
    FPicture = FSkinLink.Picture(entry->PictureIndex);
}

const TskDataSkinControlBar& TskSkinCoolBar::BarEntry() const
{
    // Gives a blank entry when there is none, so callers read fields without a check.
    return FSkinLink.EntryOrBlank<TskDataSkinControlBar>(FSkinLink.Index());
}

void TskSkinCoolBar::CreateParams(TCreateParams& Params)
{
    TCoolBar::CreateParams(Params);
    // The window border and client edge are removed; only the skin's frame edges the bar.
    Params.Style &= ~static_cast<DWORD>(WS_BORDER);
    Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TskSkinCoolBar::AlignControls(TControl* AControl, TRect& Rect)
{
    TCoolBar::AlignControls(AControl, Rect);
    // Each child is invalidated once the layout is done, so it repaints at its new place.
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

// ---- messages

void TskSkinCoolBar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SIZE:
        // The base handles the size first, so the new window size is in place for the frame
        // painted below.
        TCoolBar::WndProc(Message);
        ReadEntry();
        if (HasFrame() && HandleAllocated()) {
            // The window DC covers the nonclient area, where the frame lies.
            HDC dc = GetWindowDC(Handle());
            if (dc != 0) {
                PaintFrame(dc);
                ReleaseDC(Handle(), dc);
            }
        }
        if (SkinIndex() != -1 && BarEntry().StretchEffect) {
            // A stretched background moved under the children.
            for (int i = 0; i < ControlCount(); ++i) {
                TControl* c = Controls(i);
                auto* w = dynamic_cast<TWinControl*>(c);
                if (w != nullptr && w->HandleAllocated())
                    SendMessage(w->Handle(), WM_SKPARENTBGCHANGED, 0, 0);
                else if (w == nullptr)
                    c->Perform(WM_SKPARENTBGCHANGED, 0, 0);
            }
        }
        return;
    case WM_NCCALCSIZE:
        ReadEntry();
        if (SkinIndex() == -1) {
            TCoolBar::WndProc(Message);
            return;
        }
        // LParam points to the window rectangle, which becomes the client one, inset by the frame
        // widths that the entry's ClientRect leaves inside SkinRect. With SkinRect 100 wide and
        // ClientRect from 4 to 96, each side loses 4.
        if (FSkinBevel && Message.LParam != 0) {
            TRect* r = reinterpret_cast<TRect*>(Message.LParam);
            const TskDataSkinControlBar& e = BarEntry();
            TRect inset = *r;
            inset.Left += e.ClientRect.Left;
            inset.Top += e.ClientRect.Top;
            inset.Right -= e.SkinRect.Width() - e.ClientRect.Right;
            inset.Bottom -= e.SkinRect.Height() - e.ClientRect.Bottom;
            // A bar smaller than its frame keeps its whole area as client.
            if (inset.Right >= inset.Left && inset.Bottom >= inset.Top) *r = inset;
        }
        // Without the bevel, the whole window stays client area.
        Message.Result = 0;
        return;
    case WM_NCPAINT:
        ReadEntry();
        if (SkinIndex() == -1) {
            TCoolBar::WndProc(Message);
            return;
        }
        if (HasFrame() && HandleAllocated()) {
            HDC dc = GetWindowDC(Handle());
            if (dc != 0) {
                PaintFrame(dc);
                ReleaseDC(Handle(), dc);
            }
        }
        // The base is not called, so no standard frame is painted.
        Message.Result = 0;
        return;
    case WM_ERASEBKGND:
        ReadEntry();
        if (SkinIndex() == -1) {
            TCoolBar::WndProc(Message);
            return;
        }
        if (Message.WParam != 0) {
            TCanvas c;
            // WParam is the device context to erase; the canvas only borrows it and is detached
            // again afterwards.
            c.SetHandle(reinterpret_cast<HDC>(Message.WParam));
            PaintBackground(&c);
            c.SetHandle(0);
        }
        // A nonzero result marks the background erased, and Paint then draws only the bands over
        // it.
        Message.Result = 1;
        return;
    case CM_PAINTSKINFRAME:
    case CM_PAINTSKINFRAME2: {
        auto paint = [this](HDC DC, bool) {
            ReadEntry();
            // Without a device context or the bevel, the frame is not painted and false is
            // returned.
            if (DC == nullptr || !FSkinBevel) return false;
            PaintFrame(DC);
            return true;
        };
        // When AnswerPaintSkinFrame does not take the message, the plain cool bar gets it.
        if (!AnswerPaintSkinFrame(Message, paint)) TCoolBar::WndProc(Message);
        return;
    }
    default:
        TCoolBar::WndProc(Message);
    }
}

// ---- painting

void TskSkinCoolBar::PaintFrame(HDC DC)
{
    // Without a picture there is no frame to paint (and the plain bar has none).
    if (SkinIndex() == -1 || FPicture == nullptr || DC == 0 || !HandleAllocated()) return;
    TRect wr;
    // The frame spans the whole window, so the size comes from the window rectangle and not the
    // client one.
    GetWindowRect(Handle(), wr);
    const int w = wr.Width();
    const int h = wr.Height();
    const TskDataSkinControlBar& e = BarEntry();
    // SkinRect 100 by 30 and a window 250 by 40 give dw 150 and dh 10, so RightTopPoint (90,4)
    // moves to (240,4) and the client rectangle grows by the same amounts.
    const int dw = w - e.SkinRect.Width();
    const int dh = h - e.SkinRect.Height();
    const TPoint nrt = Point(e.RightTopPoint.X + dw, e.RightTopPoint.Y);
    const TPoint nlb = Point(e.LeftBottomPoint.X, e.LeftBottomPoint.Y + dh);
    const TPoint nrb = Point(e.RightBottomPoint.X + dw, e.RightBottomPoint.Y + dh);
    const TRect& cr = e.ClientRect;
    const TRect ncr = Rect(cr.Left, cr.Top, cr.Right + dw, cr.Bottom + dh);
    TBitmap left, top, right, bottom;
    CreateSkinImagePair(e.LeftTopPoint, e.RightTopPoint, e.LeftBottomPoint, e.RightBottomPoint, cr, e.LeftTopPoint,
        nrt, nlb, nrb, ncr, &left, &top, &right, &bottom, FPicture, e.SkinRect, w, h, e.LeftStretch, e.TopStretch,
        e.RightStretch, e.BottomStretch);
    TCanvas c;
    c.SetHandle(DC);
    // The sides start under the top piece, and the bottom piece is placed against the window's
    // lower edge.
    c.Draw(0, 0, &top);
    c.Draw(0, top.Height(), &left);
    c.Draw(w - right.Width(), top.Height(), &right);
    c.Draw(0, h - bottom.Height(), &bottom);
    // The canvas is detached before it goes, so the DC stays with the caller that supplied it.
    c.SetHandle(0);
}

void TskSkinCoolBar::PaintBackground(TCanvas* C)
{
    const TRect area = ClientRect();
    const TskDataSkinControlBar& e = BarEntry();
    TBitmap* source = FPicture;
    // The entry's client rectangle is relative to SkinRect, so it is moved to its place in the
    // picture.
    TRect piece = e.ClientRect;
    OffsetRect(piece, e.SkinRect.Left, e.SkinRect.Top);
    // When the entry names a separate background picture, the whole of that picture is used
    // instead.
    if (e.BGPictureIndex != -1) {
        source = FSkinLink.Picture(e.BGPictureIndex);
        piece = source != nullptr ? Rect(0, 0, source->Width(), source->Height()) : TRect();
    }
    if (source == nullptr || IsEmptyRect(piece)) {
        // Nothing to show from the skin: the bar's own colour.
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->FillRect(area);
        return;
    }
    if (e.StretchEffect)
        StretchTileDraw(C, source, piece, area, e.StretchType);
    else
        TileDraw(C, source, piece, area);
}

void TskSkinCoolBar::PaintGrabber(TCanvas* C, const TRect& R)
{
    if (R.Width() < 1 || R.Height() < 1) return;
    const TskDataSkinControlBar& e = BarEntry();
    // Both grip rectangles and the picture are needed; without them the grabber is drawn as two
    // nested 3D frames.
    if (IsEmptyRect(e.HGripRect) || IsEmptyRect(e.VGripRect) || FPicture == nullptr) {
        DrawFrame3D(C, R, clBtnHighlight, clBtnShadow);
        TRect inner = R;
        InflateRect(inner, -1, -1);
        if (inner.Width() > 0 && inner.Height() > 0) DrawFrame3D(C, inner, clBtnHighlight, clBtnShadow);
        return;
    }
    TBitmap b;
    // A vertical bar takes the horizontal grip and a horizontal bar the vertical one, each asked
    // for R's size.
    if (Vertical())
        CreateHSkinImage(e.GripOffset1, e.GripOffset2, &b, FPicture, e.HGripRect, R.Width(), R.Height(), false);
    else
        CreateVSkinImage(e.GripOffset1, e.GripOffset2, &b, FPicture, e.VGripRect, R.Width(), R.Height(), false);
    const int x = R.Left + (R.Width() - b.Width()) / 2;
    const int y = R.Top + (R.Height() - b.Height()) / 2;
    // A transparent grip is copied with GripTransparentColor replaced by the canvas brush.
    if (e.GripTransparent)
        C->BrushCopy(Rect(x, y, x + b.Width(), y + b.Height()), &b, Rect(0, 0, b.Width(), b.Height()),
            e.GripTransparentColor);
    else
        C->Draw(x, y, &b);
}

void TskSkinCoolBar::PaintBands(TCanvas* C)
{
    TColor textColor = clBtnText;
    // The text colour is the skin's button text colour when the skin has colours, otherwise the
    // system one.
    if (SkinData() != nullptr && SkinData()->SkinColors != nullptr) textColor = SkinData()->SkinColors->cBtnText;
    for (int i = 0; i < Bands()->Count(); ++i) {
        TCoolBand* band = Bands()->Items(i);
        TWinControl* control = band->Control();
        // A band with an empty rectangle is not painted.
        if (band->BandRect.IsEmpty()) continue;
        const int caption = CaptionWidth(band);
        // The band's own area runs along its control (or its whole place when it has none).
        TRect along = control != nullptr ? control->BoundsRect() : band->BandRect;
        // Without a control, the band rectangle is moved past the caption width, so the caption
        // area below starts at the band's own start.
        if (control == nullptr) {
            if (Vertical())
                along.Top += caption;
            else
                along.Left += caption;
        }
        // The caption area lies just before the control along the bar. With the control's Left at
        // 60 and a caption width of 40, it starts at 20, the grabber takes 21 to 25, and the image
        // or text starts at 27.
        const int start = (Vertical() ? along.Top : along.Left) - caption;
        int at = start + 1;
        // Fixed-size bands get no grabber; the others get a 4-pixel grabber and a 2-pixel gap.
        if (!band->FixedSize()) {
            PaintGrabber(C, Vertical() ? Rect(along.Left, at, along.Right, at + 4) : Rect(at, along.Top, at + 4, along.Bottom));
            at += 4 + 2;
        }
        // The image is centred across the band and moves the position along the bar by its size
        // plus 1.
        if (Images() != nullptr && band->ImageIndex() >= 0 && band->ImageIndex() < Images()->Count()) {
            if (Vertical()) {
                Images()->Draw(C, band->BandRect.Left + (band->BandRect.Width() - Images()->Width()) / 2, at, band->ImageIndex());
                at += Images()->Height() + 1;
            } else {
                Images()->Draw(C, at, band->BandRect.Top + (band->BandRect.Height() - Images()->Height()) / 2, band->ImageIndex());
                at += Images()->Width() + 1;
            }
        }
        if (ShowText() && !band->Text().empty()) {
            C->Font()->Assign(Font());
            C->Font()->SetColor(textColor);
            C->Brush()->SetStyle(bsClear);
            // The text runs from the present position to where the control starts, and it is
            // dropped when no room is left.
            const int end = Vertical() ? along.Top : along.Left;
            TRect r = Vertical() ? Rect(band->BandRect.Left, at, band->BandRect.Right, end)
                                 : Rect(at, band->BandRect.Top, end, band->BandRect.Bottom);
            UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (Vertical()) flags |= DT_CENTER;
            if (r.Width() > 0 && r.Height() > 0) C->TextRect(r, band->Text(), flags);
        }
    }
}

void TskSkinCoolBar::Paint()
{
    // Without a skin entry, the plain cool bar paints everything.
    ReadEntry();
    if (SkinIndex() == -1) {
        TCoolBar::Paint();
        return;
    }
    // The background was laid by WM_ERASEBKGND; the bands go over it.
    PaintBands(Canvas());
}
