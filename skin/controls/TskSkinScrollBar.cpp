/*
 * A scroll bar control that draws either a plain default look or the pictures of a skin entry, and
 * turns mouse, key, wheel and timer input into position changes. Layout() is the one source of
 * geometry: the hit tests, dragging (CalcValue) and both paint paths rebuild it from the current
 * size, range, page and position. A press runs MouseDown, then ButtonDown or a page step, then a
 * timer at FirstDelay whose first tick switches it to RepeatInterval, after which TimerTick
 * repeats the step until MouseUp, leaving the part, or disabling ends it. Event handlers may free
 * the bar, so a watched flag is checked after each call that can run one.
 */
#include "skin/controls/TskSkinScrollBar.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/Strings.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/TskDataSkinScrollBarControl.h"
#include "skin/data/TskEffectBmp.h"

namespace {
// Id of the one timer the bar uses; WndProc sends a WM_TIMER carrying this id on to TimerTick.
constexpr UINT_PTR RepeatTimer = 1;
// Milliseconds between a press and the first repeated step or page.
constexpr UINT FirstDelay = 500;
// Milliseconds between later repeats.
constexpr UINT RepeatInterval = 50;

// Rounds with the runtime's Round and truncates the result to int; every pixel length and value
// rounding here goes through it.
int RoundInt(double v) { return static_cast<int>(Round(v)); }
} // namespace

// Starts as a horizontal bar, 200 by 19.
TskSkinScrollBar::TskSkinScrollBar(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    SetSkinDataName("hscrollbar");
    SetBounds(Left(), Top(), 200, 19);
    SetDefaultHeight(19);
}

// KillTimer needs the window, so the timer is only killed when one was set and the handle still
// exists.
TskSkinScrollBar::~TskSkinScrollBar()
{
    if (FTimerSet && HandleAllocated()) KillTimer(FHandle, RepeatTimer);
}

// --- properties -------------------------------------------------------------------------------------

int TskSkinScrollBar::TopLimit() const { return FPageSize != 0 ? FMax - FPageSize + 1 : FMax; }

// Min wins over the top limit: a page larger than the range must not push the position below Min,
// or owners would scroll their content past its start.
int TskSkinScrollBar::Clamped(int Value) const { return std::max(FMin, std::min(Value, TopLimit())); }

// Repaints at every change. Only at design time, and not while loading, it also switches the skin
// name, swaps width and height when they disagree with the new direction, and moves the default
// thickness across. For example, a horizontal 200 by 19 bar turned vertical becomes 19 by 200,
// with DefaultWidth 19 and DefaultHeight 0.
void TskSkinScrollBar::SetKind(TScrollBarKind Value)
{
    if (Value == FKind) return;
    FKind = Value;
    Repaint();
    if (!Designing() || ComponentState().Contains(csLoading)) return;
    if (Value == sbHorizontal) {
        SetSkinDataName("hscrollbar");
        if (Height() > Width()) SetBounds(Left(), Top(), Height(), Width());
        SetDefaultHeight(DefaultWidth());
        SetDefaultWidth(0);
    } else {
        SetSkinDataName("vscrollbar");
        if (Height() < Width()) SetBounds(Left(), Top(), Height(), Width());
        SetDefaultWidth(DefaultHeight());
        SetDefaultHeight(0);
    }
}

// Lifts the position to the new Min when it lies below it (Min 10 with Position 5 gives Position
// 10). Max and the page are not checked, and no OnChange is raised.
void TskSkinScrollBar::SetMin(int Value)
{
    const int position = std::max(FPosition, Value);
    if (Value == FMin && position == FPosition) return;
    FMin = Value;
    FPosition = position;
    Repaint();
}

// With a page, the position is pulled back so that position plus page fits the span. For example,
// Min 0, Page 10, Position 45 and a new Max of 50: 50 < 55, so the position becomes 50 - 10 + 1 =
// 41. Without a page, the position is only capped at Max. No OnChange is raised.
void TskSkinScrollBar::SetMax(int Value)
{
    int position = FPosition;
    if (FPageSize != 0) {
        // The page is measured from the span Max - Min, so with a Min above zero even a position
        // that was valid may be pulled back towards the start.
        if (Value - FMin < FPageSize + position)
            position = (Value - FMin) - FPageSize + 1;
        if (FMin > position)
            position = FMin;
    } else if (Value < position)
        position = Value;
    if (Value == FMax && position == FPosition) return;
    FMax = Value;
    FPosition = position;
    Repaint();
}

