/*
 * A skinned list view that keeps skin scroll bars in step with the native scroll info and paints
 * the report view's column header from a button entry of the skin. The constructor makes a
 * window-procedure thunk. When the view's header child is created, its procedure is swapped for
 * HeaderWndProc, which paints through PaintSkinHeader and DrawSection, tracks the pressed section
 * and passes every other message to the old procedure; UnhookHeader puts that procedure back.
 * UpdateScrollBars runs after size, paint, key, release and wheel messages. The bar change
 * handlers scroll the view by the distance the bar moved, holding FApplyingBar so the update stays
 * out meanwhile.
 */
#include "skin/controls/TskSkinCustomListView.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Paint.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinNinePart.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskDataSkinEditControl.h"
#include "skin/data/TskSkinData.h"

namespace {

// The part Src of a button entry's picture stretched into B at W x H: across only when the entry has no
// bottom row, else in nine parts.
void DrawSectionPicture(TBitmap* B, TBitmap* Picture, const TskDataSkinButtonControl& E, const TRect& Src, int W, int H)
{
    // An entry whose LeftBottomPoint is (0, 0) counts as having no bottom row, so only the left
    // margin (LeftTopPoint.X) and the right margin (from RightTopPoint.X to the rect's right edge)
    // stay unstretched.
    if (E.LeftBottomPoint.X == 0 && E.LeftBottomPoint.Y == 0) {
        CreateHSkinImage(E.LeftTopPoint.X, E.SkinRect.Width() - E.RightTopPoint.X, B, Picture, Src, W, H, E.StretchEffect);
        return;
    }
    CreateEntrySkinImage(B, Picture, E, Src, W, H);
}

} // namespace

TskSkinCustomListView::TskSkinCustomListView(TComponent* AOwner)
    : TskSkinScrolledView<TCustomListView, TskDataSkinListView>(AOwner, "listview")
{
    Font()->Assign(FDefaultFont.get());
    // The thunk turns a plain window procedure into a call on this view; it lives until the
    // destructor frees it.
    FHeaderInstance = MakeObjectInstance([this](HWND h, UINT m, WPARAM w, LPARAM l) { return HeaderWndProc(h, m, w, l); });
}

TskSkinCustomListView::~TskSkinCustomListView()
{
    // Unhook before freeing the thunk, so no live header is left with the thunk as its procedure.
    UnhookHeader();
    FreeObjectInstance(FHeaderInstance);
}

void TskSkinCustomListView::SetHeaderSkinDataName(const std::string& Value)
{
    if (Value == FHeaderSkinDataName) return;
    FHeaderSkinDataName = Value;
    // Only a repaint is needed, since HeaderEntry looks the entry up by this name at every paint.
    if (FHeaderHandle) InvalidateRect(FHeaderHandle, nullptr, TRUE);
}

void TskSkinCustomListView::RefreshListViewSkin()
{
    ApplySkinLook();
    RealignBars();
    if (ViewStyle() == vsReport && FHeaderHandle) InvalidateRect(FHeaderHandle, nullptr, TRUE);
}

// ---- bars ----

