/*
 * Implements a two-button spin control. The mouse handlers track the hot button (FHot) and the
 * held button (FPressed), and WndProc's timer drives auto-repeat. Step moves Position by Increment
 * through SetPosition, which fires OnChange. Button places come from the skin entry's mapped
 * rectangles or from halving the control. Drawing uses, by preference, the entry's own pictures,
 * then the stretched "resizebutton", then framed fills. Every callback into owner handlers is
 * bracketed by an FAlive watch, because the handler may free the control.
 */
#include "skin/controls/TskSkinUpDown.h"

#include <algorithm>

#include "platform/win/WinApi.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskDataSkinScrollBarControl.h"
#include "skin/data/TskSkinData.h"

namespace {
// SetTimer with the same window and id replaces the pending interval, so StartTimer can retime the
// repeat without stacking a second timer.
constexpr UINT_PTR RepeatTimerId = 1;
}

TskSkinUpDown::TskSkinUpDown(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    SetSkinDataName("hupdown");
    SetBounds(Left(), Top(), 25, 50);
}

// Ending the token turns every outstanding Watch() false, so a mouse handler whose callback freed
// the control returns without touching members.
TskSkinUpDown::~TskSkinUpDown() { FAlive.End(); }

void TskSkinUpDown::SetOrientation(TUDOrientation Value)
{
    if (Value == FOrientation) return;
    FOrientation = Value;
    // Only at design time does the entry name follow the orientation; at run time the entry
    // already found stays.
    if (Designing()) SetSkinDataName(Value == udVertical ? "vupdown" : "hupdown");
    Repaint();
}

void TskSkinUpDown::SetMin(int Value)
{
    // Raising Min drags Position up without OnChange, e.g. Position 3 and SetMin(10) leave
    // Position 10; Max is not adjusted.
    const int position = std::max(FPosition, Value);
    if (Value == FMin && position == FPosition) return;
    FMin = Value;
    FPosition = position;
}

void TskSkinUpDown::SetMax(int Value)
{
    // The mirror of SetMin: Position 80 and SetMax(50) leave Position 50, with no OnChange.
    const int position = std::min(FPosition, Value);
    if (Value == FMax && position == FPosition) return;
    FMax = Value;
    FPosition = position;
}

void TskSkinUpDown::SetPosition(int Value)
{
    // Owners hear of every write within the range, the same position included.
    if (Value > FMax || Value < FMin) return;
    FPosition = Value;
    if (!Designing() && OnChange) OnChange(this);
}

void TskSkinUpDown::FindSkinObject()
{
    TskSkinCustomControl::FindSkinObject();
    if (SkinEntryAs<TskDataSkinUpDownControl>() == nullptr) return;
    // Without the skin's size the skin's outline does not fit either.
    if (!FUseSkinSize) FMaskPicture = nullptr;
}

TRect TskSkinUpDown::SkinButtonPiece(int Index, int State) const
{
    const TskDataSkinUpDownControl& e = SkinEntryOrBlank<TskDataSkinUpDownControl>();
    const TRect& rest = Index == 0 ? e.UpButtonRect : e.DownButtonRect;
    const TRect& hot = Index == 0 ? e.ActiveUpButtonRect : e.ActiveDownButtonRect;
    const TRect& pressed = Index == 0 ? e.DownUpButtonRect : e.DownDownButtonRect;
    if (State == 0) return rest;
    return State == 2 && !IsEmptyRect(pressed) ? pressed : hot;
}

void TskSkinUpDown::ComputeSkinSize(int& AWidth, int& AHeight)
{
    if (FUseSkinSize) TskSkinCustomControl::ComputeSkinSize(AWidth, AHeight);
}

TRect TskSkinUpDown::ButtonRect(int Index) const
{
    // Skin rectangles are used only with both an entry and UseSkinSize. Otherwise a horizontal
    // 25x50 control gives button 1 (down) the left 0..12 and button 0 (up) 12..25.
    if (SkinIndex() != -1 && FUseSkinSize) {
        TRect r;
        MapSkinRect(SkinButtonPiece(Index, 0), r);
        return r;
    }
    const int w = Width();
    const int h = Height();
    if (FOrientation == udHorizontal) return Index == 1 ? Rect(0, 0, w / 2, h) : Rect(w / 2, 0, w, h);
    return Index == 0 ? Rect(0, 0, w, h / 2) : Rect(0, h / 2, w, h);
}

