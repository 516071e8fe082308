/*
 * Stores string-grid text and objects in sparse lists: FData maps a row index to a
 * TStringSparseList of that row's cells, and FColViews and FRowViews hold column and row views
 * created on demand. Each write passes CheckWriteIndex, makes sure the row list and both views
 * exist, then UpdateCell repaints the cell or defers the repaint while an update is running. The
 * editor is reloaded unless the change came from the editor itself, which SetEditText signals
 * through DisableEditUpdate. Column and row moves reorder the stored data before the base grid
 * handles them. RegisterSkinGrids registers the grid classes, enums, properties and events once.
 */
#include "skin/grids/TskSkinStringGrid.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>

#include "platform/vcl/TypInfo.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/grids/TskCustomShellComboBox.h"
#include "skin/grids/TskCustomShellListView.h"
#include "skin/grids/TskCustomShellTreeView.h"
#include "skin/grids/TskSkinFileListBox.h"
#include "skin/grids/TskSkinInplaceEdit.h"

namespace {

// A row list keeps the section size it was made with; wide grids get the large sections.
SparseQuantum QuantumFor(int Count, int Limit)
{
    // With limit 513, a 5-column grid gets Small sections and a 600-column grid gets Large ones.
    return Count < Limit ? SparseQuantum::Small : SparseQuantum::Large;
}

} // namespace

TskSkinStringGrid::TskSkinStringGrid(TComponent* AOwner) : TskSkinDrawGrid(AOwner)
{
    InitStores();
}

TskSkinStringGrid::~TskSkinStringGrid()
{
    // Views first (rows, then columns), then the row lists; each row list frees its own cells.
    for (TSparseList* views : {FRowViews.get(), FColViews.get()}) {
        // Both view lists hold untyped pointers, so each one is cast back to its exact type for
        // delete.
        views->ForEachItem([](int, void* item) {
            delete static_cast<TskSkinStringGridStrings*>(item);
            return 0;
        });
    }
    FData->ForEachItem([](int, void* item) {
        delete static_cast<TStringSparseList*>(item);
        return 0;
    });
}

void TskSkinStringGrid::InitStores()
{
    // Run while the counts are still the construction defaults, so these are the small quantum in
    // practice; stored counts are applied only afterwards.
    if (!FColViews)
        FColViews = std::make_unique<TSparseList>(QuantumFor(ColCount(), 513));
    if (!FRowViews)
        FRowViews = std::make_unique<TSparseList>(QuantumFor(RowCount(), 257));
    if (!FData)
        FData = std::make_unique<TSparseList>(QuantumFor(RowCount(), 257));
}

void TskSkinStringGrid::IndexError()
{
    // Every rejected index ends here with an EListError.
    throw EListError("List index out of bounds (%d)");
}

void TskSkinStringGrid::CheckWriteIndex(int ACol, int ARow) const
{
    // A write touches the row list, the row's list of cells and both views; it is refused before any
    // of them changes when one of them could not hold the index.
    const TStringSparseList* row = DataRow(ARow < 0 ? 0 : ARow);
    // A column must fit both the column views and the row's cell list; a row that does not exist
    // yet is measured by the quantum EnsureDataRow would give it.
    const int colLimit = std::min(FColViews->MaxIndex(), row ? TSparsePointerArray::MaxIndexFor(row->Quantum())
                                                             : TSparsePointerArray::MaxIndexFor(QuantumFor(ColCount(), 513)));
    const int rowLimit = std::min(FData->MaxIndex(), FRowViews->MaxIndex());
    if (ACol < 0 || ARow < 0 || ACol > colLimit || ARow > rowLimit)
        IndexError();
}

TStringSparseList* TskSkinStringGrid::EnsureDataRow(int ARow)
{
    TStringSparseList* row = DataRow(ARow);
    if (!row) {
        // The unique_ptr keeps the list if Put throws; after release, FData owns it and the
        // destructor deletes it.
        auto fresh = std::make_unique<TStringSparseList>(QuantumFor(ColCount(), 513));
        FData->Put(ARow, fresh.get());
        row = fresh.release();
    }
    return row;
}

TskSkinStringGridStrings* TskSkinStringGrid::EnsureColRow(int Index, bool IsColumn)
{
    TSparseList& views = IsColumn ? *FColViews : *FRowViews;
    auto* view = static_cast<TskSkinStringGridStrings*>(views.Get(Index));
    if (!view) {
        // Column views are tagged -(Index+1) and row views Index+1, so column 0 gets -1 and row 0
        // gets 1; zero is never used and the sign tells the kinds apart.
        auto fresh = std::make_unique<TskSkinStringGridStrings>(this, IsColumn ? -(Index + 1) : Index + 1);
        views.Put(Index, fresh.get());
        view = fresh.release();
    }
    return view;
}