int TskSkinCustomListView::ItemZeroHeight()
{
    // The first item's height is the pixel size of one scroll line in the list and report views; 0
    // when there are no items.
    if (Items()->Count() == 0) return 0;
    TRect r;
    Perform(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r.Height();
}

void TskSkinCustomListView::UpdateScrollBars()
{
    // FApplyingBar is held while a bar change scrolls the view, so the scroll's own messages do
    // not write back into the bar being moved; views of 5 px or less are skipped.
    if (!HandleAllocated() || FApplyingBar || Width() <= 5 || Height() <= 5) return;
    SCROLLINFO v;
    v.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, v);
    SCROLLINFO h;
    h.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_HORZ, h);
    const int perPage = static_cast<int>(Perform(LVM_GETCOUNTPERPAGE, 0, 0));
    const int count = static_cast<int>(Perform(LVM_GETITEMCOUNT, 0, 0));
    bool changed = false;
    switch (ViewStyle()) {
    // The list view scrolls sideways by columns: the page is the number of item widths that fit,
    // e.g. 300 px wide with 100 px items gives 3. With no items w is 1, so the division never
    // meets zero. The vertical bar is always hidden here.
    case vsList: {
        changed |= ShowBar(FVScrollBar, false);
        if (FHScrollBar) {
            TRect r;
            if (count > 0) Perform(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
            const int w = count > 0 && r.Width() > 0 ? r.Width() : 1;
            const bool show = perPage < count && Visible();
            if (show) {
                FHScrollBar->SetRange(h.nMin, h.nMax, Width() / w, h.nPos);
                FHScrollBar->SetSmallChange(1);
                FHScrollBar->SetLargeChange(1);
            }
            changed |= ShowBar(FHScrollBar, show);
        }
        break;
    }
    case vsReport:
        if (FVScrollBar) {
            // The native vertical range counts rows, so nMax + 1 rows are set against the rows per
            // page; e.g. 40 rows with 15 per page shows the bar with a large change of 15. The
            // horizontal range is in pixels and is set against Width.
            const bool show = perPage < v.nMax + 1 && Visible();
            if (show) {
                FVScrollBar->SetRange(v.nMin, v.nMax, perPage, v.nPos);
                FVScrollBar->SetSmallChange(1);
                FVScrollBar->SetLargeChange(std::max(1, perPage));
            }
            changed |= ShowBar(FVScrollBar, show);
        }
        if (FHScrollBar) {
            const bool show = h.nMax > Width() && Visible();
            if (show) FHScrollBar->SetRange(h.nMin, h.nMax, Width(), h.nPos);
            changed |= ShowBar(FHScrollBar, show);
        }
        break;
    default: {
        // Icon views scroll in pixels, and both bars step by half the first item's height, at
        // least 1.
        const int step = std::max(1, ItemZeroHeight() / 2);
        if (FVScrollBar) {
            const bool show = v.nMax > Height() && Visible();
            if (show) {
                FVScrollBar->SetRange(v.nMin, v.nMax, Height(), v.nPos);
                FVScrollBar->SetSmallChange(step);
                FVScrollBar->SetLargeChange(step);
            }
            changed |= ShowBar(FVScrollBar, show);
        }
        if (FHScrollBar) {
            const bool show = h.nMax > Width() && Visible();
            if (show) {
                FHScrollBar->SetRange(h.nMin, h.nMax, Width(), h.nPos);
                FHScrollBar->SetSmallChange(step);
                FHScrollBar->SetLargeChange(step);
            }
            changed |= ShowBar(FHScrollBar, show);
        }
        break;
    }
    }
    // The positions are kept so the change handlers can move the view by the difference from them.
    if (FVScrollBar) FOldVPos = FVScrollBar->Position();
    if (FHScrollBar) FOldHPos = FHScrollBar->Position();
    if (FVScrollBar && FHScrollBar) FHScrollBar->SetBoth(FVScrollBar->Visible());
    RealignForBars(changed);
}

void TskSkinCustomListView::OnVScrollBarChange(TObject*)
{
    if (!FVScrollBar) return;
    // FApplyingBar stays set for the whole scroll, so UpdateScrollBars, reached through the
    // scroll's messages, returns at once.
    TValueGuard applyingBar(FApplyingBar);
    const int diff = FVScrollBar->Position() - FOldVPos;
    // In the list and report views bar units are rows, turned into pixels by the first item's
    // height; e.g. a move of 3 with 18 px rows scrolls 54 px. Icon views' units are already
    // pixels.
    if (ViewStyle() == vsList || ViewStyle() == vsReport)
        Scroll(0, diff * ItemZeroHeight());
    else
        Scroll(0, diff);
    FOldVPos = FVScrollBar->Position();
}

void TskSkinCustomListView::OnHScrollBarChange(TObject*)
{
    if (!FHScrollBar) return;
    TValueGuard applyingBar(FApplyingBar);
    const int diff = FHScrollBar->Position() - FOldHPos;
    if (ViewStyle() == vsList) {
        // Here the units are columns, so one native line step is sent per unit; a move of -2 sends
        // SB_LINELEFT twice.
        for (int i = 0; i < std::abs(diff); ++i) Perform(WM_HSCROLL, diff > 0 ? SB_LINERIGHT : SB_LINELEFT, 0);
    } else {
        Scroll(diff, 0);
    }
    FOldHPos = FHScrollBar->Position();
}

// ---- the header ----

void TskSkinCustomListView::HookHeader(HWND Header)
{
    UnhookHeader();
    FHeaderHandle = Header;
    // The old procedure gets every message HeaderWndProc passes on and is put back by
    // UnhookHeader.
    FOldHeaderProc = SetWindowLongPtr(Header, GWLP_WNDPROC, FHeaderInstance);
}

void TskSkinCustomListView::UnhookHeader()
{
    if (!FHeaderHandle) return;
    // A header already gone fails this quietly; its procedure went with it.
    if (IsWindow(FHeaderHandle)) SetWindowLongPtr(FHeaderHandle, GWLP_WNDPROC, FOldHeaderProc);
    FHeaderHandle = 0;
    FOldHeaderProc = 0;
    // The section state is cleared so the next header starts with nothing pressed.
    FActiveSection = -1;
    FHeaderDown = false;
}

TskDataSkinButtonControl* TskSkinCustomListView::HeaderEntry() const
{
    return FSkinLink.FindAs<TskDataSkinButtonControl>(FHeaderSkinDataName);
}

