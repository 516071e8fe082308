/*
 * Tool bar on the skinned panel that hosts speed buttons and other controls, passes skin, flat and
 * caption settings on to its speed buttons, and can scroll its row sideways. When the children
 * reach past the client width, UpdateRange shows two scroll buttons in the non-client area.
 * WM_NCCALCSIZE cuts them off the client at each end, WM_NCHITTEST reports them as HTSCROLLLEFT
 * and HTSCROLLRIGHT, and PaintScrollButtons draws them into the window DC. Scrolling moves the
 * children with ScrollBy and keeps FOffset, FExtent and FPage in step: pressing a button, or
 * hovering it with HotScroll, starts a timer that steps on each tick, and a release makes one
 * step. With AdjustControls on, children that are not skinned are centred vertically.
 */
#include "skin/controls/TskSkinToolBar.h"

#include "platform/vcl/TCustomImageList.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinNinePart.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskSkinData.h"

namespace {

// Each scroll button's width in pixels, taken off the client on its side.
constexpr int ScrollButtonWidth = 12;
// The ID of the one timer the bar runs, shared by every scroll.
constexpr UINT_PTR ScrollTimerId = 1;

bool IsSkinnedControl(TControl* C)
{
    // Skinned controls are left out of CentreChildren.
    return dynamic_cast<TskSkinControl*>(C) != nullptr || dynamic_cast<TskGraphicSkinControl*>(C) != nullptr;
}

} // namespace

TskSkinToolBar::TskSkinToolBar(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    SetSkinDataName("toolpanel");
    SetDefaultHeight(0);
    SetBorderStyle(bvNone);
    SetBounds(Left(), Top(), Width(), 25);
}

TskSkinToolBar::~TskSkinToolBar()
{
    // The scroll timer belongs to the window, so it is killed while the handle still exists.
    if (FTimerOn && HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
}

// ---- properties

void TskSkinToolBar::SetScrollOffset(int Value)
{
    // Negative values are refused; 0 means ScrollStep moves by a whole client width.
    if (Value < 0 || Value == FScrollOffset) return;
    FScrollOffset = Value;
}

void TskSkinToolBar::SetScrollTimerInterval(int Value)
{
    // The interval is the SetTimer period in milliseconds. It is at least 1 and applies from the
    // next StartScroll.
    if (Value < 1 || Value == FScrollTimerInterval) return;
    FScrollTimerInterval = Value;
}

void TskSkinToolBar::SetShowCaptions(bool Value)
{
    if (FShowCaptions == Value) return;
    FShowCaptions = Value;
    // The speed buttons follow the bar only with AutoShowHideCaptions, and each then switches its
    // own width when it has both widths set.
    if (FAutoShowHideCaptions) {
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->SetShowCaption(Value);
    }
    // The bar switches width only when both widths are non-zero.
    if (FWidthWithCaptions != 0 && FWidthWithoutCaptions != 0)
        SetWidth(Value ? FWidthWithCaptions : FWidthWithoutCaptions);
}

void TskSkinToolBar::SetFlat(bool Value)
{
    // The bar passes the flag on only here: the same value still reaches the buttons added since.
    FFlat = Value;
    // Only the children present now are changed.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->SetFlat(Value);
}

void TskSkinToolBar::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    FImages = Value;
    RepaintImageButtons();
}

void TskSkinToolBar::RepaintImageButtons()
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->Repaint();
}

void TskSkinToolBar::SetHotImages(TCustomImageList* Value) { FHotImages = Value; }

void TskSkinToolBar::SetDisabledImages(TCustomImageList* Value) { FDisabledImages = Value; }


// ---- skin

std::string TskSkinToolBar::ChildSkinName(const std::string& BarName, TControl* Child)
{
    // The bar's entry name picks the child's. Resize bars and "panel" give resize buttons to every
    // child; big bars and any other name split into plain, menu and track-menu buttons. For
    // example, a track-mode menu button on "bigtoolpanel" gets "bigtoolmenutrackbutton".
    auto* menu = dynamic_cast<TskSkinMenuSpeedButton*>(Child);
    const bool track = menu != nullptr && menu->TrackButtonMode();
    if (BarName == "resizetoolpanel") return "resizetoolbutton";
    if (BarName == "panel") return "resizebutton";
    if (BarName == "bigtoolpanel") return menu == nullptr ? "bigtoolbutton" : (track ? "bigtoolmenutrackbutton" : "bigtoolmenubutton");
    return menu == nullptr ? "toolbutton" : (track ? "toolmenutrackbutton" : "toolmenubutton");
}

