/*
 * A skinned grid base. It keeps the line counts, the fixed lines, optional per-line sizes (an
 * empty array means every line has the default), the current cell and anchor whose box is the
 * selection, and the first scrolling cell FTopLeft. Geometry is worked out on demand by HorzAxis
 * and VertAxis. Scrolling maps FTopLeft onto skinned bars bound by BindBar, which send WM_HSCROLL
 * or WM_VSCROLL back into WndProc. Descendants plug in through virtual hooks for drawing, cell
 * choice, size and line moves and edit text, and each call into handlers that may free the grid is
 * followed by a check of an FAlive watch.
 */
#include "skin/grids/TskSkinCustomGrid.h"

#include <algorithm>
#include <climits>

#include "platform/gfx/Drawing.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/ScrollInfo.h"
#include "platform/vcl/TReader.h"
#include "platform/vcl/TScreen.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinMainMenuBar.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"
#include "skin/grids/GridNavigation.h"
#include "skin/grids/TskSkinInplaceEdit.h"

// Messages of EInvalidGridOperation, thrown through GridError.
const char* const SGridIndexOutOfRange = "Grid index out of range";
const char* const SFixedColTooBig = "Fixed column count must be less than column count";
const char* const SFixedRowTooBig = "Fixed row count must be less than row count";
const char* const SCannotInsertDelete = "Cannot insert or delete rows from grid";
const char* const STooManyDeleted = "Too many rows or columns deleted";
const char* const SGridTooLarge = "Grid too large for operation";

namespace {

constexpr int ScrollSteps = 127; // the bars' range when the grid scrolls by cells
// Neither a size array nor a changed count may reach this; ResizeExtents and AdjustSize throw
// SGridTooLarge there.
constexpr int MaxExtentCount = 0x7FFFFFE;

[[noreturn]] void GridError(const char* Message)
{
    throw EInvalidGridOperation(Message);
}

// Where an index lands when line From moves to To: the moved line goes to To, the lines between
// shift one place towards From.
int MovedIndex(int Index, int From, int To)
{
    if (Index == From)
        return To;
    if (From < To && Index > From && Index <= To)
        return Index - 1;
    if (From > To && Index >= To && Index < From)
        return Index + 1;
    return Index;
}

// Resizes a size array to Count entries, new ones taking Default; the checks come before any change.
template <class T> void ResizeExtents(std::vector<T>& Extents, int Count, T Default)
{
    if (Count < 0)
        GridError(STooManyDeleted);
    if (Count >= MaxExtentCount)
        GridError(SGridTooLarge);
    Extents.resize(static_cast<std::size_t>(Count), Default);
}

// An empty array means every line has the default size, so there is nothing to move; callers check
// From and To against the counts.
template <class T> void MoveExtent(std::vector<T>& Extents, int From, int To)
{
    if (Extents.empty())
        return;
    const T v = Extents[static_cast<std::size_t>(From)];
    Extents.erase(Extents.begin() + From);
    Extents.insert(Extents.begin() + To, v);
}

// Stores a changed value; false when it was the same already.
template <class T> bool Store(T& Field, T Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TskSkinCustomGrid::TskSkinCustomGrid(TComponent* AOwner) : TskSkinControl(AOwner), FWallpaper(new TBitmap)
{
    // The grid decides itself when a mouse release is a click (the end of a selection).
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    SetSkinDataName("grid");
    // The control starts as large as all its cells at their default sizes.
    SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
}

TskSkinCustomGrid::~TskSkinCustomGrid()
{
    // The editor and timer go first. The bars' handlers call into this grid, so they are cleared
    // before it is freed.
    FreeEditor();
    StopTimer();
    UnbindBar(FHScrollBar);
    UnbindBar(FVScrollBar);
    delete FWallpaper;
}

void TskSkinCustomGrid::CreateParams(TCreateParams& Params)
{
    TskSkinControl::CreateParams(Params);
    // The skinned bars replace the native ones, and the skin draws any border there is.
    Params.Style = (Params.Style | WS_TABSTOP) & ~(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
    // Lets the window receive double clicks.
    Params.ClassStyle |= CS_DBLCLKS;
}

// ---------------------------------------------------------------------------------------------
// Counts, sizes, fixed lines

TGridRect TskSkinCustomGrid::Selection() const
{
    return {std::min(FCurrent.X, FAnchor.X), std::min(FCurrent.Y, FAnchor.Y), std::max(FCurrent.X, FAnchor.X),
            std::max(FCurrent.Y, FAnchor.Y)};
}

// Left and Top become the anchor and Right and Bottom the current cell, with no SelectCell check
// and no scrolling; the old and new boxes are repainted when they differ.
void TskSkinCustomGrid::SetSelection(const TGridRect& Value)
{
    const TGridRect oldSel = Selection();
    FAnchor = {Value.Left, Value.Top};
    FCurrent = {Value.Right, Value.Bottom};
    SelectionMoved(oldSel);
}

void TskSkinCustomGrid::SetColCount(int Value)
{
    // At least one column. A fixed count not below the new count first drops to one less, which
    // passes SetFixedCols's check against the old count.
    Value = std::max(Value, 1);
    if (Value == FColCount)
        return;
    if (Value <= FFixedCols)
        SetFixedCols(Value - 1);
    ChangeSize(Value, FRowCount);
    // In row select the anchor spans to the last column of the new count.
    if (FOptions.Contains(goRowSelect)) {
        FAnchor.X = FColCount - 1;
        InvalidateGrid();
    }
}

void TskSkinCustomGrid::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FRowCount)
        return;
    if (Value <= FFixedRows)
        SetFixedRows(Value - 1);
    ChangeSize(FColCount, Value);
}

// Allowed range is 0 to ColCount - 1; any change resets the selection and the scrolling to the
// first non-fixed cell.
void TskSkinCustomGrid::SetFixedCols(int Value)
{
    if (Value < 0)
        GridError(SGridIndexOutOfRange);
    if (Value >= FColCount)
        GridError(SFixedColTooBig);
    FFixedCols = Value;
    ResetSelection();
}

void TskSkinCustomGrid::SetFixedRows(int Value)
{
    if (Value < 0)
        GridError(SGridIndexOutOfRange);
    if (Value >= FRowCount)
        GridError(SFixedRowTooBig);
    FFixedRows = Value;
    ResetSelection();
}

// The first scrolling cell becomes both the top-left and the current cell; in row select the
// anchor spans to the last column.
void TskSkinCustomGrid::ResetSelection()
{
    FTopLeft = {FFixedCols, FFixedRows};
    FColOffset = 0;
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    InvalidateGrid();
    UpdateScrollRange();
}

void TskSkinCustomGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    const int oldColCount = FColCount;
    const int oldRowCount = FRowCount;
    // The counts change first so that ApplySize sizes to them, and fixed counts are lowered to
    // leave at least one scrolling line.
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    if (FFixedCols >= FColCount)
        FFixedCols = FColCount - 1;
    if (FFixedRows >= FRowCount)
        FFixedRows = FRowCount - 1;
    try {
        ApplySize(oldColCount, oldRowCount);
    } catch (...) {
        // Nothing of the failed size stays: the old counts come back whole (a fixed count lowered
        // above stays lowered, which the old counts allow).
        FColCount = oldColCount;
        FRowCount = oldRowCount;
        ApplySize(oldColCount, oldRowCount);
        InvalidateGrid();
        throw;
    }
}

