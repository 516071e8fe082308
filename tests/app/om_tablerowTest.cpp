// The typed rows: a record's place in its table, and the texts its fields are stored as (what the
// tables have always held: the rest of the program and its tests only ever see the types).
#include "app/om_tables.h"

#include <gtest/gtest.h>

#include "skin/grids/TskSkinStringGrid.h"

namespace {

struct TableRows : ::testing::Test {
    TComponent owner{nullptr};
    TOmTables tables{&owner};
    TskSkinStringGrid& sources = *tables.StringGrid1;
    std::string Stored(int Column, int Row = 0) const { return sources.Cells(Column, Row); }
};

TEST_F(TableRows, ARecordIsAppendedAfterTheLastOne_AnAbandonedRowIsTakenEmpty)
{
    EXPECT_EQ(AppendRow(sources), 0);
    tables.Source(0).SetRowId();
    EXPECT_EQ(AppendRow(sources), 1);
    // A scan gave the row up before its id was written: the next record takes it, and none of it.
    TSourceRow abandoned = tables.Source(1);
    abandoned.SetVideoWidth("720");
    abandoned.SetVideoAspect("1.3333");
    EXPECT_EQ(AppendRow(sources), 1);
    EXPECT_FALSE(abandoned.HasVideoWidth());
    EXPECT_EQ(abandoned.VideoAspect(), "");
}

TEST_F(TableRows, FieldsBeyondTheStoredColumnCountAreKept_ARowBelowZeroReadsEmpty)
{
    TSourceFacts facts;
    facts.Probed = true;
    facts.Container = "avi";
    tables.Source(0).SetFacts(facts);
    EXPECT_EQ(tables.Source(0).Facts().Container, "avi");
    tables.Source(0).SetTitle("Film");
    EXPECT_EQ(TSourceRow::Of(sources, -1).Title(), "");
    EXPECT_FALSE(TSourceRow::Of(sources, -1).Facts().Probed);
}

TEST_F(TableRows, ClearTableEmptiesAlsoRowsBeyondTheRowCount)
{
    TskSkinStringGrid& jobs = *tables.convertgrid;
    for (int i = 0; i < 3; ++i)
        tables.Job(AppendRow(jobs)).SetJobId();
    jobs.SetRowCount(1);
    ClearTable(jobs);
    EXPECT_EQ(jobs.RowCount(), 1);
    jobs.SetRowCount(3);
    EXPECT_FALSE(tables.Job(2).HasJobId());
}

TEST_F(TableRows, StatesAreStoredInTheirOwnTexts_AnyOtherTextIsNone)
{
    TSourceRow source = tables.Source(0);
    const std::pair<TSelection, const char*> selections[] = {
        {TSelection::Chosen, "YES"}, {TSelection::Unticked, "NO"}, {TSelection::Done, "Done"},
        {TSelection::GivenUp, "No"}, {TSelection::None, ""}};
    for (const auto& [value, text] : selections) {
        source.SetSelected(value);
        EXPECT_EQ(Stored(SourceRecord::Selected), text);
        EXPECT_EQ(source.Selected(), value) << text;
    }
    sources.SetCells(SourceRecord::Selected, 0, "yes");
    EXPECT_EQ(source.Selected(), TSelection::None);

    source.SetKind(TScanKind::Dvd);
    EXPECT_EQ(Stored(SourceRecord::Kind), "DVD");
    source.SetKind(TScanKind::Video);
    EXPECT_EQ(Stored(SourceRecord::Kind), "VIDEO");
    EXPECT_EQ(source.Kind(), TScanKind::Video);

    // A flag is on only as "YES"; off is "NO", or nothing for a flag that was only ever set.
    source.SetSubtitlesOn(false);
    EXPECT_EQ(Stored(SourceRecord::SubtitlesOn), "NO");
    source.SetFieldCoded(false);
    EXPECT_EQ(Stored(SourceRecord::FieldCoded), "");
    sources.SetCells(SourceRecord::SplitOn, 0, "Yes");
    EXPECT_FALSE(source.SplitOn());

    source.SetRowId();
    EXPECT_EQ(Stored(SourceRecord::RowId), "00000");
}

TEST_F(TableRows, LengthIsStoredAsReported_WithItsSpan_ItsClockText_AndItsSecondsRoundedHalfToEven)
{
    TSourceRow source = tables.Source(0);
    source.SetLength("3754.5");
    EXPECT_DOUBLE_EQ(source.Length(), 3754.5);
    EXPECT_EQ(source.StartSeconds(), 0);
    EXPECT_EQ(source.LengthText(), "1:02:34");
    // The job takes the rounded seconds as its length.
    TJobRow job = tables.Job(0);
    job.StartFrom(source);
    EXPECT_EQ(job.LengthSeconds(), 3754);
}

TEST_F(TableRows, EmptyOrGarbledNumbersReadAsTheirDefaults)
{
    TSourceRow title = tables.Source(0);
    title.SetChapters("12");
    EXPECT_EQ(title.FirstChapter(), 1);
    EXPECT_EQ(title.LastChapter(), 12);
    EXPECT_EQ(title.SplitChapters(), 1);
    title.SetLastChapter("x");
    EXPECT_EQ(title.LastChapter(), 12);
    EXPECT_FALSE(title.Angle().has_value());
    title.SetAngle(2);
    EXPECT_EQ(title.Angle(), 2);
    EXPECT_FALSE(title.PreferredAudioFound().has_value());
    EXPECT_EQ(TJobRow::Of(*tables.convertgrid, 0).SourceRow(), -1);
}

} // namespace
