/*
 * The shared button behaviour over TBase: setters that store a value and repaint, Down with its
 * radio groups, and the press and release of the left mouse button. MouseDown and MouseUp hand off
 * to Press and Release, which move Down, start or stop the repeat, and call ButtonClick. FMorph
 * (the hover cross-fade) and FAnimation (the entry's frame strip) only change what StateRect and
 * PaintSkinned choose, and each asks for a repaint as it moves. Paint finds the skin entry again
 * and then draws the plain look, or the state picture built by CreateButtonImage, or a blend of
 * the rest and hot pictures while the fade runs. FSkin, filled by ReadButtonEntry, is the one
 * source of state rectangles.
 */
#include "skin/controls/TskSkinCustomButton.h"

#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TWinControl.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"

// Only FImageIndex comes from the kind of button; every other field takes its member initialiser.
template <class TBase>
TskSkinCustomButton<TBase>::TskSkinCustomButton(TComponent* AOwner, int DefaultImageIndex)
    : TBase(AOwner), FImageIndex(DefaultImageIndex)
{
}

// ---- properties

template <class TBase> void TskSkinCustomButton<TBase>::SetGlyph(TBitmap* Value)
{
    // A copy of the picture: comparing pictures costs more than the repaint, and one changed in place must show.
    FGlyph->Assign(Value);
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetNumGlyphs(int Value)
{
    // Clamped to 1..4 before the equality test: 0 becomes 1 and 7 becomes 4, so setting 7 on a
    // button already at 4 costs no repaint.
    Value = Value < 1 ? 1 : (Value > 4 ? 4 : Value);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetImageList(TCustomImageList* Value)
{
    // The same list again is a no-op; nullptr is stored like any other list.
    if (FImageList == Value) return;
    FImageList = Value;
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetImageIndex(int Value)
{
    // The index is stored even without a list, and a later SetImageList repaints with it.
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    // Without a list the index shows nothing.
    if (FImageList != nullptr) this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetLayout(TskButtonLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetMargin(int Value)
{
    // Values below -1 are dropped without a repaint; -1 itself is kept.
    if (Value < -1 || FMargin == Value) return;
    FMargin = Value;
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetSpacing(int Value)
{
    if (FSpacing == Value) return;
    FSpacing = Value;
    this->Repaint();
}

template <class TBase> void TskSkinCustomButton<TBase>::SetDown(bool Value)
{
    // A press withdrawn by clearing FDown alone (key up) still ends here: the same value starts the fade back.
    FDown = Value;
    // With the fade available, going down jumps it to the hot end and holds it there; going up
    // fades back through StartMorph, which may settle at once instead.
    if (MorphAvailable()) {
        if (Value) {
            FMorph.SetFactor(1.0);
            FMorph.Stop();
        } else {
            StartMorph();
        }
    }
    this->Repaint();
    TWinControl* parent = this->Parent();
    // The loop runs only when this button went down, has a nonzero group, AllowAllUp is off and it
    // sits in a parent.
    if (FGroupIndex == 0 || !Value || FAllowAllUp || parent == nullptr) return;
    // Radio behaviour: the others of the group go up.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        // The cast is to this same instantiation, so a push button and a speed button that share a
        // group index never raise each other; the other's SetDown(false) returns at the test above
        // and does not loop again.
        auto* other = dynamic_cast<TskSkinCustomButton*>(parent->Controls(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex && other->FDown)
            other->SetDown(false);
    }
}

// ---- skin

template <class TBase> TskDataSkinButtonControl* TskSkinCustomButton<TBase>::ReadButtonEntry()
{
    auto* entry = this->template SkinEntryAs<TskDataSkinButtonControl>();
    if (entry == nullptr) {
        // No button entry: defaults, with the active and down pictures set to the rest picture, so
        // every state shows the same piece.
        FSkin = TskButtonSkinValues();
        FSkin.ActiveSkinRect = FSkin.DownSkinRect = this->ResizableEntry().SkinRect;
        return nullptr;
    }
    // The entry's rest rectangle goes in along with the entry.
    FSkin.Read(*entry, entry->SkinRect);
    return entry;
}

template <class TBase> void TskSkinCustomButton<TBase>::RefreshSkin()
{
    // Both are cleared before the base refresh, so a paint during it finds neither a strip frame
    // of the old skin nor a half-done fade.
    FAnimation.Reset();
    FMorph.Stop();
    FMorph.SetFactor(0.0);
    TBase::RefreshSkin();
}

template <class TBase> void TskSkinCustomButton<TBase>::ComputeSkinSize(int& AWidth, int& AHeight)
{
    int w = AWidth;
    int h = AHeight;
    // The base works on copies and may set its own layout state; with UseSkinSize off the caller's
    // size goes back untouched.
    TBase::ComputeSkinSize(w, h);
    if (!FUseSkinSize) return;
    AWidth = w;
    AHeight = h;
}

template <class TBase> bool TskSkinCustomButton<TBase>::MorphAvailable() const
{
    // All four must hold: an entry found, the entry asks for the fade, skin data exists and its
    // effects are on.
    return this->SkinIndex() != -1 && FSkin.Morphing && this->SkinData() != nullptr &&
           this->SkinData()->EnableSkinEffects();
}

template <class TBase> bool TskSkinCustomButton<TBase>::AnimationAvailable() const
{
    return this->SkinIndex() != -1 && FSkin.CanAnimate(this->SkinData());
}

// ---- cross-fade and animation

template <class TBase> void TskSkinCustomButton<TBase>::StartMorph()
{
    // Either the fade cannot run or the strip is running; the factor is only forced while the
    // strip runs, and the repaint shows the settled picture.
    if (!MorphAvailable() || FAnimation.Running()) {
        // The strip animation stands in for the cross-fade; the fade's end state is taken at once.
        if (FAnimation.Running()) FMorph.SetFactor(Hot() ? 1.0 : 0.0);
        FMorph.Stop();
        this->Repaint();
        return;
    }
    FMorph.Start();
}

template <class TBase> void TskSkinCustomButton<TBase>::StartAnimation(bool Forward)
{
    if (!AnimationAvailable()) return;
    // The interval and the frame count both come from the entry as read into FSkin.
    FAnimation.Start(Forward, static_cast<unsigned>(FSkin.AnimateInterval), FSkin.FrameCount);
}

template <class TBase> void TskSkinCustomButton<TBase>::ButtonClick()
{
    // The platform's action link never copies the action's handler into OnClick, so an assigned OnClick
    // is the button's own and differs from the action's: it runs. Without one the action runs (through
    // the platform's click, which executes the link).
    if (this->OnClick) {
        this->OnClick(this);
        return;
    }
    // The action is not run at design time; calling TControl::Click by name skips any override
    // between this class and TControl.
    if (this->Action() != nullptr && !this->Designing()) this->TControl::Click();
}

// ---- mouse

template <class TBase> void TskSkinCustomButton<TBase>::Press()
{
    // A running strip is reset, so the press shows at once.
    FAnimation.Reset();
    if (!FDown) {
        FMouseIn = true;
        SetDown(true);
        // Outside a group a repeat button gets its clicks from FRepeat, and Release adds one more
        // if it lets go over the button; a group button clicks at the press.
        if (FGroupIndex == 0 && FRepeatMode)
            FRepeat.Start();
        else if (FGroupIndex != 0)
            ButtonClick();
    } else if (FGroupIndex != 0) {
        // A press on a group button that is already down only arms the next Release, which may
        // raise it.
        FReleaseArmed = true;
    }
}

template <class TBase> void TskSkinCustomButton<TBase>::Release(int X, int Y, bool DragOffLeaves)
{
    // Client coordinates with the right and bottom edges outside: with a width of 75, X = 74 is
    // over the button and X = 75 is not.
    const bool over = X >= 0 && Y >= 0 && X < this->Width() && Y < this->Height();
    if (FGroupIndex != 0) {
        // A group button goes up only when it is down, AllowAllUp is on, this release was armed by
        // a press on it while it was down, and the mouse is still over it; the armed flag is
        // cleared on every release.
        const bool raise = FDown && FAllowAllUp && FReleaseArmed && over;
        FReleaseArmed = false;
        if (raise) {
            SetDown(false);
            ButtonClick();
        }
        return;
    }
    // Taken before SetDown(false) clears FDown, so the click follows only a press that left the
    // button down.
    const bool wasDown = FDown;
    // The repeat stops wherever the button is released.
    FRepeat.Stop();
    if (over) {
        SetDown(false);
        if (wasDown) ButtonClick();
    } else {
        // Dragged off before letting go: the press is withdrawn.
        FDown = false;
        if (DragOffLeaves) FMouseIn = false;
        this->Repaint();
    }
}

template <class TBase>
void TskSkinCustomButton<TBase>::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press that could not take the focus goes no further.
    if (Button == mbLeft && !TakeFocusForPress()) return;
    // The handler may free the button.
    const auto alive = this->FAlive.Watch();
    TBase::MouseDown(Button, Shift, X, Y);
    // Checked after the base, whose handlers may free the button, disable it or run at design
    // time; only then does the press count as held by the mouse, which PressedLook reads.
    if (!*alive || Button != mbLeft || !this->Enabled() || this->Designing()) return;
    FMouseHeld = true;
    Press();
}

template <class TBase> void TskSkinCustomButton<TBase>::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The click may free the button (a handler that rebuilds the row it sits in): nothing touches it after.
    const auto alive = this->FAlive.Watch();
    // Release runs before the base MouseUp, so OnMouseUp handlers find the button already raised
    // and its click already fired.
    if (Button == mbLeft && !this->Designing()) {
        FMouseHeld = false;
        // A window hears the mouse leave on its own; a windowless button takes a release away from it as
        // the mouse gone as well.
        Release(X, Y, !Windowed);
    }
    if (!*alive) return;
    if constexpr (Windowed) {
        // The click may have hidden the button or taken its window.
        if (!this->HandleAllocated() || !this->Visible()) return;
    }
    TBase::MouseUp(Button, Shift, X, Y);
}

template <class TBase> void TskSkinCustomButton<TBase>::WndProc(TMessage& Message)
{
    // The base handles the message first; an enabled change then sets the fade back to rest and
    // forgets the mouse, so a button disabled while hovered is not drawn hot.
    TBase::WndProc(Message);
    if (Message.Msg != CM_ENABLEDCHANGED) return;
    FMorph.Stop();
    FMorph.SetFactor(0.0);
    FMouseIn = false;
    this->Repaint();
}

// ---- painting

template <class TBase> TskButtonFace TskSkinCustomButton<TBase>::Face() const
{
    // Gathers the button's glyph, image, layout and caption settings into one value; the drawing
    // itself is done by TskButtonFace::Draw.
    TskButtonFace f;
    f.Caption = this->Caption();
    f.Glyph = FGlyph.get();
    f.NumGlyphs = FNumGlyphs;
    f.Images = FImageList;
    f.ImageIndex = FImageIndex;
    f.Layout = FLayout;
    f.Margin = FMargin;
    f.Spacing = FSpacing;
    f.Enabled = this->Enabled();
    return f;
}

template <class TBase>
void TskSkinCustomButton<TBase>::DrawGlyphAndCaption(TCanvas* C, const TRect& R, bool IsActive, bool IsDown,
    TColor Color) const
{
    // The colour is set before Draw, which writes the caption with the canvas font.
    C->Font()->SetColor(Color);
    Face().Draw(C, R, IsActive, IsDown);
}

template <class TBase>
void TskSkinCustomButton<TBase>::DrawContent(TCanvas* C, const TRect& R, bool IsActive, bool IsDown, TColor Color)
{
    // The skin font is chosen only when there is an entry and UseSkinFont is on; skin data is
    // handed over only once it is loaded.
    FSkin.SelectFont(C, this->DefaultFont(), this->SkinIndex() != -1 && this->UseSkinFont(),
        this->SkinLoaded() ? this->SkinData() : nullptr);
    if (OwnerPaintsFace(C, R, IsActive, IsDown)) return;
    DrawGlyphAndCaption(C, R, IsActive, IsDown, Color);
}

template <class TBase> TRect TskSkinCustomButton<TBase>::ContentRect() const
{
    // Resize modes 0 and 1 place the content in FNewSkinClientRect when it is not empty; every
    // other case uses the whole button.
    const bool piecewise = this->FResizeMode == 0 || this->FResizeMode == 1;
    if (piecewise && !IsEmptyRect(this->FNewSkinClientRect)) return this->FNewSkinClientRect;
    return Rect(0, 0, this->Width(), this->Height());
}

template <class TBase> void TskSkinCustomButton<TBase>::ComposePicture(TBitmap* B, const TRect& R)
{
    // Stretched to the button only with UseSkinSize off, a resize mode other than 1 and a picture;
    // otherwise the control's own skin image builder composes it.
    if (!FUseSkinSize && this->FResizeMode != 1 && this->FPicture != nullptr) {
        StretchButtonPicture(B, this->FPicture, R, this->ResizableEntry().ClientRect, this->Width(), this->Height());
    } else {
        this->CreateControlSkinImage(B, this->FPicture, R);
    }
}

template <class TBase> TColor TskSkinCustomButton<TBase>::StateTextColor(bool IsActive, bool IsDown) const
{
    return FSkin.TextColor(this->Enabled(), FUseSkinFontColor, this->DefaultFont()->Color(), IsActive, IsDown);
}

template <class TBase> void TskSkinCustomButton<TBase>::DrawDefaultFrame(TCanvas* C, const TRect& R, bool HotLook) const
{
    // Pressed comes before hot and hot before rest.
    if (PressedLook())
        FillFramed(C, R, SkinNavyFrame, SkinPressedFill);
    else if (HotLook)
        FillFramed(C, R, SkinNavyFrame, SkinHotFill);
    else
        FillFramed(C, R, clBtnShadow, clBtnFace);
}

template <class TBase> TRect TskSkinCustomButton<TBase>::StateRect(bool& IsActive, bool& IsDown) const
{
    // Checked in order: disabled with a disabled picture, pressed, focused with a focus picture
    // while no strip runs, then hot or rest. IsDown is true only in the pressed case; a disabled
    // button whose entry has no disabled picture falls through and takes the other pictures.
    IsDown = false;
    if (!this->Enabled() && !IsEmptyRect(FSkin.DisabledSkinRect)) {
        IsActive = false;
        return FSkin.DisabledSkinRect;
    }
    if (PressedLook()) {
        IsActive = true;
        IsDown = true;
        return FSkin.DownSkinRect;
    }
    if (HoldsFocus() && !IsEmptyRect(FSkin.FocusedSkinRect) && !FAnimation.Running()) {
        IsActive = true;
        return FSkin.FocusedSkinRect;
    }
    // A fade standing at its hot end still counts as hot once the mouse has gone. While the strip
    // runs forward toward hot, or backward toward rest, its current frame replaces the static
    // picture.
    IsActive = Hot() || (MorphAvailable() && FMorph.Factor() >= 1.0);
    // While the strip runs its frame stands in for the picture it is heading away from or toward.
    if (FAnimation.Running() && FAnimation.Forward() == IsActive)
        return TskButtonAnimation::FrameRect(FSkin.AnimateSkinRect, this->ResizableEntry().SkinRect, FAnimation.Frame(),
            FSkin.FrameCount);
    return IsActive ? FSkin.ActiveSkinRect : this->ResizableEntry().SkinRect;
}

template <class TBase>
void TskSkinCustomButton<TBase>::CreateButtonImage(TBitmap* B, const TRect& R, bool IsActive, bool IsDown)
{
    // The picture comes first, then the focus frame, then the glyph and caption on top of both.
    ComposePicture(B, R);
    TCanvas* c = B->Canvas();
    const TRect client = ContentRect();
    if (FSkin.ShowFocus && HoldsFocus()) {
        TskSkinColors* colors = this->SkinData()->SkinColors.get();
        c->Brush()->SetStyle(bsSolid);
        // Without skin colours the system button face colour is used.
        c->Brush()->SetColor(colors != nullptr ? colors->cBtnFace : clBtnFace);
        c->DrawFocusRect(client);
    }
    DrawContent(c, client, IsActive, IsDown, StateTextColor(IsActive, IsDown));
}

template <class TBase> void TskSkinCustomButton<TBase>::DrawDefaultImage(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    const TRect r = Rect(0, 0, B->Width(), B->Height());
    DrawDefaultFrame(c, r, PlainLookHot());
    // The plain look reads FMouseIn and FDown straight, not StateRect; a disabled button writes in
    // clBtnShadow.
    DrawContent(c, r, FMouseIn, FDown, this->Enabled() ? this->DefaultFont()->Color() : clBtnShadow);
}

template <class TBase> void TskSkinCustomButton<TBase>::Paint()
{
    // A button with no width or height paints nothing.
    if (this->Width() < 1 || this->Height() < 1) return;
    // The entry is looked up again on every paint, so a skin change shows at the next one.
    this->FindSkinObject();
    if (PaintRestingFlat()) return;
    if (this->SkinIndex() == -1) {
        // The plain look through the off-screen bitmap, past the windowed control's direct frame.
        TBase::Linked::Paint();
        return;
    }
    PaintSkinned();
}

template <class TBase> void TskSkinCustomButton<TBase>::PaintSkinned()
{
    const int w = this->Width();
    const int h = this->Height();
    TBitmap b(w, h);
    // Only while the fade is between its ends and the button is enabled: the rest and hot images
    // are built in full, blended into from by FMorph.Factor() (0 rest, 1 hot), and from is drawn
    // into b.
    if (MorphAvailable() && FMorph.InBetween() && this->Enabled()) {
        TBitmap rest(w, h);
        TBitmap hot(w, h);
        CreateButtonImage(&rest, this->ResizableEntry().SkinRect, false, false);
        CreateButtonImage(&hot, FSkin.ActiveSkinRect, true, false);
        TskEffectBmp from(rest.Handle());
        TskEffectBmp to(hot.Handle());
        MorphByKind(from, to, FSkin.MorphKind, FMorph.Factor());
        from.DrawToDC(b.Canvas()->Handle(), 0, 0);
    } else {
        bool active = false;
        bool down = false;
        // Otherwise one picture, chosen by StateRect with the face flags that go with it.
        const TRect r = StateRect(active, down);
        CreateButtonImage(&b, r, active, down);
    }
    this->ShowImage(&b);
}

// These two instantiations are the only ones compiled here; any other TBase does not link.
template class TskSkinCustomButton<TskSkinCustomControl>;
template class TskSkinCustomButton<TskGraphicSkinCustomControl>;