// Resizes the size arrays that exist, brings the current cell, anchor and top-left inside the new
// counts and tells descendants.
void TskSkinCustomGrid::ApplySize(int OldColCount, int OldRowCount)
{
    if (!FColWidths.empty()) {
        // Both arrays are checked before either changes.
        if (FColCount >= MaxExtentCount)
            GridError(SGridTooLarge);
        ResizeExtents(FColWidths, FColCount, FDefaultColWidth);
        ResizeExtents(FTabStops, FColCount, true);
    }
    if (!FRowHeights.empty())
        ResizeExtents(FRowHeights, FRowCount, FDefaultRowHeight);
    // The current cell and the anchor stay inside the grid; what the descendants store per cell is not
    // touched, so lines beyond the new counts come back when the counts grow again.
    if (FCurrent.X >= FColCount || FCurrent.Y >= FRowCount)
        MoveColRow(std::min(FCurrent.X, FColCount - 1), std::min(FCurrent.Y, FRowCount - 1), true, true);
    // A current cell outside the grid was first moved through MoveColRow so SelectCell sees it;
    // this clamp still holds when SelectCell refused.
    FCurrent = {std::min(FCurrent.X, FColCount - 1), std::min(FCurrent.Y, FRowCount - 1)};
    FAnchor = {std::min(FAnchor.X, FColCount - 1), std::min(FAnchor.Y, FRowCount - 1)};
    const TGridCoord oldTopLeft = FTopLeft;
    FTopLeft = {std::clamp(FTopLeft.X, FFixedCols, FColCount - 1), std::clamp(FTopLeft.Y, FFixedRows, FRowCount - 1)};
    // The pixel offset belongs to the single-column mode only.
    if (FColCount != 1)
        FColOffset = 0;
    InvalidateGrid();
    UpdateScrollRange();
    if (FTopLeft != oldTopLeft)
        TopLeftChanged();
    // SizeChanged comes only for a real change, so the rollback with the old counts reports none.
    if (OldColCount != FColCount || OldRowCount != FRowCount)
        SizeChanged(OldColCount, OldRowCount);
}

// Sets every column to the new default: dropping the width and tab-stop arrays makes each column
// read the default and count as a tab stop. Nothing happens when the default is unchanged and no
// column has its own width.
void TskSkinCustomGrid::SetDefaultColWidth(int Value)
{
    if (Value == FDefaultColWidth && FColWidths.empty())
        return;
    FDefaultColWidth = Value;
    FColWidths.clear();
    FTabStops.clear();
    InvalidateGrid();
    ColWidthsChanged();
}

void TskSkinCustomGrid::SetDefaultRowHeight(int Value)
{
    if (Value == FDefaultRowHeight && FRowHeights.empty())
        return;
    FDefaultRowHeight = Value;
    FRowHeights.clear();
    InvalidateGrid();
    RowHeightsChanged();
}

// Outside the array, or with no array, the default comes back, so reading never throws.
int TskSkinCustomGrid::ColWidths(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FColWidths.size()))
        return FDefaultColWidth;
    return FColWidths[static_cast<std::size_t>(Index)];
}

// Widths and tab stops are made together, both ColCount long, so one never exists without the
// other.
void TskSkinCustomGrid::EnsureColExtents()
{
    if (!FColWidths.empty())
        return;
    ResizeExtents(FColWidths, FColCount, FDefaultColWidth);
    ResizeExtents(FTabStops, FColCount, true);
}

void TskSkinCustomGrid::SetColWidths(int Index, int Value)
{
    // The arrays are made first, so the index is checked against ColCount.
    EnsureColExtents();
    if (Index < 0 || Index >= static_cast<int>(FColWidths.size()))
        GridError(SGridIndexOutOfRange);
    if (FColWidths[static_cast<std::size_t>(Index)] == Value)
        return;
    InvalidateGrid();
    FColWidths[static_cast<std::size_t>(Index)] = Value;
    ColWidthsChanged();
}

int TskSkinCustomGrid::RowHeights(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FRowHeights.size()))
        return FDefaultRowHeight;
    return FRowHeights[static_cast<std::size_t>(Index)];
}

void TskSkinCustomGrid::SetRowHeights(int Index, int Value)
{
    // The first per-row height makes the array for all rows.
    if (FRowHeights.empty())
        ResizeExtents(FRowHeights, FRowCount, FDefaultRowHeight);
    if (Index < 0 || Index >= static_cast<int>(FRowHeights.size()))
        GridError(SGridIndexOutOfRange);
    if (FRowHeights[static_cast<std::size_t>(Index)] == Value)
        return;
    InvalidateGrid();
    FRowHeights[static_cast<std::size_t>(Index)] = Value;
    RowHeightsChanged();
}

// A column with no stored value is a tab stop.
bool TskSkinCustomGrid::TabStops(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FTabStops.size()))
        return true;
    return FTabStops[static_cast<std::size_t>(Index)];
}

void TskSkinCustomGrid::SetTabStops(int Index, bool Value)
{
    EnsureColExtents();
    if (Index < 0 || Index >= static_cast<int>(FTabStops.size()))
        GridError(SGridIndexOutOfRange);
    FTabStops[static_cast<std::size_t>(Index)] = Value;
}

void TskSkinCustomGrid::SetGridLineWidth(int Value)
{
    // A negative width counts as 0.
    Value = std::max(Value, 0);
    if (Value == FGridLineWidth)
        return;
    FGridLineWidth = Value;
    InvalidateGrid();
    UpdateScrollRange();
}

// Both hooks keep the scroll range and the editor's place in step with the sizes.
void TskSkinCustomGrid::ColWidthsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
}

void TskSkinCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
}

