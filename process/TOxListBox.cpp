/*
 * Shows a list box's own strings or, while a data provider is active, that provider's rows, and
 * draws items itself when they wrap, are aligned or lie over a background picture. Switching to a
 * provider parks the own strings in FInternalList and keeps the window's rows as blank
 * placeholders whose count follows the consumer strings. Drawing, measuring and the text and
 * search messages then read from the provider, and the own strings come back when it goes.
 * FQuietRows marks row edits the component makes itself, which the item hooks skip. FMaxWidth
 * tracks the widest item for the horizontal extent, and FHorzOffset moves the picture with the
 * horizontal bar.
 */
#include "process/TOxListBox.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gfx/Drawing.h"
#include "platform/gfx/Regions.h"
#include "platform/gfx/TDeviceContext.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/ScrollInfo.h"
#include "platform/vcl/TypInfo.h"
#include "process/TOxItemsSearchs.h"

namespace {

// Tallest item a measured text may make.
constexpr int kMaxItemHeight = 255;
// How close to the top or bottom edge a drag scrolls the list.
constexpr int kDragScrollMargin = 5;
// Room left of the text in a drag picture.
constexpr int kDragImageIndent = 15;

// Maps the alignment to the DrawText flag used for measuring and drawing; any other value draws
// left-aligned.
UINT AlignmentFlag(TAlignment Alignment)
{
    return Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
}

// True for the two styles that give the window a horizontal bar, and so a scrollable extent wider
// than the client area.
bool HasHorizontalBar(TScrollStyle Style)
{
    return Style == ssHorizontal || Style == ssBoth;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TOxListBoxBackground::TOxListBoxBackground() : FImage(std::make_unique<TBitmap>()) {}

// The picture is copied into the owned bitmap, so the caller keeps its own; Changed fires even for
// the same picture.
void TOxListBoxBackground::SetImage(TBitmap* Value)
{
    FImage->Assign(Value);
    Changed();
}

void TOxListBoxBackground::SetFillMode(TOxListboxFillMode Value)
{
    // An unchanged value returns early so OnChange does not restyle and repaint the list for
    // nothing.
    if (FFillMode == Value)
        return;
    FFillMode = Value;
    Changed();
}

void TOxListBoxBackground::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

bool TOxListBoxBackground::DoDraw() const
{
    // A picture without width or height would make tiling step by nothing: it counts as none.
    return FVisible && !FImage->Empty() && FImage->Width() > 0 && FImage->Height() > 0;
}

// Copies all three settings without firing OnChange; the owner must restyle itself after an
// Assign.
void TOxListBoxBackground::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TOxListBoxBackground*>(Source)) {
        FImage->Assign(other->Image());
        FFillMode = other->FillMode();
        FVisible = other->Visible();
        return;
    }
    TPersistent::Assign(Source);
}

