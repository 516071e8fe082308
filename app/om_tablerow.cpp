#include "app/om_tablerow.h"

#include "app/om_functions.h"
#include "platform/rtl/Strings.h"
#include "skin/grids/TskSkinStringGrid.h"

int CellInt(const std::string& Text, int Default)
{
    const std::string t = Trim(Text);
    int value = 0;
    if (TryStrToInt(t, value))
        return value;
    // Sizes and lengths are sometimes written with a fraction ("120.04").
    if (IsFloat(t)) {
        const double d = ParseFloatDot(t);
        if (d > -2e9 && d < 2e9)
            return static_cast<int>(Round(d));
    }
    return Default;
}

int AppendRow(TskSkinStringGrid& Grid)
{
    if (!Grid.Cells(RecordIdColumn, Grid.RowCount() - 1).empty())
        Grid.SetRowCount(Grid.RowCount() + 1);
    const int row = Grid.RowCount() - 1;
    // The row may be an abandoned placeholder, or hold a record from before the table was emptied:
    // the new record starts from empty cells either way.
    ClearRow(Grid, row);
    return row;
}

void ClearRow(TskSkinStringGrid& Grid, int Row)
{
    if (Grid.StoredRow(Row))
        Grid.Rows(Row)->Clear();
}

void ClearTable(TskSkinStringGrid& Grid)
{
    for (int row = Grid.StoredRowCount() - 1; row >= 0; --row)
        ClearRow(Grid, row);
    Grid.SetRowCount(1);
}

// ---------------------------------------------------------------------------------------------
// TTableRow

TskSkinStringGrid& TTableRow::ReadOnly(const TskSkinStringGrid& Grid)
{
    // Only ever stored in a row that is handed out const, whose writers cannot be called: the grid
    // is read and never written through it.
    return const_cast<TskSkinStringGrid&>(Grid);
}

void TTableRow::Clear()
{
    ClearRow(FGrid, FRow);
}

std::string TTableRow::Text(int Column) const
{
    return FRow >= 0 ? FGrid.Cells(Column, FRow) : std::string();
}

void TTableRow::SetText(int Column, const std::string& Value)
{
    FGrid.SetCells(Column, FRow, Value);
}

int TTableRow::Int(int Column, int Default) const
{
    return CellInt(Text(Column), Default);
}

void TTableRow::SetInt(int Column, int Value)
{
    SetText(Column, IntToStr(Value));
}

double TTableRow::Number(int Column) const
{
    return ParseFloatDot(Text(Column));
}

bool TTableRow::Flag(int Column) const
{
    return Text(Column) == "YES";
}

void TTableRow::SetFlag(int Column, bool On, const char* Off)
{
    SetText(Column, On ? "YES" : Off);
}

void TTableRow::CopyText(int Column, const TTableRow& From, int FromColumn)
{
    SetText(Column, From.Text(FromColumn));
}

void TTableRow::CopyFields(const TTableRow& From)
{
    if (const TStringSparseList* fields = From.FGrid.StoredRow(From.FRow))
        fields->ForEachLine([this](int Column, const std::string& Value, void*) {
            SetText(Column, Value);
            return 0;
        });
}
