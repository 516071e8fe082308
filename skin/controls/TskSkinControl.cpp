/*
 * Implements the skinned control base and its resizable form: passing background changes down to
 * the children, focus on a press, painting on erase, and, for the resizable control, the window
 * region from the mask, the mapping of skin rectangles to the present size, and direct painting of
 * large frames piece by piece. The resizable code reads the entry through ResizableEntry and the
 * layout in FResizeMode: 0 is fixed, 1 nine-part, 2 stretched sideways only, 3 stretched downwards
 * only. It compares the control's size with the entry's SkinRect to get the growth, dw and dh.
 */
#include "skin/controls/TskSkinControl.h"
#include "skin/controls/SkinNinePart.h"

#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/win/WinApi.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/SkinRegions.h"
#include "skin/data/TskDataSkinControl.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"

// ---- TskSkinControl

void TskSkinControl::ParentBackgroundChanged()
{
    // A control that hides what lies behind it ends the news here: its children see only it.
    if (!AlphaBlend()) return;
    Repaint();
    SendParentBackgroundChanged();
}

void TskSkinControl::SendParentBackgroundChanged()
{
    // Only direct children are told, and only windowed and graphic ones; any other kind of
    // TControl gets nothing.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            // A windowed child without a handle is skipped. SendMessage waits until the child has
            // handled the message before the loop goes on to the next one.
            if (w->HandleAllocated()) SendMessage(w->Handle(), WM_SKPARENTBGCHANGED, 0, 0);
        } else if (dynamic_cast<TGraphicControl*>(c) != nullptr) {
            c->Perform(WM_SKPARENTBGCHANGED, 0, 0);
        }
    }
}

bool TskSkinControl::TakeFocusForPress()
{
    // Already focused or being designed: no focus move takes place, so TakingFocus() stays false.
    if (Focused() || Designing()) return true;
    // The guard holds FTakingFocus true for the base call and puts it back when the scope ends, so
    // a command sent by the focus change sees TakingFocus().
    const TValueGuard takingFocus(FTakingFocus);
    return TWinControl::TakeFocusForPress();
}

void TskSkinControl::PaintOnErase(TMessage& Message)
{
    // WParam carries the erase device context, and a zero one has nothing to paint into. Inside
    // WM_PAINT (FInPaint) the paint itself covers the background.
    if (!FInPaint && Message.WParam != 0) PaintWindow(reinterpret_cast<HDC>(Message.WParam));
    // A nonzero result tells Windows the background is erased.
    Message.Result = 1;
}

void TskSkinControl::WndProc(TMessage& Message)
{
    // WM_PAINT goes straight to TCustomControl's WndProc and skips the linked layer; every other
    // message passes through that layer.
    if (Message.Msg != WM_PAINT) return TskSkinLinkedControl<TCustomControl>::WndProc(Message);
    // FInPaint stays set for the whole paint, so PaintOnErase leaves alone an erase that arrives
    // during it.
    TValueGuard inPaint(FInPaint);
    TCustomControl::WndProc(Message);
}

// ---- TskSkinCustomControl

TskSkinCustomControl::~TskSkinCustomControl()
{
    // The window frees a region it holds itself; only our note of it goes.
    FHasRegion = false;
}

void TskSkinCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinResizableControl<TskSkinControl>::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A stretched client area changes under the children with every size.
    if (SkinIndex() != -1 && ResizableEntry().StretchEffect) SendParentBackgroundChanged();
}

void TskSkinCustomControl::ApplySkinRegion()
{
    // Without a parent nothing is changed, not even a region set earlier.
    if (Parent() == nullptr) return;
    // With no mask or no skin entry, a region set earlier is taken off the window and forgotten.
    if (FMaskPicture == nullptr || SkinIndex() == -1) {
        if (FHasRegion && HandleAllocated()) SetWindowRgn(Handle(), nullptr, TRUE);
        FHasRegion = false;
        return;
    }
    SetSkinRegion();
}