void TOxListBoxBackground::Changed()
{
    // The list box sets this in its constructor; without a handler a change is only stored.
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------------------------

TOxCustomListBox::TOxCustomListBox(TComponent* AOwner)
    : TOxExCustomListBox(AOwner), FBackground(std::make_unique<TOxListBoxBackground>())
{
    // A background change can force an owner-draw style (UpdateStyle), and any change needs a
    // repaint.
    FBackground->OnChange = [this](TObject*) {
        UpdateStyle();
        Invalidate();
    };
    // The consumer's change notices drive the switch between own strings and provider rows; the
    // two handlers run as a Changing/Changed pair.
    FConsumer = std::make_unique<TOxDataConsumer>(this, std::initializer_list<int>{1, 3});
    FConsumer->OnChanging = [this](TObject*, int Reason) { ProviderChangingHandler(Reason); };
    FConsumer->OnChanged = [this](TObject*, int Reason) { ProviderChangedHandler(Reason); };
    FConsumer->OnServiceCreated = [this](TObject*, TOxDataConsumerAggregatedObject* Service) { SubServiceCreatedHandler(Service); };
    // Wraps the consumer as a TStrings, so the text messages and GetShownItems can treat provider
    // rows like ordinary strings.
    FConsumerStrings = std::make_unique<TOxConsumerStrings>(*FConsumer);
}

TStrings* TOxCustomListBox::GetShownItems() const
{
    // The strings that measuring, drawing and the extent work on: the provider's while it is
    // active, the window's own otherwise.
    return FProviderActive ? static_cast<TStrings*>(FConsumerStrings.get()) : Items();
}

void TOxCustomListBox::ProviderChangingHandler(int Reason)
{
    // Only drItemAdded notices switch the source; any other reason is left to
    // ProviderChangedHandler's refresh.
    if (Reason != drItemAdded)
        return;
    // A switch away from the provider: it stops counting as active now, and FProviderChanging
    // tells the Changed half to bring the parked strings back.
    if (FProviderActive && !FProviderChanging) {
        FProviderActive = false;
        FProviderChanging = true;
    } else if (!FProviderActive && !FProviderChanging && !FUseInternal) {
        // A switch to a provider: the own strings are parked first, so clearing the rows for the
        // placeholders loses nothing.
        MoveItemsToInternalList();
    }
}

void TOxCustomListBox::ProviderChangedHandler(int Reason)
{
    // Activation: inactive and not mid-switch means ProviderChangingHandler parked the strings, so
    // the rows are cleared quietly and the provider takes over.
    if (Reason == drItemAdded) {
        if (!FProviderActive && !FProviderChanging) {
            FProviderChanging = true;
            FProviderActive = true;
            FQuietRows = true;
            Items()->Clear(); // the rows are the view's from now on
            FQuietRows = false;
        } else if (!FProviderActive && FProviderChanging && FUseInternal) {
            // Deactivation: the Changing half cleared FProviderActive and set FProviderChanging,
            // so the parked strings go back into the window.
            MoveItemsToWindow();
        }
    }
    // Refreshes the placeholder count and repaints while the provider is active, except for other
    // reasons that arrive in the middle of a switch.
    if (!(FProviderChanging && Reason != drItemAdded) && FProviderActive) {
        UpdateItemCount();
        Invalidate();
    }
    // Ends the switch only on the notice that began it, so the pair of handlers sees the same
    // FProviderChanging state.
    if (Reason == drItemAdded)
        FProviderChanging = false;
}

void TOxCustomListBox::SubServiceCreatedHandler(TOxDataConsumerAggregatedObject* Service)
{
    // Only a view list gets these settings: new items open at once and the depth has no limit, so
    // nested rows show as one flat indented list.
    auto* view = dynamic_cast<TOxDataConsumerViewList*>(Service);
    if (!view)
        return;
    view->SetExpandNewItems(true);
    view->SetExpandDepth(-1);
    view->Rebuild();
}

void TOxCustomListBox::UpdateItemCount()
{
    // Without a provider the window's rows are the real strings and must not be padded or trimmed.
    if (!FProviderActive)
        return;
    TStrings& rows = *Items();
    // Measuring a new row may make the window afresh, which updates the count itself: the counts
    // are compared anew at each step, and a nested update leaves the rows quiet for this one.
    const bool quiet = FQuietRows;
    FQuietRows = true;
    // Blank rows are enough: their text is never shown, since drawing and the text messages read
    // the consumer strings by index.
    while (rows.Count() < FConsumerStrings->Count())
        rows.Add("");
    // Trims from the front; any row serves, since every placeholder is blank.
    while (rows.Count() > FConsumerStrings->Count())
        rows.Delete(0);
    FQuietRows = quiet;
}

// Keeps each string with its object, so MoveItemsToWindow can restore both in the same order.
void TOxCustomListBox::MoveItemsToInternalList()
{
    TStrings& rows = *Items();
    FInternalList.Clear();
    for (int i = 0; i < rows.Count(); ++i)
        FInternalList.AddObject(rows.Strings(i), rows.Objects(i));
    // The clear is quiet, so no OnDeleteString or OnChange fires for strings that are only parked.
    FQuietRows = true;
    rows.Clear();
    FQuietRows = false;
    FUseInternal = true;
}

void TOxCustomListBox::MoveItemsToWindow()
{
    TStrings& rows = *Items();
    // Quiet and batched: the restored strings raise no OnAddString or OnChange and the window
    // redraws once at EndUpdate.
    FQuietRows = true;
    rows.BeginUpdate();
    rows.Clear();
    for (int i = 0; i < FInternalList.Count(); ++i)
        rows.AddObject(FInternalList.Strings(i), FInternalList.Objects(i));
    rows.EndUpdate();
    FQuietRows = false;
    FInternalList.Clear();
    FUseInternal = false;
}

void TOxCustomListBox::DrawProviderItem(TCanvas* Canvas, TRect R, TOwnerDrawState State, int Index)
{
    TOxDataConsumerViewList* view = FConsumer->ViewList();
    if (!view)
        return;
    // The window's owner-draw states, one for one, in the provider's terms.
    TOxProviderDrawState state;
    const std::pair<TOwnerDrawStateItem, TOxProviderDrawStateItem> same[] = {
        {odSelected, pdsSelected}, {odGrayed, pdsGrayed}, {odDisabled, pdsDisabled}, {odChecked, pdsChecked},
        {odFocused, pdsFocused},   {odDefault, pdsDefault}, {odHotLight, pdsHot}};
    for (const auto& [od, pds] : same)
        if (State.Contains(od))
            state.Include(pds);
    if (!Enabled())
        state.Include(pdsGrayed).Include(pdsDisabled);
    // The lock is held until the method returns, so the item and its level stay valid while they
    // are drawn.
    const TScopeExit lock = FConsumer->Lock();
    IOxDataItem* item = view->Item(Index);
    // Indents by the row's depth: a row at level 2 with an indent of 16 starts 32 pixels right of
    // the item rectangle.
    R.Left += view->Level(Index) * view->LevelIndent();
    // The item's own renderer comes first, then one offered by the list that holds it, then plain
    // text.
    if (auto* renderer = OxSupports<IOxDataItemRenderer>(item)) {
        renderer->Draw(Canvas, R, state);
    } else if (auto* listRenderer = OxSupports<IOxDataItemsRenderer>(item->Items())) {
        listRenderer->DrawItem(Canvas, R, item, state);
    } else {
        // An item without text shows SItemHasNoText; OnGetText may still replace whatever text is
        // chosen.
        std::string text = item->HasText() ? item->Text() : std::string(SItemHasNoText);
        DoGetText(Index, text);
        Canvas->TextRect(R, R.Left, R.Top, text);
    }
}

TSize TOxCustomListBox::MeasureProviderItem(int Index)
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    // Default size for an item with no view: the client width less 4 and one line of text at the
    // current font.
    TSize size{ClientWidth() - 4, canvas->TextHeight("Wy")};
    if (TOxDataConsumerViewList* view = FConsumer->ViewList()) {
        const TScopeExit lock = FConsumer->Lock();
        IOxDataItem* item = view->Item(Index);
        if (auto* renderer = OxSupports<IOxDataItemRenderer>(item))
            size = renderer->Measure(canvas);
        else if (auto* listRenderer = OxSupports<IOxDataItemsRenderer>(item->Items()))
            size = listRenderer->MeasureItem(canvas, item);
        else
            size = canvas->TextExtent(item->HasText() ? item->Text() : std::string(SItemHasNoText));
        // The indent is added to every measured width, matching the left shift in
        // DrawProviderItem.
        size.cx += view->Level(Index) * view->LevelIndent();
    }
    // Keeps the height between ItemHeight and kMaxItemHeight: a measured 300 becomes 255 and a
    // measured 10 with an ItemHeight of 16 becomes 16.
    size.cy = std::max(std::min(size.cy, kMaxItemHeight), ItemHeight());
    return size;
}

