/*
 * Implements the base control: global mouse capture and hover tracking, shift states built from
 * key masks, size constraints, and TControl's geometry, inherited font, color and hint, action
 * link, message dispatch and mouse handling, z-order and property registration. Messages go
 * through Perform into the WindowProc set in the constructor, which starts as WndProc; WndProc
 * sends mouse messages to HandleMouseMessage, which calls the virtual MouseDown, MouseMove,
 * MouseUp, Click and DblClick and through them the events. Setters store a value, then Perform a
 * CM_ notification that WndProc turns into a repaint or an auto-size. Geometry goes through
 * SetBounds, which clamps, consults CanResize, repaints through BoundsChanged and asks the parent
 * to realign. A control that is not a TWinControl draws in its parent's window, so its
 * invalidation and mouse capture use the parent's handle.
 */
#include "platform/vcl/TControl.h"

#include <algorithm>

#include "platform/vcl/TAction.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"
#include "platform/vcl/TWinControl.h"
#include "platform/win/WinApi.h"

namespace {
// The control that gets mouse input while a button is held; both destruction paths of a control
// null it, so it never names a freed control.
TControl* gCaptureControl = nullptr;
// The control the pointer is over as SetMouseControl last set it; the next change sends it
// CM_MOUSELEAVE.
TControl* gMouseControl = nullptr;
} // namespace

TControl* GetCaptureControl() { return gCaptureControl; }

// Records Control and points the system capture at a window: a windowed control's own handle, or
// its parent's for a graphic one. A graphic control without a parent is recorded but gets no
// system capture; null releases the system capture only when some window holds it.
void SetCaptureControl(TControl* Control)
{
    gCaptureControl = Control;
    if (Control == nullptr) {
        if (GetCapture() != 0) ReleaseCapture();
        return;
    }
    // A graphic control captures through its parent's window.
    if (auto* w = dynamic_cast<TWinControl*>(Control))
        SetCapture(w->Handle());
    else if (Control->Parent() != nullptr)
        SetCapture(Control->Parent()->Handle());
}

TControl* GetMouseControl() { return gMouseControl; }

void SetMouseControl(TControl* Control)
{
    if (Control == gMouseControl) return;
    TControl* old = gMouseControl;
    gMouseControl = Control;
    if (old != nullptr) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
    // Leave goes out before enter. The second test matters because the leave handler may call
    // SetMouseControl itself; when it has moved the hover elsewhere, enter is not sent to Control.
    if (Control != nullptr && gMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Control));
}

// The key mask of a mouse message has no Alt bit, so Alt is read from the keyboard, where a
// negative state means down. Example: Keys = MK_SHIFT | MK_LBUTTON gives {ssShift, ssLeft}, plus
// ssAlt while Alt is held.
TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState s;
    if (Keys & MK_SHIFT) s.Include(ssShift);
    if (Keys & MK_CONTROL) s.Include(ssCtrl);
    if (Keys & MK_LBUTTON) s.Include(ssLeft);
    if (Keys & MK_RBUTTON) s.Include(ssRight);
    if (Keys & MK_MBUTTON) s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

// Keyboard modifiers only; no mouse button is ever included.
TShiftState KeyboardShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

namespace {
// Copies an action's state to the control it is linked to.
class TControlActionLink : public TBasicActionLink {
public:
    explicit TControlActionLink(TControl* Control) : TBasicActionLink(Control), FControl(Control) {}
    // Each override hands the value to the control's own setter, so the control sends the same CM_
    // notification as if the property had been set directly.
    void SetCaption(const std::string& Value) override { FControl->SetCaption(Value); }
    void SetEnabled(bool Value) override { FControl->SetEnabled(Value); }
    void SetVisible(bool Value) override { FControl->SetVisible(Value); }
    void SetHint(const std::string& Value) override { FControl->SetHint(Value); }

private:
    TControl* FControl;
};
} // namespace

// ---- TSizeConstraints ----

