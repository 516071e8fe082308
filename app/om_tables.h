#pragma once
// The converter's in-memory tables: hidden string grids, one row per record, one column per field,
// every value text; a column that was never written reads as "". Each table's records are read and
// written through its typed row (the row units included here), which know the columns.
#include <memory>
#include <string>

#include "app/om_jobrow.h"
#include "app/om_profilerows.h"
#include "app/om_sourcerow.h"
#include "app/om_tablerow.h"

class TComponent;
class TStrings;
class TStringList;
class TskSkinStringGrid;

// The columns of a crop sample (a row of cropgrid, one per grabbed frame): each side's bar, then a
// cell kept at "0".
namespace CropSample {
enum Column : int { Left = 0, LeftPad = 1, Right = 2, RightPad = 3, Top = 4, TopPad = 5, Bottom = 6, BottomPad = 7 };
}

// The stored shape of the crop samples.
constexpr int CropTableColumns = 10;
constexpr int CropTableRows = 5;

class TCropSampleRow : public TTableRow {
public:
    TCropSampleRow(TskSkinStringGrid& Grid, int Row) : TTableRow(Grid, Row) {}
    // The bars one frame has.
    void SetMargins(const TMargins& Margins);
};

// The video extensions, in stored order (31 items, two repeated, the last one empty).
void FillVideoExtensions(TStrings& List);

// The main window's hidden tables and work lists. The grids are components of the owner given at
// construction (so they go with it): a grid the owner already has under the table's name (read from
// its stored form) is taken as it is, a missing one is made with the stored shape. The lists are
// string lists owned here. Only their texts are
// used, so a list box's or memo's items can stand in for them wherever a caller has those.
class TOmTables {
public:
    explicit TOmTables(TComponent* Owner);
    ~TOmTables();
    TOmTables(const TOmTables&) = delete;
    TOmTables& operator=(const TOmTables&) = delete;

    TskSkinStringGrid* StringGrid1 = nullptr; // the source table: sources, 69 columns
    TskSkinStringGrid* convertgrid = nullptr; // jobs, 69 columns
    TskSkinStringGrid* devices = nullptr;     // device profiles, 15 columns
    TskSkinStringGrid* dq = nullptr;          // the chosen device profile, 21 columns
    TskSkinStringGrid* codecgrid = nullptr;   // codec profiles
    TskSkinStringGrid* dvdgrid = nullptr;     // titles of the DVD being scanned, 100 columns
    TskSkinStringGrid* cropgrid = nullptr;    // crop samples, 10 columns x 5 rows

    // The records of the tables, by row.
    TSourceRow Source(int Row) { return TSourceRow(*StringGrid1, Row); }
    TJobRow Job(int Row) { return TJobRow(*convertgrid, Row); }
    TDeviceRow Device(int Row) { return TDeviceRow(*devices, Row); }
    // The chosen device profile.
    TDeviceRow CurrentProfile(int Row = 0) { return TDeviceRow(*dq, Row); }
    TCodecRow Codec(int Row) { return TCodecRow(*codecgrid, Row); }
    // A title of the disc being scanned: a source record in the making.
    TSourceRow DvdTitle(int Row) { return TSourceRow(*dvdgrid, Row); }
    TCropSampleRow CropSample(int Row) { return TCropSampleRow(*cropgrid, Row); }

    TStrings* ListBox1 = nullptr;    // pending source names (dropped, chosen, inserted discs)
    TStrings* ListBox2 = nullptr;    // the sorted copy of the pending names being scanned
    TStrings* filelist = nullptr;    // files of the round still to sort into videos and DVD files
    TStrings* filelist2 = nullptr;   // files found below one pending folder
    TStrings* folderlist = nullptr;  // pending folders still to search for files
    TStrings* folderlist2 = nullptr; // folders already searched
    TStrings* voblist = nullptr;     // DVD candidates: disc locations and VOB files still to place
    TStrings* dvdbox = nullptr;      // DVD locations of the round, each identified once
    TStrings* videobox = nullptr;    // video files of the round, each identified once
    TStrings* subVid = nullptr;      // the video extensions this program converts
    TStrings* Memo1 = nullptr;       // audio stream lines of the source being identified
    TStrings* Memo2 = nullptr;       // subtitle stream lines of the source being identified
    // What the identify run said, as key lines the DVD and shape readers read back.
    TStrings* dvdlog = nullptr;

private:
    std::unique_ptr<TStringList> FLists[13];
};