TOxCustomListBox::~TOxCustomListBox()
{
    // Checked by the drawing methods, which then skip any paint messages that still arrive while
    // the control is torn down.
    FDestroying = true;
}

bool TOxCustomListBox::WordWraps() const
{
    // Wrapping needs a fixed width: a horizontal bar (ssHorizontal, ssBoth) gives unlimited width,
    // so multi-line items then stay on one line.
    return FMultiLine && (FScrollBars == ssNone || FScrollBars == ssVertical);
}

int TOxCustomListBox::TextLineHeight()
{
    Canvas()->Font()->Assign(Font());
    return GetTextHeight(Canvas());
}

void TOxCustomListBox::UpdateStyle()
{
    // While a form is being read the properties arrive one by one; Loaded applies the style once
    // they are all set.
    if (ComponentState().Contains(csLoading))
        return;
    const TListBoxStyle old = Style();
    TListBoxStyle style = old;
    // Wrapped items differ in height, so multi-line needs variable owner draw; centred or
    // right-aligned text needs owner draw only.
    if (FMultiLine)
        style = lbOwnerDrawVariable;
    else if (FAlignment != taLeftJustify)
        style = lbOwnerDrawFixed;
    // A visible picture needs owner draw of some kind; a variable style already set by multi-line
    // is kept.
    if (FBackground->Visible() && style != lbOwnerDrawFixed && style != lbOwnerDrawVariable)
        style = lbOwnerDrawFixed;
    if (style != old)
        SetStyle(style);
    // Leaving the standard style gives owner-drawn items a height of one text line, plus 2 for the
    // focus rectangle when it is shown.
    if (old == lbStandard && style != lbStandard) {
        SetItemHeight(TextLineHeight() + (FShowFocusRect ? 2 : 0));
        UpdateHorizontalExtent();
    }
}

void TOxCustomListBox::Loaded()
{
    TOxExCustomListBox::Loaded();
    UpdateStyle();
}

void TOxCustomListBox::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    UpdateStyle();
    Invalidate();
}

void TOxCustomListBox::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value)
        return;
    FScrollBars = Value;
    // The bars are the window's style.
    RecreateWnd();
}

void TOxCustomListBox::CreateParams(TCreateParams& Params)
{
    TOxExCustomListBox::CreateParams(Params);
    // Both bar bits are cleared first, so FScrollBars alone decides which bars the new window
    // gets.
    Params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
    if (HasHorizontalBar(FScrollBars))
        Params.Style |= WS_HSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        Params.Style |= WS_VSCROLL;
}

void TOxCustomListBox::CreateWnd()
{
    // A new window starts unscrolled, so the picture's horizontal shift starts at 0 again.
    FHorzOffset = 0;
    TOxExCustomListBox::CreateWnd();
    // With a provider active the placeholder rows are brought back to the consumer's count.
    UpdateItemCount();
    if (HandleAllocated() && HasHorizontalBar(FScrollBars))
        UpdateHorizontalExtent();
}

