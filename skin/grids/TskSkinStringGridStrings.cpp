/*
 * Presents one row or one column of the grid as a string list, chosen by FIndexCode: a positive
 * code is row code-1 with indexes as columns, a negative code is column -(code+1) with indexes as
 * rows, and zero selects nothing. Each read and write maps its index through CellOf to a grid
 * cell. The list length is fixed by the grid, so Add only fills an empty cell and Insert and
 * Delete throw.
 */
#include "skin/grids/TskSkinStringGridStrings.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>
#include <vector>

#include "skin/grids/TskSkinStringGrid.h"

TskSkinStringGridStrings::TskSkinStringGridStrings(TskSkinStringGrid* AGrid, int AIndexCode)
    : FGrid(AGrid), FIndexCode(AIndexCode)
{
}

// Example: code 3 gives row 2 with column Index; code -3 gives column 2 with row Index; code 0
// gives -1,-1.
void TskSkinStringGridStrings::CellOf(int Index, int& ACol, int& ARow) const
{
    if (FIndexCode == 0) {
        ACol = -1;
        ARow = -1;
    } else if (FIndexCode > 0) {
        ACol = Index;
        ARow = FIndexCode - 1;
    } else {
        ACol = -(FIndexCode + 1);
        ARow = Index;
    }
}

int TskSkinStringGridStrings::GetCount() const
{
    if (FIndexCode == 0)
        return 0;
    // A row view has one entry per column, a column view one per row.
    return FIndexCode > 0 ? FGrid->ColCount() : FGrid->RowCount();
}

std::string TskSkinStringGridStrings::Get(int Index) const
{
    if (FIndexCode == 0)
        return {};
    int col = 0;
    int row = 0;
    CellOf(Index, col, row);
    return FGrid->Cells(col, row);
}

void* TskSkinStringGridStrings::GetObject(int Index) const
{
    if (FIndexCode == 0)
        return nullptr;
    int col = 0;
    int row = 0;
    CellOf(Index, col, row);
    return FGrid->Objects(col, row);
}

void TskSkinStringGridStrings::Put(int Index, const std::string& S)
{
    int col = 0;
    int row = 0;
    CellOf(Index, col, row);
    FGrid->SetCells(col, row, S);
}

void TskSkinStringGridStrings::PutObject(int Index, void* Object)
{
    int col = 0;
    int row = 0;
    CellOf(Index, col, row);
    FGrid->SetObjects(col, row, Object);
}

// Fills the first empty cell and returns its index. It returns -1 when every cell holds text,
// because the grid never grows.
int TskSkinStringGridStrings::Add(const std::string& S)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (Get(i).empty()) {
            Put(i, S);
            return i;
        }
    }
    return -1;
}

void TskSkinStringGridStrings::Clear()
{
    if (FIndexCode == 0)
        return;
    // Only the cells stored in the row's sparse list are visited. They are written straight into
    // the list, so each one is passed to UpdateCell.
    if (FIndexCode > 0) {
        const int row = FIndexCode - 1;
        TStringSparseList* cells = FGrid->StoredRow(row);
        if (!cells)
            return;
        // Collected first: emptying a cell removes it from the list being walked.
        std::vector<int> stored;
        cells->ForEachLine([&stored](int index, const std::string&, void*) {
            stored.push_back(index);
            return 0;
        });
        for (int col : stored) {
            cells->PutObject(col, nullptr);
            cells->Put(col, std::string());
            FGrid->UpdateCell(col, row);
        }
    } else {
        // A column view has no such list, so every row is emptied, last to first.
        for (int i = GetCount() - 1; i >= 0; --i) {
            PutObject(i, nullptr);
            Put(i, std::string());
        }
    }
}

void TskSkinStringGridStrings::Insert(int, const std::string&)
{
    throw EInvalidGridOperation(SCannotInsertDelete);
}

void TskSkinStringGridStrings::Delete(int)
{
    throw EInvalidGridOperation(SCannotInsertDelete);
}

void TskSkinStringGridStrings::SetUpdateState(bool Updating)
{
    FGrid->SetUpdateState(Updating);
}

void TskSkinStringGridStrings::Assign(const TStrings& Source)
{
    BeginUpdate();
    // EndUpdate is the restoring step, which pairs it with the BeginUpdate above.
    RunThenRestore(
        [&] {
            // Copies only the shorter length: a 5-line source into 3 cells writes 3, and surplus
            // cells keep their old values.
            const int n = std::min(Source.Count(), GetCount());
            for (int i = 0; i < n; ++i) {
                Put(i, Source.Strings(i));
                PutObject(i, Source.Objects(i));
            }
        },
        [this] { EndUpdate(); });
}