void TskSkinToolBar::SetSkinDataName(const std::string& Value)
{
    // At design time the same name still gives the buttons the names that go with it.
    TskSkinPanel::SetSkinDataName(Value);
    // Children are renamed only at design time and never while the form is loading.
    if (!Designing() || ComponentState().Contains(csLoading)) return;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) {
            b->SetSkinDataName(ChildSkinName(Value, b));
            b->Repaint();
        }
}

void TskSkinToolBar::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    TskSkinPanel::SetSkinData(Value);
    // Bevels receive the skin as well as speed buttons.
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->SetSkinData(Value);
        if (auto* v = dynamic_cast<TskSkinBevel*>(Controls(i))) v->SetSkinData(Value);
    }
}

void TskSkinToolBar::FindSkinObject()
{
    TskSkinPanel::FindSkinObject();
    // The "resizebutton" entry index is looked up here for the scroll buttons' picture; it is -1
    // without a loaded skin.
    FButtonSkinIndex = SkinLoaded() ? SkinData()->FindControlIndex("resizebutton") : -1;
}

// ---- geometry

void TskSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The old width is read before the base resizes, so the growth can be measured.
    const int oldWidth = Width();
    TskSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Each child is given its own bounds again, which runs its SetBounds once more against the
    // bar's new size.
    if (FAdjustControls) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
        }
    }
    if (!FCanScroll) return;
    // Going from 300 to 340 gives a growth of 40. Shrinking, or a first size from width 0, gives
    // 0.
    FGrowth = oldWidth != 0 && Width() > oldWidth ? Width() - oldWidth : 0;
    // The range follows every size change (the client width is the new one only now).
    UpdateRange();
}

void TskSkinToolBar::AdjustClientRect(TRect& R)
{
    TskSkinPanel::AdjustClientRect(R);
    // Only while scrolling does the client span the whole row, shifted by -FOffset: offset 30,
    // extent 499 and client 200 give R from -30 to 470.
    if (!FLeftButton.Visible) return;
    R = Rect(-FOffset, 0, -FOffset + std::max(FExtent + 1, ClientWidth()), ClientHeight());
    if (SkinIndex() != -1 && !Designing()) {
        // Skinned, the top and bottom come from the computed skin client rect, except with no
        // border and resize mode 1. Unskinned, R keeps a one-pixel inset.
        if (!(BorderStyle() == bvNone && FResizeMode == 1)) {
            int w = Width();
            int h = Height();
            ComputeSkinSize(w, h);
            R.Top = FNewSkinClientRect.Top;
            R.Bottom = FNewSkinClientRect.Bottom;
        }
    } else {
        R.Top = 1;
        R.Bottom -= 1;
    }
}

int TskSkinToolBar::CentredTop(int AHeight)
{
    TRect r = Rect(0, 0, Width(), Height());
    AdjustClientRect(r);
    // Truncating division, as the bar has always placed its children.
    return r.Top + r.Height() / 2 - AHeight / 2;
}

int TskSkinToolBar::CentredTopIn(TControl* Child, int ATop, int AHeight)
{
    auto* bar = dynamic_cast<TskSkinToolBar*>(Child->Parent());
    // Children call this with their own parent. Any other parent, or AdjustControls off, keeps
    // ATop.
    return bar != nullptr && bar->AdjustControls() ? bar->CentredTop(AHeight) : ATop;
}

void TskSkinToolBar::CentreChildren()
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Skinned children and aligned ones are skipped.
        if (IsSkinnedControl(c) || c->Align() != alNone) continue;
        const int top = CentredTop(c->Height());
        if (c->Top() != top) c->SetBounds(c->Left(), top, c->Width(), c->Height());
    }
}

int TskSkinToolBar::ContentExtent() const
{
    int e = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // The extent is the right edge of the farthest visible child, measured from the current,
        // scrolled positions.
        if (c->Visible()) e = std::max(e, c->Left() + c->Width());
    }
    return e;
}