// Inserts lines at Index (Amount > 0) or deletes them from there (Amount < 0); Index may equal the
// count, which adds lines at the end.
void TskSkinCustomGrid::AdjustSize(int Index, int Amount, bool Rows)
{
    if (Amount == 0)
        return;
    const int oldCols = FColCount;
    const int oldRows = FRowCount;
    const int count = Rows ? FRowCount : FColCount;
    // Every check comes before any change: a line outside the grid, or more deleted than there are
    // from it on, would write outside the size arrays.
    if (Index < 0 || Index > count)
        GridError(SGridIndexOutOfRange);
    // Example: with 10 rows, Index 8 and Amount -3 would delete rows 8 to 10, one past the end,
    // and throws.
    if (Amount < 0 && Index - Amount > count)
        GridError(STooManyDeleted);
    // Worked out as long long, so a huge Amount cannot overflow an int before the checks.
    const long long wanted = static_cast<long long>(count) + Amount;
    if (wanted < 1)
        GridError(STooManyDeleted);
    if (wanted >= MaxExtentCount)
        GridError(SGridTooLarge);
    const int newCount = static_cast<int>(wanted);
    if (Rows) {
        if (!FRowHeights.empty()) {
            if (Amount < 0)
                FRowHeights.erase(FRowHeights.begin() + Index, FRowHeights.begin() + Index - Amount);
            else
                FRowHeights.insert(FRowHeights.begin() + Index, static_cast<std::size_t>(Amount), FDefaultRowHeight);
        }
        FRowCount = newCount;
    } else {
        if (!FColWidths.empty()) {
            if (Amount < 0) {
                FColWidths.erase(FColWidths.begin() + Index, FColWidths.begin() + Index - Amount);
                FTabStops.erase(FTabStops.begin() + Index, FTabStops.begin() + Index - Amount);
            } else {
                FColWidths.insert(FColWidths.begin() + Index, static_cast<std::size_t>(Amount), FDefaultColWidth);
                FTabStops.insert(FTabStops.begin() + Index, static_cast<std::size_t>(Amount), true);
            }
        }
        FColCount = newCount;
    }
    // Fixed counts are lowered to keep at least one scrolling line.
    FFixedCols = std::min(FFixedCols, FColCount - 1);
    FFixedRows = std::min(FFixedRows, FRowCount - 1);
    TGridCoord cell = FCurrent;
    int& line = Rows ? cell.Y : cell.X;
    // A current line at or after Index shifts by Amount, and one inside the deleted range goes to
    // Index. Example: deleting 2 rows at 3 moves row 4 to 3 and row 6 to 4, while inserting 2 at 3
    // moves row 5 to 7.
    if (line >= Index) {
        if (Amount < 0 && line < Index - Amount)
            line = Index;
        else
            line += Amount;
    }
    cell = {std::clamp(cell.X, 0, FColCount - 1), std::clamp(cell.Y, 0, FRowCount - 1)};
    FAnchor = {std::min(FAnchor.X, FColCount - 1), std::min(FAnchor.Y, FRowCount - 1)};
    FTopLeft = {std::clamp(FTopLeft.X, FFixedCols, FColCount - 1), std::clamp(FTopLeft.Y, FFixedRows, FRowCount - 1)};
    InvalidateGrid();
    UpdateScrollRange();
    // SizeChanged runs before the current cell moves, so the descendant has the new counts before
    // SelectCell is asked.
    SizeChanged(oldCols, oldRows);
    if (cell != FCurrent) {
        // FCurrent is first pulled inside the grid, so MoveColRow repaints a real cell as the old
        // one and the cell stays valid if SelectCell refuses.
        FCurrent = {std::min(FCurrent.X, FColCount - 1), std::min(FCurrent.Y, FRowCount - 1)};
        MoveColRow(cell.X, cell.Y, true, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Current cell and selection

void TskSkinCustomGrid::SetCol(int Value)
{
    // Goes through FocusCell, so SelectCell can refuse, the editor follows and Click fires.
    if (Value != FCurrent.X)
        FocusCell(Value, FCurrent.Y, true);
}

void TskSkinCustomGrid::SetRow(int Value)
{
    if (Value != FCurrent.Y)
        FocusCell(FCurrent.X, Value, true);
}

// MoveTopLeft clamps the value to the scrolling range.
void TskSkinCustomGrid::SetLeftCol(int Value)
{
    if (Value != FTopLeft.X)
        MoveTopLeft(Value, FTopLeft.Y);
}

void TskSkinCustomGrid::SetTopRow(int Value)
{
    if (Value != FTopLeft.Y)
        MoveTopLeft(FTopLeft.X, Value);
}

void TskSkinCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    // The cell's handlers may free the grid.
    const auto alive = FAlive.Watch();
    MoveColRow(ACol, ARow, MoveAnchor, true);
    if (!*alive) return;
    UpdateEdit();
    // Click reaches only a grid that survived UpdateEdit.
    if (*alive) Click();
}

// Throws for a cell outside the grid. When SelectCell refuses, nothing changes.
void TskSkinCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        GridError(SGridIndexOutOfRange);
    // The selecting and scrolling handlers may free the grid; its callers look at FAlive too.
    const auto alive = FAlive.Watch();
    if (!SelectCell(ACol, ARow) || !*alive)
        return;
    const TGridRect oldSel = Selection();
    const TGridCoord oldCurrent = FCurrent;
    FCurrent = {ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    // Without range select the anchor always follows, so the selection is a single cell; in row
    // select it spans to the last column.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Contains(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    // In row select the current cell keeps to the first non-fixed column, so the selection covers
    // every scrolling column of the row.
    if (FOptions.Contains(goRowSelect))
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(FCurrent);
    if (!*alive)
        return;
    SelectionMoved(oldSel);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

// Extends the selection to NewAnchor only with range select and no editing; otherwise this is a
// plain move of the current cell.
void TskSkinCustomGrid::MoveAnchor(TGridCoord NewAnchor)
{
    if (FOptions.Contains(goRangeSelect) && !FOptions.Contains(goEditing)) {
        const TGridRect oldSel = Selection();
        FAnchor = NewAnchor;
        if (FOptions.Contains(goRowSelect))
            FAnchor.X = FColCount - 1;
        const auto alive = FAlive.Watch();
        // The cell asked for is scrolled into view, not the row-select anchor.
        ClampInView(NewAnchor);
        if (*alive)
            SelectionMoved(oldSel);
    } else {
        MoveColRow(NewAnchor.X, NewAnchor.Y, true, true);
    }
}

void TskSkinCustomGrid::SelectionMoved(const TGridRect& OldSel)
{
    // Both selections are repainted whole: the cells that left it and those that joined it are inside.
    const TGridRect sel = Selection();
    if (sel == OldSel)
        return;
    InvalidateGridRect(OldSel);
    InvalidateGridRect(sel);
}

// Descendants refuse a cell by returning false; here every cell is accepted.
bool TskSkinCustomGrid::SelectCell(int, int)
{
    return true;
}

void TskSkinCustomGrid::SetOptions(TGridOptions Value)
{
    // Row select and an always-shown editor exclude each other, and row select wins.
    if (Value.Contains(goRowSelect))
        Value.Exclude(goAlwaysShowEditor);
    if (Value == FOptions)
        return;
    // The line options decide the effective line width and so the scroll range.
    const bool linesChanged = (Value * TGridOptions{goFixedVertLine, goVertLine, goFixedHorzLine, goHorzLine}) !=
                              (FOptions * TGridOptions{goFixedVertLine, goVertLine, goFixedHorzLine, goHorzLine});
    FOptions = Value;
    // Editor mode can be switched on here, never off.
    if (!FEditorMode)
        FEditorMode = FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing);
    if (FOptions.Contains(goRowSelect)) {
        // Moves the current cell to the first non-fixed column without moving the anchor or
        // scrolling; the anchor then spans to the last column.
        MoveColRow(FCurrent.X, FCurrent.Y, false, false);
        FAnchor.X = FColCount - 1;
    }
    InvalidateGrid();
    if (linesChanged)
        UpdateScrollRange();
    if (FInplaceEdit != nullptr && !CanEditShow())
        HideEdit();
    else
        UpdateEdit();
}

// ---------------------------------------------------------------------------------------------
// Line moves

void TskSkinCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        GridError(SGridIndexOutOfRange);
    // The width and tab stop travel with the column. The current cell, anchor and editor column
    // are renumbered with MovedIndex before descendants move their own data in ColumnMoved.
    MoveExtent(FColWidths, FromIndex, ToIndex);
    if (!FTabStops.empty()) {
        const bool v = FTabStops[static_cast<std::size_t>(FromIndex)];
        FTabStops.erase(FTabStops.begin() + FromIndex);
        FTabStops.insert(FTabStops.begin() + ToIndex, v);
    }
    FCurrent.X = MovedIndex(FCurrent.X, FromIndex, ToIndex);
    FAnchor.X = MovedIndex(FAnchor.X, FromIndex, ToIndex);
    // The editor's cell travels with its column, or its text would later be written into another.
    if (FInplaceCol != -1)
        FInplaceCol = MovedIndex(FInplaceCol, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    if (!FColWidths.empty())
        ColWidthsChanged();
    InvalidateGrid();
    UpdateEdit();
}

void TskSkinCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        GridError(SGridIndexOutOfRange);
    MoveExtent(FRowHeights, FromIndex, ToIndex);
    FCurrent.Y = MovedIndex(FCurrent.Y, FromIndex, ToIndex);
    FAnchor.Y = MovedIndex(FAnchor.Y, FromIndex, ToIndex);
    if (FInplaceRow != -1)
        FInplaceRow = MovedIndex(FInplaceRow, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    if (!FRowHeights.empty())
        RowHeightsChanged();
    InvalidateGrid();
    UpdateEdit();
}

// The column is moved to the end and the count lowered, so descendants drop its data through
// ColumnMoved. Example: deleting column 1 of 5 moves it to 4 and leaves 4 columns.
void TskSkinCustomGrid::DeleteColumn(int ACol)
{
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TskSkinCustomGrid::DeleteRow(int ARow)
{
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// ---------------------------------------------------------------------------------------------
// Hooks of the descendants

void TskSkinCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}
void TskSkinCustomGrid::SizeChanged(int, int) {}
// Keeps a shown editor over the current cell after scrolling.
void TskSkinCustomGrid::TopLeftChanged()
{
    if (FEditorMode && FInplaceEdit != nullptr)
        FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}
void TskSkinCustomGrid::ColumnMoved(int, int) {}
void TskSkinCustomGrid::RowMoved(int, int) {}
// Every drag is allowed unless a descendant refuses it.
bool TskSkinCustomGrid::BeginColumnDrag(int&, int&, const TPoint&) { return true; }
bool TskSkinCustomGrid::BeginRowDrag(int&, int&, const TPoint&) { return true; }
bool TskSkinCustomGrid::CheckColumnDrag(int&, int&, const TPoint&) { return true; }
bool TskSkinCustomGrid::CheckRowDrag(int&, int&, const TPoint&) { return true; }
bool TskSkinCustomGrid::EndColumnDrag(int&, int&, const TPoint&) { return true; }
bool TskSkinCustomGrid::EndRowDrag(int&, int&, const TPoint&) { return true; }

// No text and no mask by default; descendants that edit supply them.
std::string TskSkinCustomGrid::GetEditText(int, int)
{
    return {};
}

void TskSkinCustomGrid::SetEditText(int, int, const std::string&) {}

std::string TskSkinCustomGrid::GetEditMask(int, int)
{
    return {};
}

// ---------------------------------------------------------------------------------------------
// Geometry

int TskSkinCustomGrid::ClientW() const
{
    // Before the window exists, the control's own width is used.
    return FHandle != 0 ? ClientRect().Width() : Width();
}

int TskSkinCustomGrid::ClientH() const
{
    return FHandle != 0 ? ClientRect().Height() : Height();
}

// Lines count in the geometry only when a vertical-line option is on, and Offset carries the
// single-column pixel scroll.
TGridAxisInfo TskSkinCustomGrid::HorzAxis()
{
    TGridAxisInfo a;
    a.EffectiveLineWidth =
        (FOptions * TGridOptions{goFixedVertLine, goVertLine}) != TGridOptions{} ? FGridLineWidth : 0;
    a.FixedCellCount = FFixedCols;
    a.FirstGridCell = FTopLeft.X;
    a.GridCellCount = FColCount;
    a.GridExtent = ClientW();
    a.Offset = FColOffset;
    a.Extent = [this](int i) { return ColWidths(i); };
    CalcAxis(a);
    return a;
}

TGridAxisInfo TskSkinCustomGrid::VertAxis()
{
    TGridAxisInfo a;
    a.EffectiveLineWidth =
        (FOptions * TGridOptions{goFixedHorzLine, goHorzLine}) != TGridOptions{} ? FGridLineWidth : 0;
    a.FixedCellCount = FFixedRows;
    a.FirstGridCell = FTopLeft.Y;
    a.GridCellCount = FRowCount;
    a.GridExtent = ClientH();
    a.Extent = [this](int i) { return RowHeights(i); };
    CalcAxis(a);
    return a;
}

// Example: a first scrolling column of 2 and a last fully shown column of 6 give 5.
int TskSkinCustomGrid::VisibleColCount()
{
    return HorzAxis().LastFullVisibleCell - FTopLeft.X + 1;
}

int TskSkinCustomGrid::VisibleRowCount()
{
    return VertAxis().LastFullVisibleCell - FTopLeft.Y + 1;
}

// The unmirrored pixel box of a cell range, or an empty rect when either span is off screen.
TRect TskSkinCustomGrid::LtrBoxRect(const TGridRect& R)
{
    int l = 0, r = 0, t = 0, b = 0;
    if (!AxisSpan(HorzAxis(), R.Left, R.Right, l, r) || !AxisSpan(VertAxis(), R.Top, R.Bottom, t, b))
        return Rect(0, 0, 0, 0);
    return Rect(l, t, r, b);
}

// Mirrored for right-to-left; an empty rect stays empty.
TRect TskSkinCustomGrid::BoxRect(const TGridRect& R)
{
    const TRect r = LtrBoxRect(R);
    return r.IsEmpty() ? r : FlipRect(r);
}

// Example: with a client width of 200, x 10 maps to 189, and 189 maps back to 10.
int TskSkinCustomGrid::FlipX(int X) const
{
    return UseRightToLeftAlignment() ? ClientW() - 1 - X : X;
}

// Example: with a client width of 200, left 10 and right 50 become 150 and 190.
TRect TskSkinCustomGrid::FlipRect(const TRect& R) const
{
    if (!UseRightToLeftAlignment())
        return R;
    const int w = ClientW();
    return Rect(w - R.Right, R.Top, w - R.Left, R.Bottom);
}

void TskSkinCustomGrid::SetBiDiMode(TBiDiMode Value)
{
    if (Value == FBiDiMode)
        return;
    FBiDiMode = Value;
    InvalidateGrid();
    UpdateScrollRange();
    if (FEditorMode && FInplaceEdit != nullptr)
        FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}

TRect TskSkinCustomGrid::CellRect(int ACol, int ARow)
{
    return BoxRect({ACol, ARow, ACol, ARow});
}

// The point is mirrored back before the lookup, since the axes count from the left.
TGridCoord TskSkinCustomGrid::MouseCoord(int X, int Y)
{
    return {AxisCellAt(HorzAxis(), FlipX(X)), AxisCellAt(VertAxis(), Y)};
}

TGridCoord TskSkinCustomGrid::CalcMaxTopLeft()
{
    // The largest first cell that still fills the view, counted back from the last cell.
    return {AxisFirstShowing(HorzAxis(), FColCount - 1), AxisFirstShowing(VertAxis(), FRowCount - 1)};
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void TskSkinCustomGrid::ClampInView(TGridCoord Cell)
{
    if (FColCount <= 0 || FRowCount <= 0)
        return;
    // Fixed lines never scroll. A cell before the first scrolling one becomes the first, and one
    // past the last fully shown becomes the last fully shown.
    const TGridAxisInfo h = HorzAxis();
    const TGridAxisInfo v = VertAxis();
    TGridCoord topLeft = FTopLeft;
    if (Cell.X >= FFixedCols) {
        if (Cell.X < FTopLeft.X)
            topLeft.X = Cell.X;
        else if (Cell.X > h.LastFullVisibleCell)
            topLeft.X = AxisFirstShowing(h, Cell.X);
    }
    if (Cell.Y >= FFixedRows) {
        if (Cell.Y < FTopLeft.Y)
            topLeft.Y = Cell.Y;
        else if (Cell.Y > v.LastFullVisibleCell)
            topLeft.Y = AxisFirstShowing(v, Cell.Y);
    }
    if (topLeft != FTopLeft)
        MoveTopLeft(topLeft.X, topLeft.Y);
}

// Clamped to the scrolling range. The bars move first, then the picture shifts, then the hook
// runs.
void TskSkinCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    ALeft = std::clamp(ALeft, FFixedCols, FColCount - 1);
    ATop = std::clamp(ATop, FFixedRows, FRowCount - 1);
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    const TGridCoord old = FTopLeft;
    FTopLeft = {ALeft, ATop};
    UpdateScrollPositions();
    ScrollData(old);
    TopLeftChanged();
}

namespace {

// How far the picture moves when the first scrolling cell goes from Old to New: the sizes (with their
// lines) of the cells between, negative when the view moves on. False when that is a screen or more.
bool ScrollDistance(const TGridAxisInfo& Axis, int Old, int New, int& Delta)
{
    // Example: going from cell 3 to 5 with 20-pixel cells and 1-pixel lines gives 42, so Delta is
    // -42. A distance reaching the space beside the fixed lines gives false.
    const int screen = Axis.GridExtent - Axis.FixedBoundary;
    int distance = 0;
    for (int i = std::min(Old, New); i < std::max(Old, New); ++i) {
        distance += Axis.Extent(i) + Axis.EffectiveLineWidth;
        if (distance >= screen)
            return false;
    }
    Delta = New > Old ? -distance : distance;
    return true;
}

} // namespace

void TskSkinCustomGrid::ScrollData(TGridCoord OldTopLeft)
{
    if (FHandle == 0)
        return;
    const TGridAxisInfo h = HorzAxis();
    const TGridAxisInfo v = VertAxis();
    int dx = 0, dy = 0;
    // A background that stays where it is while the cells move (the skin's picture, the wallpaper, the
    // parent's picture) cannot be carried along: the grid is painted anew.
    const bool fixedBackground = FTransparent || (Skinned() && FBGPicture != nullptr);
    if (fixedBackground || !ScrollDistance(h, OldTopLeft.X, FTopLeft.X, dx) ||
        !ScrollDistance(v, OldTopLeft.Y, FTopLeft.Y, dy)) {
        InvalidateGrid();
        return;
    }
    // Without default drawing, the strip that moves in is also erased.
    const UINT flags = SW_INVALIDATE | (FDefaultDrawing ? 0 : SW_ERASE);
    const bool rtl = UseRightToLeftAlignment();
    const auto band = [&](TRect Area, int DX, int DY) {
        Area = FlipRect(Area);
        if (rtl)
            DX = -DX;
        ScrollWindowEx(FHandle, DX, DY, &Area, &Area, nullptr, nullptr, flags);
    };
    if (dy == 0) {
        // The column titles and the cells under them move together.
        band(Rect(h.FixedBoundary, 0, h.GridExtent, v.GridExtent), dx, 0);
    } else if (dx == 0) {
        band(Rect(0, v.FixedBoundary, h.GridExtent, v.GridExtent), 0, dy);
    } else {
        // When scrolling both ways, the fixed title row moves only sideways, the fixed column
        // strip only up or down, and the body both; the fixed corner stays.
        band(Rect(h.FixedBoundary, 0, h.GridExtent, v.FixedBoundary), dx, 0);
        band(Rect(0, v.FixedBoundary, h.FixedBoundary, v.GridExtent), 0, dy);
        band(Rect(h.FixedBoundary, v.FixedBoundary, h.GridExtent, v.GridExtent), dx, dy);
    }
    if (FOptions.Contains(goRowSelect))
        InvalidateGridRect(Selection());
}

// Example: with 1 fixed column, a largest first column of 11 and a first column of 6, 5 * 127 / 10
// gives 63.5 before MulDivRounded rounds it; right-to-left shows 127 minus that.
void TskSkinCustomGrid::UpdateScrollPositions()
{
    const TGridCoord maxTopLeft = CalcMaxTopLeft();
    if (FHScrollBar != nullptr) {
        // In right-to-left layout the bar runs the other way: its right end is the first column.
        if (FColCount == 1) {
            // With a single column the position is the pixel offset, mirrored from the overflow in
            // right-to-left.
            const int overflow = std::max(ColWidths(0) - ClientW(), 0);
            FHScrollBar->SetPositionQuiet(UseRightToLeftAlignment() ? overflow - FColOffset : FColOffset);
        } else {
            const int pos = MulDivRounded(FTopLeft.X - FFixedCols, ScrollSteps, maxTopLeft.X - FFixedCols);
            FHScrollBar->SetPositionQuiet(UseRightToLeftAlignment() ? ScrollSteps - pos : pos);
        }
    }
    if (FVScrollBar != nullptr)
        FVScrollBar->SetPositionQuiet(MulDivRounded(FTopLeft.Y - FFixedRows, ScrollSteps, maxTopLeft.Y - FFixedRows));
}

// Nothing without a window. FUpdatingScrollRange stops a nested call from the moves and bar
// changes made here.
void TskSkinCustomGrid::UpdateScrollRange()
{
    if (FHandle == 0 || FUpdatingScrollRange)
        return;
    {
        TValueGuard updatingScrollRange(FUpdatingScrollRange);
        const TGridCoord maxTopLeft = CalcMaxTopLeft();
        if (FHScrollBar != nullptr) {
            if (FColCount == 1) {
                // One column wider than the view scrolls by pixels.
                const int overflow = std::max(ColWidths(0) - ClientW(), 0);
                FColOffset = std::min(FColOffset, overflow);
                if (overflow > 0) {
                    FHScrollBar->SetRange(0, overflow, 0, FColOffset);
                    // With one column the denominator is at most 1, so one step covers the whole
                    // overflow.
                    const int small = std::max(FHScrollBar->Max() / std::max(FColCount - VisibleColCount() - FFixedCols, 1), 1);
                    FHScrollBar->SetSmallChange(small);
                    FHScrollBar->SetLargeChange(small);
                    if (!FHScrollBar->Visible())
                        FHScrollBar->SetVisible(true);
                } else {
                    FHScrollBar->SetRange(0, 0, 0, 0);
                    if (FHScrollBar->Visible())
                        FHScrollBar->SetVisible(false);
                }
            } else if (maxTopLeft.X > FFixedCols) {
                // Only the range and steps are set; the thumb keeps its position.
                FHScrollBar->SetRange(0, ScrollSteps, 0, FHScrollBar->Position());
                // A denominator below 1 (more cells visible than scroll) counts as 1.
                const int small = std::max(ScrollSteps / std::max(FColCount - VisibleColCount() - FFixedCols, 1), 1);
                FHScrollBar->SetSmallChange(small);
                FHScrollBar->SetLargeChange(small);
                if (!FHScrollBar->Visible())
                    FHScrollBar->SetVisible(true);
            } else {
                FHScrollBar->SetRange(0, 0, 0, 0);
                if (FHScrollBar->Visible())
                    FHScrollBar->SetVisible(false);
            }
        }
        if (FVScrollBar != nullptr) {
            if (maxTopLeft.Y > FFixedRows) {
                FVScrollBar->SetRange(0, ScrollSteps, 0, FVScrollBar->Position());
                // Example: 20 rows with 5 visible and 1 fixed give 127 / 14 = 9 per step.
                const int small = std::max(ScrollSteps / std::max(FRowCount - VisibleRowCount() - FFixedRows, 1), 1);
                FVScrollBar->SetSmallChange(small);
                FVScrollBar->SetLargeChange(small);
                if (!FVScrollBar->Visible())
                    FVScrollBar->SetVisible(true);
            } else {
                FVScrollBar->SetRange(0, 0, 0, 0);
                if (FVScrollBar->Visible())
                    FVScrollBar->SetVisible(false);
            }
        }
        // When the view has grown, a top-left past the largest allowed comes back, so no empty
        // space is left after the last cell.
        if (FTopLeft.X > maxTopLeft.X || FTopLeft.Y > maxTopLeft.Y)
            MoveTopLeft(std::min(FTopLeft.X, maxTopLeft.X), std::min(FTopLeft.Y, maxTopLeft.Y));
        UpdateScrollPositions();
        // The horizontal bar shares its row with the vertical one while that one shows: its skin (and
        // its default layout) then leaves the corner free.
        if (FHScrollBar != nullptr && FVScrollBar != nullptr)
            FHScrollBar->SetBoth(FVScrollBar->Visible());
    }
}

void TskSkinCustomGrid::ScrollMessage(bool Horizontal, int Code, int Pos)
{
    const bool tracking = FOptions.Contains(goThumbTracking);
    if (Horizontal && FColCount == 1) {
        // The single column wider than the view scrolls by pixels.
        const int line = FHScrollBar != nullptr ? FHScrollBar->SmallChange() : 1;
        const int offset = PixelScrollTarget(FColOffset, ColWidths(0) - ClientW(), line, std::max(ClientW(), 1), Code,
            Pos, tracking);
        if (offset != FColOffset) {
            FColOffset = offset;
            UpdateScrollPositions();
            InvalidateGrid();
        }
        return;
    }
    const TGridCoord maxTopLeft = CalcMaxTopLeft();
    const TGridAxisInfo axis = Horizontal ? HorzAxis() : VertAxis();
    // A page is the number of cells from the first scrolling cell to the last fully shown one, at
    // least 1.
    const int page = std::max(axis.LastFullVisibleCell - axis.FirstGridCell, 1);
    const int first = GridScrollTarget(axis.FirstGridCell, axis.FixedCellCount, Horizontal ? maxTopLeft.X : maxTopLeft.Y,
        page, ScrollSteps, Code, Pos, tracking, axis.Extent);
    if (first != axis.FirstGridCell)
        MoveTopLeft(Horizontal ? first : FTopLeft.X, Horizontal ? FTopLeft.Y : first);
    else
        UpdateScrollPositions(); // the bar may have moved its thumb on its own (paging): it shows the grid's place
}

// Each bar action becomes the scroll message a native bar sends, with the code in the low word and
// the position in the high word, and is handled at once through Perform.
void TskSkinCustomGrid::BindBar(TskSkinScrollBar* Bar, bool Horizontal)
{
    const auto post = [this, Horizontal](int Code, int Pos) {
        const WPARAM w = (static_cast<WPARAM>(static_cast<WORD>(Pos)) << 16) | static_cast<WORD>(Code);
        Perform(Horizontal ? WM_HSCROLL : WM_VSCROLL, w, 0);
    };
    // The horizontal bar always waits for the thumb's release; goThumbTracking is read only once,
    // when the bar is bound. The horizontal buttons move the thumb one step themselves and then
    // send it as a thumb position.
    if (Horizontal) {
        Bar->OnLastChange = [Bar, post](TObject*) { post(SB_THUMBPOSITION, Bar->Position()); };
        Bar->OnUpButtonClick = [Bar, post](TObject*) {
            Bar->SetPosition(Bar->Position() + Bar->SmallChange());
            post(SB_THUMBPOSITION, Bar->Position());
        };
        Bar->OnDownButtonClick = [Bar, post](TObject*) {
            Bar->SetPosition(Bar->Position() - Bar->SmallChange());
            post(SB_THUMBPOSITION, Bar->Position());
        };
        Bar->OnPageUp = [post](TObject*) { post(SB_PAGELEFT, 0); };
        Bar->OnPageDown = [post](TObject*) { post(SB_PAGERIGHT, 0); };
    } else {
        // With thumb tracking the rows follow the thumb while it is dragged, else only at its release.
        if (FOptions.Contains(goThumbTracking))
            Bar->OnChange = [Bar, post](TObject*) { post(SB_THUMBPOSITION, Bar->Position()); };
        else
            Bar->OnLastChange = [Bar, post](TObject*) { post(SB_THUMBPOSITION, Bar->Position()); };
        Bar->OnUpButtonClick = [post](TObject*) { post(SB_LINEDOWN, 0); };
        Bar->OnDownButtonClick = [post](TObject*) { post(SB_LINEUP, 0); };
        Bar->OnPageUp = [post](TObject*) { post(SB_PAGEUP, 0); };
        Bar->OnPageDown = [post](TObject*) { post(SB_PAGEDOWN, 0); };
    }
}

// Clears every handler the binding may have set.
void TskSkinCustomGrid::UnbindBar(TskSkinScrollBar* Bar)
{
    if (Bar == nullptr)
        return;
    Bar->OnChange = nullptr;
    Bar->OnLastChange = nullptr;
    Bar->OnUpButtonClick = nullptr;
    Bar->OnDownButtonClick = nullptr;
    Bar->OnPageUp = nullptr;
    Bar->OnPageDown = nullptr;
}

// The old bar is unbound. The new one starts hidden, and UpdateScrollRange shows it when there is
// something to scroll.
void TskSkinCustomGrid::SetHScrollBar(TskSkinScrollBar* Value)
{
    if (Value == FHScrollBar)
        return;
    UnbindBar(FHScrollBar);
    FHScrollBar = Value;
    if (Value != nullptr) {
        Value->SetEnabled(true);
        Value->SetVisible(false);
        BindBar(Value, true);
    }
    UpdateScrollRange();
}

void TskSkinCustomGrid::SetVScrollBar(TskSkinScrollBar* Value)
{
    if (Value == FVScrollBar)
        return;
    UnbindBar(FVScrollBar);
    FVScrollBar = Value;
    if (Value != nullptr) {
        Value->SetEnabled(true);
        Value->SetVisible(false);
        BindBar(Value, false);
    }
    UpdateScrollRange();
}

// ---------------------------------------------------------------------------------------------
// Repaint requests

void TskSkinCustomGrid::InvalidateCell(int ACol, int ARow)
{
    InvalidateGridRect({ACol, ARow, ACol, ARow});
}

// Nothing is done without a window or for a range that is off screen.
void TskSkinCustomGrid::InvalidateGridRect(const TGridRect& R)
{
    if (FHandle == 0)
        return;
    const TRect r = LtrBoxRect(R);
    if (r.IsEmpty())
        return;
    // The cell's lines belong to its picture too.
    const TRect withLines = FlipRect(Rect(r.Left, r.Top, r.Right + FGridLineWidth, r.Bottom + FGridLineWidth));
    InvalidateRect(FHandle, &withLines, FALSE);
}

void TskSkinCustomGrid::InvalidateGrid()
{
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Keyboard, wheel and mouse

void TskSkinCustomGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    // Keys that CanGridAcceptKey refuses are dropped, and Escape cancels the editor.
    TskSkinControl::KeyDown(Key, Shift);
    if (!CanGridAcceptKey(Key, Shift))
        Key = 0;
    if (Key == VK_ESCAPE && FEditorMode) {
        CancelEdit();
        Key = 0;
    }
    if (Key == 0)
        return;
    // Left and Right go the way the columns run.
    WORD move = Key;
    if (UseRightToLeftAlignment() && (Key == VK_LEFT || Key == VK_RIGHT))
        move = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const TGridCoord maxTopLeft = CalcMaxTopLeft();
    TGridKeyState s;
    s.Col = FCurrent.X;
    s.Row = FCurrent.Y;
    s.LeftCol = FTopLeft.X;
    s.TopRow = FTopLeft.Y;
    s.ColCount = FColCount;
    s.RowCount = FRowCount;
    s.FixedCols = FFixedCols;
    s.FixedRows = FFixedRows;
    s.LastVisibleRow = VertAxis().LastFullVisibleCell;
    // A page is one less than the fully shown lines, at least 1.
    s.PageWidth = std::max(VisibleColCount() - 1, 1);
    s.PageHeight = std::max(VisibleRowCount() - 1, 1);
    s.MaxLeftCol = maxTopLeft.X;
    s.MaxTopRow = maxTopLeft.Y;
    s.RowSelect = FOptions.Contains(goRowSelect);
    s.TabStop = [this](int c) { return TabStops(c); };
    const TGridKeyMove m = GridKeyMove(s, move, Shift);
    const auto alive = FAlive.Watch();
    // GridKeyMove's result is applied in order (editor, then scroll, then current cell), each step
    // only while the grid is alive.
    if (m.EditorMode)
        SetEditorMode(true);
    if (*alive && (m.LeftCol != FTopLeft.X || m.TopRow != FTopLeft.Y))
        MoveTopLeft(m.LeftCol, m.TopRow);
    if (*alive && (m.Col != FCurrent.X || m.Row != FCurrent.Y))
        FocusCell(m.Col, m.Row, m.MoveAnchor);
}

void TskSkinCustomGrid::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // In row select the grid wants only arrows; otherwise it also wants Tab with goTabs and typed
    // characters with goEditing.
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS;
        if (!FOptions.Contains(goRowSelect)) {
            if (FOptions.Contains(goTabs))
                code |= DLGC_WANTTAB;
            if (FOptions.Contains(goEditing))
                code |= DLGC_WANTCHARS;
        }
        Message.Result = code;
        return;
    }
    case CM_WANTSPECIALKEY:
        TskSkinControl::WndProc(Message);
        // Enter is kept by the grid while editing is allowed.
        if (Message.WParam == VK_RETURN && FOptions.Contains(goEditing))
            Message.Result = 1;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        TskSkinControl::WndProc(Message);
        // The selection and current cell are redrawn for the new focus state.
        InvalidateGridRect(Selection());
        InvalidateCell(FCurrent.X, FCurrent.Y);
        // The focus passing between the grid and its editor is no coming or going.
        const HWND other = reinterpret_cast<HWND>(Message.WParam);
        const bool editor =
            FInplaceEdit != nullptr && other != 0 && FInplaceEdit->HandleAllocated() && other == FInplaceEdit->Handle();
        if (Message.Msg == WM_SETFOCUS && !editor)
            UpdateEdit();
        else if (Message.Msg == WM_SETFOCUS && FInplaceEdit->Shown() && !FInplaceEdit->FHiding)
            ::SetFocus(FInplaceEdit->Handle()); // typing goes on in the editor while it is shown
        else if (Message.Msg == WM_KILLFOCUS && !editor && !FOptions.Contains(goAlwaysShowEditor))
            HideEditor();
        return;
    }
    case WM_LBUTTONDOWN: {
        // The press's handlers may free the grid.
        const auto alive = FAlive.Watch();
        TskSkinControl::WndProc(Message);
        if (!*alive)
            return;
        // A press in the editor (which this one may have opened) soon after is a double click.
        if (FInplaceEdit != nullptr)
            FInplaceEdit->SetClickTime(static_cast<DWORD>(WinClockNow()));
        return;
    }
    case WM_CHAR:
        // Typing on the grid starts editing with that character.
        if (FOptions.Contains(goEditing) && (Message.WParam == 8 || Message.WParam >= 32)) {
            // Backspace (8) or any printable character opens the editor with it.
            ShowEditorChar(static_cast<TKeyChar>(Message.WParam));
            return;
        }
        TskSkinControl::WndProc(Message);
        return;
    case CM_FONTCHANGED:
        TskSkinControl::WndProc(Message);
        if (FInplaceEdit != nullptr)
            FInplaceEdit->Font()->Assign(Font());
        return;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        int code = LOWORD(static_cast<std::uintptr_t>(Message.WParam));
        int pos = HIWORD(static_cast<std::uintptr_t>(Message.WParam));
        if (Message.Msg == WM_HSCROLL && UseRightToLeftAlignment()) {
            // The horizontal bar runs the other way in right-to-left layout: its right end is the start.
            switch (code) {
            case SB_LINELEFT: code = SB_LINERIGHT; break;
            case SB_LINERIGHT: code = SB_LINELEFT; break;
            case SB_PAGELEFT: code = SB_PAGERIGHT; break;
            case SB_PAGERIGHT: code = SB_PAGELEFT; break;
            case SB_THUMBPOSITION:
            // Thumb positions are mirrored; with cell scrolling, 27 becomes 100.
            case SB_THUMBTRACK: pos = (FColCount == 1 ? std::max(ColWidths(0) - ClientW(), 0) : ScrollSteps) - pos; break;
            default: break;
            }
        }
        ScrollMessage(Message.Msg == WM_HSCROLL, code, pos);
        Message.Result = 0;
        return;
    }
    case WM_MOUSEWHEEL: {
        // Moves one row per wheel message, whatever the delta, and stops at the last row and the
        // first scrolling row. Shift keeps the anchor, which extends the selection.
        const short delta = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(Message.WParam)));
        const bool shift = (LOWORD(static_cast<std::uintptr_t>(Message.WParam)) & MK_SHIFT) != 0;
        if (delta < 0 && FCurrent.Y < FRowCount - 1)
            FocusCell(FCurrent.X, FCurrent.Y + 1, !shift);
        else if (delta > 0 && FCurrent.Y > FFixedRows)
            FocusCell(FCurrent.X, FCurrent.Y - 1, !shift);
        Message.Result = 1;
        return;
    }
    case WM_TIMER:
        if (Message.WParam == GridTimerId)
            TimerTick();
        else
            TskSkinControl::WndProc(Message);
        return;
    case WM_SETCURSOR:
        // The sizing state is worked out for the cursor's spot only to pick the cursor, and is put
        // back to normal at once.
        if (FGridState == gsNormal && FHandle != 0) {
            const TPoint p = ScreenToClient(GetCursorPos());
            CalcSizingState(p.X, p.Y);
            const TGridState sizing = FGridState;
            FGridState = gsNormal;
            if (sizing == gsColSizing || sizing == gsRowSizing) {
                ::SetCursor(CursorToHandle(sizing == gsColSizing ? crHSplit : crVSplit));
                Message.Result = 1;
                return;
            }
        }
        TskSkinControl::WndProc(Message);
        return;
    case WM_SIZE:
        TskSkinControl::WndProc(Message);
        // Mirrored cells all move with the width; so does the default look's row focus frame.
        if (UseRightToLeftAlignment() || (SkinIndex() == -1 && FOptions.Contains(goRowSelect)))
            InvalidateGrid();
        UpdateScrollRange();
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        TskSkinControl::WndProc(Message);
        StopTimer();
        // The sizing line or move marker is drawn once more before the state resets.
        if (FGridState == gsColSizing || FGridState == gsRowSizing)
            DrawSizingLine();
        else if (FGridState == gsColMoving || FGridState == gsRowMoving)
            DrawMoveMarker();
        FGridState = gsNormal;
        return;
    case WM_PAINT:
        TskSkinControl::WndProc(Message);
        // The scroll range is checked again after each paint.
        UpdateScrollRange();
        return;
    case CM_VISIBLECHANGED:
        TskSkinControl::WndProc(Message);
        // The bars hide with the grid, and a visible grid shows them again through
        // UpdateScrollRange.
        if (FHScrollBar != nullptr)
            FHScrollBar->SetVisible(Visible() && FHScrollBar->Visible());
        if (FVScrollBar != nullptr)
            FVScrollBar->SetVisible(Visible() && FVScrollBar->Visible());
        if (Visible())
            UpdateScrollRange();
        return;
    default:
        TskSkinControl::WndProc(Message);
    }
}