// Clamps to [Min, TopLimit]; with Min 0, Max 100 and Page 10, a request for 95 becomes 91. It
// repaints and raises OnChange only when the value really changes.
void TskSkinScrollBar::SetPosition(int Value)
{
    const int v = Clamped(Value);
    if (v == FPosition) return;
    FPosition = v;
    Repaint();
    if (OnChange) OnChange(this);
}

// Same clamping and repaint as SetPosition, but raises no OnChange.
void TskSkinScrollBar::SetPositionQuiet(int Value)
{
    const int v = Clamped(Value);
    if (v == FPosition) return;
    FPosition = v;
    Repaint();
}

// Writes the range and page unchecked, then clamps only the position against them. It always
// repaints and never raises OnChange.
void TskSkinScrollBar::SetRange(int AMin, int AMax, int APageSize, int APosition)
{
    FMin = AMin;
    FMax = AMax;
    FPageSize = APageSize;
    FPosition = Clamped(APosition);
    Repaint();
}

// Example: with Min 0, Max 100 and Position 95, a page of 10 gives 105 > 101, so the old page
// stays.
void TskSkinScrollBar::SetPageSize(int Value)
{
    // A page that would not fit is refused, yet the bar repaints in every case: a caller may write the
    // page, the same or not, to have the bar shown anew at once.
    if (FPosition + Value <= FMax - FMin + 1) FPageSize = Value;
    Repaint();
}

// SmallChange is the step used by the buttons, the arrow keys and each wheel message.
void TskSkinScrollBar::SetSmallChange(int Value)
{
    if (Value == FSmallChange) return;
    FSmallChange = Value;
    Repaint();
}

// LargeChange is the step for each page taken by a press on the track and by its repeats.
void TskSkinScrollBar::SetLargeChange(int Value)
{
    if (Value == FLargeChange) return;
    FLargeChange = Value;
    Repaint();
}

// CanFocused also decides whether a press takes the focus, whether arrow keys are kept and
// handled, and whether focus changes the thumb's look.
void TskSkinScrollBar::SetCanFocused(bool Value)
{
    // TabStop can be written on its own: the same value still brings it back in line.
    FCanFocused = Value;
    SetTabStop(Value);
}

// At run time, turning Both on saves the current skin name and switches to FBothSkinDataName;
// turning it off restores the saved name if there is one. At design time the name is left alone.
// SkinIndex is read after the switch, so a skinned bar reloads its skin.
void TskSkinScrollBar::SetBoth(bool Value)
{
    if (Value == FBoth) return;
    FBoth = Value;
    if (!Designing()) {
        if (Value) {
            FSavedSkinDataName = SkinDataName();
            SetSkinDataName(FBothSkinDataName);
        } else if (!FSavedSkinDataName.empty()) {
            SetSkinDataName(FSavedSkinDataName);
        }
    }
    if (SkinIndex() != -1)
        RefreshSkin();
    else
        Repaint();
}

// Negative widths are refused. Only the default look reads the marker (Layout takes it off the
// width), so only an unskinned bar repaints.
void TskSkinScrollBar::SetBothMarkerWidth(int Value)
{
    if (Value < 0 || Value == FBothMarkerWidth) return;
    FBothMarkerWidth = Value;
    if (SkinIndex() == -1) Repaint();
}

// --- skin -------------------------------------------------------------------------------------------

void TskSkinScrollBar::FindSkinObject()
{
    // An entry of another kind found under the name is dropped, so BarEntry falls back to a blank
    // entry rather than reading the wrong geometry.
    TskSkinCustomControl::FindSkinObject();
    if (SkinEntryAs<TskDataSkinScrollBarControl>() == nullptr) FSkinLink.Forget();
}

// A blank entry when none is linked, so callers need no null test.
const TskDataSkinScrollBarControl& TskSkinScrollBar::BarEntry() const
{
    return SkinEntryOrBlank<TskDataSkinScrollBarControl>();
}

namespace {
// The piece of a part in its state: pressed, hot or at rest. An empty pressed piece is the hot one and
// an empty hot piece the one at rest (none for the buttons, whose picture at rest is the bar's own).
TRect StatePiece(const TRect& Rest, const TRect& Hot, const TRect& Pressed, bool IsPressed, bool IsHot)
{
    // Example: with an empty Hot and an empty Pressed, a pressed part shows Rest; with only
    // Pressed empty, it shows Hot.
    const TRect& hot = IsEmptyRect(Hot) ? Rest : Hot;
    if (IsPressed) return IsEmptyRect(Pressed) ? hot : Pressed;
    return IsHot ? hot : Rest;
}
} // namespace