int TskSkinUpDown::ButtonAt(int X, int Y) const
{
    // Returns -1 when the point is over neither button.
    for (int i = 0; i < 2; ++i)
        if (ButtonRect(i).Contains(Point(X, Y))) return i;
    return -1;
}

int TskSkinUpDown::ButtonState(int Index) const
{
    // Only a hot button can show pressed, so a held button the pointer has left (FHot -1) draws at
    // rest.
    if (FHot != Index) return 0;
    return FPressed == Index ? 2 : 1;
}

void TskSkinUpDown::DrawArrow(TCanvas* C, int Index, const TRect& R, TColor Color) const
{
    // Horizontal: the up button points right, the down button left; vertical: up and down.
    const int code = FOrientation == udHorizontal ? (Index == 0 ? 2 : 1) : (Index == 0 ? 3 : 4);
    DrawArrowImage(C, R, Color, code);
}

bool TskSkinUpDown::DrawResizeButtons(TBitmap* B)
{
    auto* e = FSkinLink.FindAs<TskDataSkinButtonControl>("resizebutton");
    TBitmap* picture = e != nullptr ? SkinPicture(e->PictureIndex) : nullptr;
    // False sends DrawSkinImage on to DrawDefaultImage.
    if (picture == nullptr || IsEmptyRect(e->SkinRect)) return false;
    // The entry is read the way a button reads its own: its state pictures and caption colours.
    TskButtonSkinValues look;
    look.Read(*e, e->SkinRect);
    for (int i = 0; i < 2; ++i) {
        const TRect place = ButtonRect(i);
        // A degenerate half is skipped, e.g. a 1-pixel-wide horizontal control gives the down
        // button width 0.
        if (place.Width() < 1 || place.Height() < 1) continue;
        const int state = ButtonState(i);
        TBitmap face;
        const TRect piece = state == 2 ? look.DownSkinRect : (state == 1 ? look.ActiveSkinRect : e->SkinRect);
        StretchButtonPicture(&face, picture, piece, e->ClientRect, place.Width(), place.Height());
        // The colour is picked as for a button caption: hot for any nonzero state, down only when
        // pressed.
        const TColor color = look.TextColor(Enabled(), true, clBtnText, state != 0, state == 2);
        DrawArrow(face.Canvas(), i, Rect(0, 0, place.Width(), place.Height()), color);
        B->Canvas()->Draw(place.Left, place.Top, &face);
    }
    return true;
}

void TskSkinUpDown::DrawSkinImage(TBitmap* B)
{
    if (!FUseSkinSize) {
        if (!DrawResizeButtons(B)) DrawDefaultImage(B);
        return;
    }
    TskSkinCustomControl::DrawSkinImage(B);
    // Without the entry's picture only the base image is drawn.
    if (FPicture == nullptr) return;
    for (int i = 0; i < 2; ++i) {
        const int state = ButtonState(i);
        TRect piece = SkinButtonPiece(i, state);
        // At rest the button is the entry's own picture at its place.
        if (state == 0) OffsetRect(piece, ResizableEntry().SkinRect.Left, ResizableEntry().SkinRect.Top);
        if (IsEmptyRect(piece)) continue;
        const TRect place = ButtonRect(i);
        // The piece is copied at its own size from the button's top-left, not stretched to the
        // button.
        B->Canvas()->CopyRect(Rect(place.Left, place.Top, place.Left + piece.Width(), place.Top + piece.Height()),
            FPicture->Canvas(), piece);
    }
}