void TOxCustomListBox::SetMultiLine(bool Value)
{
    if (FMultiLine == Value)
        return;
    FMultiLine = Value;
    UpdateStyle();
    // Multi-line drops the horizontal bar, since wrapping needs one (WordWraps), and clears the
    // extent, which no longer applies.
    if (FMultiLine) {
        if (FScrollBars == ssBoth)
            SetScrollBars(ssVertical);
        else if (FScrollBars == ssHorizontal)
            SetScrollBars(ssNone);
        FMaxWidth = 0;
        Perform(LB_SETHORIZONTALEXTENT, 0, 0);
    } else {
        // Back to single lines: every item is measured again for the widest.
        UpdateHorizontalExtent();
    }
}

void TOxCustomListBox::SetShowFocusRect(bool Value)
{
    if (FShowFocusRect == Value)
        return;
    FShowFocusRect = Value;
    // The focus rectangle takes 2 pixels of each item's height, so the height and the extent are
    // set again.
    SetItemHeight(TextLineHeight() + (FShowFocusRect ? 2 : 0));
    UpdateHorizontalExtent();
    if (Focused())
        Invalidate();
}

void TOxCustomListBox::SetSelectedTextColor(TColor Value)
{
    if (FSelectedTextColor == Value)
        return;
    FSelectedTextColor = Value;
    Invalidate();
}

void TOxCustomListBox::SetSelectedColor(TColor Value)
{
    if (FSelectedColor == Value)
        return;
    FSelectedColor = Value;
    Invalidate();
}

void TOxCustomListBox::SetDisabledTextColor(TColor Value)
{
    if (FDisabledTextColor == Value)
        return;
    FDisabledTextColor = Value;
    Invalidate();
}

TSize TOxCustomListBox::MeasureString(const std::string& S, int Limit)
{
    Canvas()->Font()->Assign(Font());
    // Limit 0 means no wrap width, so the text is measured on one line. With Limit 200 the text
    // wraps at 198 and the result is r.Right + 4 wide, which leaves a margin on each side.
    TRect r{0, 0, Limit == 0 ? INT_MAX / 2 : Limit - 2, 1};
    Canvas()->TextRect(r, S, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | AlignmentFlag(FAlignment));
    TSize size;
    size.cx = r.Right + 4;
    // Same height bounds as MeasureProviderItem: at least ItemHeight, at most kMaxItemHeight
    // unless ItemHeight is larger.
    size.cy = std::max(std::min(r.Bottom, kMaxItemHeight), ItemHeight());
    return size;
}

void TOxCustomListBox::UpdateHorizontalExtent()
{
    // Items wrap at the client width when wrapping; otherwise they are measured unwrapped for
    // their full width.
    const int limit = WordWraps() ? ClientWidth() : 0;
    int widest = 0;
    TStrings& shown = *GetShownItems();
    for (int i = 0; i < shown.Count(); ++i) {
        const TSize size = MeasureString(shown.Strings(i), limit);
        // Variable-height rows each get their measured height here, since the window asks only
        // when an item is added.
        if (FMultiLine)
            Perform(LB_SETITEMHEIGHT, static_cast<WPARAM>(i), size.cy);
        if (!WordWraps())
            widest = std::max(widest, size.cx);
    }
    // While wrapping no extent is kept: text never runs past the client width.
    if (!WordWraps())
        SetMaxWidth(widest);
}

void TOxCustomListBox::SetMaxWidth(int Width)
{
    // Skipping an unchanged width avoids sending the extent message again on every insert.
    if (WordWraps() || Width == FMaxWidth)
        return;
    FMaxWidth = Width;
    Perform(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(Width), 0);
}

void TOxCustomListBox::MeasureItem(int Index, int& Height)
{
    // The base class measures when the user handles OnMeasureItem, when all rows are one line high
    // (neither multi-line nor provider), or for an index outside the shown rows.
    if (OnMeasureItem || !(FMultiLine || FProviderActive) || Index < 0 || Index >= GetShownItems()->Count()) {
        TOxExCustomListBox::MeasureItem(Index, Height);
        return;
    }
    if (FProviderActive)
        Height = MeasureProviderItem(Index).cy;
    else
        Height = MeasureString(Items()->Strings(Index), WordWraps() ? ClientWidth() : 0).cy;
}

void TOxCustomListBox::FontChanged()
{
    TOxExCustomListBox::FontChanged();
    Canvas()->Font()->Assign(Font());
    // Only owner-drawn items have a height to set; the standard style follows the font by itself.
    if (Style() != lbStandard)
        SetItemHeight(TextLineHeight() + (FShowFocusRect ? 2 : 0));
    UpdateHorizontalExtent();
}

void TOxCustomListBox::ItemsEditing()
{
    // An edit of the list's own strings ends the provider's turn: its strings come back first.
    if (!FQuietRows && FConsumer && FConsumer->Provider())
        FConsumer->SetProvider(nullptr);
}