// --- layout -----------------------------------------------------------------------------------------

TskSkinScrollBar::TLayout TskSkinScrollBar::Layout() const
{
    // Builds the track, the buttons and the thumb in client coordinates. Without a skin, the
    // buttons are 16 pixels long and inset by 1: DownButton sits at the left or top and UpButton
    // at the right or bottom. With a skin, the entry's rectangles are used, shifted by how much
    // the control outgrows the entry's picture.
    TLayout l;
    TRect& up = l.Parts[static_cast<int>(TPart::UpButton)];
    TRect& down = l.Parts[static_cast<int>(TPart::DownButton)];
    const bool skin = SkinIndex() != -1;
    // L is the thumb's length along the bar; 16 is the default look's length.
    int L = 16;
    if (!skin) {
        // In Both mode the marker is taken off the width; only the horizontal default branch reads
        // W.
        const int W = Width() - (FBoth ? FBothMarkerWidth : 0);
        const int H = Height();
        if (Horizontal()) {
            down = Rect(1, 1, 17, H - 1);
            up = Rect(W - 17, 1, W - 1, H - 1);
            l.Track = Rect(17, 1, W - 17, H - 1);
        } else {
            down = Rect(1, 1, Width() - 1, 17);
            up = Rect(1, H - 17, Width() - 1, H - 1);
            l.Track = Rect(1, 17, Width() - 1, H - 17);
        }
    } else {
        const TskDataSkinScrollBarControl& e = BarEntry();
        // The skin thumb is as long as its picture, unless ThumbMinSize is set.
        L = Horizontal() ? e.ThumbRect.Width() : e.ThumbRect.Height();
        if (e.ThumbMinSize != 0) L = e.ThumbMinSize;
        l.Track = e.TrackArea;
        up = e.UpButtonRect;
        down = e.DownButtonRect;
        if (Horizontal()) {
            // Example: a SkinRect 100 wide in a 250-wide bar gives D = 150. The track grows by
            // 150, and each button lying right of the stretch corner RightTopPoint moves 150 to
            // the right.
            const int D = Width() - e.SkinRect.Width();
            l.Track.Right += D;
            if (up.Left > e.RightTopPoint.X) OffsetRect(up, D, 0);
            if (down.Left > e.RightTopPoint.X) OffsetRect(down, D, 0);
        } else {
            const int D = Height() - e.SkinRect.Height();
            l.Track.Bottom += D;
            if (up.Top > e.LeftBottomPoint.Y) OffsetRect(up, 0, D);
            if (down.Top > e.LeftBottomPoint.Y) OffsetRect(down, 0, D);
        }
        // With no page, a non-zero ThumbMinPageSize fixes the thumb length in place of the
        // picture's.
        if (FPageSize == 0 && e.ThumbMinPageSize != 0) L = e.ThumbMinPageSize;
    }

    // k is the position's fraction of the range; Min 0, Max 100 and Position 25 give 0.25. A range
    // of zero gives 0.
    const int R = FMax - FMin;
    double k = R == 0 ? 0.0 : (static_cast<double>(FPosition) - FMin) / R;
    const int trackStart = Horizontal() ? l.Track.Left : l.Track.Top;
    const int trackEnd = Horizontal() ? l.Track.Right : l.Track.Bottom;
    // With a page, the thumb grows to the page's share of the track. A track of 200 with Min 0,
    // Max 99 and Page 10 gives span 100 and length 20, and k runs over the 90 positions that the
    // page leaves.
    if (FPageSize != 0) {
        const int T = trackEnd - trackStart;
        const int span = FMax - FMin + 1;
        const int pageLength = span == 0 ? 0 : RoundInt(static_cast<double>(T) * FPageSize / span);
        L = std::max(L, pageLength);
        const int denom = FMax - FPageSize + 1 - FMin;
        // When the page covers the whole range, the thumb is placed at the end of a horizontal bar
        // and at the start of a vertical one.
        if (denom > 0)
            k = (static_cast<double>(FPosition) - FMin) / denom;
        else
            k = Horizontal() ? 1.0 : 0.0;
    }
    // The thumb's centre travels between half a thumb from each end of the track.
    l.TravelStart = trackStart + L / 2;
    l.TravelEnd = trackEnd - L / 2;
    // Offset is the centre's distance from TravelStart; a thumb press saves it in FDragOffset.
    l.Offset = RoundInt((l.TravelEnd - l.TravelStart) * k);
    const int centre = l.TravelStart + l.Offset;
    TRect t = l.Track;
    if (Horizontal()) {
        t.Left = centre - L / 2;
        t.Right = centre + L / 2;
        // A skin thumb takes its thickness from ThumbRect and is centred across the track; the
        // default thumb fills the track across.
        if (skin) {
            const int cross = BarEntry().ThumbRect.Height();
            t.Top = l.Track.Top + l.Track.Height() / 2 - cross / 2;
            t.Bottom = t.Top + cross;
        }
    } else {
        t.Top = centre - L / 2;
        t.Bottom = centre + L / 2;
        if (skin) {
            const int cross = BarEntry().ThumbRect.Width();
            t.Left = l.Track.Left + l.Track.Width() / 2 - cross / 2;
            t.Right = t.Left + cross;
        }
    }
    l.Parts[static_cast<int>(TPart::Thumb)] = t;
    return l;
}

