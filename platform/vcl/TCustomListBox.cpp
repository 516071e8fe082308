/*
 * Implements a list box that draws and manages itself instead of wrapping a native list window.
 * TListBoxStrings wraps a string list and reports each edit to the owning list box through hooks
 * (ItemInserted, ItemDeleting, ItemDeleted, ItemsCleared, ItemsChanged). Those hooks keep the
 * per-item selection flags, variable heights, caret (FItemIndex), anchor and top index lined up
 * with the items. Layout comes from VisibleRows, MaxTopIndex, ItemRect and ItemAtPos in one of
 * three modes: fixed-height rows, variable-height rows, or columns that scroll sideways by whole
 * columns. Keyboard, mouse, scroll-bar and LB_ messages all end in the same setters (MoveTo,
 * SetTopIndex, SetItemIndex), and RegisterListBoxClasses publishes the streamed properties once.
 */
#include "platform/vcl/TCustomListBox.h"

#include <algorithm>

#include "platform/gfx/Drawing.h"
#include "platform/gfx/Text.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"

// ---- TListBoxStrings ----

std::string TListBoxStrings::Get(int Index) const { return FList.Get(Index); }

void TListBoxStrings::Put(int Index, const std::string& S)
{
    // Every mutator calls ItemsEditing on the list box before it touches FList.
    FListBox->ItemsEditing();
    // A sorted list takes a changed string at its sorted place.
    if (FList.Sorted()) {
        // The sorted branch goes through Delete and AddObject, so their hooks do the list box
        // bookkeeping, and the object pointer moves with the string to its new index.
        void* obj = FList.GetObject(Index);
        Delete(Index);
        AddObject(S, obj);
        return;
    }
    // An unsorted replace keeps the count and every index, so only ItemsChanged is needed rather
    // than an insert or delete hook.
    FList.Put(Index, S);
    FListBox->ItemsChanged();
}