void TskSkinCustomControl::SetSkinRegion()
{
    int w = Width();
    int h = Height();
    // ComputeSkinSize may change w and h to the size the entry allows, and the region is built for
    // that size.
    ComputeSkinSize(w, h);
    const TskDataSkinCustomControl& e = ResizableEntry();
    HRGN rgn = nullptr;
    // Growth over the skin picture: a skin 100 wide and a control 150 wide give dw 50.
    const int dw = w - e.SkinRect.Width();
    const int dh = h - e.SkinRect.Height();
    switch (FResizeMode) {
    case 0:
        // Fixed look: the mask picture becomes the region as it is.
        MaskToRegion(rgn, FMaskPicture);
        break;
    case 1:
        // Nine-part: the entry's four corner points and client rectangle map to the new ones.
        CreateSkinRegion(rgn, e.LeftTopPoint, e.RightTopPoint, e.LeftBottomPoint, e.RightBottomPoint, e.ClientRect,
            FNewLeftTopPoint, FNewRightTopPoint, FNewLeftBottomPoint, FNewRightBottomPoint, FNewSkinClientRect,
            FMaskPicture, w, h);
        break;
    case 2: {
        // Sideways stretch: only the right point moves, so RightTopPoint.X 80 with dw 50 puts the
        // right part at 130. The bottom points repeat the top ones.
        const TPoint rt = Point(e.RightTopPoint.X + dw, e.RightTopPoint.Y);
        CreateSkinRegion(rgn, e.LeftTopPoint, e.RightTopPoint, e.LeftTopPoint, e.RightTopPoint, e.ClientRect,
            e.LeftTopPoint, rt, e.LeftTopPoint, rt, FNewSkinClientRect, FMaskPicture, w, h);
        break;
    }
    case 3: {
        // Downward stretch: only the bottom point moves, by dh, and the right points repeat the
        // left ones.
        const TPoint lb = Point(e.LeftBottomPoint.X, e.LeftBottomPoint.Y + dh);
        CreateSkinRegion(rgn, e.LeftTopPoint, e.LeftTopPoint, e.LeftBottomPoint, e.LeftBottomPoint, e.ClientRect,
            e.LeftTopPoint, e.LeftTopPoint, lb, lb, FNewSkinClientRect, FMaskPicture, w, h);
        break;
    }
    default:
        break;
    }
    // The window takes the region and frees the one it had: deleting the old one here as well would
    // free it twice.
    if (HandleAllocated() || rgn != nullptr) SetWindowRgn(Handle(), rgn, TRUE);
    FHasRegion = rgn != nullptr;
}

void TskSkinCustomControl::MapSkinRect(const TRect& R, TRect& Result) const
{
    Result = R;
    const TskDataSkinCustomControl& e = ResizableEntry();
    // The growth here comes from the present Width and Height, not from the size ComputeSkinSize
    // would give.
    const int dw = Width() - e.SkinRect.Width();
    const int dh = Height() - e.SkinRect.Height();
    const int sw = e.SkinRect.Width();
    const int sh = e.SkinRect.Height();
    switch (FResizeMode) {
    case 1: {
        const TRect lt = Rect(0, 0, e.LeftTopPoint.X, e.LeftTopPoint.Y);
        const TRect rt = Rect(e.RightTopPoint.X, 0, sw, e.RightTopPoint.Y);
        const TRect lb = Rect(0, e.LeftBottomPoint.Y, e.LeftBottomPoint.X, sh);
        const TRect rb = Rect(e.RightBottomPoint.X, e.RightBottomPoint.Y, sw, sh);
        // A rectangle inside a corner keeps its offset from that corner. With a skin 100 wide and
        // a control 160 wide, (85,2,95,10) in the top-right corner becomes (145,2,155,10).
        if (RectInRect(R, lt)) return;
        if (RectInRect(R, rt)) {
            OffsetRect(Result, dw, 0);
            return;
        }
        if (RectInRect(R, lb)) {
            OffsetRect(Result, 0, dh);
            return;
        }
        if (RectInRect(R, rb)) {
            OffsetRect(Result, dw, dh);
            return;
        }
        const TPoint tl = R.TopLeft();
        const TPoint br = R.BottomRight();
        // A rectangle that runs between two corners stretches along the edge between them and
        // moves with the corners it lies under. Any other rectangle, such as one wholly in the
        // middle, stays as it is.
        if (PointInRect(lt, tl) && PointInRect(rb, br)) {
            Result.Right += dw;
            Result.Bottom += dh;
        } else if (PointInRect(lt, tl) && PointInRect(rt, br)) {
            Result.Right += dw;
        } else if (PointInRect(lb, tl) && PointInRect(rb, br)) {
            Result.Right += dw;
            OffsetRect(Result, 0, dh);
        } else if (PointInRect(lt, tl) && PointInRect(lb, br)) {
            Result.Bottom += dh;
        } else if (PointInRect(rt, tl) && PointInRect(rb, br)) {
            OffsetRect(Result, dw, 0);
            Result.Bottom += dh;
        }
        return;
    }
    case 2:
        // Spanning from the left point to the right point, it widens by dw; lying from the right
        // point onwards, it moves by dw; anything else stays.
        if (R.Left <= e.LeftTopPoint.X && R.Right >= e.RightTopPoint.X)
            Result.Right += dw;
        else if (e.RightTopPoint.X <= R.Left && e.RightTopPoint.X < R.Right)
            OffsetRect(Result, dw, 0);
        return;
    case 3:
        // Spanning from the top point to the bottom point, it lengthens by dh; lying from the
        // bottom point downwards, it moves by dh.
        if (R.Top <= e.LeftTopPoint.Y && R.Bottom >= e.LeftBottomPoint.Y)
            Result.Bottom += dh;
        else if (e.LeftBottomPoint.Y <= R.Top && e.LeftBottomPoint.Y < R.Bottom)
            OffsetRect(Result, 0, dh);
        return;
    default:
        return;
    }
}

