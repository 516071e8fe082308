#pragma once
// A record of one of the converter's tables. The tables are hidden string grids, one row per record
// and one cell per field, every value text; a cell never written reads as "". The typed rows built
// on this one (app/om_sourcerow.h, app/om_jobrow.h, app/om_profilerows.h, app/om_tables.h) are the
// only code that reads or writes the cells: every other unit asks them for named fields of their
// types, and they store exactly the texts the tables have always held.
#include <string>

class TskSkinStringGrid;

// Reads a whole number from a table cell; "" or anything else that is no number gives Default.
int CellInt(const std::string& Text, int Default = 0);

// Column 0 of every table holds the record's id; a row without one is no record (yet).
constexpr int RecordIdColumn = 0;

// Appends a record to a table and returns its row. A last row without its id is reused (so a fresh
// table's empty first row takes the first record); a reused row is emptied first, so the new record
// never inherits fields of an abandoned one. The caller writes the id itself.
int AppendRow(TskSkinStringGrid& Grid);

// Empties every cell of a row (texts and objects).
void ClearRow(TskSkinStringGrid& Grid, int Row);

// Empties a table: every stored cell cleared and one row left.
void ClearTable(TskSkinStringGrid& Grid);

// One row of a table. A row is a view of its table, used where it is made and never copied: a row
// handed out for a table the caller may only read stays read-only that way. A row numbered below 0
// is no record (a job without a source, say): every field of it reads empty.
class TTableRow {
public:
    TTableRow(const TTableRow&) = delete;
    TTableRow& operator=(const TTableRow&) = delete;

    // The row's number in its table.
    int Index() const { return FRow; }
    // Empties every field.
    void Clear();

protected:
    TTableRow(TskSkinStringGrid& Grid, int Row) : FGrid(Grid), FRow(Row) {}
    ~TTableRow() = default;
    // The grid of a table the caller may only read, for a row that is handed out const.
    static TskSkinStringGrid& ReadOnly(const TskSkinStringGrid& Grid);

    std::string Text(int Column) const;
    void SetText(int Column, const std::string& Value);
    // A whole number as CellInt reads it.
    int Int(int Column, int Default = 0) const;
    void SetInt(int Column, int Value);
    // A number with "." as separator, 0 when there is none (ParseFloatDot).
    double Number(int Column) const;
    // A flag is on when its cell says "YES"; off is written as Off ("NO", or "" for the flags that
    // were only ever set).
    bool Flag(int Column) const;
    void SetFlag(int Column, bool On, const char* Off = "NO");

    // Field From of another row into field Column of this one, as its text.
    void CopyText(int Column, const TTableRow& From, int FromColumn);
    // Every written field of another row into this one, each into the same column.
    void CopyFields(const TTableRow& From);

private:
    TskSkinStringGrid& FGrid;
    int FRow;
};