void TSizeConstraints::Changed()
{
    // TControl::Constraints sets OnChange to re-run SetBounds, so a changed limit is applied to
    // the control at once.
    if (OnChange) OnChange(this);
}
void TSizeConstraints::SetMinWidth(int Value)
{
    if (Value == FMinWidth) return;
    // Negative values are stored as 0, which Apply reads as no limit for a maximum and no floor
    // for a minimum.
    FMinWidth = std::max(0, Value);
    Changed();
}
void TSizeConstraints::SetMinHeight(int Value)
{
    if (Value == FMinHeight) return;
    FMinHeight = std::max(0, Value);
    Changed();
}
void TSizeConstraints::SetMaxWidth(int Value)
{
    if (Value == FMaxWidth) return;
    FMaxWidth = std::max(0, Value);
    Changed();
}
void TSizeConstraints::SetMaxHeight(int Value)
{
    if (Value == FMaxHeight) return;
    FMaxHeight = std::max(0, Value);
    Changed();
}
// Copies the four limits without the setters, so Changed fires once. Any other source goes to
// TPersistent::Assign, which ends in an EConvertError unless the source's AssignTo knows this
// type.
void TSizeConstraints::Assign(TPersistent* Source)
{
    auto* c = dynamic_cast<TSizeConstraints*>(Source);
    if (c == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FMinWidth = c->FMinWidth;
    FMinHeight = c->FMinHeight;
    FMaxWidth = c->FMaxWidth;
    FMaxHeight = c->FMaxHeight;
    Changed();
}
// A maximum of 0 means no limit. Minima are applied after maxima, so a minimum above the maximum
// wins: MinWidth 100, MaxWidth 80, Width 120 becomes 80, then 100.
void TSizeConstraints::Apply(int& Width, int& Height) const
{
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
    if (Width < FMinWidth) Width = FMinWidth;
    if (Height < FMinHeight) Height = FMinHeight;
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont)
{
    // Everything sent through Perform passes WindowProc; replacing it lets code see messages
    // before WndProc does.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    // Every change of the font, including the copy ParentFontChanged makes, arrives at
    // FontChanged.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    // A control keeps a link for every other component it points at; a window of many controls is
    // freed in time linear in them only if they do not each hear of every sibling going.
    HearOnlyThroughLinks();
}

// Repeats what BeforeDestruction clears, so a control removed by a plain delete instead of Free is
// also dropped from dragging, capture and hover; the parent lets go of it before the font is
// deleted.
TControl::~TControl()
{
    DragManager::ControlGone(this);
    FActionLink.reset();
    if (gCaptureControl == this) gCaptureControl = nullptr;
    if (gMouseControl == this) gMouseControl = nullptr;
    if (FParent != nullptr) FParent->RemoveControl(this);
    delete FFont;
}

// Free runs this before delete, while the derived parts still exist. csDestroying is set first, so
// from here RequestAlign does nothing and SetBounds calls no Resize.
void TControl::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    DragManager::ControlGone(this);
    if (gCaptureControl == this) gCaptureControl = nullptr;
    if (gMouseControl == this) gMouseControl = nullptr;
}