std::string TskSkinStringGrid::Cells(int ACol, int ARow) const
{
    // Both indexes are checked on every read, whether or not the row exists.
    if (ACol < 0)
        IndexError();
    const TStringSparseList* row = DataRow(ARow);
    // A row that was never written reads as an empty string.
    return row ? row->Get(ACol) : std::string();
}

void TskSkinStringGrid::SetCells(int ACol, int ARow, const std::string& Value)
{
    CheckWriteIndex(ACol, ARow);
    // The row list is written first, then both views are created.
    EnsureDataRow(ARow)->Put(ACol, Value);
    EnsureColRow(ACol, true);
    EnsureColRow(ARow, false);
    UpdateCell(ACol, ARow);
}

void* TskSkinStringGrid::Objects(int ACol, int ARow) const
{
    if (ACol < 0)
        IndexError();
    const TStringSparseList* row = DataRow(ARow);
    // A row that was never written gives a null object.
    return row ? row->GetObject(ACol) : nullptr;
}

void TskSkinStringGrid::SetObjects(int ACol, int ARow, void* Value)
{
    CheckWriteIndex(ACol, ARow);
    EnsureDataRow(ARow)->PutObject(ACol, Value);
    EnsureColRow(ACol, true);
    EnsureColRow(ARow, false);
    UpdateCell(ACol, ARow);
}

TStrings* TskSkinStringGrid::Cols(int Index)
{
    // The view is created on first access, so even a read adds an entry.
    return EnsureColRow(Index, true);
}

TStrings* TskSkinStringGrid::Rows(int Index)
{
    return EnsureColRow(Index, false);
}

void TskSkinStringGrid::SetCols(int Index, const TStrings& Value)
{
    EnsureColRow(Index, true)->Assign(Value);
}

void TskSkinStringGrid::SetRows(int Index, const TStrings& Value)
{
    EnsureColRow(Index, false)->Assign(Value);
}

void TskSkinStringGrid::UpdateCell(int ACol, int ARow)
{
    // During an update only a flag is set, and SetUpdateState(false) repaints the whole grid once.
    if (FUpdating)
        FNeedsUpdating = true;
    else
        InvalidateCell(ACol, ARow);
    // A zero FEditUpdate means the change did not come from the editor; if it hits the current
    // cell, InvalidateEditor reloads the editor from the cell.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0)
        InvalidateEditor();
}

void TskSkinStringGrid::SetUpdateState(bool Updating)
{
    FUpdating = Updating;
    if (!Updating && FNeedsUpdating) {
        InvalidateGrid();
        FNeedsUpdating = false;
    }
}

void TskSkinStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) {
        TCanvas* c = Canvas();
        // The handler may change the font colour; the background is filled only when it sets fill
        // to true.
        if (OnGetCellParam) {
            TColor background = c->Brush()->Color();
            bool fill = false;
            TColor fontColor = c->Font()->Color();
            OnGetCellParam(this, ACol, ARow, AState, background, fill, fontColor);
            c->Font()->SetColor(fontColor);
            if (fill) {
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(background);
                c->FillRect(ARect);
            }
        }
        const TRect r = CellTextRect(ACol, ARow, ARect, AState);
        const std::string text = Cells(ACol, ARow);
        // The cell's picture is already there: the text goes over it without a background.
        c->Brush()->SetStyle(bsClear);
        // Right-to-left text starts at the cell's right edge.
        const int x = UseRightToLeftAlignment() ? r.Right - 2 - c->TextWidth(text) : r.Left + 2;
        // Centres the text vertically: a rect with top 0 and height 24 and text height 16 gives y
        // = 0 + 12 - 8 = 4.
        c->TextRect(r, x, r.Top + r.Height() / 2 - c->TextHeight(text) / 2, text);
        // The solid brush is restored for the drawing that follows.
        c->Brush()->SetStyle(bsSolid);
    }
    // The base grid's drawing runs in every case, including when DefaultDrawing is off.
    TskSkinDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TskSkinStringGrid::GetEditText(int ACol, int ARow)
{
    std::string text = Cells(ACol, ARow);
    // The handler may make the editor show different text from the stored cell.
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, text);
    return text;
}

void TskSkinStringGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // The editor is the writer here: it must not be told to reload what it just handed over.
    {
        DisableEditUpdate();
        const TScopeExit enable([this] { EnableEditUpdate(); });
        // Only a real difference is written, so an unchanged value causes no repaint.
        if (Value != Cells(ACol, ARow))
            SetCells(ACol, ARow, Value);
    }
    TskSkinDrawGrid::SetEditText(ACol, ARow, Value);
}

void TskSkinStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Columns live inside each row list, so every row moves its own entry; rows are entries of
    // FData and need a single move.
    FData->ForEachItem([FromIndex, ToIndex](int, void* item) {
        static_cast<TStringSparseList*>(item)->Move(FromIndex, ToIndex);
        return 0;
    });
    InvalidateGrid();
    TskSkinDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TskSkinStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    FData->Move(FromIndex, ToIndex);
    InvalidateGrid();
    TskSkinDrawGrid::RowMoved(FromIndex, ToIndex);
}

// ---------------------------------------------------------------------------------------------
// Class registration: the stored forms create the grids by class name and set these properties.

void RegisterSkinGrids()
{
    // The static initializer runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        RegisterSkinControlClasses();
        RegisterEnum<TGridOption>({"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                                   "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
                                   "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"});
        RegisterEnum<TBiDiMode>({"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
        using G = TskSkinDrawGrid;
        RegisterClass<G, TskSkinControl>("TskSkinDrawGrid")
            .Prop("ColCount", &G::ColCount, &G::SetColCount, 5)
            .Prop("RowCount", &G::RowCount, &G::SetRowCount, 5)
            .Prop("FixedCols", &G::FixedCols, &G::SetFixedCols, 1)
            .Prop("FixedRows", &G::FixedRows, &G::SetFixedRows, 1)
            .Prop("DefaultColWidth", &G::DefaultColWidth, &G::SetDefaultColWidth, 64)
            .Prop("DefaultRowHeight", &G::DefaultRowHeight, &G::SetDefaultRowHeight, 24)
            .Prop("GridLineWidth", &G::GridLineWidth, &G::SetGridLineWidth, 1)
            .Prop("Options", &G::Options, &G::SetOptions,
                  TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
            .Prop("FixedColor", &G::FixedColor, &G::SetFixedColor, clBtnFace)
            .Prop("BorderStyle", &G::BorderStyle, &G::SetBorderStyle, bsSingle)
            .Prop("DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing, true)
            .Prop("TabStop", &G::TabStop, &G::SetTabStop, true)
            .Prop("Transparent", &G::Transparent, &G::SetTransparent, false)
            .Prop("Wallpaper", &G::Wallpaper)
            .Prop("WallpaperStretch", &G::WallpaperStretch, &G::SetWallpaperStretch, false)
            .Prop("UseSkinFont", &G::UseSkinFont, &G::SetUseSkinFont, true)
            .Prop("UseSkinCellHeight", &G::UseSkinCellHeight, &G::SetUseSkinCellHeight, true)
            .Prop("HScrollBar", &G::HScrollBar, &G::SetHScrollBar)
            .Prop("VScrollBar", &G::VScrollBar, &G::SetVScrollBar)
            .Prop("GridLineColor", &G::GridLineColor, &G::SetGridLineColor, clWindowText)
            .Prop("BiDiMode", &G::BiDiMode, &G::SetBiDiMode, bdLeftToRight)
            .Event("OnDrawCell", &G::OnDrawCell)
            .Event("OnSelectCell", &G::OnSelectCell)
            .Event("OnGetEditText", &G::OnGetEditText)
            .Event("OnGetEditMask", &G::OnGetEditMask)
            .Event("OnSetEditText", &G::OnSetEditText)
            .Event("OnColumnMoved", &G::OnColumnMoved)
            .Event("OnRowMoved", &G::OnRowMoved)
            .Event("OnTopLeftChanged", &G::OnTopLeftChanged);
        RegisterClass<TskSkinStringGrid, TskSkinDrawGrid>("TskSkinStringGrid")
            .Event("OnGetCellParam", &TskSkinStringGrid::OnGetCellParam);
        // The editor and shell classes are registered after the grid classes.
        RegisterInplaceEditClasses();
        RegisterShellTreeViewClasses();
        RegisterShellListViewClasses();
        RegisterShellComboBoxClasses();
        RegisterFileCtrlClasses();
        return true;
    }();
    (void)registered;
}