void TskSkinToolBar::UpdateRange()
{
    // The guard stops re-entry, because ScrollBy and ShowScrollButtons realign and can come back
    // through SetBounds.
    if (FInRangeUpdate) return;
    FInRangeUpdate = true;
    const int e = ContentExtent();
    int w = ClientWidth();
    const int p = FOffset;
    // An empty row never keeps the buttons.
    if (e == 0 && FLeftButton.Visible) ShowScrollButtons(false);
    // If the whole row fits, the children are moved back by the offset and all scroll state
    // resets.
    if (w >= p + e) {
        if (p != 0) ScrollBy(p, 0);
        FGrowth = FExtent = FOffset = FPage = 0;
        ShowScrollButtons(false);
    } else {
        ShowScrollButtons(true);
        // The page is what is left beside the buttons, or the end of the row could never be shown.
        w = ClientWidth();
        // With p 50, e 150, w 180 and growth 40: g is 40, the extent 199, the offset 10 and the
        // page 180, and the children move 40 to the right.
        if (p >= 1 && w > e && FGrowth >= 1) {
            // The bar grew: the row comes back by as much, so no gap opens at the right.
            const int g = std::min(FGrowth, p);
            FExtent = p + e - 1;
            FOffset = p - g;
            FPage = w;
            ScrollBy(g, 0);
        } else if (FGrowth == 0 && p + e - 1 < FExtent && p >= 1 && w > e) {
            // The row got shorter: its end is brought back to the right edge.
            FExtent = p + e - 1;
            FOffset = p + e - w;
            FPage = w;
            ScrollBy(w - e, 0);
        } else {
            // Otherwise only the range and page follow, and the children stay where they are.
            FExtent = p + e - 1;
            FPage = w;
        }
    }
    // Growth is consumed by each update, so a later range change does not scroll by it again.
    FGrowth = 0;
    FInRangeUpdate = false;
}