// ---------------------------------------------------------------------------------------------
// Looks and skin

void TskSkinCustomGrid::SetFixedColor(TColor Value)
{
    if (Store(FFixedColor, Value))
        InvalidateGrid();
}

void TskSkinCustomGrid::SetGridLineColor(TColor Value)
{
    if (Value == FGridLineColor)
        return;
    FGridLineColor = Value;
    // The line colour belongs to the default look, so only that look is repainted.
    if (SkinIndex() == -1)
        InvalidateGrid();
}

void TskSkinCustomGrid::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    // Stored for the forms that name it; the grid's window has no native border either way.
    FBorderStyle = Value;
}

void TskSkinCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Store(FDefaultDrawing, Value))
        InvalidateGrid();
}

void TskSkinCustomGrid::SetTransparent(bool Value)
{
    if (Store(FTransparent, Value))
        InvalidateGrid();
}

void TskSkinCustomGrid::SetWallpaper(TBitmap* Value)
{
    if (Value == nullptr)
        FWallpaper->SetSize(0, 0);
    else
        FWallpaper->Assign(Value);
    // A picture turns transparency on; clearing the picture does not turn it off.
    if (!FWallpaper->Empty())
        FTransparent = true;
    InvalidateGrid();
}

void TskSkinCustomGrid::SetWallpaperStretch(bool Value)
{
    if (Store(FWallpaperStretch, Value))
        InvalidateGrid();
}