// None gives an empty rectangle, so callers can pass it without a test.
TRect TskSkinScrollBar::PartRect(TPart Part) const
{
    return Part == TPart::None ? TRect() : Layout().Part(Part);
}

// The thumb is tested first, so it wins where it overlaps a button.
TskSkinScrollBar::TPart TskSkinScrollBar::PartAt(const TPoint& P) const
{
    const TLayout l = Layout();
    for (const TPart part : {TPart::Thumb, TPart::UpButton, TPart::DownButton})
        if (PtInRect(l.Part(part), P)) return part;
    return TPart::None;
}

// Maps a drag distance to a value. Offset is the pointer's movement since the press, and adding
// FDragOffset turns it into the thumb centre's new offset. Example: travel from 10 to 190 and an
// offset of 90 give ratio 0.5; with Min 0, Max 99 and Page 10, span is 90 and the result is 45.
// The ratio is clamped to 0..1, so dragging past either end stops at Min or at the top limit.
int TskSkinScrollBar::CalcValue(int Offset) const
{
    const TLayout l = Layout();
    int start = l.TravelStart;
    int end = l.TravelEnd;
    // With a page, the travel is rebuilt from the thumb as actually laid out.
    if (FPageSize != 0) {
        const TRect& t = l.Part(TPart::Thumb);
        const int size = Horizontal() ? t.Width() : t.Height();
        start = (Horizontal() ? l.Track.Left : l.Track.Top) + size / 2;
        end = (Horizontal() ? l.Track.Right : l.Track.Bottom) - size / 2;
    }
    const int off = Offset + FDragOffset;
    double ratio = end - start > 0 ? static_cast<double>(off) / (end - start) : 0.0;
    ratio = std::clamp(ratio, 0.0, 1.0);
    const int span = FPageSize != 0 ? FMax - FMin - FPageSize + 1 : FMax - FMin;
    return FMin + RoundInt(span * ratio);
}

// --- input ------------------------------------------------------------------------------------------

void TskSkinScrollBar::StepUp()
{
    // A handler replaces the default step; with OnUpButtonClick set, the position is not changed
    // here.
    if (OnUpButtonClick)
        OnUpButtonClick(this);
    else
        SetPosition(FPosition + FSmallChange);
}

void TskSkinScrollBar::StepDown()
{
    // Mirror of StepUp: OnDownButtonClick replaces the step of SmallChange down.
    if (OnDownButtonClick)
        OnDownButtonClick(this);
    else
        SetPosition(FPosition - FSmallChange);
}

// SetTimer with an id already in use replaces that timer, so this both starts the repeat and
// switches its interval.
void TskSkinScrollBar::StartTimer(UINT Interval)
{
    SetTimer(Handle(), RepeatTimer, Interval);
    FTimerSet = true;
}

// Also clears the repeat mode, unlike the pause in ButtonLeave, so a later re-entry starts
// nothing.
void TskSkinScrollBar::StopTimer()
{
    if (FTimerSet && HandleAllocated()) KillTimer(FHandle, RepeatTimer);
    FTimerSet = false;
    FRepeat = TRepeat::None;
}

// Drops every press at once, the drag and timer included. The hover part and FMouseDownFlag stay
// as they are.
void TskSkinScrollBar::ReleasePress()
{
    StopTimer();
    FDragging = false;
    FDownPart = TPart::None;
    for (TPartState& part : FParts)
        part.Down = false;
}

