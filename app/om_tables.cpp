/*
 * Builds the converter's hidden tables and work lists. Each grid is either found on the owner by
 * name or made with its stored column and row counts. Each list is a string list owned through
 * FLists and handed out through its named pointer. Crop samples are written one side at a time,
 * and the video extensions are filled in a fixed order into subVid, which the constructor fills
 * only after the lists exist.
 */
#include "app/om_tables.h"

#include <iterator>
#include <type_traits>

#include "platform/rtl/TStringList.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

// The owner's grid of that name when its stored form made one already; otherwise a new one with the
// stored shape.
TskSkinStringGrid* MakeTable(TComponent* Owner, const char* Name, int Columns, int Rows)
{
    // With no owner, or no grid of that name, a new grid is made; a grid that is found keeps its
    // stored shape as it is.
    if (Owner)
        if (auto* existing = dynamic_cast<TskSkinStringGrid*>(Owner->FindComponent(Name)))
            return existing;
    auto* grid = new TskSkinStringGrid(Owner);
    grid->SetName(Name);
    // Whole-row selection is added to the grid's existing options rather than replacing them.
    grid->SetOptions(grid->Options() + goRowSelect);
    grid->SetColCount(Columns);
    grid->SetRowCount(Rows);
    // No fixed rows or columns, so row 0 and column 0 hold data, the record id column among them.
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    return grid;
}

} // namespace

void TCropSampleRow::SetMargins(const TMargins& Margins)
{
    const struct {
        int Bar;
        int Column;
        int Pad;
    } sides[] = {{Margins.Left, CropSample::Left, CropSample::LeftPad},
                 {Margins.Right, CropSample::Right, CropSample::RightPad},
                 {Margins.Top, CropSample::Top, CropSample::TopPad},
                 {Margins.Bottom, CropSample::Bottom, CropSample::BottomPad}};
    for (const auto& side : sides) {
        SetInt(side.Column, side.Bar);
        // Each bar is written with its pad cell reset to "0", so Left 8 writes "8" in column 0 and
        // "0" in column 1.
        SetText(side.Pad, "0");
    }
}

void FillVideoExtensions(TStrings& List)
{
    static const char* const extensions[] = {"avi", "mpg", "vob", "dat", "mpe", "pva", "mov", "qt", "mpeg", "divx", "ogg",
                                             "ogm", "mkv", "wmv", "asf", "mpv", "m1v", "m2v", "dv", "mp4", "m4v", "mv4",
                                             "m4v", "264", "dvr-ms", "tivo", "rmvb", "mod", "tp", "ogm", ""};
    // Cleared first, so a second call replaces the items instead of appending; BeginUpdate and
    // EndUpdate bracket the changes.
    List.BeginUpdate();
    List.Clear();
    for (const char* ext : extensions)
        List.Add(ext);
    List.EndUpdate();
}

TOmTables::TOmTables(TComponent* Owner)
{
    StringGrid1 = MakeTable(Owner, "StringGrid1", SourceTableColumns, 1);
    convertgrid = MakeTable(Owner, "convertgrid", JobTableColumns, 1);
    devices = MakeTable(Owner, "devices", DeviceTableColumns, 1);
    dq = MakeTable(Owner, "dq", CurrentProfileColumns, 1);
    codecgrid = MakeTable(Owner, "codecgrid", CodecTableColumns, 1);
    dvdgrid = MakeTable(Owner, "dvdgrid", DvdTableColumns, 1);
    cropgrid = MakeTable(Owner, "cropgrid", CropTableColumns, CropTableRows);

    TStrings** lists[] = {&ListBox1, &ListBox2, &filelist, &filelist2, &folderlist, &folderlist2, &voblist,
                          &dvdbox,   &videobox, &subVid,   &Memo1,     &Memo2,      &dvdlog};
    // Keeps the pointer table and FLists the same length, so a list added to one but not the other
    // fails to compile.
    static_assert(std::size(lists) == std::extent_v<decltype(FLists)>);
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        // Each list is owned by FLists and reached through the matching named pointer, in the
        // order of the table above.
        FLists[i] = std::make_unique<TStringList>();
        *lists[i] = FLists[i].get();
    }
    // ListBox2 is a sorted list box.
    FLists[1]->SetSorted(true);
    FillVideoExtensions(*subVid);
}

TOmTables::~TOmTables() = default;