LRESULT TskSkinCustomListView::HeaderWndProc(HWND H, UINT Msg, WPARAM W, LPARAM L)
{
    switch (Msg) {
    case WM_WINDOWPOSCHANGING:
        // A little wider than asked, so the last section's right edge never shows a native seam.
        if (auto* wp = reinterpret_cast<WINDOWPOS*>(L); wp && !(wp->flags & SWP_NOSIZE)) wp->cx += 4;
        // The position change is not passed on to the native procedure.
        return 0;
    case WM_PAINT:
        // A DC given in WParam is painted into directly; otherwise BeginPaint and EndPaint bracket
        // the paint and validate the update region.
        if (W) {
            PaintSkinHeader(reinterpret_cast<HDC>(W));
        } else {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(H, &ps);
            PaintSkinHeader(dc);
            EndPaint(H, &ps);
        }
        return 0;
    // The background is never erased, since PaintSkinHeader fills the whole client, sections and
    // the rest alike.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    // Mouse messages reach the native header first, so its own tracking and notifications happen
    // before the pressed section is worked out.
    const LRESULT result = CallWindowProc(FOldHeaderProc, H, Msg, W, L);
    if (Msg == WM_LBUTTONDOWN) {
        const TPoint p{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(L))), static_cast<short>(HIWORD(static_cast<std::uintptr_t>(L)))};
        FActiveSection = -1;
        const int n = static_cast<int>(CallWindowProc(FOldHeaderProc, H, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TRect r;
            CallWindowProc(FOldHeaderProc, H, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
                FActiveSection = i;
                break;
            }
        }
        HDHITTESTINFO info;
        info.pt = p;
        CallWindowProc(FOldHeaderProc, H, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        // A press on a divider starts a resize, so no section shows as pressed then.
        FHeaderDown = !(info.flags & HHT_ONDIVIDER) && FActiveSection >= 0;
        RedrawWindow(H, nullptr, 0, RDW_INVALIDATE);
    } else if (Msg == WM_LBUTTONUP) {
        FHeaderDown = false;
        FActiveSection = -1;
        RedrawWindow(H, nullptr, 0, RDW_INVALIDATE);
    }
    return result;
}

void TskSkinCustomListView::DrawSection(TCanvas* C, int Index, const TRect& R, bool Pressed, TskDataSkinButtonControl* Entry)
{
    TListColumn* column = Columns()->Items(Index);
    const int w = R.Width();
    const int h = R.Height();
    // The section is drawn into a bitmap of at least 1 x 1 and copied onto C, so a zero-width
    // section still gets a valid bitmap.
    TBitmap b(std::max(1, w), std::max(1, h));
    TCanvas* bc = b.Canvas();
    TBitmap* picture = Entry ? FSkinLink.Picture(Entry->PictureIndex) : nullptr;
    // Without a skin picture the section is a plain button face, framed in navy when it is pressed
    // or is the active section.
    if (!picture) {
        bc->Brush()->SetColor(clBtnFace);
        bc->FillRect(Rect(0, 0, w, h));
        bc->Brush()->SetColor(Pressed || Index == FActiveSection ? SkinNavyFrame : clBtnShadow);
        bc->FrameRect(Rect(0, 0, w, h));
        bc->Font()->Assign(Font());
    } else {
        // Missing rects fall back: down to active, active to SkinRect. Only a pressed section uses
        // the down look; every other section uses SkinRect.
        const TRect active = Entry->ActiveSkinRect.IsEmpty() ? Entry->SkinRect : Entry->ActiveSkinRect;
        const TRect down = Entry->DownSkinRect.IsEmpty() ? active : Entry->DownSkinRect;
        const TRect src = Pressed ? down : Entry->SkinRect;
        DrawSectionPicture(&b, picture, *Entry, src, w, h);
        SelectEntryFont(bc->Font(), nullptr, Entry, FSkinLink.Data(), bc->Font()->Charset());
        bc->Font()->SetColor(Pressed ? Entry->DownFontColor : Entry->FontColor);
    }
    // The text area keeps 5 px free on each side.
    const TRect text = Rect(5, 0, w - 5, h);
    // A handler replaces all of the default drawing and may be given a null column.
    if (OnDrawHeaderSection) {
        OnDrawHeaderSection(bc, column, text, Pressed);
    } else if (column) {
        TCustomImageList* images = SmallImages();
        const bool hasImage = images && column->ImageIndex() >= 0 && column->ImageIndex() < images->Count();
        const int imageWidth = hasImage ? images->Width() : 0;
        std::string caption = column->Caption();
        // A section narrower than its margins shows no text rather than a negative width.
        CorrectTextByWidth(bc, caption, std::max(0, text.Width() - (hasImage ? 10 + imageWidth : 0)));
        // The block is the image, a 10 px gap, then the caption; e.g. with text from 5 to 95 and a
        // 60 px block, centring puts x at (5 + 95 - 60) / 2 = 20.
        const int blockWidth = bc->TextWidth(caption) + (hasImage ? 10 + imageWidth : 0);
        int x = text.Left;
        if (column->Alignment() == taRightJustify) x = text.Right - blockWidth;
        if (column->Alignment() == taCenter) x = (text.Left + text.Right - blockWidth) / 2;
        if (hasImage) {
            images->Draw(bc, x, (h - images->Height()) / 2, column->ImageIndex(), Enabled());
            x += 10 + imageWidth;
        }
        bc->Brush()->SetStyle(bsClear);
        bc->TextOut(x, (h - bc->TextHeight("Wg")) / 2, caption);
    }
    C->Draw(R.Left, R.Top, &b);
}

void TskSkinCustomListView::PaintSkinHeader(HDC DC)
{
    if (!FHeaderHandle) return;
    TCanvas c;
    c.SetHandle(DC);
    TskDataSkinButtonControl* entry = HeaderEntry();
    const int n = static_cast<int>(CallWindowProc(FOldHeaderProc, FHeaderHandle, HDM_GETITEMCOUNT, 0, 0));
    // Sections are painted in display order; an entry of the order array outside 0..n-1 falls back
    // to position i.
    std::vector<int> order(static_cast<size_t>(std::max(0, n)));
    if (n > 0) CallWindowProc(FOldHeaderProc, FHeaderHandle, HDM_GETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data()));
    int right = 0;
    for (int i = 0; i < n; ++i) {
        const int index = order[static_cast<size_t>(i)] >= 0 && order[static_cast<size_t>(i)] < n ? order[static_cast<size_t>(i)] : i;
        TRect r;
        CallWindowProc(FOldHeaderProc, FHeaderHandle, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // Empty sections are skipped; right keeps the rightmost edge painted so far.
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        DrawSection(&c, index, r, FHeaderDown && index == FActiveSection, entry);
        right = std::max(right, r.Right);
    }
    TRect client;
    GetClientRect(FHeaderHandle, client);
    // The space right of the last section gets the entry's normal picture, or a button face when
    // the skin has none.
    if (right < client.Right) {
        const TRect rest = Rect(right, 0, client.Right, client.Bottom);
        TBitmap* picture = entry ? FSkinLink.Picture(entry->PictureIndex) : nullptr;
        if (picture) {
            TBitmap b(rest.Width(), std::max(1, rest.Height()));
            DrawSectionPicture(&b, picture, *entry, entry->SkinRect, rest.Width(), rest.Height());
            c.Draw(rest.Left, rest.Top, &b);
        } else {
            c.Brush()->SetColor(clBtnFace);
            c.FillRect(rest);
        }
    }
    // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
    c.SetHandle(nullptr);
}

// ---- messages ----

void TskSkinCustomListView::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_PAINTLISTVIEWHEADER:
        // WParam carries the DC to paint into.
        if (FHeaderHandle) PaintSkinHeader(reinterpret_cast<HDC>(Message.WParam));
        return;
    case WM_PARENTNOTIFY:
        TCustomListView::WndProc(Message);
        if (LOWORD(Message.WParam) == WM_CREATE) {
            HWND child = static_cast<HWND>(Message.LParam);
            // Only a child of the header class is hooked, and only while column headers are shown;
            // hooking a new one first unhooks any earlier header.
            if (GetClassName(child).substr(0, 80) == HeaderClassName && ShowColumnHeaders()) HookHeader(child);
        } else if (LOWORD(Message.WParam) == WM_DESTROY && static_cast<HWND>(Message.LParam) == FHeaderHandle) {
            UnhookHeader();
        }
        return;
    case WM_SIZE:
    case WM_PAINT:
        TCustomListView::WndProc(Message);
        // FUpdatingBars keeps these messages from starting a bar update while one is already
        // running.
        if (!FUpdatingBars) UpdateScrollBars();
        return;
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL: {
        // A handler of the key or the release may free the view.
        const auto alive = FAlive.Watch();
        TCustomListView::WndProc(Message);
        if (*alive) UpdateScrollBars();
        return;
    }
    default: TskSkinScrolledView::WndProc(Message);
    }
}

void RegisterSkinListViewClass()
{
    // The static initializer runs once however often this is called, and registers the list view
    // classes before the skinned one.
    static const bool done = [] {
        RegisterListViewClasses();
        auto view = RegisterClass<TskSkinCustomListView, TCustomListView>("TskSkinCustomListView");
        SkinViewProps(view);
        view.Prop("HeaderSkinDataName", &TskSkinCustomListView::HeaderSkinDataName, &TskSkinCustomListView::SetHeaderSkinDataName);
        return true;
    }();
    (void)done;
}
