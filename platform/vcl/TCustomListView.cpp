/*
 * Implements a list view control that lays out its items in four styles: large icons, small icons,
 * a list that wraps into columns, and a report with column headers. It also handles selection,
 * scrolling, keyboard moves and type-ahead search itself. Column and item setters report to the
 * owning view through ColumnsChanged, ItemsChanged or Invalidate. Those calls drop the cached list
 * column width, clamp the scroll positions, push new scroll bar ranges and repaint. In owner-data
 * mode no items are stored: TListItems::Item builds a scratch item and fills it through OnData.
 * Every selection change goes through SelectionChanged, which fires user events, so callers watch
 * FAlive and stop if a handler destroyed the view. The report header is a separate child window
 * whose procedure forwards to HeaderProc.
 */
#include "platform/vcl/TCustomListView.h"

#include <algorithm>
#include <numeric>

#include "platform/gfx/Drawing.h"
#include "platform/gfx/Text.h"
#include "platform/rtl/Strings.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"

// Window class name registered for the report header child window by RegisterHeaderClass and used
// by CreateHeader.
const char* const HeaderClassName = "SysHeader32";

namespace {

// Name of the window property on the header window that holds the TCustomListView pointer its
// class procedure forwards messages to.
const char* const HeaderOwnerProp = "OmbrixListView";

// The header is an ordinary child window; its class procedure hands everything to the list view
// that made it, found through a window property set while the window is being created.
void RegisterHeaderClass()
{
    // A function-local static initialised by a lambda, so the class is registered exactly once
    // however many list views create headers.
    static const bool done = [] {
        WNDCLASS wc;
        wc.ClassName = HeaderClassName;
        wc.Style = CS_DBLCLKS;
        // A capture-less lambda, so it converts to the plain function pointer the window class
        // needs; it keeps no state of its own and finds its view only through the property.
        wc.WndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // WM_NCCREATE arrives during CreateWindowEx, before the header has any other use;
            // CreateParams carries the last CreateWindowEx argument, which CreateHeader passes as
            // the owning view.
            if (m == WM_NCCREATE) {
                const auto* cs = reinterpret_cast<const CREATESTRUCT*>(l);
                SetProp(h, HeaderOwnerProp, reinterpret_cast<LONG_PTR>(cs->CreateParams));
            }
            // Messages that arrive before the property is set, or after DestroyHeader has removed
            // it, have no owner and get default handling.
            auto* owner = reinterpret_cast<TCustomListView*>(GetProp(h, HeaderOwnerProp));
            if (!owner) return DefWindowProc(h, m, w, l);
            return owner->HeaderProc(h, m, w, l);
        };
        RegisterClass(wc);
        return true;
    }();
    (void)done;
}

// Width in pixels of S in whatever font is currently selected into dc; callers select the view's
// font first.
int TextWidthOf(HDC dc, const std::string& S)
{
    TSize size{};
    GetTextExtentPoint32(dc, S, size);
    return size.cx;
}

} // namespace

// ---- columns ----

void TListColumn::SetCaption(const std::string& Value)
{
    // Each column setter returns early on an unchanged value, so assigning the same value sends no
    // notification to the view.
    if (Value == FCaption) return;
    FCaption = Value;
    // A column with no owning view takes the new value without telling anyone.
    if (FOwner) FOwner->ColumnsChanged();
}

void TListColumn::SetWidth(int Value)
{
    // Negative widths become 0, so TotalColumnWidth and section rectangles never run backwards.
    Value = std::max(0, Value);
    if (Value == FWidth) return;
    FWidth = Value;
    if (FOwner) FOwner->ColumnsChanged();
}

void TListColumn::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    if (FOwner) FOwner->ColumnsChanged();
}

void TListColumn::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    if (FOwner) FOwner->ColumnsChanged();
}

TListColumn* TListColumns::Add()
{
    auto c = std::make_unique<TListColumn>();
    c->FOwner = FOwner;
    // The new column's index is the count before it is pushed, so indices stay equal to positions.
    c->FIndex = Count();
    FItems.push_back(std::move(c));
    FOwner->ColumnsChanged();
    return FItems.back().get();
}

TListColumn* TListColumns::Items(int Index) const
{
    // Unlike Delete, an out-of-range index gives nullptr rather than an exception.
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TListColumns::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FItems.erase(FItems.begin() + Index);
    // Every remaining column is renumbered so that FIndex again equals its position after the
    // erase.
    for (int i = 0; i < Count(); ++i) FItems[static_cast<size_t>(i)]->FIndex = i;
    FOwner->ColumnsChanged();
}

void TListColumns::Clear()
{
    FItems.clear();
    FOwner->ColumnsChanged();
}

// ---- items ----

TListItem::TListItem(TCustomListView* AOwner) : FOwner(AOwner), FSubItems(std::make_unique<TStringList>()) {}

// Item captions are the text drawn in every style and the text ListColumnWidth and type-ahead
// search measure and match.
void TListItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    // Only a stored row's caption changes what the list style measures; an owner-data row is made
    // afresh for each question.
    if (!FOwner->OwnerData()) FOwner->FListColumnWidth = -1;
    // Invalidate alone; no scroll ranges are recomputed for a caption change.
    FOwner->Invalidate();
}

void TListItem::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    FOwner->Invalidate();
}

// Selection is kept by the view as a mark per position, so an item's selected state belongs to
// whatever index it currently has.
bool TListItem::Selected() const { return FOwner->IsSelected(FIndex); }
void TListItem::SetSelected(bool Value) { FOwner->SetItemSelected(FIndex, Value); }
// Focus is FItemIndex on the view; at most one item is focused.
bool TListItem::Focused() const { return FOwner->FItemIndex == FIndex; }

void TListItem::SetFocused(bool Value)
{
    if (Focused() == Value) return;
    // Unfocusing sets FItemIndex to -1 only when this item held focus, because the early return
    // above catches the other case.
    FOwner->FItemIndex = Value ? FIndex : -1;
    // Focusing also moves the anchor that shift-range selection in MoveTo starts from.
    if (Value) FOwner->FAnchor = FIndex;
    FOwner->Invalidate();
}

TListItem* TListItems::Add()
{
    // Owner-data rows are only counted (SetCount) and produced on demand, never stored.
    if (FOwner->OwnerData()) throw EListError("Items of an owner-data list are not added");
    auto item = std::make_unique<TListItem>(FOwner);
    // The new item's index is the stored count before it is pushed, which keeps FIndex equal to
    // its position.
    item->FIndex = static_cast<int>(FItems.size());
    FItems.push_back(std::move(item));
    FOwner->ItemsChanged();
    return FItems.back().get();
}

// In owner-data mode the count is the one set through SetCount; otherwise it is the number of
// stored items.
int TListItems::Count() const { return FOwner->OwnerData() ? FVirtualCount : static_cast<int>(FItems.size()); }

// Negative counts become 0; outside owner-data mode the call does nothing.
void TListItems::SetCount(int Value)
{
    Value = std::max(0, Value);
    if (!FOwner->OwnerData() || Value == FVirtualCount) return;
    FVirtualCount = Value;
    FOwner->ItemsChanged();
}