void TskSkinUpDown::DrawDefaultImage(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    for (int i = 0; i < 2; ++i) {
        const TRect r = ButtonRect(i);
        const int state = ButtonState(i);
        if (state == 2)
            FillFramed(c, r, SkinNavyFrame, SkinPressedFill);
        else if (state == 1)
            FillFramed(c, r, SkinNavyFrame, SkinHotFill);
        else
            FillFramed(c, r, clBtnShadow, clBtnFace);
        TRect arrow = r;
        // A pressed button's arrow sinks by a pixel.
        if (state == 2) OffsetRect(arrow, 1, 1);
        // A disabled control draws its arrows in the shadow colour.
        DrawArrow(c, i, arrow, Enabled() ? clBtnText : clBtnShadow);
    }
}

void TskSkinUpDown::StartTimer(UINT Ms)
{
    // Without a window handle no timer is set and FTimerOn stays false.
    if (!HandleAllocated()) return;
    SetTimer(Handle(), RepeatTimerId, Ms);
    FTimerOn = true;
}

void TskSkinUpDown::StopTimer()
{
    // FTimerOn keeps KillTimer from being called for a timer never set; the flag is cleared either
    // way.
    if (FTimerOn && HandleAllocated()) KillTimer(Handle(), RepeatTimerId);
    FTimerOn = false;
}

void TskSkinUpDown::Step(int Button)
{
    // With Position 99, Max 100 and Increment 5, 104 is ignored by SetPosition, so the position
    // stays at 99.
    if (FIncrement == 0) return;
    SetPosition(FPosition + (Button == 0 ? FIncrement : -FIncrement));
}

void TskSkinUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler may free the control.
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    // The base handler runs first; a freed control or any other mouse button stops here.
    if (!*alive || Button != mbLeft) return;
    const int b = ButtonAt(X, Y);
    if (b < 0) return;
    FHot = b;
    FPressed = b;
    Repaint();
    // With Increment 0 nothing repeats, though the release still fires the click event.
    if (FIncrement != 0) {
        FRepeating = true;
        FFirstDelay = true;
        StartTimer(SkinRepeatDelay);
    }
}

void TskSkinUpDown::MouseMove(TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (!*alive) return;
    int hot = ButtonAt(X, Y);
    // While a button is held, only that button can become hot; hovering the other counts as none.
    if (FPressed != -1 && hot != FPressed) hot = -1;
    if (hot == FHot) return;
    // If the first delay had not passed yet, the resumed timer's first tick only switches to 100
    // ms without stepping.
    if (FPressed != -1 && FRepeating) {
        // Off the held button the repeat pauses; back on it, it resumes at once.
        if (hot == -1)
            StopTimer();
        else
            StartTimer(50);
    }
    FHot = hot;
    Repaint();
}

void TskSkinUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FPressed != -1) {
        // Copied because FPressed is cleared before Step and the click events use it.
        const int pressed = FPressed;
        StopTimer();
        FRepeating = false;
        FPressed = -1;
        const bool over = ButtonAt(X, Y) == pressed;
        if (!over) FHot = -1;
        Repaint();
        // The release counts wherever it happens: a held button steps once more as it is let go,
        // also when the pointer has slipped off it meanwhile.
        const auto alive = FAlive.Watch();
        Step(pressed);
        if (!*alive) return;
        if (pressed == 0 && OnUpButtonClick) OnUpButtonClick(this);
        if (pressed == 1 && OnDownButtonClick) OnDownButtonClick(this);
        if (!*alive) return;
    }
    // The base MouseUp runs for every button, after any step and click events.
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinUpDown::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_TIMER:
        // Other timer ids and ticks arriving after the repeat ended go to the base.
        if (Message.WParam != RepeatTimerId || !FRepeating) break;
        // The first tick ends the initial delay without stepping; later 100 ms ticks each step the
        // held button.
        if (FFirstDelay) {
            FFirstDelay = false;
            StartTimer(100);
        } else {
            Step(FPressed);
        }
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::WndProc(Message);
        // Entering afresh drops a stale hot button unless one is held.
        if (FPressed == -1) FHot = -1;
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(Message);
        FHot = -1;
        Repaint();
        return;
    case WM_DESTROY:
        // The timer is killed while the handle still exists.
        StopTimer();
        break;
    default:
        break;
    }
    TskSkinCustomControl::WndProc(Message);
}