void TskSkinToolBar::ShowScrollButtons(bool Value)
{
    if (FLeftButton.Visible == Value) return;
    FLeftButton.Visible = FRightButton.Visible = Value;
    if (!Value) {
        // Hidden buttons drop their hot and down states and stop any running scroll.
        FLeftButton.Hot = FLeftButton.Down = FRightButton.Hot = FRightButton.Down = false;
        StopScroll();
    }
    // The non-client size is asked for again; the window itself stays (it may be inside its own size
    // handling right now, and a cool bar band holds on to it).
    if (HandleAllocated())
        SetWindowPos(Handle(), 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Realign();
    Invalidate();
}

// ---- scrolling

void TskSkinToolBar::StartScroll(int Mode)
{
    // Mode 1 scrolls left and mode 2 scrolls right.
    FScrollMode = Mode;
    // Without a handle the mode is kept but no timer runs.
    if (!HandleAllocated()) return;
    SetTimer(Handle(), ScrollTimerId, static_cast<UINT>(FScrollTimerInterval));
    FTimerOn = true;
}

void TskSkinToolBar::StopScroll()
{
    if (FTimerOn && HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
    FTimerOn = false;
    FScrollMode = 0;
}

void TskSkinToolBar::ScrollStep(int Mode)
{
    const int s = FScrollOffset == 0 ? ClientWidth() : FScrollOffset;
    int next = FOffset;
    // With offset 100, extent 499 and page 200 at step 150, mode 2 gives min(250, 300) = 250 and
    // mode 1 gives max(-50, 0) = 0.
    if (Mode == 1)
        next = std::max(FOffset - s, 0);
    else if (Mode == 2)
        next = std::max(std::min(FOffset + s, FExtent - FPage + 1), 0);
    // At either end the step changes nothing, so the timer stops.
    if (next == FOffset) {
        StopScroll();
        return;
    }
    // The children always sit where the present offset puts them, so each step moves them by its own size.
    ScrollBy(FOffset - next, 0);
    FOffset = next;
    Invalidate();
}

void TskSkinToolBar::ClearHot()
{
    if (!FLeftButton.Hot && !FRightButton.Hot) return;
    // NC mouse moves keep at most one button hot, so clearing one is enough.
    if (FLeftButton.Hot)
        FLeftButton.Hot = false;
    else
        FRightButton.Hot = false;
    if (FTimerOn) StopScroll();
    RepaintButtons();
}

void TskSkinToolBar::RepaintButtons()
{
    // The buttons lie in the non-client area, so they repaint through WM_NCPAINT.
    if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 0, 0);
}

// ---- messages

void TskSkinToolBar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_WINDOWPOSCHANGING:
        TskSkinPanel::WndProc(Message);
        // Children are centred again on each position change once the window exists.
        if (HandleAllocated() && FAdjustControls) CentreChildren();
        return;
    case WM_SIZE:
        TskSkinPanel::WndProc(Message);
        // The button rectangles are in window coordinates, full height, one at each end.
        FLeftButton.R = Rect(0, 0, ScrollButtonWidth, Height());
        FRightButton.R = Rect(Width() - ScrollButtonWidth, 0, Width(), Height());
        return;
    case WM_NCCALCSIZE:
        TskSkinPanel::WndProc(Message);
        // A non-zero LParam is the rectangle to shrink for the buttons.
        if (FCanScroll && Message.LParam != 0) {
            TRect* r = reinterpret_cast<TRect*>(Message.LParam);
            if (FLeftButton.Visible) r->Left += ScrollButtonWidth;
            if (FRightButton.Visible) r->Right -= ScrollButtonWidth;
        }
        return;
    case WM_NCPAINT:
        TskSkinPanel::WndProc(Message);
        if (FCanScroll) PaintScrollButtons();
        return;
    case WM_NCHITTEST:
        if (FCanScroll && !Designing() && HandleAllocated()) {
            // A point left of the client lies on the left button, and one at or past the client
            // width lies on the right button.
            const TPoint p = ScreenToClient(ParamPoint(Message.LParam));
            if (p.X < 0 && FLeftButton.Visible) {
                Message.Result = HTSCROLLLEFT;
                return;
            }
            if (p.X >= ClientWidth() && FRightButton.Visible) {
                Message.Result = HTSCROLLRIGHT;
                return;
            }
        }
        TskSkinPanel::WndProc(Message);
        return;
    case WM_SETCURSOR: {
        // On the scroll buttons the cursor is chosen as if over the client.
        const WORD hit = LOWORD(static_cast<std::uintptr_t>(Message.LParam));
        if (hit == HTSCROLLLEFT || hit == HTSCROLLRIGHT)
            Message.LParam = MAKELPARAM(static_cast<int>(HTCLIENT), HIWORD(static_cast<std::uintptr_t>(Message.LParam)));
        TskSkinPanel::WndProc(Message);
        return;
    }
    case WM_NCMOUSEMOVE:
        if (static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT || static_cast<LRESULT>(Message.WParam) == HTSCROLLRIGHT) {
            const bool left = static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT;
            TScrollButton& on = left ? FLeftButton : FRightButton;
            TScrollButton& off = left ? FRightButton : FLeftButton;
            // State changes repaint and restart the hot scroll only on an actual change, not on
            // every move.
            if (!on.Hot || off.Hot) {
                on.Hot = true;
                off.Hot = false;
                RepaintButtons();
                if (FHotScroll) StartScroll(left ? 1 : 2);
            }
            return;
        }
        TskSkinPanel::WndProc(Message);
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT || static_cast<LRESULT>(Message.WParam) == HTSCROLLRIGHT) {
            const bool left = static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT;
            (left ? FLeftButton : FRightButton).Down = true;
            RepaintButtons();
            StartScroll(left ? 1 : 2);
            return;
        }
        TskSkinPanel::WndProc(Message);
        return;
    case WM_NCLBUTTONUP:
        if (static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT || static_cast<LRESULT>(Message.WParam) == HTSCROLLRIGHT) {
            const bool left = static_cast<LRESULT>(Message.WParam) == HTSCROLLLEFT;
            (left ? FLeftButton : FRightButton).Down = false;
            RepaintButtons();
            StopScroll();
            // A short click is one step.
            ScrollStep(left ? 1 : 2);
            return;
        }
        TskSkinPanel::WndProc(Message);
        return;
    case WM_MOUSEMOVE:
        TskSkinPanel::WndProc(Message);
        // A client mouse move means the pointer has left the scroll buttons.
        ClearHot();
        return;
    case CM_MOUSELEAVE:
        TskSkinPanel::WndProc(Message);
        // Moving from the client onto the buttons still hits this window, so hot state clears only
        // when the pointer leaves the window.
        if (HandleAllocated() && WindowFromPoint(GetCursorPos()) != Handle()) ClearHot();
        return;
    case WM_TIMER:
        if (Message.WParam == ScrollTimerId) {
            // Ticks arriving after StopScroll find mode 0 and do nothing.
            if (FScrollMode != 0) ScrollStep(FScrollMode);
            return;
        }
        TskSkinPanel::WndProc(Message);
        return;
    default:
        TskSkinPanel::WndProc(Message);
    }
}