// Out-of-range indices give nullptr in both modes.
TListItem* TListItems::Item(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    if (!FOwner->OwnerData()) return FItems[static_cast<size_t>(Index)].get();
    // A fresh row each time, so nothing of the previous row leaks into this one.
    FScratch = std::make_unique<TListItem>(FOwner);
    // Each owner-data call replaces FScratch, which destroys the item the previous call returned,
    // so a caller must not hold that pointer across another Item call.
    FScratch->FIndex = Index;
    if (FOwner->OnData) FOwner->OnData(FOwner, FScratch.get());
    return FScratch.get();
}

void TListItems::Delete(int Index)
{
    // Checked against the stored items only, so in owner-data mode, where none are stored, every
    // index throws.
    if (Index < 0 || Index >= static_cast<int>(FItems.size()))
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FItems.erase(FItems.begin() + Index);
    Renumber();
    auto& sel = FOwner->FSelected;
    // The selection marks shift down with the rows, so each remaining item keeps its selected
    // state.
    if (Index < static_cast<int>(sel.size())) sel.erase(sel.begin() + Index);
    // Focus follows its item: deleting row 2 while row 5 is focused leaves focus on row 4;
    // deleting the focused row clears focus.
    if (FOwner->FItemIndex == Index)
        FOwner->FItemIndex = -1;
    else if (FOwner->FItemIndex > Index)
        --FOwner->FItemIndex;
    // The anchor is dropped rather than shifted, so the next shift-extend starts from the target
    // row itself.
    FOwner->FAnchor = -1;
    FOwner->ItemsChanged();
}

void TListItems::Clear()
{
    // Clear works in both modes: stored items, the scratch item and the virtual count are all
    // dropped.
    FItems.clear();
    FScratch.reset();
    FVirtualCount = 0;
    FOwner->FSelected.clear();
    FOwner->FItemIndex = -1;
    FOwner->FAnchor = -1;
    // The list is empty now, so scrolling goes back to the top before ItemsChanged recomputes
    // ranges.
    FOwner->FTopIndex = 0;
    FOwner->ItemsChanged();
}

void TListItems::EndUpdate()
{
    // ItemsChanged skips its work while updates are pending, so only the outermost EndUpdate does
    // it once; surplus calls at zero do nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner->ItemsChanged();
}

void TListItems::Renumber()
{
    // Sets each stored item's FIndex to its position; needed after any erase or reorder because
    // selection and focus are kept by index.
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->FIndex = static_cast<int>(i);
}