void TskSkinCustomControl::Paint()
{
    // An empty control has nothing to paint.
    if (Width() < 1 || Height() < 1) return;
    FindSkinObject();
    // Direct frame painting is used only for a skinned nine-part look that is not blended over its
    // parent; everything else takes TskSkinControl's bitmap paint.
    if (SkinIndex() != -1 && FPaintFrameDirectly && FResizeMode == 1 && !AlphaBlend()) {
        PaintFrameDirect();
        return;
    }
    TskSkinControl::Paint();
}

void TskSkinCustomControl::PaintFrameDirect()
{
    int w = Width();
    int h = Height();
    ComputeSkinSize(w, h);
    // The size ComputeSkinSize gives is dropped, and the pieces are laid out for the control's
    // actual size.
    w = Width();
    h = Height();
    const TskDataSkinCustomControl& e = ResizableEntry();
    TBitmap left, top, right, bottom;
    // Without a picture the four bitmaps stay empty, and the Empty checks below draw nothing.
    if (FPicture != nullptr)
        CreateSkinImagePair(e.LeftTopPoint, e.RightTopPoint, e.LeftBottomPoint, e.RightBottomPoint, e.ClientRect,
            FNewLeftTopPoint, FNewRightTopPoint, FNewLeftBottomPoint, FNewRightBottomPoint, FNewSkinClientRect, &left,
            &top, &right, &bottom, FPicture, e.SkinRect, w, h, e.LeftStretch, e.TopStretch, e.RightStretch,
            e.BottomStretch);
    DrawSkinImage(&top);
    TCanvas* c = Canvas();
    if (FPaintClientArea && FPicture != nullptr) {
        // The entry's client rectangle is relative to SkinRect, so it is moved to its place in the
        // picture.
        TRect piece = e.ClientRect;
        OffsetRect(piece, e.SkinRect.Left, e.SkinRect.Top);
        const HDC dc = c->Handle();
        // The clip keeps the tiling inside the new client rectangle; RestoreDC removes it again
        // before the frame is drawn.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, FNewSkinClientRect.Left, FNewSkinClientRect.Top, FNewSkinClientRect.Right,
            FNewSkinClientRect.Bottom);
        if (!e.StretchEffect)
            TileDraw(c, FPicture, piece, FNewSkinClientRect);
        else
            StretchTileDraw(c, FPicture, piece, FNewSkinClientRect, e.StretchType);
        RestoreDC(dc, saved);
    }
    // The side pieces start under the top piece, and the bottom piece is drawn last, against the
    // lower edge.
    const int topH = top.Height();
    if (!top.Empty()) c->Draw(0, 0, &top);
    if (!left.Empty()) c->Draw(0, topH, &left);
    if (!right.Empty()) c->Draw(w - right.Width(), topH, &right);
    if (!bottom.Empty()) c->Draw(0, h - bottom.Height(), &bottom);
}