// ---- painting

void TskSkinToolBar::DrawSkinImage(TBitmap* B)
{
    // This path applies only with scroll buttons shown, resize mode 2 and a picture.
    if (FLeftButton.Visible && FResizeMode == 2 && FPicture != nullptr) {
        // Under scroll buttons the row has no ends: the middle of the picture fills the whole width.
        const TskDataSkinCustomControl& e = ResizableEntry();
        CreateHFillImage(e.LeftTopPoint.X, WidthOfRect(e.SkinRect) - e.RightTopPoint.X, B, FPicture, e.SkinRect,
            Width(), Height(), e.StretchEffect);
        return;
    }
    TskSkinPanel::DrawSkinImage(B);
}

void TskSkinToolBar::PaintScrollButtons()
{
    if (!HandleAllocated() || !FLeftButton.Visible) return;
    // A window DC is needed because the buttons are drawn outside the client.
    HDC dc = GetWindowDC(Handle());
    if (dc == 0) return;
    TCanvas c;
    c.SetHandle(dc);
    PaintScrollButton(&c, FLeftButton, 1);
    PaintScrollButton(&c, FRightButton, 2);
    // The canvas is detached before the DC is released.
    c.SetHandle(0);
    ReleaseDC(Handle(), dc);
}

void TskSkinToolBar::PaintScrollButton(TCanvas* C, const TScrollButton& Button, int ArrowCode)
{
    if (!Button.Visible) return;
    const int w = Button.R.Width();
    const int h = Button.R.Height();
    if (w < 1 || h < 1) return;
    TBitmap b(w, h);
    const TRect r = Rect(0, 0, w, h);
    auto* entry = FSkinLink.EntryAs<TskDataSkinButtonControl>(FButtonSkinIndex);
    TBitmap* picture = entry != nullptr ? SkinPicture(entry->PictureIndex) : nullptr;
    TColor arrow = clBtnText;
    if (entry != nullptr && picture != nullptr) {
        TRect src = entry->SkinRect;
        // The Down piece serves a pressed hot button, and any hot button when HotScroll scrolls on
        // hover. A merely hot button uses the Active piece, and the normal piece serves everything
        // else.
        if (((Button.Down && Button.Hot) || (Button.Hot && FHotScroll)) && !IsEmptyRect(entry->DownSkinRect))
            src = entry->DownSkinRect;
        else if (Button.Hot && !IsEmptyRect(entry->ActiveSkinRect))
            src = entry->ActiveSkinRect;
        // Corners kept, each edge tiled or stretched as the entry says: the button is far narrower and
        // taller than the picture, and a plain stretch would smear its frame.
        CreateEntrySkinImage(&b, picture, *entry, src, w, h);
        arrow = entry->FontColor;
    } else if (Button.Down && Button.Hot) {
        FillFramed(b.Canvas(), r, SkinNavyFrame, SkinPressedFill);
    } else if (Button.Hot) {
        FillFramed(b.Canvas(), r, SkinNavyFrame, SkinHotFill);
    } else {
        FillFramed(b.Canvas(), r, clBtnShadow, clBtnFace);
    }
    // ArrowCode 1 is passed for the left button and 2 for the right.
    DrawArrowImage(b.Canvas(), r, arrow, ArrowCode);
    C->Draw(Button.R.Left, Button.R.Top, &b);
}