// ---- TCustomListView ----

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FColumns(std::make_unique<TListColumns>(this)), FItems(std::make_unique<TListItems>(this))
{
    // The control takes double clicks, paints its whole client area itself, and captures the mouse
    // while a button is held.
    FControlStyle = {csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 250;
    FHeight = 150;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

// The header window is destroyed here too, in case the view goes away while its handle still
// exists.
TCustomListView::~TCustomListView() { DestroyHeader(); }

void TCustomListView::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Both scroll bars are always part of the window style; UpdateScrollInfo only changes their
    // ranges.
    Params.Style |= WS_VSCROLL | WS_HSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::CreateWnd()
{
    // The header needs this window's handle as its parent, and UpdateScrollInfo needs a handle to
    // set, so both follow the base creation.
    TCustomControl::CreateWnd();
    CreateHeader();
    UpdateScrollInfo();
}

void TCustomListView::DestroyWnd()
{
    // The header child is destroyed while the parent handle it belongs to still exists.
    DestroyHeader();
    TCustomControl::DestroyWnd();
}

void TCustomListView::CreateHeader()
{
    // A header exists only in report style with headers shown and a window handle; every other
    // case leaves FHeader zero.
    if (!HandleAllocated() || FHeader || FViewStyle != vsReport || !FShowColumnHeaders) return;
    RegisterHeaderClass();
    // Made the way any child window is, so the list view hears of it through WM_PARENTNOTIFY.
    FHeader = CreateWindowEx(0, HeaderClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, FHandle, 0, 0, this);
    PlaceHeader();
}

void TCustomListView::DestroyHeader()
{
    if (!FHeader) return;
    HWND h = FHeader;
    // FHeader is zeroed and the property removed before DestroyWindow, so messages sent during
    // destruction get default handling instead of reaching HeaderProc.
    FHeader = 0;
    RemoveProp(h, HeaderOwnerProp);
    DestroyWindow(h);
}

void TCustomListView::PlaceHeader()
{
    if (!FHeader) return;
    // The header moves left by the horizontal offset so its sections stay over their columns. Its
    // width also covers the client's right edge: with columns totalling 300, client 200 and offset
    // 50, it sits at x = -50 and is 300 wide.
    MoveWindow(FHeader, -FHorzOffset, 0, std::max(TotalColumnWidth(), ClientWidth() + FHorzOffset), HeaderHeight());
    InvalidateRect(FHeader, nullptr, TRUE);
}

void TCustomListView::SetViewStyle(TViewStyle Value)
{
    // Scroll positions count rows, columns or pixels depending on the style, so all three are
    // reset when the style changes.
    if (Value == FViewStyle) return;
    FViewStyle = Value;
    FTopIndex = 0;
    FHorzOffset = 0;
    FVertOffset = 0;
    // Recreating the header lets CreateHeader decide afresh whether the new style shows one.
    DestroyHeader();
    CreateHeader();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListView::SetOwnerData(bool Value)
{
    if (Value == FOwnerData) return;
    // Items are cleared while the old mode still applies, so stored items or the virtual count of
    // the old mode are dropped; ItemsChanged then resizes the selection marks.
    FItems->Clear();
    FOwnerData = Value;
    ItemsChanged();
}

void TCustomListView::SetMultiSelect(bool Value)
{
    if (Value == FMultiSelect) return;
    FMultiSelect = Value;
    // Switching modes deselects everything, firing one set of selection events per item that was
    // selected.
    ClearSelection();
}

void TCustomListView::SetShowColumnHeaders(bool Value)
{
    if (Value == FShowColumnHeaders) return;
    FShowColumnHeaders = Value;
    DestroyHeader();
    CreateHeader();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListView::SetHideSelection(bool Value)
{
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomListView::SetLargeImages(TCustomImageList* Value)
{
    if (Value == FLargeImages) return;
    FLargeImages = Value;
    // Image sizes enter ItemHeight, ListColumnWidth and IconCell, so layout, scroll ranges and the
    // width cache are all redone.
    ItemsChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value)
{
    if (Value == FSmallImages) return;
    FSmallImages = Value;
    ItemsChanged();
}


// ---- geometry ----

int TCustomListView::ItemHeight() const
{
    // Measured on a memory DC with the view's font selected, so it works before the window has a
    // handle; nothing is cached, so every call measures again.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, FFont->Handle());
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The font height plus 2, raised to the small image height when that is larger, and never
    // below 1, so it is safe as a divisor.
    int h = static_cast<int>(tm.tmHeight) + 2;
    if (FSmallImages) h = std::max(h, FSmallImages->Height());
    return std::max(1, h);
}

int TCustomListView::HeaderHeight() const
{
    if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
    // Zero unless report style shows headers; otherwise four pixels taller than a row.
    return ItemHeight() + 4;
}

int TCustomListView::CountPerPage() const
{
    // Icon styles count whole lines, at least one. In list style, with a 200-pixel client,
    // 20-pixel rows and 120-pixel columns in a 400-pixel width, it is 10 rows times 3 columns, 30
    // items.
    if (IconStyle()) return IconsPerLine() * std::max(1, ClientHeight() / IconCell().cy);
    if (RowStyle()) return std::max(1, (ClientHeight() - HeaderHeight()) / ItemHeight());
    return std::max(1, RowsPerColumn() * std::max(1, ClientWidth() / ListColumnWidth()));
}

int TCustomListView::TotalColumnWidth() const
{
    int w = 0;
    // Sum of all column widths: the scrollable width of the report.
    for (int i = 0; i < FColumns->Count(); ++i) w += FColumns->Items(i)->Width();
    return w;
}

int TCustomListView::ListColumnWidth() const
{
    // FListColumnWidth caches the result; -1 means stale, and ItemsChanged, ColumnsChanged and
    // stored caption changes set it.
    if (FListColumnWidth > 0) return FListColumnWidth;
    // As wide as the widest caption, so the list style never cuts a name.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, FFont->Handle());
    int w = 0;
    // Every caption is measured. In owner-data mode that means one OnData call per item.
    for (int i = 0; i < FItems->Count(); ++i) w = std::max(w, TextWidthOf(dc, ItemCaption(i)));
    SelectObject(dc, old);
    DeleteDC(dc);
    // With a widest caption of 90 pixels and 16-pixel small images, the column is 90 + 8 + 18 =
    // 116 pixels.
    FListColumnWidth = std::max(1, w + 8 + (FSmallImages ? FSmallImages->Width() + 2 : 0));
    return FListColumnWidth;
}

// Only whole rows count, at least one, so a partial row at the bottom is neither drawn into nor
// hit-tested.
int TCustomListView::RowsPerColumn() const { return std::max(1, ClientHeight() / ItemHeight()); }

// Largest allowed FTopIndex for the report and list styles.
int TCustomListView::MaxTopIndex() const
{
    const int count = FItems->Count();
    if (RowStyle()) return std::max(0, count - CountPerPage());
    const int rows = RowsPerColumn();
    // List style scrolls by whole columns: 25 items in 10-row columns make 3 columns, and with 2
    // fitting the top may go as far as item 10.
    const int columns = (count + rows - 1) / rows;
    const int fit = std::max(1, ClientWidth() / ListColumnWidth());
    return std::max(0, columns - fit) * rows;
}

TSize TCustomListView::IconCell() const
{
    // A small-icon cell is a list column wide, clipped to the client width, and one row high.
    if (FViewStyle == vsSmallIcon) return {std::max(1, std::min(ListColumnWidth(), ClientWidth())), ItemHeight()};
    // A large picture above two lines of its caption, with room on both sides for longer names.
    const int image = FLargeImages ? FLargeImages->Width() : 32;
    const int imageHeight = FLargeImages ? FLargeImages->Height() : 32;
    // With 32-pixel images and a 16-pixel font (row height 18) a large-icon cell is max(76, 76) =
    // 76 wide and 32 + 6 + 32 + 4 = 74 high.
    return {std::max(image + 44, 76), imageHeight + 6 + 2 * (ItemHeight() - 2) + 4};
}

int TCustomListView::IconsPerLine() const { return std::max(1, ClientWidth() / IconCell().cx); }

int TCustomListView::IconContentHeight() const
{
    const int perLine = IconsPerLine();
    // Lines are rounded up: 10 items at 4 per line make 3 lines, times the cell height.
    return (FItems->Count() + perLine - 1) / perLine * IconCell().cy;
}

void TCustomListView::SetVertOffset(int Value)
{
    // The minimum is applied before the maximum, so content shorter than the client gives 0.
    Value = std::max(0, std::min(Value, IconContentHeight() - ClientHeight()));
    if (Value != FVertOffset) {
        FVertOffset = Value;
        Invalidate();
    }
    // Scroll info is pushed even when the offset did not change, which keeps the bar in step after
    // a range change.
    UpdateScrollInfo();
}

TRect TCustomListView::ItemRect(int Index) const
{
    // An out-of-range index gives an empty rectangle.
    if (Index < 0 || Index >= FItems->Count()) return {};
    if (IconStyle()) {
        const TSize cell = IconCell();
        const int perLine = IconsPerLine();
        const int left = Index % perLine * cell.cx;
        const int top = Index / perLine * cell.cy - FVertOffset;
        return Rect(left, top, left + cell.cx, top + cell.cy);
    }
    const int h = ItemHeight();
    if (RowStyle()) {
        // Report rows are counted from FTopIndex below the header and run the full scrolled column
        // width, so they can start left of the client.
        const int top = HeaderHeight() + (Index - FTopIndex) * h;
        return Rect(-FHorzOffset, top, std::max(TotalColumnWidth(), ClientWidth()) - FHorzOffset, top + h);
    }
    const int rows = RowsPerColumn();
    const int w = ListColumnWidth();
    // The column is measured from the top item's column: with 10 rows and top 10, item 23 is drawn
    // in screen column 1, row 3.
    const int col = Index / rows - FTopIndex / rows;
    const int row = Index % rows;
    return Rect(col * w, row * h, (col + 1) * w, (row + 1) * h);
}

// The inverse of ItemRect: -1 for points outside the client, on the header, past the last whole
// icon column or row, or beyond the last item.
int TCustomListView::ItemAt(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= ClientWidth() || Y >= ClientHeight()) return -1;
    int index;
    if (IconStyle()) {
        const TSize cell = IconCell();
        const int column = X / cell.cx;
        if (column >= IconsPerLine()) return -1;
        index = (Y + FVertOffset) / cell.cy * IconsPerLine() + column;
    } else if (RowStyle()) {
        if (Y < HeaderHeight()) return -1;
        index = FTopIndex + (Y - HeaderHeight()) / ItemHeight();
    } else {
        const int rows = RowsPerColumn();
        const int row = Y / ItemHeight();
        if (row >= rows) return -1;
        // FTopIndex is always the start of a column in list style (SetTopIndex rounds it), so
        // whole columns of rows can be added to it.
        index = FTopIndex + (X / ListColumnWidth()) * rows + row;
    }
    return index < FItems->Count() ? index : -1;
}

// Sections are in header coordinates, each starting where the previous widths end; the horizontal
// offset is not applied because PlaceHeader moves the whole header instead.
TRect TCustomListView::HeaderSectionRect(int Index) const
{
    if (Index < 0 || Index >= FColumns->Count()) return {};
    int left = 0;
    for (int i = 0; i < Index; ++i) left += FColumns->Items(i)->Width();
    return Rect(left, 0, left + FColumns->Items(Index)->Width(), HeaderHeight());
}

void TCustomListView::UpdateScrollInfo()
{
    // Without a handle there is no scroll bar to set; CreateWnd calls this again once one exists.
    if (!HandleAllocated()) return;
    const int count = FItems->Count();
    SCROLLINFO v;
    v.fMask = SIF_ALL;
    SCROLLINFO hz;
    hz.fMask = SIF_ALL;
    if (IconStyle()) {
        // Scrolled up and down by pixels; the lines always fit the width.
        v.nMax = std::max(0, IconContentHeight() - 1);
        // The icon styles' vertical bar counts pixels, paged by the client height.
        v.nPage = static_cast<UINT>(std::max(1, ClientHeight()));
        v.nPos = FVertOffset;
        hz.nPage = 1;
    } else if (RowStyle()) {
        // The report's vertical bar counts rows: 100 items at 12 per page give range 0 to 99 with
        // a page of 12, and the horizontal bar counts pixels of column width.
        v.nMax = std::max(0, count - 1);
        v.nPage = static_cast<UINT>(CountPerPage());
        v.nPos = FTopIndex;
        hz.nMax = std::max(0, TotalColumnWidth() - 1);
        hz.nPage = static_cast<UINT>(std::max(1, ClientWidth()));
        hz.nPos = FHorzOffset;
    } else {
        // Scrolled sideways by whole columns: positions are column numbers.
        const int rows = RowsPerColumn();
        v.nPage = 1;
        // The list style's horizontal range is the number of columns minus one: 25 items at 10
        // rows give 0 to 2.
        hz.nMax = std::max(0, (count + rows - 1) / rows - 1);
        hz.nPage = static_cast<UINT>(std::max(1, ClientWidth() / ListColumnWidth()));
        hz.nPos = FTopIndex / rows;
    }
    SetScrollInfo(FHandle, SB_VERT, v);
    SetScrollInfo(FHandle, SB_HORZ, hz);
}

void TCustomListView::SetTopIndex(int Value)
{
    // Clamped to the valid range first, then, outside the report style, rounded down to a column
    // start: 23 with 10-row columns becomes 20.
    Value = std::max(0, std::min(Value, MaxTopIndex()));
    if (!RowStyle()) Value -= Value % RowsPerColumn();
    if (Value != FTopIndex) {
        FTopIndex = Value;
        Invalidate();
    }
    UpdateScrollInfo();
}

void TCustomListView::SetHorzOffset(int Value)
{
    // Clamped to 0 and to how far the columns extend past the client; narrow columns always give
    // 0.
    Value = std::max(0, std::min(Value, TotalColumnWidth() - ClientWidth()));
    if (Value != FHorzOffset) {
        FHorzOffset = Value;
        // The header moves with the cells so its sections stay lined up with them.
        PlaceHeader();
        Invalidate();
    }
    UpdateScrollInfo();
}

// DX and DY are pixel distances (from LVM_SCROLL). The report turns DY into whole rows,
// truncating, so less than one row does nothing; the list style turns DX into whole columns; icon
// styles ignore DX.
void TCustomListView::Scroll(int DX, int DY)
{
    if (IconStyle()) {
        if (DY) SetVertOffset(FVertOffset + DY);
    } else if (RowStyle()) {
        if (DY) SetTopIndex(FTopIndex + DY / ItemHeight());
        if (DX) SetHorzOffset(FHorzOffset + DX);
    } else if (DX) {
        SetTopIndex(FTopIndex + (DX / ListColumnWidth()) * RowsPerColumn());
    }
}

void TCustomListView::MakeVisible(int Index)
{
    if (Index < 0 || Index >= FItems->Count()) return;
    if (IconStyle()) {
        // Icon styles scroll by the smallest amount that brings the cell's top or bottom edge to
        // the matching client edge.
        const TRect r = ItemRect(Index);
        if (r.Top < 0)
            SetVertOffset(FVertOffset + r.Top);
        else if (r.Bottom > ClientHeight())
            SetVertOffset(FVertOffset + r.Bottom - ClientHeight());
        return;
    }
    const int span = CountPerPage();
    // An item above the top becomes the new top.
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + span)
        SetTopIndex(RowStyle() ? Index - span + 1 : (Index / RowsPerColumn() + 1) * RowsPerColumn() - span);
}

void TCustomListView::ItemsChanged()
{
    // The width cache is dropped even during an update, so any measurement made inside
    // BeginUpdate/EndUpdate is fresh.
    FListColumnWidth = -1;
    if (FItems->FUpdateCount > 0) return;
    // New marks are added unselected at the end and surplus ones are cut off, so FSelected again
    // has one mark per item.
    FSelected.resize(static_cast<size_t>(FItems->Count()), 0);
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    // Focus, top index and vertical offset are pulled back inside the new count so a shrinking
    // list never leaves the view scrolled past its end.
    if (FTopIndex > MaxTopIndex()) FTopIndex = MaxTopIndex();
    FVertOffset = std::max(0, std::min(FVertOffset, IconContentHeight() - ClientHeight()));
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListView::ColumnsChanged()
{
    FListColumnWidth = -1;
    // The horizontal offset only moves when shrinking columns leave it past the new limit.
    if (FHorzOffset > std::max(0, TotalColumnWidth() - ClientWidth())) FHorzOffset = std::max(0, TotalColumnWidth() - ClientWidth());
    PlaceHeader();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomListView::Resize()
{
    // A new client size changes the pages, so the scroll positions are clamped before the base
    // Resize runs.
    if (FTopIndex > MaxTopIndex()) FTopIndex = MaxTopIndex();
    FVertOffset = std::max(0, std::min(FVertOffset, IconContentHeight() - ClientHeight()));
    PlaceHeader();
    UpdateScrollInfo();
    TCustomControl::Resize();
}

// ---- selection ----

bool TCustomListView::IsSelected(int Index) const
{
    // Indices outside the marks, including any past a short FSelected, read as unselected.
    return Index >= 0 && Index < static_cast<int>(FSelected.size()) && FSelected[static_cast<size_t>(Index)] != 0;
}

// In owner-data mode the result is the scratch item, valid only until the next Item call.
TListItem* TCustomListView::SelectedFirst() const
{
    for (size_t i = 0; i < FSelected.size(); ++i)
        if (FSelected[i]) return FItems->Item(static_cast<int>(i));
    return nullptr;
}

// Counts marks equal to 1; every write to FSelected stores 0 or 1.
int TCustomListView::SelCount() const { return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), 1)); }

// Repaints, then fires OnSelectItem and OnChange. Either handler may destroy the view, so callers
// check their FAlive watch after each call.
void TCustomListView::SelectionChanged(int Index, bool Selected)
{
    Invalidate();
    if (OnSelectItem) OnSelectItem(this, FItems->Item(Index), Selected);
    if (OnChange) OnChange(this);
}

// Out-of-range indices and unchanged states are ignored, so no event fires for them.
void TCustomListView::SetItemSelected(int Index, bool Value)
{
    if (Index < 0 || Index >= FItems->Count()) return;
    if (IsSelected(Index) == Value) return;
    // In single-select mode every other selected item is deselected first, each with its own
    // event, and the work stops if a handler destroyed the view.
    if (Value && !FMultiSelect) {
        const auto alive = FAlive.Watch();
        for (size_t i = 0; i < FSelected.size(); ++i)
            if (FSelected[i] && static_cast<int>(i) != Index) {
                FSelected[i] = 0;
                SelectionChanged(static_cast<int>(i), false);
                if (!*alive) return;
            }
    }
    FSelected[static_cast<size_t>(Index)] = Value ? 1 : 0;
    // Selecting moves focus here but leaves the anchor alone.
    if (Value) FItemIndex = Index;
    SelectionChanged(Index, Value);
}

void TCustomListView::SetItemIndex(int Value)
{
    // Anything outside -1 up to count - 1 is treated as -1, which clears the whole selection and
    // focus.
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    if (Value < 0) {
        ClearSelection();
        FItemIndex = -1;
        return;
    }
    // Selects and focuses the item and scrolls it into view; in multi-select mode other selected
    // items stay selected.
    SetItemSelected(Value, true);
    FItemIndex = Value;
    FAnchor = Value;
    MakeVisible(Value);
}

void TCustomListView::ClearSelection()
{
    // One deselection event per selected item, stopping at once if a handler destroyed the view.
    const auto alive = FAlive.Watch();
    for (size_t i = 0; i < FSelected.size(); ++i)
        if (FSelected[i]) {
            FSelected[i] = 0;
            SelectionChanged(static_cast<int>(i), false);
            if (!*alive) return;
        }
}

void TCustomListView::CustomSort(const TLVCompareEvent& Compare)
{
    // Needs a comparer and stored items; owner-data rows have no stored order to change.
    if (!Compare || FOwnerData) return;
    auto& v = FItems->FItems;
    // Marks are brought to the item count first so every row has one to carry.
    FSelected.resize(v.size(), 0);
    // Each row carries its selection mark through the sort.
    std::vector<std::pair<std::unique_ptr<TListItem>, char>> rows;
    for (size_t i = 0; i < v.size(); ++i) rows.emplace_back(std::move(v[i]), FSelected[i]);
    const int focused = FItemIndex;
    // Focus is tracked by item pointer, not index, so it follows its item to the new position.
    TListItem* focusedItem = focused >= 0 ? rows[static_cast<size_t>(focused)].first.get() : nullptr;
    // Compare below zero means the first item sorts earlier. stable_sort keeps items that compare
    // equal in their old order.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return Compare(a.first.get(), b.first.get()) < 0; });
    for (size_t i = 0; i < rows.size(); ++i) {
        v[i] = std::move(rows[i].first);
        FSelected[i] = rows[i].second;
        if (v[i].get() == focusedItem) FItemIndex = static_cast<int>(i);
    }
    // Indices are renumbered to the new positions; the anchor is left as it was.
    FItems->Renumber();
    Invalidate();
}

// ---- painting ----

void TCustomListView::PaintHeader(HDC DC)
{
    // A temporary canvas is attached to the given DC and detached at the end, so the DC stays
    // owned by the caller.
    TCanvas c;
    c.SetHandle(DC);
    c.Font()->Assign(FFont);
    c.Brush()->SetStyle(bsSolid);
    const int hh = HeaderHeight();
    int right = 0;
    for (int i = 0; i < FColumns->Count(); ++i) {
        TListColumn* col = FColumns->Items(i);
        const TRect r = HeaderSectionRect(i);
        right = r.Right;
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(r);
        // The pressed section is framed in navy, the others in the button shadow colour.
        c.Brush()->SetColor(i == FHeaderDown ? clNavy : clBtnShadow);
        c.FrameRect(r);
        const int tw = c.TextWidth(col->Caption());
        int x = r.Left + 5;
        // Captions sit 5 pixels in from the left or right edge, or are centred, and are clipped 2
        // pixels inside the section.
        if (col->Alignment() == taRightJustify) x = r.Right - 5 - tw;
        if (col->Alignment() == taCenter) x = (r.Left + r.Right - tw) / 2;
        c.Brush()->SetStyle(bsClear);
        c.TextRect(Rect(r.Left + 2, r.Top, r.Right - 2, r.Bottom), x, (hh - c.TextHeight("Wg")) / 2, col->Caption());
        c.Brush()->SetStyle(bsSolid);
    }
    TRect client;
    GetClientRect(FHeader, client);
    // The part of the header right of the last section is filled in the same face colour.
    if (right < client.Right) {
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(Rect(right, 0, client.Right, hh));
    }
    c.SetHandle(nullptr);
}

void TCustomListView::Paint()
{
    TCanvas* c = Canvas();
    c->Font()->Assign(FFont);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColor);
    // The whole client area is filled first; this is why WM_ERASEBKGND can be skipped.
    c->FillRect(ClientRect());
    const int count = FItems->Count();
    const int h = ItemHeight();
    if (IconStyle()) {
        // Starts at the first item of the first partly visible line: offset 100 with 74-pixel
        // cells and 4 per line starts at item 4.
        for (int i = FVertOffset / IconCell().cy * IconsPerLine(); i < count; ++i) {
            const TRect r = ItemRect(i);
            if (r.Top >= ClientHeight()) break;
            PaintIconItem(c, i, r);
        }
        return;
    }
    for (int i = FTopIndex; i < count; ++i) {
        const TRect r = ItemRect(i);
        // Stops at the first row below the client in the report, or the first column right of it
        // in list style.
        if (RowStyle() ? r.Top >= ClientHeight() : r.Left >= ClientWidth()) break;
        TListItem* item = FItems->Item(i);
        // The highlight only shows while the view has focus, unless HideSelection is off.
        const bool selected = IsSelected(i) && (Focused() || !FHideSelection);
        c->Brush()->SetColor(selected ? clHighlight : FColor);
        c->Font()->SetColor(selected ? clHighlightText : FFont->Color());
        int x = r.Left + 2;
        // firstRight is the right edge of the first column in report style and the item's own
        // right edge otherwise.
        const int firstRight = RowStyle() && FColumns->Count() > 0 ? r.Left + FColumns->Items(0)->Width() : r.Right;
        c->FillRect(RowStyle() ? r : Rect(r.Left, r.Top, firstRight, r.Bottom));
        if (FSmallImages) {
            if (item->ImageIndex() >= 0 && item->ImageIndex() < FSmallImages->Count())
                FSmallImages->Draw(c, x, r.Top + (h - FSmallImages->Height()) / 2, item->ImageIndex(), FEnabled);
            x += FSmallImages->Width() + 2;
        }
        const int ty = r.Top + (h - c->TextHeight("Wg")) / 2;
        c->Brush()->SetStyle(bsClear);
        // List style, or a report without columns, draws only the caption after the image.
        if (!RowStyle() || FColumns->Count() == 0) {
            c->TextRect(Rect(x, r.Top, r.Right, r.Bottom), x + 2, ty, item->Caption());
        } else {
            for (int k = 0; k < FColumns->Count(); ++k) {
                TListColumn* col = FColumns->Items(k);
                const TRect cr = HeaderSectionRect(k);
                // Column 0 starts after the image, the others 4 pixels inside their header
                // section; r.Left already includes the horizontal offset.
                const int left = (k == 0 ? x : r.Left + cr.Left + 4);
                const int cellRight = r.Left + cr.Right - 4;
                // Column k shows sub-item k - 1, and an empty string when the item has fewer
                // sub-items.
                const std::string text = k == 0 ? item->Caption() : (k - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(k - 1) : "");
                const int tw = c->TextWidth(text);
                int tx = left + 2;
                // Right-aligned text ends 4 pixels before the section edge; a section narrower
                // than its padding gets an empty clip rectangle rather than a reversed one.
                if (col->Alignment() == taRightJustify) tx = cellRight - tw;
                if (col->Alignment() == taCenter) tx = (left + cellRight - tw) / 2;
                c->TextRect(Rect(left, r.Top, std::max(left, cellRight), r.Bottom), tx, ty, text);
            }
        }
        c->Brush()->SetStyle(bsSolid);
        // The focus frame is drawn over the focused item only while the view has focus.
        if (i == FItemIndex && Focused()) DrawFocusRect(c->Handle(), RowStyle() ? r : Rect(r.Left, r.Top, firstRight, r.Bottom));
    }
}

void TCustomListView::PaintIconItem(TCanvas* C, int Index, const TRect& R)
{
    TListItem* item = FItems->Item(Index);
    const bool selected = IsSelected(Index) && (Focused() || !FHideSelection);
    // Large icons use the large image list, small icons the small one; an image index outside the
    // list draws no picture.
    TCustomImageList* images = FViewStyle == vsIcon ? FLargeImages : FSmallImages;
    const int image = item->ImageIndex();
    const bool hasImage = images && image >= 0 && image < images->Count();
    TRect text; // the caption's own place: its background and focus frame
    TRect room; // where its lines are laid out
    // Both layouts shorten overlong captions with an ellipsis and show ampersands as they are.
    UINT format = DT_NOPREFIX | DT_END_ELLIPSIS;
    if (FViewStyle == vsIcon) {
        // The picture centred at the top, the caption centred under it on up to two lines.
        const int imageHeight = images ? images->Height() : 32;
        if (hasImage) images->Draw(C, R.Left + (R.Width() - images->Width()) / 2, R.Top + 2, image, FEnabled);
        room = Rect(R.Left + 3, R.Top + imageHeight + 6, R.Right - 3, R.Bottom - 2);
        TRect need = room;
        // Measures the caption wrapped to the room's width, so the highlight box can hug the text.
        DrawText(C->Handle(), item->Caption(), need, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | format);
        // The box is the measured width, centred, widened by one pixel each side, and cut off at
        // the room's bottom.
        const int w = std::min(need.Width(), room.Width());
        text = Rect(room.Left + (room.Width() - w) / 2 - 1, room.Top, room.Left + (room.Width() + w) / 2 + 1,
            std::min(room.Top + need.Height(), room.Bottom));
        format |= DT_WORDBREAK | DT_CENTER;
    } else {
        // The small picture, then the caption on one line.
        int x = R.Left + 2;
        // The small picture is centred vertically; the caption starts after the list's image width
        // even when this item has no picture.
        if (hasImage) images->Draw(C, x, R.Top + (R.Height() - images->Height()) / 2, image, FEnabled);
        if (images) x += images->Width() + 2;
        // The highlight spans the caption's width plus 4 pixels, clipped to the cell.
        text = Rect(x, R.Top, std::min(x + C->TextWidth(item->Caption()) + 4, R.Right), R.Bottom);
        room = Rect(text.Left + 2, text.Top, text.Right - 1, text.Bottom);
        format |= DT_SINGLELINE | DT_VCENTER;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(selected ? clHighlight : FColor);
    C->FillRect(text);
    C->Font()->SetColor(selected ? clHighlightText : FFont->Color());
    C->Brush()->SetStyle(bsClear);
    // The caption is drawn with a clear brush so the highlight filled just before shows through.
    DrawText(C->Handle(), item->Caption(), room, format);
    C->Brush()->SetStyle(bsSolid);
    if (Index == FItemIndex && Focused()) DrawFocusRect(C->Handle(), text);
}

// ---- input ----

void TCustomListView::MoveTo(int Index, bool Shift, bool Ctrl)
{
    // Does nothing on an empty list; other indices are clamped to the first or last item.
    const int count = FItems->Count();
    if (count == 0) return;
    Index = std::max(0, std::min(Index, count - 1));
    // Every change of the selection is told to OnChange, whose handler may free the view.
    const auto alive = FAlive.Watch();
    // Shift extends from the anchor, or from the target itself when there is none. Anchor 3 and
    // target 7 select 3 to 7 and deselect everything else, and the anchor stays.
    if (FMultiSelect && Shift) {
        const int from = FAnchor < 0 ? Index : FAnchor;
        for (int i = 0; i < count; ++i) {
            // True only for indices between the anchor and the target, inclusive, in either order.
            const bool want = i >= std::min(from, Index) && i <= std::max(from, Index);
            if (IsSelected(i) != want) {
                FSelected[static_cast<size_t>(i)] = want ? 1 : 0;
                SelectionChanged(i, want);
                if (!*alive) return;
            }
        }
        FItemIndex = Index;
    } else if (FMultiSelect && Ctrl) {
        // Ctrl toggles just this item and makes it the new anchor.
        FItemIndex = Index;
        FAnchor = Index;
        FSelected[static_cast<size_t>(Index)] ^= 1;
        SelectionChanged(Index, IsSelected(Index));
        if (!*alive) return;
    } else {
        // A plain move deselects everything, selects only the target and makes it the anchor,
        // checking after each step that the view still exists.
        ClearSelection();
        if (!*alive) return;
        SetItemSelected(Index, true);
        if (!*alive) return;
        FAnchor = Index;
    }
    FItemIndex = Index;
    // The target is scrolled into view after focus moves.
    MakeVisible(Index);
    Invalidate();
}

void TCustomListView::ListKeyDown(WORD Key)
{
    // The high bit of the key state, a negative value, means Shift is held; Ctrl is never passed
    // on from the keyboard.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const int cur = FItemIndex;
    if (IconStyle()) {
        // Lines of items: Up and Down go a line, Left and Right an item.
        const int line = IconsPerLine();
        // A page is at least one line of icons.
        const int page = std::max(line, CountPerPage());
        int to = -1;
        switch (Key) {
        case VK_UP: to = cur - line; break;
        case VK_DOWN: to = cur + line; break;
        case VK_LEFT: to = cur - 1; break;
        case VK_RIGHT: to = cur + 1; break;
        case VK_PRIOR: to = cur - page; break;
        case VK_NEXT: to = cur + page; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = FItems->Count() - 1; break;
        default: return;
        }
        // With no focused item any navigation key goes to the first item.
        if (cur < 0) to = 0;
        // A step past the last line's end stays in the last column there is.
        if (to >= FItems->Count() && Key != VK_RIGHT) to = FItems->Count() - 1;
        // A negative target, such as Up from the first line, is dropped.
        if (to >= 0 && to < FItems->Count()) MoveTo(to, shift, false);
        return;
    }
    // A report page moves one row less than fits, keeping one row in view. In list style Page
    // Up/Down and Left/Right both move by a whole column.
    const int page = RowStyle() ? std::max(1, CountPerPage() - 1) : RowsPerColumn();
    const int side = RowStyle() ? 0 : RowsPerColumn();
    switch (Key) {
    // MoveTo clamps, so Up on the first item and Down on the last stay put.
    case VK_UP: MoveTo(cur < 0 ? 0 : cur - 1, shift, false); break;
    case VK_DOWN: MoveTo(cur < 0 ? 0 : cur + 1, shift, false); break;
    case VK_LEFT:
        // In the report, Left and Right scroll the columns by 10 pixels instead of moving focus.
        if (side) MoveTo(cur < 0 ? 0 : cur - side, shift, false);
        else SetHorzOffset(FHorzOffset - 10);
        break;
    case VK_RIGHT:
        if (side) MoveTo(cur < 0 ? 0 : cur + side, shift, false);
        else SetHorzOffset(FHorzOffset + 10);
        break;
    case VK_PRIOR: MoveTo(cur < 0 ? 0 : cur - page, shift, false); break;
    case VK_NEXT: MoveTo(cur < 0 ? 0 : cur + page, shift, false); break;
    case VK_HOME: MoveTo(0, shift, false); break;
    case VK_END: MoveTo(FItems->Count() - 1, shift, false); break;
    default: break;
    }
}

void TCustomListView::ScrollMessage(bool Vertical, int Code, int Pos)
{
    if (IconStyle()) {
        if (!Vertical) return;
        // Icon styles scroll only vertically, in steps of one cell height; a page is the client
        // height less one cell, at least one cell.
        const int line = IconCell().cy;
        switch (Code) {
        case SB_LINEUP: SetVertOffset(FVertOffset - line); break;
        case SB_LINEDOWN: SetVertOffset(FVertOffset + line); break;
        case SB_PAGEUP: SetVertOffset(FVertOffset - std::max(line, ClientHeight() - line)); break;
        case SB_PAGEDOWN: SetVertOffset(FVertOffset + std::max(line, ClientHeight() - line)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetVertOffset(Pos); break;
        case SB_TOP: SetVertOffset(0); break;
        // A large value that SetVertOffset clamps to the bottom.
        case SB_BOTTOM: SetVertOffset(1 << 20); break;
        default: break;
        }
        return;
    }
    // Vertical positions are rows; horizontal ones pixels (report) or columns (list).
    const bool rows = Vertical || !RowStyle();
    // In the list style's horizontal case one unit is a column of RowsPerColumn items, so cur is a
    // column number: top 30 with 10 rows is column 3.
    const int unit = Vertical ? 1 : (RowStyle() ? 1 : RowsPerColumn());
    const int cur = Vertical || !RowStyle() ? FTopIndex / unit : FHorzOffset;
    const int line = rows ? 1 : 10;
    // A report page scrolls one row less than fits, or the client width less 10 pixels sideways; a
    // list page is the number of whole columns that fit.
    const int page = Vertical ? std::max(1, CountPerPage() - 1) : (RowStyle() ? std::max(1, ClientWidth() - 10) : std::max(1, ClientWidth() / ListColumnWidth()));
    int next = cur;
    switch (Code) {
    case SB_LINEUP: next = cur - line; break;
    case SB_LINEDOWN: next = cur + line; break;
    case SB_PAGEUP: next = cur - page; break;
    case SB_PAGEDOWN: next = cur + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = Pos; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = 1 << 20; break;
    default: return;
    }
    // The list style has no vertical scrolling, so vertical messages change nothing there.
    if (Vertical && !RowStyle()) return;
    // The column or row number is capped before it is multiplied back to an item index: LINEDOWN
    // from column 3 gives top index 40 with 10 rows. SetTopIndex then clamps it.
    if (rows)
        SetTopIndex(std::min(next, 1 << 20) * unit);
    else
        SetHorzOffset(next);
}

namespace {

// Appends Ch to S in UTF-8: below 0x80 as one byte, below 0x800 as two (0xE9 becomes 0xC3 0xA9),
// below 0x10000 as three, otherwise four.
void AppendUtf8(std::string& S, char32_t Ch)
{
    if (Ch < 0x80) {
        S += static_cast<char>(Ch);
    } else if (Ch < 0x800) {
        S += static_cast<char>(0xC0 | (Ch >> 6));
        S += static_cast<char>(0x80 | (Ch & 0x3F));
    } else if (Ch < 0x10000) {
        S += static_cast<char>(0xE0 | (Ch >> 12));
        S += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (Ch & 0x3F));
    } else {
        S += static_cast<char>(0xF0 | (Ch >> 18));
        S += static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
        S += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (Ch & 0x3F));
    }
}

// A pause this long between two typed letters starts a new search.
constexpr std::uint64_t SearchPauseMs = 1000;

} // namespace

// Empty for an out-of-range index; in owner-data mode the caption comes from OnData.
std::string TCustomListView::ItemCaption(int Index) const
{
    const TListItem* item = FItems->Item(Index);
    return item != nullptr ? item->Caption() : std::string();
}

// Case-insensitive prefix search over at most count items. From 3 in a list of 5 with Wrap it
// checks 3, 4, 0, 1, 2; without Wrap it stops at the end. An empty Text matches the first item
// checked.
int TCustomListView::FindCaption(int StartIndex, const std::string& Text, bool Wrap) const
{
    const int count = FItems->Count();
    const std::string wanted = AnsiUpperCase(Text);
    for (int k = 0; k < count; ++k) {
        const int i = StartIndex + k;
        if (i >= count && !Wrap) break;
        const std::string caption = AnsiUpperCase(ItemCaption(i % count));
        if (caption.compare(0, wanted.size(), wanted) == 0) return i % count;
    }
    return -1;
}

void TCustomListView::TypeAhead(char32_t Ch)
{
    // Control characters, DEL and empty lists are ignored.
    if (Ch < 32 || Ch == 127 || FItems->Count() == 0) return;
    const std::uint64_t now = WinClockNow();
    // Letters more than a second apart start a new search text.
    if (now - FSearchTime > SearchPauseMs) FSearchText.clear();
    FSearchTime = now;
    AppendUtf8(FSearchText, Ch);
    // A longer text may still fit the row already found; the first letter moves on to the next one.
    const int from = FSearchText.size() == 1 || FItemIndex < 0 ? FItemIndex + 1 : FItemIndex;
    // With nothing focused the search starts at item 0, and it wraps so earlier items are also
    // found.
    const int found = FindCaption(std::max(0, from), FSearchText, true);
    if (found >= 0) MoveTo(found, false, false);
}

void TCustomListView::ColumnClick(TListColumn* Column)
{
    if (OnColumnClick) OnColumnClick(this, Column);
}

// Every message reaching the header window comes here. The HDM_ queries answer from the columns,
// with the same meanings a header control gives them.
LRESULT TCustomListView::HeaderProc(HWND H, UINT Msg, WPARAM W, LPARAM L)
{
    switch (Msg) {
    case WM_PAINT: {
        // A DC passed in wParam is painted into directly; otherwise the usual BeginPaint/EndPaint
        // pair is used.
        if (W) {
            PaintHeader(reinterpret_cast<HDC>(W));
            return 0;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(H, &ps);
        PaintHeader(dc);
        EndPaint(H, &ps);
        return 0;
    }
    // Erasing is skipped because PaintHeader fills the whole header.
    case WM_ERASEBKGND: return 1;
    case HDM_GETITEMCOUNT: return FColumns->Count();
    case HDM_GETITEMRECT:
        // The rectangle is empty for a bad index, and the result tells whether the index was
        // valid.
        if (L) *reinterpret_cast<TRect*>(L) = HeaderSectionRect(static_cast<int>(W));
        return static_cast<int>(W) >= 0 && static_cast<int>(W) < FColumns->Count();
    case HDM_GETORDERARRAY: {
        // Columns are never reordered here: the display order is the column order.
        auto* order = reinterpret_cast<int*>(L);
        // Writes at most W entries, and no more than the column count.
        const int n = std::min(static_cast<int>(W), FColumns->Count());
        if (!order) return 0;
        std::iota(order, order + n, 0);
        return 1;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(L);
        if (!info) return -1;
        info->flags = HHT_NOWHERE;
        info->iItem = -1;
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TRect r = HeaderSectionRect(i);
            if (info->pt.X >= r.Left && info->pt.X < r.Right && info->pt.Y >= r.Top && info->pt.Y < r.Bottom) {
                info->iItem = i;
                // The last 3 pixels of a section count as its divider, which starts a resize
                // instead of a click.
                info->flags = info->pt.X >= r.Right - 3 ? HHT_ONDIVIDER : HHT_ONHEADER;
                break;
            }
        }
        return info->iItem;
    }
    case WM_LBUTTONDOWN: {
        HDHITTESTINFO info;
        info.pt = ParamPoint(L);
        HeaderProc(H, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        // The pressed section is remembered so the release can tell whether it was a click.
        FHeaderDown = info.flags == HHT_ONHEADER ? info.iItem : -1;
        if (info.flags == HHT_ONDIVIDER) {
            // A press on a section's right edge drags that edge: the column takes the new width.
            FSizingColumn = info.iItem;
            // Sizing remembers the start x and width, and capture keeps mouse moves coming even
            // outside the header.
            FSizingFromX = info.pt.X;
            FSizingFromWidth = FColumns->Items(info.iItem)->Width();
            SetCapture(H);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing capture in any way ends a column resize.
        FSizingColumn = -1;
        return 0;
    case WM_MOUSEMOVE:
        if (FSizingColumn >= 0 && FSizingColumn < FColumns->Count()) {
            // The x coordinate is read as a signed 16-bit value, so dragging left of the header
            // gives a negative x.
            const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(L)));
            // The new width is the start width plus the drag distance, at least 4: width 100
            // dragged from x 200 to 230 becomes 130. SetWidth lays out and repaints at once.
            FColumns->Items(FSizingColumn)->SetWidth(std::max(4, FSizingFromWidth + x - FSizingFromX));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (FSizingColumn >= 0) {
            FSizingColumn = -1;
            // Releasing capture ends a resize; the release is not also treated as a click.
            ReleaseCapture();
            return 0;
        }
        HDHITTESTINFO info;
        info.pt = ParamPoint(L);
        HeaderProc(H, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        const int down = FHeaderDown;
        FHeaderDown = -1;
        // A click is a press and a release on the same section.
        if (down >= 0 && info.iItem == down && info.flags == HHT_ONHEADER) ColumnClick(FColumns->Items(down));
        return 0;
    }
    default: return DefWindowProc(H, Msg, W, L);
    }
}

void TCustomListView::DefaultHandler(TMessage& Message)
{
    // Key presses and characters are used here and not passed on to the base handler.
    if (Message.Msg == WM_KEYDOWN) {
        ListKeyDown(static_cast<WORD>(Message.WParam));
        return;
    }
    if (Message.Msg == WM_CHAR) {
        // The character's wParam is taken as a code point for the type-ahead text.
        TypeAhead(static_cast<char32_t>(Message.WParam));
        return;
    }
    TCustomControl::DefaultHandler(Message);
}

void TCustomListView::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Asks the dialog manager to leave arrow keys and characters to the view.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    // Paint fills the whole client area, so erasing is skipped.
    case WM_ERASEBKGND: Message.Result = 1; return;
    // The thumb position comes from the high word of wParam, read as signed 16 bits.
    case WM_VSCROLL: ScrollMessage(true, LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam))); return;
    case WM_HSCROLL: ScrollMessage(false, LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam))); return;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(Message.WParam));
        // Each wheel notch scrolls one line whatever its size: vertically in the report and icon
        // styles, by a column sideways in list style.
        ScrollMessage(RowStyle() || IconStyle(), delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return;
    }
    case LVM_GETITEMCOUNT: Message.Result = FItems->Count(); return;
    case LVM_GETCOUNTPERPAGE: Message.Result = CountPerPage(); return;
    // Returns the header window handle, which is zero whenever no header is shown.
    case LVM_GETHEADER: Message.Result = static_cast<LRESULT>(FHeader); return;
    case LVM_GETITEMRECT:
        // The rectangle is written only when the caller passes one.
        if (Message.LParam) *reinterpret_cast<TRect*>(Message.LParam) = ItemRect(static_cast<int>(Message.WParam));
        Message.Result = static_cast<int>(Message.WParam) < FItems->Count() ? 1 : 0;
        return;
    case LVM_SCROLL:
        // wParam is the signed horizontal pixel distance and lParam the vertical one, as Scroll
        // expects.
        Scroll(static_cast<int>(static_cast<std::intptr_t>(Message.WParam)), static_cast<int>(Message.LParam));
        Message.Result = 1;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        // Repaints because the selection highlight and the focus frame depend on focus.
        Invalidate();
        return;
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        // Row height, header height and list column width all come from the font, so both the
        // column and item layouts are redone.
        ColumnsChanged();
        ItemsChanged();
        return;
    default: TCustomControl::WndProc(Message);
    }
}

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The watch is taken first because selection events may destroy the view before the base
    // MouseDown runs.
    const auto alive = FAlive.Watch();
    if (Button == mbLeft) {
        TakeFocusForPress();
        const int i = ItemAt(X, Y);
        // A press on an item goes through MoveTo with the Shift and Ctrl state; a plain press on
        // empty space deselects everything.
        if (i >= 0)
            MoveTo(i, Shift.Contains(ssShift), Shift.Contains(ssCtrl));
        else if (!Shift.Contains(ssShift) && !Shift.Contains(ssCtrl))
            ClearSelection();
    }
    // The base MouseDown runs only if the view survived the selection events.
    if (*alive) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void RegisterListViewClasses()
{
    // Runs once: makes the view's properties and events known by name with their defaults, after
    // the form classes, and registers TListView as a subclass.
    static const bool done = [] {
        RegisterFormClasses();
        RegisterEnum<TViewStyle>({"vsIcon", "vsSmallIcon", "vsList", "vsReport"});
        // ViewStyle defaults to vsIcon here, while HideSelection and ShowColumnHeaders default to
        // true.
        RegisterClass<TCustomListView, TCustomControl>("TCustomListView")
            .Prop("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle, vsIcon)
            .Prop("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect, false)
            .Prop("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders, &TCustomListView::SetShowColumnHeaders, true)
            .Prop("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection, true)
            .Prop("OwnerData", &TCustomListView::OwnerData, &TCustomListView::SetOwnerData, false)
            .Prop("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages)
            .Prop("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages)
            .Event("OnColumnClick", &TCustomListView::OnColumnClick)
            .Event("OnChange", &TCustomListView::OnChange)
            .Ignored({"BorderStyle", "ReadOnly", "RowSelect", "ColumnClick", "GridLines", "HotTrack", "IconOptions",
                "SortType", "Columns", "BevelInner", "BevelOuter", "BevelKind"});
        RegisterClass<TListView, TCustomListView>("TListView");
        return true;
    }();
    (void)done;
}