// The thumb records where the drag starts and its current offset for CalcValue. A button steps
// once at once and then repeats after FirstDelay.
void TskSkinScrollBar::ButtonDown(TPart P)
{
    State(P).Down = true;
    Repaint();
    // A step's handler may free the bar: the repeat then never starts.
    const auto alive = FAlive.Watch();
    switch (P) {
    case TPart::Thumb:
        // FLastPoint holds the press point, set by MouseDown just before.
        FDragStart = Horizontal() ? FLastPoint.X : FLastPoint.Y;
        FDragOffset = Layout().Offset;
        FDragging = true;
        Repaint();
        break;
    case TPart::UpButton:
        StepUp();
        if (!*alive) return;
        FRepeat = TRepeat::StepForward;
        StartTimer(FirstDelay);
        break;
    case TPart::DownButton:
        StepDown();
        if (!*alive) return;
        FRepeat = TRepeat::StepBack;
        StartTimer(FirstDelay);
        break;
    case TPart::None:
        break;
    }
}

// The part keeps its hot look only if the pointer is still on it. A thumb release ends the drag; a
// button release ends the repeat.
void TskSkinScrollBar::ButtonUp(TPart P)
{
    State(P).Down = false;
    if (P != FActivePart) State(P).MouseIn = false;
    Repaint();
    if (P == TPart::Thumb)
        FDragging = false;
    else
        StopTimer();
}

// Returning onto a held button resumes repeating at RepeatInterval, not after FirstDelay.
void TskSkinScrollBar::ButtonEnter(TPart P)
{
    State(P).MouseIn = true;
    Repaint();
    if (P != TPart::Thumb && State(P).Down) StartTimer(RepeatInterval);
}

// Leaving the part ends its hot look; for a held button the repeat is paused here.
void TskSkinScrollBar::ButtonLeave(TPart P)
{
    State(P).MouseIn = false;
    Repaint();
    if (P != TPart::Thumb && State(P).Down && FTimerSet && HandleAllocated()) {
        // Pausing keeps the repeat's mode: coming back onto the button resumes it.
        KillTimer(FHandle, RepeatTimer);
        FTimerSet = false;
    }
}

// While a part is held, only that part can be active, and moving off it makes none active, which
// pauses its repeat through ButtonLeave. The old part is left before the new one is entered.
void TskSkinScrollBar::TestActive(int X, int Y)
{
    TPart found = PartAt(Point(X, Y));
    if (FDownPart != TPart::None && found != FDownPart) found = TPart::None;
    if (found == FActivePart) return;
    const TPart left = FActivePart;
    FActivePart = found;
    if (left != TPart::None) ButtonLeave(left);
    if (FActivePart != TPart::None) ButtonEnter(FActivePart);
}

// Only the left button acts. The base handler runs first.
void TskSkinScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler may free the bar.
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft) return;
    FMouseDownFlag = true;
    FLastPoint = Point(X, Y);
    FRepeat = TRepeat::None;
    FFirstTick = true;
    const TLayout l = Layout();
    // A disabled bar shows no thumb to take hold of.
    if (const TPart part = PartAt(FLastPoint); part != TPart::None && (part != TPart::Thumb || Enabled())) {
        FDownPart = part;
        ButtonDown(part);
        return;
    }
    // A press outside the track and the parts does nothing more.
    if (!PtInRect(l.Track, FLastPoint)) return;
    const TRect& t = l.Part(TPart::Thumb);
    // A press at or past the thumb's left or top edge pages forward and raises OnPageDown after
    // the move; otherwise it pages back and raises OnPageUp.
    const bool forward = Horizontal() ? X >= t.Left : Y >= t.Top;
    if (forward) {
        SetPosition(FPosition + FLargeChange);
        if (!*alive) return;
        FRepeat = TRepeat::PageForward;
        StartTimer(FirstDelay);
        if (OnPageDown) OnPageDown(this);
    } else {
        SetPosition(FPosition - FLargeChange);
        if (!*alive) return;
        FRepeat = TRepeat::PageBack;
        StartTimer(FirstDelay);
        if (OnPageUp) OnPageUp(this);
    }
}

// FLastPoint is kept current, so the paging timer can test where the pointer stands.
void TskSkinScrollBar::MouseMove(TShiftState Shift, int X, int Y)
{
    FLastPoint = Point(X, Y);
    TestActive(X, Y);
    const auto alive = FAlive.Watch();
    // During a drag the value follows the pointer's distance from the press along the bar.
    if (FDragging) SetPosition(CalcValue((Horizontal() ? X : Y) - FDragStart));
    if (*alive) TskSkinCustomControl::MouseMove(Shift, X, Y);
}