void TOxCustomListBox::ItemInserted(int Index)
{
    TOxExCustomListBox::ItemInserted(Index);
    if (FQuietRows)
        return;
    const std::string s = Items()->Strings(Index);
    if (!WordWraps()) {
        Canvas()->Font()->Assign(Font());
        // The widest of two measurements, so the extent covers the text however it is drawn. The
        // extent only grows here; ItemDeleted shrinks it.
        const int w = std::max(Canvas()->TextWidth(s + " ") % 65536, MeasureString(s, 0).cx);
        if (w > FMaxWidth)
            SetMaxWidth(w);
    }
    // Appends are reported; inserts in the middle are not.
    if (Index == Items()->Count() - 1) {
        if (OnAddString)
            OnAddString(this, s);
        if (OnChange)
            OnChange(this);
    }
}

void TOxCustomListBox::ItemDeleting(int Index)
{
    TOxExCustomListBox::ItemDeleting(Index);
    if (FQuietRows)
        return;
    // The text is read while the item is still there.
    FDeletingText = Items()->Strings(Index);
    // Only an item at least as wide as FMaxWidth can shrink the extent. With items 120, 300 and
    // 300 wide, deleting either 300 one triggers a full re-measure, which still finds 300.
    FDeletingWidest = !WordWraps() && MeasureString(FDeletingText, 0).cx >= FMaxWidth;
    if (OnDeleteString)
        OnDeleteString(this, FDeletingText);
}

void TOxCustomListBox::ItemDeleted(int Index)
{
    TOxExCustomListBox::ItemDeleted(Index);
    if (FQuietRows)
        return;
    // The full re-measure runs after the removal, so the deleted item is no longer counted.
    if (FDeletingWidest) {
        FDeletingWidest = false;
        UpdateHorizontalExtent();
    }
    if (OnChange)
        OnChange(this);
}

void TOxCustomListBox::ItemsCleared()
{
    TOxExCustomListBox::ItemsCleared();
    // An empty list has no width to scroll.
    FMaxWidth = 0;
    Perform(LB_SETHORIZONTALEXTENT, 0, 0);
}

void TOxCustomListBox::Changed()
{
    // Perform sends the message at once, so CM_CHANGED is handled before this returns.
    Perform(CM_CHANGED, 0, 0);
}

void TOxCustomListBox::DoGetText(int Index, std::string& Text)
{
    if (OnGetText)
        OnGetText(this, Index, Text);
}

void TOxCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (FDestroying)
        return;
    // A user OnDrawItem replaces all default drawing, focus rectangle included.
    if (OnDrawItem) {
        TOxExCustomListBox::DrawItem(Index, Rect, State);
        return;
    }
    DefaultDrawItem(Index, Rect, State);
    if (FShowFocusRect && State.Contains(odFocused))
        Canvas()->DrawFocusRect(Rect);
}

void TOxCustomListBox::DefaultDrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (FDestroying)
        return;
    TCanvas* c = Canvas();
    TRect r = Rect;
    // With a horizontal bar the row spans from 0 to the wider of client width and extent, so fill
    // and background cover the part scrolled into view.
    if (HasHorizontalBar(FScrollBars))
        r = TRect{0, Rect.Top, std::max(ClientWidth(), FMaxWidth), Rect.Bottom};
    HDC dc = c->Handle();
    if (FBackground->DoDraw()) {
        // The picture shows through: the selection colours give way to the plain text colour.
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(Font()->Color());
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        DrawBackground(dc, true);
        RestoreDC(dc, saved);
    }
    // Index -1 (an empty list with focus) or an index past the shown rows gets the background but
    // no text.
    if (Index >= 0 && Index < GetShownItems()->Count()) {
        // Over a picture the row is not filled; the brush style was set to clear above, so text
        // draws transparently.
        if (!FBackground->DoDraw())
            c->FillRect(r);
        const UINT flags = AlignmentFlag(FAlignment) | DT_NOPREFIX | (FMultiLine ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        r.Left += 2;
        if (FProviderActive) {
            DrawProviderItem(c, r, State, Index);
        } else {
            std::string text = Items()->Strings(Index);
            DoGetText(Index, text);
            c->TextRect(r, text, flags);
        }
    }
    // With a picture behind it a selected row is marked by inverting its pixels, as the selection
    // colour gave way to the plain text colour.
    if (FBackground->DoDraw() && State.Contains(odSelected))
        InvertRect(dc, r);
}

