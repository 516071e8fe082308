/*
 * Tests of the main window from the shared form fixture: its starting state of timers, language
 * box, option box and work folder; a selection change written to the source record before the
 * session's hook is called; job positions held within the current job's total; and a tool that
 * cannot be started leaving no running flag and no identified rows.
 */
#include "app/Unit1.h"

#include "om_testing.h"

#include "app/om_scan.h"
#include "app/om_tables.h"
#include "platform/vcl/TTimer.h"

using namespace omtest;

namespace {

using MainWindow = FormTest;

TEST_F(MainWindow, StartsIdleWithTheTimersOff)
{
    EXPECT_FALSE(Form->ScanTimer->Enabled());
    EXPECT_EQ(Form->ScanTimer->Interval(), 2000u);
    EXPECT_FALSE(Form->converttimer->Enabled());
    EXPECT_EQ(Form->converttimer->Interval(), 1000u);
    EXPECT_EQ(Form->combobox4->Text(), "EN (English)");
    EXPECT_FALSE(Form->checkbox4->Checked());
    // The work folder lies under the fixture's temporary home, not the real one.
    EXPECT_EQ(Form->Session().WorkFolder, Home.Path.string() + "/.local/share/Ombrix3/");
}

TEST_F(MainWindow, SelectionChange_WritesTheRecordAndTellsTheQueueRow)
{
    std::vector<std::pair<int, TSelection>> seen;
    // The hook reads the record back rather than its argument, so the pair shows the record was
    // already written when the row was told.
    Form->Session().OnSelectionChanged = [&](int Row, TSelection) { seen.emplace_back(Row, Source().Selected()); };
    Form->SetSourceSelected(0, TSelection::Done);
    EXPECT_EQ(Source().Selected(), TSelection::Done);
    EXPECT_EQ(seen, (std::vector<std::pair<int, TSelection>>{{0, TSelection::Done}}));
}

TEST_F(MainWindow, ProgressWithoutQueueRow_StaysWithinTheJob)
{
    Form->Session().RunState.CurrentTotal = 100;
    // 150 over a total of 100 is held at 100, and -5 below at 0.
    Form->SetJobPosition(150);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 100);
    Form->SetJobPosition(-5);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 0);
}

TEST_F(MainWindow, ToolThatCannotStart_LeavesNoFlagSet)
{
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH becomes the temporary home, where no tool is found, and is restored straight after the
    // call so later tests see the original.
    setenv("PATH", Home.Path.c_str(), 1);
    Form->Scan().IdentifyVideoFile("/nonexistent.avi");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    // Nothing was identified, so there is nothing to convert.
    EXPECT_TRUE(AddedRows.empty());
}

} // namespace