void TListBoxStrings::Insert(int Index, const std::string& S)
{
    FListBox->ItemsEditing();
    // Inserting at a chosen position would break the sort order, so sorted lists refuse it; Index
    // equal to Count appends.
    if (FList.Sorted()) throw EListError("Operation not allowed on sorted list");
    if (Index < 0 || Index > FList.Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FList.Insert(Index, S);
    // ItemInserted adds a selection slot and shifts the caret and anchor past the new row.
    FListBox->ItemInserted(Index);
}

int TListBoxStrings::AddObject(const std::string& S, void* Object)
{
    FListBox->ItemsEditing();
    int index;
    if (FList.Sorted()) {
        const int before = FList.Count();
        index = FList.AddObject(S, Object);
        // When the count is unchanged no hook runs, so no selection slot is added for the ignored
        // string.
        if (FList.Count() == before) return index; // a duplicate the list ignores
    } else {
        // Unsorted adds always append, e.g. with 3 items the new one gets index 3.
        index = FList.Count();
        FList.InsertObject(index, S, Object);
    }
    FListBox->ItemInserted(index);
    return index;
}

void TListBoxStrings::Delete(int Index)
{
    FListBox->ItemsEditing();
    // The bounds check comes before any hook, so a bad index leaves the list box state untouched.
    // ItemDeleting runs while the item still exists; ItemDeleted runs after removal.
    if (Index < 0 || Index >= FList.Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FListBox->ItemDeleting(Index);
    FList.Delete(Index);
    FListBox->ItemDeleted(Index);
}

void TListBoxStrings::PutObject(int Index, void* Object)
{
    FListBox->ItemsEditing();
    // Replacing the object changes no text or position, so no hook runs afterwards.
    FList.PutObject(Index, Object);
}

void TListBoxStrings::Clear()
{
    FListBox->ItemsEditing();
    FList.Clear();
    // ItemsCleared resets the flags, caret, anchor and top index to the now empty list.
    FListBox->ItemsCleared();
}

void TListBoxStrings::SetUpdateState(bool Updating)
{
    // While FUpdating is set, ItemsChanged returns at once; ending the update runs it once to
    // catch up on all the edits made meanwhile.
    FListBox->FUpdating = Updating;
    if (!Updating) FListBox->ItemsChanged();
}

void TListBoxStrings::SetSorted(bool Value)
{
    // A redundant set returns early, which keeps the current selection and scroll position.
    if (Value == FList.Sorted()) return;
    FList.SetSorted(Value);
    FListBox->ItemsCleared(); // the order changed under every index
}

// ---- TCustomListBox ----

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(new TListBoxStrings(this))
{
    // FItems was built in the initializer with this, so its hooks reach this control; the
    // destructor deletes it, making the list box its owner.
    FControlStyle = {csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

TCustomListBox::~TCustomListBox() { delete FItems; }

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Both bars are requested here; UpdateScrollInfo later checks WS_HSCROLL in the live window
    // style before setting the sideways bar.
    Params.Style |= WS_VSCROLL | WS_HSCROLL;
    // The extended style is read when the window is created, which is why SetBorderStyleValue
    // recreates the window.
    if (FBorderSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

int TCustomListBox::ItemHeight() const
{
    // Owner-draw styles use the stored FItemHeight, raised to at least 1; only lbStandard measures
    // the font.
    if (FStyle == lbOwnerDrawFixed || FStyle == lbOwnerDrawVariable || FStyle == lbVirtualOwnerDraw) return std::max(1, FItemHeight);
    // Standard items are one line of the font.
    HDC dc = CreateCompatibleDC(nullptr);
    // The font is selected into a memory DC to read its metrics, and the old font is put back
    // before the DC is deleted.
    HFONT old = SelectObject(dc, FFont->Handle());
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return std::max(1, static_cast<int>(tm.tmHeight));
}

int TCustomListBox::ItemHeightOf(int Index) const
{
    // This falls back to ItemHeight in fixed modes and for an index outside the measured range,
    // such as -1.
    if (VariableHeights() && Index >= 0 && Index < static_cast<int>(FItemHeights.size())) return FItemHeights[static_cast<size_t>(Index)];
    return ItemHeight();
}

void TCustomListBox::MeasureItem(int Index, int& Height)
{
    // The default is the style's ItemHeight; an OnMeasureItem handler may change Height for the
    // item.
    Height = ItemHeight();
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::MeasureAllItems()
{
    // The vector is sized to Count first so each index written below is valid.
    FItemHeights.assign(static_cast<size_t>(Count()), 0);
    for (int i = 0; i < Count(); ++i) {
        int h = ItemHeight();
        MeasureItem(i, h);
        // Heights below 1 are raised, so a handler returning 0 still gives a 1-pixel row.
        FItemHeights[static_cast<size_t>(i)] = std::max(1, h);
    }
}

void TCustomListBox::SetScrollWidth(int Value)
{
    // Negative widths become 0, which turns sideways scrolling off.
    Value = std::max(0, Value);
    if (Value == FHorizontalExtent) return;
    FHorizontalExtent = Value;
    // Keeps the offset within [0, extent - ClientWidth]; e.g. extent 300, client 200 and offset
    // 150 give 100, and an extent narrower than the client gives 0.
    FHorzPos = std::max(0, std::min(FHorzPos, FHorizontalExtent - ClientWidth()));
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::SetItemHeight(int Value)
{
    // Heights below 1 are ignored, so ItemHeight can never divide by zero in fixed mode.
    if (Value == FItemHeight || Value < 1) return;
    FItemHeight = Value;
    // Rows per page changed, so the top index is re-clamped against the new MaxTopIndex.
    SetTopIndex(FTopIndex);
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    // Switching into a variable style measures every item, so FItemHeights matches Count before
    // any layout reads it.
    if (VariableHeights()) MeasureAllItems();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    if (Value == FMultiSelect) return;
    FMultiSelect = Value;
    // All flags are cleared; turning multi-select on seeds the flag of the current caret item, and
    // turning it off makes Selected read FItemIndex again.
    FSelected.assign(static_cast<size_t>(Count()), 0);
    if (Value && FItemIndex >= 0) FSelected[static_cast<size_t>(FItemIndex)] = 1;
    Invalidate();
}

void TCustomListBox::SetSorted(bool Value)
{
    FItems->SetSorted(Value);
}

void TCustomListBox::SetColumns(int Value)
{
    // Negative counts become 0, which means plain rows without columns.
    Value = std::max(0, Value);
    if (Value == FColumns) return;
    FColumns = Value;
    // SetTopIndex snaps the top index to a column start under the new layout.
    SetTopIndex(FTopIndex);
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::SetBorderStyleValue(int Value)
{
    // Any nonzero value means a single border.
    const bool single = Value != 0;
    if (single == FBorderSingle) return;
    FBorderSingle = single;
    RecreateWnd();
}

int TCustomListBox::VisibleRows() const
{
    // In fixed mode a partly shown row is not counted, e.g. ClientHeight 100 and ItemHeight 16
    // give 6; the result is never below 1.
    if (!VariableHeights()) return std::max(1, ClientHeight() / ItemHeight());
    // Whole items from the top one down.
    int rows = 0;
    // Counts items from the top while the running bottom fits; e.g. heights 30, 40, 50 in 100
    // pixels give bottoms 30, 70, 120, so 2 rows.
    for (int i = FTopIndex, y = 0; i < Count() && (y += ItemHeightOf(i)) <= ClientHeight(); ++i) ++rows;
    return std::max(1, rows);
}

int TCustomListBox::MaxTopIndex() const
{
    const int rows = VisibleRows();
    if (FColumns > 0) {
        // The top index moves by whole columns.
        const int lastColumn = std::max(0, (Count() - 1) / rows);
        const int firstShown = std::max(0, lastColumn - FColumns + 1);
        return firstShown * rows;
    }
    if (VariableHeights()) {
        // The lowest top that still fills the window down to the last item.
        int top = Count();
        // Walks up from the last item while heights still fit; e.g. last heights 40, 30, 20 in a
        // 100-pixel window with a 20 above them stops at 90 used, so top is Count - 3.
        for (int used = 0; top > 0 && used + ItemHeightOf(top - 1) <= ClientHeight(); --top) used += ItemHeightOf(top - 1);
        return std::min(top, std::max(0, Count() - 1));
    }
    // Fixed mode, e.g. Count 20 and 6 rows gives a highest top of 14; an empty list gives 0.
    return std::max(0, Count() - rows);
}

void TCustomListBox::SetTopIndex(int Value)
{
    Value = std::max(0, std::min(Value, MaxTopIndex()));
    // Column mode snaps down to a column start, e.g. 14 with 6 rows becomes 12.
    if (FColumns > 0) Value -= Value % VisibleRows();
    if (Value == FTopIndex) {
        // Even with the same top, the range or page may have changed for callers such as
        // SetItemHeight, so the bars are still refreshed.
        UpdateScrollInfo();
        return;
    }
    FTopIndex = Value;
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::UpdateScrollInfo()
{
    // With no window handle there is no scroll bar to set.
    if (!HandleAllocated()) return;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    const int rows = VisibleRows();
    if (FColumns > 0) {
        // Scrolled by columns: positions are column numbers.
        si.nMin = 0;
        // Example: Count 25 and 6 rows give columns 0 to 4, a page of FColumns columns and a
        // position of FTopIndex / 6.
        si.nMax = std::max(0, (Count() - 1) / rows);
        si.nPage = static_cast<UINT>(FColumns);
        si.nPos = FTopIndex / rows;
        SetScrollInfo(FHandle, SB_HORZ, si);
        return;
    }
    si.nMin = 0;
    // Rows mode: the range is item indices and the page is the whole rows shown.
    si.nMax = std::max(0, Count() - 1);
    si.nPage = static_cast<UINT>(rows);
    si.nPos = FTopIndex;
    SetScrollInfo(FHandle, SB_VERT, si);
    // Sideways, for a window with that bar: the extent in pixels, a window wide per page.
    if (!(GetWindowLongPtr(FHandle, GWL_STYLE) & WS_HSCROLL)) return;
    SCROLLINFO h;
    h.fMask = SIF_ALL;
    // An extent of 0 sets a range of 0 and a page of 0.
    h.nMax = std::max(0, FHorizontalExtent - 1);
    h.nPage = static_cast<UINT>(FHorizontalExtent > 0 ? ClientWidth() : 0);
    h.nPos = FHorzPos;
    SetScrollInfo(FHandle, SB_HORZ, h);
}

TRect TCustomListBox::ItemRect(int Index) const
{
    const int h = ItemHeight();
    // Indexes outside the list give an empty rect, but index 0 passes even on an empty list
    // because of the max with 1.
    if (Index < 0 || Index >= std::max(Count(), 1)) return {};
    const int rel = Index - FTopIndex;
    if (FColumns > 0) {
        const int rows = VisibleRows();
        const int colWidth = std::max(1, ClientWidth() / FColumns);
        // Floor division, so items above the top land in columns to the left; e.g. rel -1 with 6
        // rows gives col -1 and row 5.
        const int col = rel >= 0 ? rel / rows : -((-rel + rows - 1) / rows);
        const int row = rel - col * rows;
        return Rect(col * colWidth, row * h, (col + 1) * colWidth, (row + 1) * h);
    }
    if (VariableHeights()) {
        int top = 0;
        // The offset is summed from the top item down, or subtracted for items above it, so the
        // top can be negative.
        for (int i = FTopIndex; i < Index; ++i) top += ItemHeightOf(i);
        for (int i = Index; i < FTopIndex; ++i) top -= ItemHeightOf(i);
        return Rect(0, top, ClientWidth(), top + ItemHeightOf(Index));
    }
    return Rect(0, rel * h, ClientWidth(), (rel + 1) * h);
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    const int h = ItemHeight();
    int index;
    if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= ClientWidth() || Pos.Y >= ClientHeight()) {
        // Only an exact hit stops here; otherwise the position is still mapped and clamped below.
        if (Existing) return -1;
    }
    if (FColumns > 0) {
        const int colWidth = std::max(1, ClientWidth() / FColumns);
        // Example: width 200 with 2 columns gives colWidth 100; X 150, Y 40, h 16, 6 rows and top
        // 12 give 12 + 6 + 2 = 20.
        index = FTopIndex + (Pos.X / colWidth) * VisibleRows() + Pos.Y / h;
    } else if (VariableHeights()) {
        // A point above the window maps to the row just above the top; otherwise the loop walks
        // down until Y falls inside an item.
        index = Pos.Y < 0 ? FTopIndex - 1 : FTopIndex;
        for (int y = 0; Pos.Y >= 0 && index < Count() && Pos.Y >= y + ItemHeightOf(index); ++index) y += ItemHeightOf(index);
    } else {
        index = FTopIndex + (Pos.Y >= 0 ? Pos.Y / h : -1);
    }
    if (index >= 0 && index < Count()) return index;
    // For a non-exact lookup, positions before the list give 0 and positions after it give Count,
    // one past the last item.
    return Existing ? -1 : (index < 0 ? 0 : Count());
}

void TCustomListBox::MakeVisible(int Index)
{
    if (Index < 0) return;
    const int rows = VisibleRows();
    const int span = FColumns > 0 ? rows * FColumns : rows;
    // An item above the view becomes the first shown; one below becomes the last row, or lands in
    // the last column. E.g. 6 rows, top 0 and Index 8 give top 3; 2 columns and Index 15 give top
    // 6.
    if (Index < FTopIndex)
        SetTopIndex(FColumns > 0 ? Index - Index % rows : Index);
    else if (Index >= FTopIndex + span)
        SetTopIndex(FColumns > 0 ? (Index / rows - FColumns + 1) * rows : Index - rows + 1);
}

void TCustomListBox::SetItemIndex(int Value)
{
    // Any out-of-range value, including values below -1, becomes -1, meaning no caret.
    if (Value < -1 || Value >= Count()) Value = -1;
    // In multi-select mode FItemIndex is only the caret: flags and anchor are untouched, and it
    // still scrolls and repaints when the value is unchanged.
    if (FMultiSelect) {
        FItemIndex = Value;
        if (Value >= 0) MakeVisible(Value);
        Invalidate();
        return;
    }
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    // In single-select mode the anchor follows the selection.
    FAnchor = Value;
    if (Value >= 0) MakeVisible(Value);
    Invalidate();
}

bool TCustomListBox::Selected(int Index) const
{
    // Unlike the LB_GETSEL path, a direct call throws on a bad index.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    if (!FMultiSelect) return Index == FItemIndex;
    return FSelected[static_cast<size_t>(Index)] != 0;
}

void TCustomListBox::SetSelected(int Index, bool Value)
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    // In single-select mode, clearing an item other than the selected one does nothing.
    if (!FMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (FItemIndex == Index)
            SetItemIndex(-1);
        return;
    }
    FSelected[static_cast<size_t>(Index)] = Value ? 1 : 0;
    Invalidate();
}

int TCustomListBox::SelCount() const
{
    if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
    // Counts flags equal to 1, the only value the setters store.
    return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), 1));
}

void TCustomListBox::ClearSelection()
{
    // The single-select branch clears FItemIndex directly, without SetItemIndex scrolling or
    // moving the anchor.
    if (FMultiSelect)
        std::fill(FSelected.begin(), FSelected.end(), 0);
    else
        FItemIndex = -1;
    Invalidate();
}

void TCustomListBox::SelectAll()
{
    // Single-select lists cannot hold more than one selected item, so this is a no-op there.
    if (!FMultiSelect) return;
    std::fill(FSelected.begin(), FSelected.end(), 1);
    Invalidate();
}

void TCustomListBox::SelectRange(int From, int To)
{
    // Clears every flag first, so the range replaces the selection; it does not repaint, so
    // callers such as MoveTo invalidate.
    std::fill(FSelected.begin(), FSelected.end(), 0);
    // With no anchor only To is selected; indexes outside the list are skipped inside the loop.
    if (From < 0) From = To;
    for (int i = std::min(From, To); i <= std::max(From, To); ++i)
        if (i >= 0 && i < Count()) FSelected[static_cast<size_t>(i)] = 1;
}

// ---- item hooks ----

void TCustomListBox::ItemInserted(int Index)
{
    // The position is clamped to the vector size, so a short vector is appended to rather than
    // written past its end.
    FSelected.insert(FSelected.begin() + std::min<std::ptrdiff_t>(Index, static_cast<std::ptrdiff_t>(FSelected.size())), 0);
    if (VariableHeights()) {
        int h = ItemHeight();
        MeasureItem(Index, h);
        // The new item is measured as it arrives, so FItemHeights keeps one entry per item.
        FItemHeights.insert(FItemHeights.begin() + std::min<std::ptrdiff_t>(Index, static_cast<std::ptrdiff_t>(FItemHeights.size())), std::max(1, h));
    }
    // The selection stays with its item.
    if (FItemIndex >= Index && FItemIndex >= 0) ++FItemIndex;
    // The anchor shifts the same way, e.g. anchor 3 with an insert at 2 becomes 4; an insert at 4
    // leaves it at 3.
    if (FAnchor >= Index && FAnchor >= 0) ++FAnchor;
    ItemsChanged();
}

void TCustomListBox::ItemDeleted(int Index)
{
    // The size guards keep a shorter vector from being erased past its end.
    if (Index < static_cast<int>(FSelected.size())) FSelected.erase(FSelected.begin() + Index);
    if (Index < static_cast<int>(FItemHeights.size())) FItemHeights.erase(FItemHeights.begin() + Index);
    // A deleted caret stays at the same slot in multi-select mode, clamped to the new last item (5
    // items, delete index 4: caret 3; an emptied list gives -1). Single-select mode drops the
    // selection.
    if (FItemIndex == Index)
        FItemIndex = FMultiSelect ? std::min(Index, Count() - 1) : -1;
    else if (FItemIndex > Index)
        --FItemIndex;
    if (FAnchor == Index)
        FAnchor = -1;
    else if (FAnchor > Index)
        --FAnchor;
    // Fewer items can lower the highest top, so the top is pulled back.
    if (FTopIndex > MaxTopIndex()) FTopIndex = MaxTopIndex();
    ItemsChanged();
}

void TCustomListBox::ItemsCleared()
{
    // Runs after a clear and after a re-sort, so Count may be nonzero; every flag starts off for
    // the current count.
    FSelected.assign(static_cast<size_t>(Count()), 0);
    if (VariableHeights()) MeasureAllItems();
    FItemIndex = -1;
    FAnchor = -1;
    FTopIndex = 0;
    ItemsChanged();
}

void TCustomListBox::ItemsChanged()
{
    if (FUpdating) return;
    // Resize keeps existing flags and pads new slots with 0.
    FSelected.resize(static_cast<size_t>(Count()), 0);
    // A variable style remeasures only when the count no longer matches.
    if (VariableHeights() && FItemHeights.size() != static_cast<size_t>(Count())) MeasureAllItems();
    if (FTopIndex > MaxTopIndex()) FTopIndex = MaxTopIndex();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListBox::Resize()
{
    // Rows per page depend on the height, so the top is re-clamped before the bars are set.
    if (FTopIndex > MaxTopIndex()) FTopIndex = MaxTopIndex();
    UpdateScrollInfo();
    TCustomControl::Resize();
}

// ---- painting ----

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas* c = Canvas();
    // OnDrawItem is used only for owner-draw styles; lbStandard always draws the text itself.
    if (OnDrawItem && FStyle != lbStandard) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    // The brush and font were set by Paint for the selected or normal state; the text sits 2
    // pixels in from the left.
    c->FillRect(Rect);
    if (Index >= 0 && Index < Count()) c->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

void TCustomListBox::Paint()
{
    TCanvas* c = Canvas();
    const int rows = VisibleRows();
    const int h = ItemHeight();
    const int perPage = FColumns > 0 ? rows * FColumns : rows + 1; // one partly shown row below
    HDC dc = c->Handle();
    // Scrolled sideways, the items are drawn with the origin moved left, each as wide as the extent.
    TPoint origin;
    if (FHorzPos != 0) OffsetViewportOrgEx(dc, -FHorzPos, 0, &origin);
    // Variable mode has no fixed page size, so it runs until an item's top passes the window (the
    // break below).
    const int last = VariableHeights() ? Count() : std::min(Count(), FTopIndex + perPage);
    int bottom = 0;
    for (int i = FTopIndex; i < last; ++i) {
        TRect r = ItemRect(i);
        if (r.Top >= ClientHeight()) break;
        // Widens the rect by the scroll offset, so after the origin shift its right edge still
        // meets the client's right edge.
        r.Right += FHorzPos;
        bottom = r.Bottom;
        TOwnerDrawState state;
        const bool selected = FMultiSelect ? FSelected[static_cast<size_t>(i)] != 0 : i == FItemIndex;
        if (selected) state.Include(odSelected);
        if (i == FItemIndex && Focused()) state.Include(odFocused);
        if (!FEnabled) state.Include(odDisabled);
        // Font and brush are reset for each item, so colours set for a selected row or by a
        // handler do not carry into the next.
        c->Font()->Assign(FFont);
        c->Brush()->SetStyle(bsSolid);
        if (selected) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        } else {
            c->Brush()->SetColor(FColor);
        }
        if (FStyle == lbStandard) {
            DrawItem(i, r, state);
        } else {
            // Owner-draw styles pack the state into a DRAWITEMSTRUCT and send CN_DRAWITEM, which
            // WndProc unpacks back into DrawItem.
            DRAWITEMSTRUCT dis;
            dis.itemID = static_cast<UINT>(i);
            dis.itemState = (selected ? ODS_SELECTED : 0) | (state.Contains(odFocused) ? ODS_FOCUS : 0) | (FEnabled ? 0 : ODS_DISABLED);
            dis.hwndItem = FHandle;
            dis.hDC = dc;
            dis.rcItem = r;
            dis.itemData = reinterpret_cast<std::uintptr_t>(FItems->Objects(i));
            Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        }
        // The focus rectangle is drawn unless DrawsOwnFocusRect reports true.
        if (state.Contains(odFocused) && !DrawsOwnFocusRect()) DrawFocusRect(dc, r);
    }
    // The origin is restored before the fill below, which uses unshifted client coordinates.
    if (FHorzPos != 0) SetViewportOrgEx(dc, origin.X, origin.Y, nullptr);
    // Below the last item: the list's colour.
    const int used = FColumns > 0 ? 0 : VariableHeights() ? bottom : std::max(0, std::min(Count() - FTopIndex, rows + 1)) * h;
    if (FColumns == 0 && used < ClientHeight()) {
        c->Brush()->SetColor(FColor);
        c->FillRect(Rect(0, used, ClientWidth(), ClientHeight()));
    }
}

// ---- input ----

void TCustomListBox::MoveTo(int Index, bool Shift, bool Ctrl)
{
    // An empty list has nothing to move to; otherwise the target is clamped, so -1 becomes 0 and
    // Count becomes Count - 1.
    if (Count() == 0) return;
    Index = std::max(0, std::min(Index, Count() - 1));
    const int old = FItemIndex;
    if (!FMultiSelect) {
        FItemIndex = Index;
    } else if (FExtendedSelect) {
        // Extended mode: Shift selects from the anchor to Index, a plain move selects only Index
        // and moves the anchor there, and Ctrl moves only the caret.
        if (Shift)
            SelectRange(FAnchor < 0 ? Index : FAnchor, Index);
        else if (!Ctrl) {
            SelectRange(Index, Index);
            FAnchor = Index;
        }
        FItemIndex = Index;
    } else {
        // Simple multi-select moves the caret without touching any flag.
        FItemIndex = Index;
    }
    MakeVisible(Index);
    Invalidate();
    // Single-select lists fire Click only when the item changed; multi-select lists fire it on
    // every move.
    if (old != FItemIndex || FMultiSelect) Click();
}

void TCustomListBox::ListKeyDown(WORD Key)
{
    // GetKeyState sets the high bit, making the value negative, while the key is held.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int rows = VisibleRows();
    const int cur = FItemIndex;
    switch (Key) {
    // With no caret, every movement key first lands on item 0.
    case VK_UP: MoveTo(cur < 0 ? 0 : cur - 1, shift, ctrl); break;
    case VK_DOWN: MoveTo(cur < 0 ? 0 : cur + 1, shift, ctrl); break;
    // In column mode Left and Right jump one column, which is rows items.
    case VK_LEFT: MoveTo(cur < 0 ? 0 : cur - (FColumns > 0 ? rows : 1), shift, ctrl); break;
    case VK_RIGHT: MoveTo(cur < 0 ? 0 : cur + (FColumns > 0 ? rows : 1), shift, ctrl); break;
    // Paging moves rows - 1 items, keeping one row in view, e.g. 6 rows move 5; MoveTo clamps at
    // the ends.
    case VK_PRIOR: MoveTo(cur < 0 ? 0 : cur - std::max(1, rows - 1), shift, ctrl); break;
    case VK_NEXT: MoveTo(cur < 0 ? 0 : cur + std::max(1, rows - 1), shift, ctrl); break;
    case VK_HOME: MoveTo(0, shift, ctrl); break;
    case VK_END: MoveTo(Count() - 1, shift, ctrl); break;
    case VK_SPACE:
        if (FMultiSelect && cur >= 0) {
            // Space toggles the caret item's flag and makes it the anchor for a later Shift move.
            FSelected[static_cast<size_t>(cur)] ^= 1;
            FAnchor = cur;
            Invalidate();
            Click();
        }
        break;
    default: break;
    }
}

void TCustomListBox::ListChar(char32_t Ch)
{
    // Control characters and space are ignored.
    if (Ch <= 32 || Count() == 0) return;
    // The next item that starts with the typed letter.
    const std::string letter = UpperCase(std::string(1, static_cast<char>(Ch < 128 ? Ch : '?')));
    for (int k = 1; k <= Count(); ++k) {
        // The search starts after the caret and wraps, so the caret item is checked last; e.g.
        // Count 5 and caret 3 try 4, 0, 1, 2, 3. With no caret it starts at 0.
        const int i = (std::max(FItemIndex, -1) + k) % Count();
        const std::string s = FItems->Strings(i);
        if (!s.empty() && UpperCase(s.substr(0, 1)) == letter) {
            MoveTo(i, false, false);
            return;
        }
    }
}

void TCustomListBox::ScrollMessage(int Code, int Pos)
{
    const int rows = VisibleRows();
    // In column mode a line is one column and a page is all shown columns; in rows mode a page
    // keeps one row of overlap.
    const int step = FColumns > 0 ? rows : 1;
    const int page = FColumns > 0 ? rows * FColumns : std::max(1, rows - 1);
    switch (Code) {
    case SB_LINEUP: SetTopIndex(FTopIndex - step); break;
    case SB_LINEDOWN: SetTopIndex(FTopIndex + step); break;
    case SB_PAGEUP: SetTopIndex(FTopIndex - page); break;
    case SB_PAGEDOWN: SetTopIndex(FTopIndex + page); break;
    case SB_THUMBPOSITION:
    // In column mode the thumb position is a column number and is turned into that column's first
    // index.
    case SB_THUMBTRACK: SetTopIndex(FColumns > 0 ? Pos * rows : Pos); break;
    case SB_TOP: SetTopIndex(0); break;
    case SB_BOTTOM: SetTopIndex(MaxTopIndex()); break;
    default: break;
    }
}

void TCustomListBox::HorzScrollMessage(int Code, int Pos)
{
    // A line is an average character; a page is the window.
    const int line = std::max(1, Canvas()->TextWidth("x"));
    const int limit = std::max(0, FHorizontalExtent - ClientWidth());
    int pos = FHorzPos;
    switch (Code) {
    case SB_LINELEFT: pos -= line; break;
    case SB_LINERIGHT: pos += line; break;
    case SB_PAGELEFT: pos -= ClientWidth(); break;
    case SB_PAGERIGHT: pos += ClientWidth(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = Pos; break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = limit; break;
    // Unknown codes return without moving or repainting.
    default: return;
    }
    // Every move is clamped to [0, extent - ClientWidth].
    pos = std::max(0, std::min(pos, limit));
    if (pos == FHorzPos) return;
    FHorzPos = pos;
    UpdateScrollInfo();
    Invalidate();
}

int TCustomListBox::FindString(int Start, const std::string& Text, bool Exact) const
{
    // A non-exact search for an empty prefix fails at once.
    if (!Exact && Text.empty()) return LB_ERR;
    // Both sides are upper-cased, so matching ignores case; rfind at position 0 tests for a
    // prefix.
    const std::string wanted = AnsiUpperCase(Text);
    return FindStringFrom(*FItems, Start, [&](const std::string& Entry) {
        const std::string entry = AnsiUpperCase(Entry);
        return Exact ? entry == wanted : entry.rfind(wanted, 0) == 0;
    });
}

void TCustomListBox::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    // Key and character messages are handled here and not passed on to the base handler.
    case WM_KEYDOWN: ListKeyDown(static_cast<WORD>(Message.WParam)); return;
    case WM_CHAR: ListChar(static_cast<char32_t>(Message.WParam)); return;
    default: TCustomControl::DefaultHandler(Message);
    }
}

void TCustomListBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Asking for arrows and characters keeps dialog navigation from taking those keys.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    // Background erasing is skipped because Paint covers the whole client area.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_VSCROLL:
        // In column mode the vertical bar is not used for scrolling.
        if (FColumns == 0) ScrollMessage(LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam)));
        return;
    case WM_HSCROLL:
        if (FColumns > 0)
            ScrollMessage(LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam)));
        else
            HorzScrollMessage(LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam)));
        return;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(Message.WParam));
        // Each wheel message scrolls three lines in the delta's direction, whatever the delta's
        // size.
        ScrollMessage(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        ScrollMessage(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        ScrollMessage(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return;
    }
    case WM_SETFOCUS:
    // Focus changes repaint so the focus rectangle appears or goes.
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case CN_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
        TOwnerDrawState state;
        if (dis->itemState & ODS_SELECTED) state.Include(odSelected);
        if (dis->itemState & ODS_FOCUS) state.Include(odFocused);
        if (dis->itemState & ODS_DISABLED) state.Include(odDisabled);
        DrawItem(static_cast<int>(dis->itemID), dis->rcItem, state);
        Message.Result = 1;
        return;
    }
    case LB_GETCOUNT: Message.Result = Count(); return;
    case LB_GETCURSEL: Message.Result = FItemIndex; return;
    // The result is the index after validation, so an out-of-range request reports -1.
    case LB_SETCURSEL:
        SetItemIndex(static_cast<int>(static_cast<std::intptr_t>(Message.WParam)));
        Message.Result = FItemIndex;
        return;
    case LB_GETTOPINDEX: Message.Result = FTopIndex; return;
    case LB_SETTOPINDEX: SetTopIndex(static_cast<int>(Message.WParam)); return;
    case LB_GETCARETINDEX: Message.Result = FItemIndex; return;
    case LB_SETCARETINDEX:
        // The caret is movable apart from the selection only in multi-select mode.
        if (FMultiSelect) SetItemIndex(static_cast<int>(Message.WParam));
        return;
    case LB_GETSEL: {
        const int i = static_cast<int>(Message.WParam);
        Message.Result = i >= 0 && i < Count() ? (Selected(i) ? 1 : 0) : LB_ERR;
        return;
    }
    case LB_SETSEL: {
        const int i = static_cast<int>(Message.LParam);
        // An index of -1 applies the change to every item.
        if (i == -1) {
            if (Message.WParam)
                SelectAll();
            else
                ClearSelection();
        } else if (i >= 0 && i < Count()) {
            SetSelected(i, Message.WParam != 0);
        }
        return;
    }
    case LB_GETSELCOUNT: Message.Result = FMultiSelect ? SelCount() : LB_ERR; return;
    case LB_GETITEMHEIGHT: Message.Result = ItemHeightOf(static_cast<int>(Message.WParam)); return;
    case LB_SETITEMHEIGHT: {
        // The new height is read from the low word of LParam.
        const int h = static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(Message.LParam))));
        const int i = static_cast<int>(Message.WParam);
        // Fixed modes change the shared height; variable modes change only the named item, and
        // only to a positive height.
        if (!VariableHeights()) {
            SetItemHeight(h);
        } else if (h > 0 && i >= 0 && i < static_cast<int>(FItemHeights.size()) && FItemHeights[static_cast<size_t>(i)] != h) {
            FItemHeights[static_cast<size_t>(i)] = h;
            UpdateScrollInfo();
            Invalidate();
        }
        return;
    }
    case LB_GETHORIZONTALEXTENT: Message.Result = FHorizontalExtent; return;
    case LB_SETHORIZONTALEXTENT: SetScrollWidth(static_cast<int>(Message.WParam)); return;
    case LB_GETTEXTLEN:
    case LB_GETTEXT: {
        const int i = static_cast<int>(Message.WParam);
        if (i < 0 || i >= Count()) {
            Message.Result = LB_ERR;
            return;
        }
        const std::string text = FItems->Strings(i);
        // The copy includes the terminator, so the buffer must hold size + 1 chars; the result is
        // the length without it.
        if (Message.Msg == LB_GETTEXT && Message.LParam != 0) std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<char*>(Message.LParam));
        Message.Result = static_cast<LRESULT>(text.size());
        return;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        // A null string becomes empty, which makes a prefix search return LB_ERR.
        const std::string text = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
        const int found = FindString(static_cast<int>(static_cast<std::intptr_t>(Message.WParam)), text, Message.Msg == LB_FINDSTRINGEXACT);
        if (Message.Msg == LB_SELECTSTRING && found >= 0) SetItemIndex(found);
        Message.Result = found;
        return;
    }
    case LB_GETITEMRECT:
        if (Message.LParam) *reinterpret_cast<TRect*>(Message.LParam) = ItemRect(static_cast<int>(Message.WParam));
        Message.Result = static_cast<int>(Message.WParam) < Count() ? 1 : LB_ERR;
        return;
    case LB_ITEMFROMPOINT: {
        TPoint p{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(Message.LParam))), static_cast<short>(HIWORD(static_cast<std::uintptr_t>(Message.LParam)))};
        const int i = ItemAtPos(p, true);
        // On a miss the nearest item is reported, with 1 in the high word marking the point as
        // outside.
        Message.Result = i < 0 ? MAKELPARAM(std::max(0, std::min(ItemAtPos(p, false), Count() - 1)), 1) : MAKELPARAM(i, 0);
        return;
    }
    case LB_ADDSTRING: Message.Result = FItems->Add(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : ""); return;
    case LB_INSERTSTRING: {
        int i = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
        // A negative index appends at the end.
        if (i < 0) i = Count();
        FItems->Insert(i, Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
        Message.Result = i;
        return;
    }
    case LB_DELETESTRING: {
        const int i = static_cast<int>(Message.WParam);
        if (i >= 0 && i < Count()) FItems->Delete(i);
        // The result is the item count after the delete.
        Message.Result = Count();
        return;
    }
    case LB_RESETCONTENT: FItems->Clear(); return;
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        // A new font changes row height, so rows, top index and bars are recomputed.
        ItemsChanged();
        return;
    default: TCustomControl::WndProc(Message);
    }
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The click handler may free the list: the press then ends there.
    const auto alive = FAlive.Watch();
    if (Button == mbLeft) {
        TakeFocusForPress();
        const int i = ItemAtPos({X, Y}, true);
        if (i >= 0) {
            // Simple multi-select toggles the clicked item, while Ctrl in extended mode toggles it
            // and makes it the anchor.
            if (FMultiSelect && !FExtendedSelect) {
                FSelected[static_cast<size_t>(i)] ^= 1;
                FItemIndex = i;
                Invalidate();
                Click();
            } else if (FMultiSelect && Shift.Contains(ssCtrl)) {
                FSelected[static_cast<size_t>(i)] ^= 1;
                FItemIndex = i;
                FAnchor = i;
                Invalidate();
                Click();
            } else {
                MoveTo(i, Shift.Contains(ssShift), false);
            }
            // After Click the control may be gone, so nothing else touches it.
            if (!*alive) return;
            // A double click does not start drag tracking.
            FTracking = !Shift.Contains(ssDouble);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    // Dragging moves the selection only in single-select and extended modes.
    if (FTracking && Shift.Contains(ssLeft) && !(FMultiSelect && !FExtendedSelect) && Count() > 0) {
        // Dragging past an edge scrolls one item at a time.
        int i;
        // Above the window the target is the row before the top, below it the row after the last
        // shown one, so MoveTo's MakeVisible scrolls one step; e.g. top 10 gives 9.
        if (Y < 0)
            i = std::max(0, FTopIndex - 1);
        else if (Y >= ClientHeight())
            i = std::min(Count() - 1, FTopIndex + VisibleRows());
        else
            i = ItemAtPos({std::max(0, std::min(X, ClientWidth() - 1)), Y}, false);
        i = std::max(0, std::min(i, Count() - 1));
        const auto alive = FAlive.Watch();
        // Passing FMultiSelect as Shift makes extended mode grow the range from the anchor while
        // dragging.
        if (i != FItemIndex) MoveTo(i, FMultiSelect, false);
        if (!*alive) return;
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Releasing the left button ends drag tracking.
    if (Button == mbLeft) FTracking = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void RegisterListBoxClasses()
{
    // The static initializer runs only once, so repeated calls register nothing twice.
    static const bool done = [] {
        // Form classes are registered first, so the base classes used below already exist.
        RegisterFormClasses();
        RegisterClass<TCustomListBox, TCustomControl>("TCustomListBox")
            .Prop("BorderStyle", &TCustomListBox::BorderStyleValue, &TCustomListBox::SetBorderStyleValue, 1)
            .Prop("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns, 0)
            .Prop("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect, true)
            .Prop("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight, false)
            .Prop("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight, 16)
            .Prop("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
            .Prop("Items", &TCustomListBox::Items)
            .Prop("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect, false)
            .Prop("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false)
            .Prop("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, lbStandard)
            .Event("OnDrawItem", &TCustomListBox::OnDrawItem)
            .Event("OnMeasureItem", &TCustomListBox::OnMeasureItem)
            .Ignored({"AutoComplete", "BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "ScrollWidth", "TabWidth", "OnData", "OnDataFind", "OnDataObject"});
        // TListBox is registered as a subclass of TCustomListBox.
        RegisterClass<TListBox, TCustomListBox>("TListBox");
        return true;
    }();
    (void)done;
}