void TskSkinCustomGrid::SetUseSkinFont(bool Value)
{
    if (Store(FUseSkinFont, Value))
        InvalidateGrid();
}

void TskSkinCustomGrid::SetUseSkinCellHeight(bool Value)
{
    if (Store(FUseSkinCellHeight, Value))
        InvalidateGrid();
}

TskDataSkinGridControl* TskSkinCustomGrid::GridEntry() const
{
    return SkinEntryAs<TskDataSkinGridControl>();
}

int TskSkinCustomGrid::SkinCursorIndex() const
{
    auto* entry = GridEntry();
    return entry != nullptr ? entry->CursorIndex : -1;
}

void TskSkinCustomGrid::FindSkinObject()
{
    // Pictures and the link are reset first, so a skin without a grid entry leaves none of them
    // behind.
    FCellsPicture = nullptr;
    FBGPicture = nullptr;
    FSkinLink.Forget();
    TskSkinControl::FindSkinObject();
    auto* entry = GridEntry();
    // Only a grid entry with a fixed-cell image skins the grid; anything else leaves the default look.
    if (entry == nullptr || IsEmptyRect(entry->FixedCellRect)) {
        FSkinLink.Forget();
        return;
    }
    FCellsPicture = SkinPicture(entry->PictureIndex);
    FBGPicture = SkinPicture(entry->BGPictureIndex);
}