void TOxCustomListBox::DrawBackground(HDC DC, bool Shifted)
{
    if (DC == nullptr || !FBackground->DoDraw() || FDestroying)
        return;
    TRect area = ClientRect();
    TRect clip;
    const int kind = GetClipBox(DC, clip);
    // A null clip region means nothing of the DC is visible and there is nothing to paint.
    if (kind == NULLREGION)
        return;
    // When the clip box cannot be read, the whole client area counts as visible.
    if (kind == RGN_ERROR)
        clip = area;
    if (Shifted)
        OffsetRect(area, FHorzOffset, 0);
    TCanvas canvas;
    canvas.SetHandle(DC);
    TBitmap* image = FBackground->Image();
    if (FBackground->FillMode() == bfmStretch) {
        canvas.StretchDraw(area, image);
    } else {
        const int w = image->Width();
        const int h = image->Height();
        // Tiles start at the client origin, one picture apart; DoDraw guarantees both sizes are
        // positive, so the loops end. Only tiles meeting the clip box are drawn.
        for (int top = 0; top < area.Bottom; top += h)
            for (int left = 0; left < area.Right; left += w) {
                TRect tile{left, top, left + w, top + h};
                TRect overlap;
                if (IntersectRect(overlap, tile, clip))
                    canvas.Draw(left, top, image);
            }
    }
    // The DC belongs to the caller; the temporary canvas is detached from it before it goes out of
    // scope.
    canvas.SetHandle(nullptr);
}

bool TOxCustomListBox::DoEraseBackground(TCanvas* Canvas, LPARAM Param)
{
    // Returning true reports the erase as handled, so the default erase does not paint over the
    // picture.
    if (FBackground->DoDraw()) {
        DrawBackground(Canvas->Handle(), false);
        return true;
    }
    return TOxExCustomListBox::DoEraseBackground(Canvas, Param);
}

void TOxCustomListBox::MouseEnter(TControl* Control)
{
    // Repaints only on a real crossing, so repeated enter or leave notices cost nothing.
    const bool wasOver = MouseOver();
    TOxExCustomListBox::MouseEnter(Control);
    if (FHotTrack && !wasOver)
        Invalidate();
}

void TOxCustomListBox::MouseLeave(TControl* Control)
{
    const bool wasOver = MouseOver();
    TOxExCustomListBox::MouseLeave(Control);
    if (FHotTrack && wasOver)
        Invalidate();
}

void TOxCustomListBox::Scroll(TMessage& Message)
{
    const bool horizontal = Message.Msg == WM_HSCROLL;
    bool dontScroll = false;
    const TOxScrollEvent& event = horizontal ? OnHorizontalScroll : OnVerticalScroll;
    // The handler may set dontScroll to stop the window from scrolling; the offset and repaint
    // below still run.
    if (event)
        event(this, Message, dontScroll);
    if (!dontScroll)
        TOxExCustomListBox::WndProc(Message);
    if (horizontal) {
        // The picture moves with the items: its offset follows the bar's share of the extent.
        FHorzOffset = 0;
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        if (FBackground->DoDraw() && FMaxWidth > 0 && HandleAllocated() && GetScrollInfo(Handle(), SB_HORZ, si) && si.nMax > 0)
            FHorzOffset = static_cast<int>(std::lround(static_cast<double>(FMaxWidth) / si.nMax * si.nPos));
    }
    // The picture stays put while the rows move, so the whole client area is repainted.
    if (FBackground->DoDraw())
        Invalidate();
}

bool TOxCustomListBox::ProviderMessage(TMessage& Message)
{
    // Without a provider the window answers from its own strings.
    if (!FProviderActive)
        return false;
    switch (Message.Msg) {
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        const int i = static_cast<int>(Message.WParam);
        // The rows are blank placeholders, so the text comes from the consumer strings; an index
        // outside them answers LB_ERR as the window would.
        if (i < 0 || i >= FConsumerStrings->Count()) {
            Message.Result = LB_ERR;
            return true;
        }
        const std::string text = FConsumerStrings->Strings(i);
        if (Message.Msg == LB_GETTEXT && Message.LParam != 0)
            std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<char*>(Message.LParam));
        Message.Result = static_cast<LRESULT>(text.size());
        return true;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const std::string text = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
        // The start index is read as signed, so -1, the usual value for searching the whole list,
        // stays -1.
        const int start = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
        const int found = Message.Msg == LB_FINDSTRING ? TOxItemsSearchs::SearchPrefix(*FConsumerStrings, text, start, false)
                                                       : TOxItemsSearchs::SearchExactString(*FConsumerStrings, text, start, false);
        // LB_SELECTSTRING selects the found row as well as returning its index; -1 leaves the
        // selection alone.
        if (Message.Msg == LB_SELECTSTRING && found >= 0)
            Perform(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        Message.Result = found;
        return true;
    }
    default:
        return false;
    }
}