// Ends paging and any held part. OnLastChange follows only a left-button release of the thumb.
void TskSkinScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    if (!*alive) return;
    FMouseDownFlag = false;
    // Step repeats are stopped by ButtonUp through the held part.
    if (FRepeat == TRepeat::PageBack || FRepeat == TRepeat::PageForward) StopTimer();
    const TPart held = FDownPart;
    FDownPart = TPart::None;
    if (held != TPart::None) ButtonUp(held);
    // Last: its handler may free the bar.
    if (Button == mbLeft && held == TPart::Thumb && OnLastChange) OnLastChange(this);
}

// Runs on each tick of RepeatTimer and repeats the step or page chosen at the press.
void TskSkinScrollBar::TimerTick()
{
    // A tick already queued when the bar was disabled moves nothing.
    if (!Enabled()) {
        ReleasePress();
        return;
    }
    // The first tick only switches to the fast interval, so the first repeat comes about
    // FirstDelay + RepeatInterval after the press (500 + 50 = 550 ms).
    if (FFirstTick) {
        FFirstTick = false;
        StartTimer(RepeatInterval);
        return;
    }
    // The thumb is read before the move. Paging goes on while the pointer stays beyond the thumb
    // and stops once the thumb has reached it.
    const TRect t = PartRect(TPart::Thumb);
    const auto alive = FAlive.Watch();
    switch (FRepeat) {
    case TRepeat::StepBack:
        StepDown();
        break;
    case TRepeat::StepForward:
        StepUp();
        break;
    case TRepeat::PageBack:
        // Refreshes the hover while the pointer stands still and the thumb moves under it.
        TestActive(FLastPoint.X, FLastPoint.Y);
        if (Horizontal() ? FLastPoint.X < t.Left : FLastPoint.Y < t.Top) {
            SetPosition(FPosition - FLargeChange);
            if (*alive && OnPageUp) OnPageUp(this);
        } else {
            StopTimer();
        }
        break;
    case TRepeat::PageForward:
        TestActive(FLastPoint.X, FLastPoint.Y);
        if (Horizontal() ? FLastPoint.X > t.Right : FLastPoint.Y > t.Bottom) {
            SetPosition(FPosition + FLargeChange);
            if (*alive && OnPageDown) OnPageDown(this);
        } else {
            StopTimer();
        }
        break;
    case TRepeat::None:
        break;
    }
}

// Arrow keys act only when CanFocused is set: left and up go back by SmallChange, right and down
// go forward.
void TskSkinScrollBar::KeyDown(WORD& Key, TShiftState Shift)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::KeyDown(Key, Shift);
    if (!*alive || !FCanFocused) return;
    if (Key == VK_LEFT || Key == VK_UP)
        SetPosition(FPosition - FSmallChange);
    else if (Key == VK_RIGHT || Key == VK_DOWN)
        SetPosition(FPosition + FSmallChange);
}