void TskSkinCustomGrid::RefreshSkin()
{
    FindSkinObject();
    ApplySkinCursor();
    // Example: a selected-cell image 22 high with a default of 24 sets the default row height to
    // 22 and drops per-row heights. SetDefaultRowHeight repaints and updates the scroll range
    // itself, hence the early return.
    if (auto* entry = GridEntry(); entry != nullptr && FUseSkinCellHeight) {
        // The cell images have one height: the rows take it. An image of no height would give rows
        // of no height; those keep theirs.
        TRect sel = entry->SelectCellRect;
        if (IsEmptyRect(sel))
            sel = entry->FocusCellRect;
        const int h = sel.Height();
        if (h > 0 && h != FDefaultRowHeight) {
            SetDefaultRowHeight(h);
            return;
        }
    }
    InvalidateGrid();
    UpdateScrollRange();
}

// ---------------------------------------------------------------------------------------------
// Stored sizes

void TskSkinCustomGrid::DefineProperties(TFiler* Filer)
{
    // Sizes are stored only when their array exists. On reading, each value at place i goes
    // through SetColWidths or SetRowHeights, which check i against the current count.
    TskSkinControl::DefineProperties(Filer);
    Filer->DefineProperty(
        "ColWidths",
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            for (int i = 0; !Reader.EndOfList(); ++i)
                SetColWidths(i, Reader.ReadInteger());
            Reader.ReadListEnd();
        },
        nullptr, !FColWidths.empty());
    Filer->DefineProperty(
        "RowHeights",
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            for (int i = 0; !Reader.EndOfList(); ++i)
                SetRowHeights(i, Reader.ReadInteger());
            Reader.ReadListEnd();
        },
        nullptr, !FRowHeights.empty());
}