void TOxCustomListBox::WndProc(TMessage& Message)
{
    // Provider text and search messages are answered before anything else reaches the window.
    if (ProviderMessage(Message))
        return;
    switch (Message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(Message);
        return;
    case CN_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
        TCanvas* c = Canvas();
        c->Font()->Assign(Font());
        // Starts each item from the control's normal colours; the selection and disabled colours
        // are laid over them below.
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        TOwnerDrawState state;
        if (dis->itemState & ODS_SELECTED)
            state.Include(odSelected);
        if (dis->itemState & ODS_FOCUS)
            state.Include(odFocused);
        if (dis->itemState & ODS_GRAYED)
            state.Include(odGrayed);
        if (dis->itemState & ODS_DISABLED)
            state.Include(odDisabled);
        if (static_cast<int>(dis->itemID) >= 0) {
            if (state.Contains(odSelected)) {
                c->Brush()->SetColor(FSelectedColor);
                c->Font()->SetColor(FSelectedTextColor);
            }
            // Set after the selection colours, so a disabled or grayed item shows
            // FDisabledTextColor even when selected.
            if (state.Contains(odGrayed) || state.Contains(odDisabled) || !Enabled())
                c->Font()->SetColor(FDisabledTextColor);
            DrawItem(static_cast<int>(dis->itemID), dis->rcItem, state);
        } else {
            // No item (itemID -1): only the background or fill and, with focus, the focus
            // rectangle.
            if (FBackground->DoDraw())
                Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c->Handle()), 0);
            else
                c->FillRect(dis->rcItem);
            if (state.Contains(odFocused))
                ::DrawFocusRect(c->Handle(), dis->rcItem);
        }
        // Result 1 tells the window the item has been drawn.
        Message.Result = 1;
        return;
    }
    default:
        TOxExCustomListBox::WndProc(Message);
        return;
    }
}

void TOxCustomListBox::MoveSelectedUp()
{
    // Provider rows belong to the provider and cannot be reordered here; MoveSelectedDown, the
    // drag methods and DeleteSelected leave them alone too.
    if (FProviderActive)
        return;
    TStrings& items = *Items();
    if (MultiSelect()) {
        // A selected first item means the block cannot move up, and then nothing moves.
        if (items.Count() == 0 || SelCount() == 0 || Selected(0))
            return;
        // Ascending order moves a run of selected items together: with 2 and 3 selected, 2 moves
        // to 1 first, then 3 to 2.
        for (int i = 1; i < items.Count(); ++i)
            if (Selected(i)) {
                items.Exchange(i, i - 1);
                SetSelected(i, false);
                SetSelected(i - 1, true);
            }
        return;
    }
    const int index = ItemIndex();
    if (index > 0) {
        items.Exchange(index, index - 1);
        SetItemIndex(index - 1);
    }
}

void TOxCustomListBox::MoveSelectedDown()
{
    if (FProviderActive)
        return;
    TStrings& items = *Items();
    if (MultiSelect()) {
        // Mirror of MoveSelectedUp: a selected last item stops the move, and the scan from the
        // bottom keeps a run of selected items together.
        if (items.Count() == 0 || SelCount() == 0 || Selected(items.Count() - 1))
            return;
        for (int i = items.Count() - 2; i >= 0; --i)
            if (Selected(i)) {
                items.Exchange(i, i + 1);
                SetSelected(i, false);
                SetSelected(i + 1, true);
            }
        return;
    }
    const int index = ItemIndex();
    // The last item cannot move down, and -1 (nothing selected) does nothing.
    if (index >= 0 && index < items.Count() - 1) {
        items.Exchange(index, index + 1);
        SetItemIndex(index + 1);
    }
}

void TOxCustomListBox::DeleteSelected()
{
    TStrings& items = *Items();
    if (FProviderActive) {
    } else if (MultiSelect()) {
        // Deleting from the end keeps the indices of the items not yet visited valid.
        for (int i = items.Count() - 1; i >= 0; --i)
            if (Selected(i))
                items.Delete(i);
    } else if (const int index = ItemIndex(); index != -1) {
        items.Delete(index);
        // The selection moves to the item above the deleted one, or to the first when the first
        // was deleted.
        if (items.Count() > 0)
            SetItemIndex(std::max(index - 1, 0));
    }
    // Sent even when nothing was deleted, a provider being active included.
    Changed();
}

void TOxCustomListBox::DefaultStartDrag()
{
    // Clamped to the last item; an empty list or no selection gives -1 and no drag picture.
    FDragIndex = std::min(ItemIndex(), Items()->Count() - 1);
    if (FProviderActive)
        FDragIndex = -1;
    if (FDragIndex >= 0)
        CreateDragImage(Items()->Strings(FDragIndex));
}