void TskSkinScrollBar::WndProc(TMessage& Message)
{
    // A left press on a focusable bar first takes the focus; when TakeFocusForPress returns false,
    // the press goes no further.
    if (FCanFocused && (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !TakeFocusForPress())
        return;
    // CN_COMMAND is swallowed while TakingFocus() is true.
    if (Message.Msg == CN_COMMAND && TakingFocus()) return;
    switch (Message.Msg) {
    // The base handler runs first; only the bar's own timer id reaches TimerTick.
    case WM_TIMER:
        TskSkinCustomControl::WndProc(Message);
        if (Message.WParam == RepeatTimer) TimerTick();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(Message);
        // A disabled bar takes no input: a press held on it repeats no more.
        if (!Enabled()) ReleasePress();
        Repaint();
        return;
    case WM_ERASEBKGND:
        // PaintOnErase handles the erase in place of the default.
        PaintOnErase(Message);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(Message);
        if (FCanFocused) Repaint();
        return;
    case CM_WANTSPECIALKEY:
        TskSkinCustomControl::WndProc(Message);
        // 37 to 40 are the virtual-key codes of the four arrow keys that KeyDown handles, so the
        // bar keeps them instead of letting focus navigation take them.
        if (FCanFocused && Message.WParam >= 37 && Message.WParam <= 40) Message.Result = 1;
        return;
    case WM_MOUSEWHEEL:
        // The wheel comes to the bar when the pointer is over it (the desktop scrolls what lies under
        // the pointer), focused or not: a bar that never takes the focus, beside the box it scrolls,
        // moves like one that has it.
        if (HandleAllocated()) {
            // Turned towards the user (a negative delta in the high word) scrolls forward.
            if (static_cast<std::int32_t>(Message.WParam) < 1)
                SetPosition(FPosition + FSmallChange);
            else
                SetPosition(FPosition - FSmallChange);
            // Each wheel message moves one SmallChange, whatever the size of its delta.
            return;
        }
        // Without a window handle the wheel goes to the base handler.
        TskSkinCustomControl::WndProc(Message);
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(Message);
        if (Designing()) return;
        // On leave the hover is cleared only when nothing is held; a held part keeps its state, so
        // coming back resumes it.
        if (FActivePart != TPart::None && FDownPart == TPart::None && !FDragging) {
            State(FActivePart).MouseIn = false;
            Repaint();
            FActivePart = TPart::None;
        }
        // Only forward paging stops here; backward paging ends by its own pointer test.
        if (FMouseDownFlag && FRepeat == TRepeat::PageForward) StopTimer();
        return;
    default:
        TskSkinCustomControl::WndProc(Message);
    }
}

// --- painting ---------------------------------------------------------------------------------------

void TskSkinScrollBar::DrawDefaultPart(TCanvas* C, const TLayout& L, TPart P)
{
    // The pressed look shows for a held part with the pointer on it, and for the thumb when held
    // or when a focusable bar has the focus. The hot look shows on hover. Parts with an empty
    // rectangle are skipped.
    const TPartState& p = State(P);
    const TRect& r = L.Part(P);
    if (IsEmptyRect(r)) return;
    const bool pressed =
        (p.Down && p.MouseIn) || (P == TPart::Thumb && (p.Down || (FCanFocused && Focused())));
    TColor frame = clBtnShadow;
    TColor fill = clBtnFace;
    if (pressed) {
        frame = SkinNavyFrame;
        fill = SkinPressedFill;
    } else if (p.MouseIn) {
        frame = SkinNavyFrame;
        fill = SkinHotFill;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(fill);
    C->FillRect(r);
    C->Brush()->SetColor(frame);
    C->FrameRect(r);
    if (P == TPart::UpButton) DrawArrowImage(C, r, clBlack, Horizontal() ? 2 : 4);
    if (P == TPart::DownButton) DrawArrowImage(C, r, clBlack, Horizontal() ? 1 : 3);
}

// Fills and frames the whole bitmap in the face colour; a disabled bar shows no thumb.
void TskSkinScrollBar::DrawDefaultImage(TBitmap* B)
{
    const TLayout l = Layout();
    TCanvas* c = B->Canvas();
    const TRect all = Rect(0, 0, B->Width(), B->Height());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(all);
    c->FrameRect(all);
    if (Enabled()) DrawDefaultPart(c, l, TPart::Thumb);
    DrawDefaultPart(c, l, TPart::UpButton);
    DrawDefaultPart(c, l, TPart::DownButton);
}

// Only a hovered button is drawn over the base picture, which already shows it at rest. Its piece
// is copied at its own size from the part's top-left corner.
void TskSkinScrollBar::DrawSkinPart(TCanvas* C, const TLayout& L, TPart P)
{
    const TPartState& p = State(P);
    if (!p.MouseIn) return; // the base picture shows the button at rest
    const TRect& r = L.Part(P);
    const TskDataSkinScrollBarControl& e = BarEntry();
    const TRect src = P == TPart::UpButton
        ? StatePiece(TRect(), e.ActiveUpButtonRect, e.DownUpButtonRect, p.Down, true)
        : StatePiece(TRect(), e.ActiveDownButtonRect, e.DownDownButtonRect, p.Down, true);
    if (IsEmptyRect(src) || FPicture == nullptr) return;
    C->CopyRect(Rect(r.Left, r.Top, r.Left + src.Width(), r.Top + src.Height()), FPicture->Canvas(), src);
}

// Picks the thumb and glyph pieces by state, builds the thumb in its own bitmap and draws it at
// Thumb.
void TskSkinScrollBar::DrawSkinThumb(TCanvas* C, const TRect& Thumb)
{
    const TPartState& p = State(TPart::Thumb);
    if (FPicture == nullptr || Thumb.Width() < 1 || Thumb.Height() < 1) return;
    const bool down = p.Down || (FCanFocused && Focused());
    const TskDataSkinScrollBarControl& e = BarEntry();
    const TRect src = StatePiece(e.ThumbRect, e.ActiveThumbRect, e.DownThumbRect, down, p.MouseIn);
    const TRect glyph = StatePiece(e.GlyphRect, e.ActiveGlyphRect, e.DownGlyphRect, down, p.MouseIn);
    if (IsEmptyRect(src)) return;
    TBitmap b(Thumb.Width(), Thumb.Height());
    // The thumb's length varies with a page or a ThumbMinPageSize, so its picture is stretched in
    // three parts along the bar; otherwise the piece is copied into the thumb's rectangle.
    if (FPageSize != 0 || e.ThumbMinPageSize != 0) {
        if (Horizontal())
            CreateHSkinImage(e.ThumbOffset1, e.ThumbOffset2, &b, FPicture, src, b.Width(), b.Height(),
                e.ThumbStretchEffect);
        else
            CreateVSkinImage(e.ThumbOffset1, e.ThumbOffset2, &b, FPicture, src, b.Width(), b.Height(),
                e.ThumbStretchEffect);
    } else {
        b.Canvas()->CopyRect(Rect(0, 0, b.Width(), b.Height()), FPicture->Canvas(), src);
    }
    if (!IsEmptyRect(glyph)) {
        // The glyph is centred on the thumb.
        const int gx = b.Width() / 2 - glyph.Width() / 2;
        const int gy = b.Height() / 2 - glyph.Height() / 2;
        TBitmap g(glyph.Width(), glyph.Height());
        g.Canvas()->CopyRect(Rect(0, 0, glyph.Width(), glyph.Height()), FPicture->Canvas(), glyph);
        if (e.GlyphTransparent) {
            g.SetTransparentMode(tmFixed);
            g.SetTransparentColor(e.GlyphTransparentColor);
            g.SetTransparent(true);
        }
        b.Canvas()->Draw(gx, gy, &g);
    }
    if (AlphaBlend()) {
        // Cross-faded with what lies under the thumb.
        TBitmap under(b.Width(), b.Height());
        // Copied from C at the thumb's place before the thumb is drawn, so it holds the bar
        // picture already painted there.
        under.Canvas()->CopyRect(Rect(0, 0, b.Width(), b.Height()), C, Thumb);
        TskEffectBmp own(b.Handle());
        TskEffectBmp back(under.Handle());
        // The factor is 1 - AlphaBlendValue/255: 0 at 255, about 0.5 at 128.
        own.Morph(back, 1.0 - AlphaBlendValue() / 255.0);
        own.DrawToDC(b.Canvas()->Handle(), 0, 0);
    }
    if (e.ThumbTransparent) {
        b.SetTransparentMode(tmFixed);
        b.SetTransparentColor(e.ThumbTransparentColor);
        b.SetTransparent(true);
    }
    C->Draw(Thumb.Left, Thumb.Top, &b);
}

// Order matters: first the base picture, then the hovered buttons over it, and the thumb last so
// it sits on top; a disabled bar gets no thumb.
void TskSkinScrollBar::DrawSkinImage(TBitmap* B)
{
    TskSkinCustomControl::DrawSkinImage(B);
    const TLayout l = Layout();
    DrawSkinPart(B->Canvas(), l, TPart::UpButton);
    DrawSkinPart(B->Canvas(), l, TPart::DownButton);
    if (Enabled()) DrawSkinThumb(B->Canvas(), l.Part(TPart::Thumb));
}

// The static lambda registers the enum and the class once; later calls do nothing.
void RegisterSkinScrollBarClass()
{
    static const bool done = [] {
        RegisterEnum<TScrollBarKind>({"sbHorizontal", "sbVertical"});
        using B = TskSkinScrollBar;
        RegisterClass<B, TskSkinCustomControl>("TskSkinScrollBar")
            .Prop("Kind", &B::Kind, &B::SetKind, sbHorizontal)
            .Prop("Min", &B::Min, &B::SetMin, 0)
            .Prop("Max", &B::Max, &B::SetMax, 100)
            .Prop("Position", &B::Position, &B::SetPosition, 0)
            .Prop("PageSize", &B::PageSize, &B::SetPageSize, 0)
            .Prop("SmallChange", &B::SmallChange, &B::SetSmallChange, 1)
            .Prop("LargeChange", &B::LargeChange, &B::SetLargeChange, 1)
            .Prop("CanFocused", &B::CanFocused, &B::SetCanFocused, false)
            .Prop("Both", &B::Both, &B::SetBoth, false)
            .Prop("BothMarkerWidth", &B::BothMarkerWidth, &B::SetBothMarkerWidth, 0)
            .Prop("BothSkinDataName", &B::BothSkinDataName, &B::SetBothSkinDataName)
            .Event("OnChange", &B::OnChange)
            .Event("OnLastChange", &B::OnLastChange)
            .Event("OnUpButtonClick", &B::OnUpButtonClick)
            .Event("OnDownButtonClick", &B::OnDownButtonClick)
            .Event("OnPageUp", &B::OnPageUp)
            .Event("OnPageDown", &B::OnPageDown);
        return true;
    }();
    (void)done;
}