// Made on first use: until then SetBounds skips Apply. The const_cast lets this const getter
// install a handler that calls the non-const SetBounds.
TSizeConstraints* TControl::Constraints() const
{
    if (!FConstraints) {
        FConstraints = std::make_unique<TSizeConstraints>();
        auto* self = const_cast<TControl*>(this);
        // Re-sets the current bounds; SetBounds clamps them by the new limits and returns early if
        // nothing changes.
        FConstraints->OnChange = [self](TObject*) { self->SetBounds(self->FLeft, self->FTop, self->FWidth, self->FHeight); };
    }
    return FConstraints.get();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// The form reader passes the parent it read; a component that is not a windowed control is
// ignored.
void TControl::SetParentComponent(TComponent* Value)
{
    if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

// Leaves the old parent before joining the new one, then takes font, color and hint from the new
// parent where the Parent* flags ask for it; with a null parent the control keeps what it had
// inherited.
void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (AParent != nullptr) {
        AParent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        ParentShowHintChanged();
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (FConstraints) FConstraints->Apply(AWidth, AHeight);
    // Compared after clamping and constraints, so a request that clamps to the current bounds does
    // nothing.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // OnCanResize may change the proposed size through the references. When it refuses, a move
    // still goes ahead at the old size: from (10,10,50,50) to (20,10,80,50) refused gives
    // (20,10,50,50); a refusal with no move ends here.
    if ((AWidth != FWidth || AHeight != FHeight) && !CanResize(AWidth, AHeight)) {
        if (ALeft == FLeft && ATop == FTop) return;
        AWidth = FWidth;
        AHeight = FHeight;
    }
    // Taken before the fields change, so BoundsChanged can repaint the area the control left.
    const TRect old = BoundsRect();
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged(old);
    RequestAlign();
    // Resize, and so OnResize, only for a real change of size, and not while loading or being
    // destroyed.
    if (sized && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying)) Resize();
}

void TControl::BoundsChanged(const TRect& OldBounds)
{
    // A graphic control repaints where it was and where it is now.
    if (FParent != nullptr && FParent->HandleAllocated() && FVisible) {
        // TRUE erases the background, so the area left behind is cleared.
        InvalidateRect(FParent->Handle(), &OldBounds, TRUE);
        TRect now = BoundsRect();
        InvalidateRect(FParent->Handle(), &now, TRUE);
    }
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Width minus ClientWidth is the frame around the client area. Example: Width 100 with ClientWidth
// 96, SetClientWidth(200) sets Width 204.
void TControl::SetClientWidth(int Value) { SetWidth(Value + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (FHeight - ClientHeight())); }

// Adds Left and Top to whatever the parent reports, recursively; a control without a parent
// returns its own Left and Top. Example: parent origin (100,50), Left 10, Top 5 gives (110,55).
TPoint TControl::ClientOrigin() const
{
    if (FParent == nullptr) return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign) return;
    FAlign = Value;
    RequestAlign();
}

// Only stored; no realign follows here.
void TControl::SetAnchors(TAnchors Value)
{
    if (Value == FAnchors) return;
    FAnchors = Value;
}

// Turning AutoSize on sizes at once; turning it off keeps the current size.
void TControl::SetAutoSize(bool Value)
{
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    if (Value) AdjustSize();
}

// The base cannot size itself; an override returns true with the size it wants in the references.
bool TControl::CanAutoSize(int&, int&) { return false; }

// Skipped while loading; Loaded calls it again once csLoading is gone.
void TControl::AdjustSize()
{
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    int w = FWidth, h = FHeight;
    if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

// ok starts true, so with no handler every size is allowed.
bool TControl::CanResize(int& NewWidth, int& NewHeight)
{
    bool ok = true;
    if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, ok);
    return ok;
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

// Every change of bounds, alignment or visibility asks the parent to lay out again, except once
// destroying has begun.
void TControl::RequestAlign()
{
    if (FParent != nullptr && !ComponentState().Contains(csDestroying)) FParent->Realign();
}

// VisibleChanging runs while the old value is still stored; CM_VISIBLECHANGED then carries the new
// one in WParam as 1 or 0.
void TControl::SetVisible(bool Value)
{
    if (Value == FVisible) return;
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    // Invalidated here rather than through Invalidate, which skips hidden controls: hiding must
    // still clear the area.
    if (FParent != nullptr && FParent->HandleAllocated()) {
        TRect r = BoundsRect();
        InvalidateRect(FParent->Handle(), &r, TRUE);
    }
    RequestAlign();
}

// False when there is no parent; otherwise the parent must show as well.
bool TControl::Showing() const { return FVisible && FParent != nullptr && FParent->Showing(); }

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// Compared with GetText, which a class may override; SetTextValue is the store, then
// CM_TEXTCHANGED repaints and auto-sizes.
void TControl::SetText(const std::string& Value)
{
    if (Value == GetText()) return;
    SetTextValue(Value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetTextValue(const std::string& Value) { FText = Value; }

// FFontChanging tells a copy from the parent apart from a direct change; only a direct change ends
// inheriting the parent's font.
void TControl::FontChanged()
{
    if (!FFontChanging) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value)
{
    if (Value == FParentFont) return;
    FParentFont = Value;
    ParentFontChanged();
}

// The copy runs with FFontChanging set, so FontChanged keeps FParentFont; the font's change still
// Performs CM_FONTCHANGED.
void TControl::ParentFontChanged()
{
    if (!FParentFont || FParent == nullptr) return;
    FFontChanging = true;
    FFont->Assign(FParent->Font());
    FFontChanging = false;
    FParentFont = true;
}

// Setting a color, even the current one, ends inheriting the parent's color; only a real change
// repaints.
void TControl::SetColor(TColor Value)
{
    if (Value == FColor) {
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    if (Value == FParentColor) return;
    FParentColor = Value;
    ParentColorChanged();
}

// Takes the parent's color and repaints only when it differs; the flag stays true either way.
void TControl::ParentColorChanged()
{
    if (!FParentColor || FParent == nullptr) return;
    if (FColor != FParent->Color()) {
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED, 0, 0);
    }
    FParentColor = true;
}

void TControl::SetShowHint(bool Value)
{
    // Any direct set, even of the current value, stops following the parent.
    FParentShowHint = false;
    if (Value == FShowHint) return;
    FShowHint = Value;
    // Children that take their parent's setting follow it.
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

// True takes the parent's value at once; false keeps the current value.
void TControl::SetParentShowHint(bool Value)
{
    FParentShowHint = Value;
    ParentShowHintChanged();
}

void TControl::ParentShowHintChanged()
{
    if (!FParentShowHint || FParent == nullptr || FParent->ShowHint() == FShowHint) return;
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (Value == FPopupMenu) return;
    FPopupMenu = Value;
}

void TControl::SetCursor(TCursor Value)
{
    if (Value == FCursor) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value)
{
    // Compared with the action the link holds, not with FAction.
    if (Value == Action()) return;
    FAction = Value;
    if (Value == nullptr) {
        FActionLink.reset();
        return;
    }
    // The link is made once and reused for every later action; null drops it.
    if (!FActionLink) FActionLink = std::make_unique<TControlActionLink>(this);
    FActionLink->SetAction(Value);
}

// Without the link Action() reports none and Click executes nothing.
void TControl::ActionGone() { FActionLink.reset(); }

// TComponent::Loaded clears csLoading first, so the AdjustSize skipped while loading now runs;
// parent font and color are taken again for those still following it.
void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    AdjustSize();
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Result starts at 0, so a message nobody answers returns 0.
    TMessage m{Msg, WParam, LParam, 0};
    WindowProc(m);
    return m.Result;
}

// The base drops messages it does not handle.
void TControl::DefaultHandler(TMessage&) {}

void TControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        HandleMouseMessage(Message);
        return;
    case CM_MOUSEENTER:
        if (OnMouseEnter) OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        if (OnMouseLeave) OnMouseLeave(this);
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        // Only a font change can alter the size text needs; enabled and color changes just
        // repaint.
        if (Message.Msg == CM_FONTCHANGED) AdjustSize();
        return;
    case CM_TEXTCHANGED:
        Invalidate();
        AdjustSize();
        return;
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        ParentShowHintChanged();
        return;
    case CM_VISIBLECHANGED:
        // SetVisible has already repainted and asked for layout.
        return;
    // Releases capture and forgets a pending press, so a following button-up does not click.
    case CM_CANCELMODE:
        if (gCaptureControl == this) SetCaptureControl(nullptr);
        FControlState.Exclude(csLButtonDown).Exclude(csClicked);
        return;
    // LParam holds a screen position; Result 1 tells the sender a handler or menu took it.
    case WM_CONTEXTMENU: {
        TPoint p = ParamPoint(Message.LParam);
        if (DoContextPopup(p)) Message.Result = 1;
        return;
    }
    default:
        DefaultHandler(Message);
    }
}

void TControl::HandleMouseMessage(TMessage& Message)
{
    // Each half is a signed 16-bit value, so under capture a position left of or above the control
    // comes out negative, such as -10, rather than near 65535.
    const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(Message.LParam)));
    const int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(Message.LParam)));
    TShiftState shift = KeysToShiftState(Message.WParam);
    // A disabled control ignores every mouse message, button-ups included.
    if (!FEnabled) return;
    // A click or a press may free the control (a button that closes its form does): what would follow
    // it then does not run.
    const auto alive = FAlive.Watch();
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Armed before the press is handled: the drag only begins once the pointer moves.
        if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning))
            DragManager::Begin(this, ClientToScreen({x, y}));
        // With csCaptureMouse, moves and the release keep coming to this control after the pointer
        // leaves it.
        if (FControlStyle.Contains(csCaptureMouse)) SetCaptureControl(this);
        FControlState.Include(csLButtonDown);
        // Only classes with csClickEvents arm a click; the release clicks only when it is still
        // armed.
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
        // DblClick runs before MouseDown, and MouseDown then sees ssDouble; if DblClick freed the
        // control, nothing more runs.
        if (Message.Msg == WM_LBUTTONDBLCLK) {
            shift.Include(ssDouble);
            if (FControlStyle.Contains(csDoubleClicks)) DblClick();
            if (!*alive) return;
        }
        MouseDown(mbLeft, shift, x, y);
        break;
    case WM_LBUTTONUP: {
        // Read before clearing. Capture is released before Click, so it is not held while a click
        // handler runs.
        const bool clicked = FControlState.Contains(csClicked);
        FControlState.Exclude(csLButtonDown).Exclude(csClicked);
        if (gCaptureControl == this) SetCaptureControl(nullptr);
        // Only a release inside the client area clicks: pressing, then moving off and releasing,
        // does not.
        if (clicked && ClientRect().Contains({x, y})) Click();
        if (*alive && !ComponentState().Contains(csDestroying)) MouseUp(mbLeft, shift, x, y);
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (Message.Msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
        MouseDown(mbRight, shift, x, y);
        break;
    case WM_RBUTTONUP:
        // The release may go on to show a context menu.
        RightButtonReleased({x, y}, shift);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (Message.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
        MouseDown(mbMiddle, shift, x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    }
}

// OnContextPopup is asked first, with client coordinates; if it sets handled, nothing else
// happens. Otherwise an auto-popup menu is told the control and shown at the screen position.
// Returns whether either took the request.
bool TControl::DoContextPopup(TPoint ScreenPos)
{
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, ScreenToClient(ScreenPos), handled);
    if (handled) return true;
    if (FPopupMenu != nullptr && FPopupMenu->AutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(ScreenPos.X, ScreenPos.Y);
        return true;
    }
    return false;
}

// Returns true when the release was left to others: false when the control died, began destroying
// or showed a popup.
bool TControl::RightButtonReleased(TPoint ClientPos, TShiftState Shift)
{
    const auto alive = FAlive.Watch();
    MouseUp(mbRight, Shift, ClientPos.X, ClientPos.Y);
    if (!*alive || ComponentState().Contains(csDestroying)) return false;
    return !DoContextPopup(ClientToScreen(ClientPos));
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

// OnClick takes precedence: with both set, the action is not executed.
void TControl::Click()
{
    if (OnClick)
        OnClick(this);
    else if (FActionLink)
        FActionLink->Execute(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

bool TControl::Dragging() const { return DragManager::IsDragging(this); }

// The parent counts as the dock host only while it is a dock site.
TWinControl* TControl::HostDockSite() const { return FParent != nullptr && FParent->DockSite() ? FParent : nullptr; }

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

// Without OnDragOver the drop is refused; with it, the handler starts from accept and may refuse.
void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = false;
    if (!OnDragOver) return;
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DoStartDock(TDragDockObject*& DragObject)
{
    if (OnStartDock) OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int X, int Y)
{
    if (OnEndDock) OnEndDock(this, Target, X, Y);
}

void TControl::Invalidate()
{
    if (FParent != nullptr && FParent->HandleAllocated() && FVisible) {
        TRect r = BoundsRect();
        // A csOpaque control paints all its pixels, so the background is not erased first.
        InvalidateRect(FParent->Handle(), &r, !FControlStyle.Contains(csOpaque));
    }
}

void TControl::Repaint()
{
    Invalidate();
    // Update makes the parent paint what is pending at once.
    Update();
}

void TControl::Update()
{
    if (FParent != nullptr) FParent->Update();
}

// A windowed control goes to the end of its parent's FWinControls and to the top of the window
// order; a graphic one to the end of FControls, then repaints. Without a parent only a windowed
// control's own window moves.
void TControl::BringToFront()
{
    auto* self = dynamic_cast<TWinControl*>(this);
    if (FParent == nullptr) {
        if (self != nullptr && self->HandleAllocated()) SetWindowPos(self->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    if (self != nullptr) {
        auto& list = FParent->FWinControls;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        list.push_back(self);
        if (self->HandleAllocated()) SetWindowPos(self->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto& list = FParent->FControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
        Invalidate();
    }
    // The order of aligned siblings does not change with the z-order, but the picture does.
}

// Mirrors BringToFront towards the front of the lists and HWND_BOTTOM; a control without a parent
// does nothing.
void TControl::SendToBack()
{
    if (FParent == nullptr) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        auto& list = FParent->FWinControls;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        list.insert(list.begin(), self);
        if (self->HandleAllocated()) SetWindowPos(self->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto& list = FParent->FControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.insert(list.begin(), this);
        Invalidate();
    }
}

// Follows the parents to the top; null when the topmost one is not a form.
TCustomForm* TControl::GetParentForm() const
{
    const TControl* c = this;
    while (c->FParent != nullptr) c = c->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void RegisterControlClasses()
{
    // A static local's initializer runs once, so later calls do nothing; component classes are
    // registered first, as TControl is registered with TComponent as its base.
    static const bool done = [] {
        RegisterComponentClasses();
        RegisterEnum<TAlign>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
        RegisterEnum<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
        RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
        RegisterEnum<TTextLayout>({"tlTop", "tlCenter", "tlBottom"});
        RegisterEnum<TDragMode>({"dmManual", "dmAutomatic"});
        RegisterEnum<TDragKind>({"dkDrag", "dkDock"});
        const std::pair<const char*, int> cursors[] = {
            {"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross}, {"crIBeam", crIBeam},
            {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
            {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag}, {"crNoDrop", crNoDrop},
            {"crHSplit", crHSplit}, {"crVSplit", crVSplit}, {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},
            {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp}, {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};
        // The cursor names become integer identifiers, so a form description may give Cursor by
        // name.
        for (auto& [name, value] : cursors) RegisterIntegerIdent(name, value);
        RegisterClass<TSizeConstraints>("TSizeConstraints")
            .Prop("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
            .Prop("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
            .Prop("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
            .Prop("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
        RegisterClass<TControl, TComponent>("TControl")
            .Prop("Left", &TControl::Left, &TControl::SetLeft)
            .Prop("Top", &TControl::Top, &TControl::SetTop)
            .Prop("Width", &TControl::Width, &TControl::SetWidth)
            .Prop("Height", &TControl::Height, &TControl::SetHeight)
            .Prop("Align", &TControl::Align, &TControl::SetAlign, alNone)
            .Prop("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
            .Prop("Constraints", &TControl::Constraints)
            .Prop("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false)
            .Prop("Caption", &TControl::Caption, &TControl::SetCaption)
            .Prop("Text", &TControl::Text, &TControl::SetText)
            .Prop("Color", &TControl::Color, &TControl::SetColor)
            .Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
            .Prop("Font", &TControl::Font)
            .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .Prop("Hint", &TControl::Hint, &TControl::SetHint)
            .Prop("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
            .Prop("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
            .Prop("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
            .Prop("Action", &TControl::Action, &TControl::SetAction)
            .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Prop("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Event("OnClick", &TControl::OnClick)
            .Event("OnDblClick", &TControl::OnDblClick)
            .Event("OnMouseDown", &TControl::OnMouseDown)
            .Event("OnMouseMove", &TControl::OnMouseMove)
            .Event("OnMouseUp", &TControl::OnMouseUp)
            .Event("OnMouseEnter", &TControl::OnMouseEnter)
            .Event("OnMouseLeave", &TControl::OnMouseLeave)
            .Event("OnResize", &TControl::OnResize)
            .Event("OnCanResize", &TControl::OnCanResize)
            .Event("OnContextPopup", &TControl::OnContextPopup)
            .Prop("DragMode", &TControl::DragMode, &TControl::SetDragMode, dmManual)
            .Prop("DragKind", &TControl::DragKind, &TControl::SetDragKind, dkDrag)
            .Prop("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
            .Event("OnStartDrag", &TControl::OnStartDrag)
            .Event("OnDragOver", &TControl::OnDragOver)
            .Event("OnDragDrop", &TControl::OnDragDrop)
            .Event("OnEndDrag", &TControl::OnEndDrag)
            .Event("OnStartDock", &TControl::OnStartDock)
            .Event("OnEndDock", &TControl::OnEndDock)
            .Ignored({"Ctl3D", "ParentCtl3D", "BiDiMode", "ParentBiDiMode", "HelpContext", "HelpType", "HelpKeyword",
                      "DesignSize", "ImeMode", "ImeName", "ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight"});
        return true;
    }();
    (void)done;
}