void TOxCustomListBox::CreateDragImage(const std::string& S)
{
    if (!FDragImage)
        FDragImage = std::make_unique<TBitmap>();
    TCanvas* measure = Canvas();
    measure->Font()->Assign(Font());
    TSize size = measure->TextExtent(S);
    // Multi-line text is measured wrapped, so the picture shows the item's full width and all its
    // lines.
    if (FMultiLine) {
        TRect r{0, 0, INT_MAX / 2, 1};
        measure->TextRect(r, S, DT_CALCRECT | DT_WORDBREAK | AlignmentFlag(FAlignment));
        size = TSize{r.Right, r.Bottom};
    }
    size.cx += kDragImageIndent;
    FDragImage->SetSize(size.cx, size.cy);
    TCanvas* c = FDragImage->Canvas();
    c->Font()->Assign(Font());
    c->Font()->SetColor(clBlack);
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect{0, 0, size.cx, size.cy});
    TRect text{kDragImageIndent, 0, size.cx, size.cy};
    c->TextRect(text, S, FMultiLine ? DT_WORDBREAK | AlignmentFlag(FAlignment) : DT_SINGLELINE);
    // The white fill is made transparent, so only the text shows while dragging.
    FDragImage->SetTransparentColor(clWhite);
    SetControlStyle(ControlStyle() + csDisplayDragImage);
}

bool TOxCustomListBox::DefaultDragOver(TObject* Source, int /*X*/, int Y)
{
    // Only drags from this list, and never of provider rows, are accepted.
    if (Source != this || FProviderActive)
        return false;
    // Within kDragScrollMargin pixels of the top or bottom edge the list scrolls one line, so a
    // drop can reach rows that are out of sight.
    if (Y < kDragScrollMargin) {
        Perform(WM_VSCROLL, SB_LINEUP, 0);
        Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
    } else if (ClientHeight() - Y <= kDragScrollMargin) {
        Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
    }
    return true;
}

void TOxCustomListBox::DefaultDragDrop(TObject* Source, int X, int Y)
{
    TStrings& items = *Items();
    if (Source != this || FProviderActive || FDragIndex < 0 || FDragIndex >= items.Count())
        return;
    const std::string text = items.Strings(FDragIndex);
    void* object = items.Objects(FDragIndex);
    // With true ItemAtPos gives -1 below the last item, and the item is then appended.
    int target = ItemAtPos(TPoint{X, Y}, true);
    const int top = TopIndex();
    // Deleting the dragged item first moves every later index up by one: dragging item 2 onto item
    // 5 inserts at 4, just before the item that was 5.
    if (target > FDragIndex)
        target -= 1;
    items.Delete(FDragIndex);
    if (target < 0)
        items.AddObject(text, object);
    else
        items.InsertObject(target, text, object);
    // Restores the scroll position, so the delete and insert do not make the list jump.
    SetTopIndex(top);
}

void RegisterOxListBoxClasses()
{
    // The lambda runs once, on the first call; the base classes and enums are registered before
    // the classes that use them.
    static const bool done = [] {
        RegisterListBoxClasses();
        RegisterOxDataConsumerClasses();
        RegisterEnum<TOxListboxFillMode>({"bfmTile", "bfmStretch"});
        RegisterEnum<TScrollStyle>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
        using B = TOxListBoxBackground;
        RegisterClass<B>("TOxListBoxBackground")
            .Prop("FillMode", &B::FillMode, &B::SetFillMode, bfmTile)
            .Prop("Visible", &B::Visible, &B::SetVisible, false)
            .Ignored({"DoDraw", "Image"});
        using E = TOxExCustomListBox;
        RegisterClass<E, TCustomListBox>("TOxExCustomListBox")
            .Prop("HintColor", &E::HintColor, &E::SetHintColor, clDefault)
            .Prop("DotNetHighlighting", &E::DotNetHighlighting, &E::SetDotNetHighlighting, false)
            .Event("OnParentColorChange", &E::OnParentColorChange)
            .Ignored({"AboutOx", "Ctl3D", "ParentCtl3D", "Flat", "ParentFlat"});
        using L = TOxCustomListBox;
        RegisterClass<L, E>("TOxCustomListBox")
            .Prop("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify)
            .Prop("Background", &L::Background)
            .Prop("Provider", &L::Consumer)
            .Prop("DisabledTextColor", &L::DisabledTextColor, &L::SetDisabledTextColor, clGrayText)
            .Prop("HotTrack", &L::HotTrack, &L::SetHotTrack, false)
            .Prop("MultiLine", &L::MultiLine, &L::SetMultiLine, false)
            .Prop("ScrollBars", &L::ScrollBars, &L::SetScrollBars, ssBoth)
            .Prop("SelectedColor", &L::SelectedColor, &L::SetSelectedColor, clHighlight)
            .Prop("SelectedTextColor", &L::SelectedTextColor, &L::SetSelectedTextColor, clHighlightText)
            .Prop("ShowFocusRect", &L::ShowFocusRect, &L::SetShowFocusRect, true)
            .Event("OnGetText", &L::OnGetText)
            .Event("OnSelectCancel", &L::OnSelectCancel)
            .Event("OnChange", &L::OnChange)
            .Event("OnDeleteString", &L::OnDeleteString)
            .Event("OnAddString", &L::OnAddString)
            .Event("OnVerticalScroll", &L::OnVerticalScroll)
            .Event("OnHorizontalScroll", &L::OnHorizontalScroll);
        RegisterClass<TOxListBox, L>("TOxListBox");
        return true;
    }();
    (void)done;
}
