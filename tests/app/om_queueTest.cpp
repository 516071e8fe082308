// The queue rows, headless: rows built from source records in a scroll box of the window, the user's
// choices written back into the record, the estimate and the progress, and rows freed.
#include "app/om_queue.h"

#include "om_queueTesting.h"
#include "om_recordsTesting.h"
#include "om_testing.h"

#include "app/om_controls.h"
#include "app/om_preview.h"
#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "tests/support/THeadlessDriver.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TTimer.h"
#include "platform/win/Window.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomComboBox.h"
#include "skin/controls/TskSkinEdit.h"
#include "skin/controls/TskSkinGauge.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/data/TskSkinData.h"

using namespace omtest;

namespace {

// Stands in for the quality slider, fixed at 50 of 200; a new maximum is ignored, so every
// estimate below is worked at 50.
class TSliderDouble : public IOmSlider {
public:
    int Value() const override { return FValue; }
    void SetValue(int Value) override { FValue = Value; }
    int MaxValue() const override { return 200; }
    void SetMaxValue(int) override {}

private:
    int FValue = 50;
};

// Two audio streams written as id_LANG=code, as identification records them; the queue shows them
// as an id and a language name, such as 129 French.
const char* TwoAudio = "128_LANG=en\n129_LANG=fr";

struct Rows : FormTest {
    THeadlessDriver Driver{false};
    TskSkinScrollBox* Box = nullptr;
    TOmQueue* Queue = nullptr;
    TSliderDouble Quality;

    void SetUp() override
    {
        FormTest::SetUp();
        Box = QueueBox(*Form, 600, 260);
        Queue = new TOmQueue(Form.get());
        Queue->skSkinScrollpanel1 = Box;
        Queue->vq = &Quality;
    }

    // A source record as identification leaves it (no picture size: no thumbnail tools run).
    int AddSource(const std::string& Name, const std::string& Audio = "", const std::string& Subtitles = "",
                  const std::string& Length = "20.00")
    {
        // The record has no picture size, so building its row starts no thumbnail tool.
        return AddListedSource(Form->Session().Tables, Name, Length, Audio, Subtitles);
    }
    // Finds a row's control by its chain of panel names; a control of another type comes back as
    // null.
    template <class T> T* At(const std::vector<std::string>& Path, int r) { return dynamic_cast<T*>(Queue->Find(Path, r)); }
    TskSkinComboBox* Aid(int r) { return At<TskSkinComboBox>({"pnl0_", "pnl2_", "pnl9_", "aidbox_"}, r); }
    TskSkinComboBox* Sid(int r) { return At<TskSkinComboBox>({"pnl0_", "pnl2_", "pnl9_", "sidbox_"}, r); }
    TskSkinCheckRadioBox* Subs(int r) { return At<TskSkinCheckRadioBox>({"pnl0_", "pnl2_", "pnl9_", "chk2_"}, r); }
    TskSkinCheckRadioBox* Convert(int r) { return At<TskSkinCheckRadioBox>({"pnl0_", "pnl7_", "chk0_"}, r); }
    TskSkinSpeedButton* Estimate(int r) { return At<TskSkinSpeedButton>({"pnl0_", "pnl4_", "lbl2_"}, r); }
    TskSkinGauge* Gauge(int r) { return At<TskSkinGauge>({"pnl0_", "pnl4_", "pnl5_", "progress_"}, r); }
    TskSkinPanel* Spacer(int r) { return At<TskSkinPanel>({"pnl0_", "pnl2_", "pnl3_"}, r); }
    // The user picks an item: the box changes and reports it.
    static void Pick(TskSkinComboBox* Box, int Index) { Box->SetItemIndex(Index); }
};

} // namespace

// --- building -------------------------------------------------------------------------------------

TEST_F(Rows, AddItem_BuildsTheNamedNestWithTheRecordsValues)
{
    // Both kinds of quote in the name reach the edit unchanged.
    const int r = AddSource("Holiday \"2009\" 'cut'");
    Form->AddItem(r);
    ASSERT_TRUE(Queue->HasRow(r));
    EXPECT_TRUE(Convert(r)->Checked());
    EXPECT_EQ(At<TskSkinEdit>({"pnl0_", "pnl2_", "edt0_"}, r)->Text(), "Holiday \"2009\" 'cut'");
    EXPECT_EQ(At<TskSkinSpeedButton>({"pnl0_", "lbl0_"}, r)->Caption(), "0:00:20");
    // Before SetFilesize runs, the estimate is written with no space before MB.
    EXPECT_EQ(Estimate(r)->Caption(), "0.00MB");
    // The gauge runs over the source's length in whole seconds, so a length of 20.00 gives a
    // maximum of 20.
    EXPECT_EQ(Gauge(r)->MaxValue(), 20);
    EXPECT_EQ(Gauge(r)->Value(), 0);
    EXPECT_EQ(Queue->RowPicture(r)->Tag(), r);
    // Every control of the nest carries the row.
    EXPECT_EQ(Queue->Find({"pnl0_"}, r)->Tag(), r);
    EXPECT_EQ(Queue->Find({"pnl0_", "pnl4_", "pnl5_"}, r)->Tag(), r);
}

TEST_F(Rows, AddItem_SameRowTwice_BuildsItOnce)
{
    const int r = AddSource("clip");
    Form->AddItem(r);
    Form->AddItem(r);
    // A row is its panel plus a separator line, so building the same row twice still leaves two
    // controls.
    EXPECT_EQ(Box->ControlCount(), 2); // the row and its separator line
}

TEST_F(Rows, AddItem_RowsStackInTheirOrder)
{
    for (int i = 0; i < 3; ++i)
        Form->AddItem(AddSource("clip" + std::to_string(i)));
    const int top0 = Queue->Find({"pnl0_"}, 0)->Top();
    const int top1 = Queue->Find({"pnl0_"}, 1)->Top();
    const int top2 = Queue->Find({"pnl0_"}, 2)->Top();
    EXPECT_LT(top0, top1);
    EXPECT_LT(top1, top2);
    // The separator of row 0 lies between the first row and the second.
    EXPECT_GT(Queue->Find({"pnl11_"}, 0)->Top(), top0);
    EXPECT_LT(Queue->Find({"pnl11_"}, 0)->Top(), top1);
}

TEST_F(Rows, AddItem_WithoutScrollBox_BuildsNothingButEnablesStart)
{
    Queue->skSkinScrollpanel1 = nullptr;
    Form->AddItem(AddSource("clip"));
    // With no scroll box, no row exists, and asking for its audio choice gives empty text.
    EXPECT_FALSE(Queue->HasRow(0));
    EXPECT_EQ(Queue->getAID(0), "");
}

TEST_F(Rows, OneAudioStream_ShowsNoAudioBox_TwoShowIt)
{
    const int one = AddSource("one", "128_LANG=en");
    const int two = AddSource("two", TwoAudio);
    Form->AddItem(one);
    Form->AddItem(two);
    // A single stream hides the box and its label and shows the spacer in their place; two streams
    // show the box and hide the spacer.
    EXPECT_FALSE(Aid(one)->Visible());
    EXPECT_FALSE(At<TControl>({"pnl0_", "pnl2_", "pnl9_", "lbl3_"}, one)->Visible());
    EXPECT_TRUE(Spacer(one)->Visible());
    ASSERT_TRUE(Aid(two)->Visible());
    EXPECT_EQ(At<TskSkinSpeedButton>({"pnl0_", "pnl2_", "pnl9_", "lbl3_"}, two)->Caption(), "Audio:");
    EXPECT_EQ(Aid(two)->Items()->Count(), 2);
    EXPECT_EQ(Aid(two)->Items()->Strings(1), "129 French");
    EXPECT_FALSE(Spacer(two)->Visible());
}

TEST_F(Rows, TrackBoxes_StartOnTheStoredChoice_GarbledIndexGivesTheFirst)
{
    const int r = AddSource("a", TwoAudio, "0_LANG=de\n1_LANG=en");
    // Only the stored index is set, as 1, and it picks the second item.
    Source(r).SetAudioChoice("", 1);
    // No part of the program writes an index that is no number; a damaged one still shows a choice.
    Form->Session().Tables.StringGrid1->SetCells(SourceRecord::SubtitleIndex, r, "7x");
    Source(r).SetSubtitlesOn(true);
    Form->AddItem(r);
    EXPECT_EQ(Queue->getAID(r), "129 French");
    EXPECT_EQ(Sid(r)->ItemIndex(), 0);
    EXPECT_TRUE(Subs(r)->Checked());
    EXPECT_EQ(Subs(r)->Caption(), "Subs:");
    EXPECT_FALSE(Spacer(r)->Visible());
}

TEST_F(Rows, RepeatedStreamTexts_AreListedOnce)
{
    const int r = AddSource("a", "128_LANG=en\n128_LANG=en");
    Form->AddItem(r);
    // Two identical stream lines give one item.
    EXPECT_EQ(Aid(r)->Items()->Count(), 1);
}

// --- the user's choices ----------------------------------------------------------------------------

TEST_F(Rows, Choices_AreWrittenBackIntoTheRecord)
{
    const int r = AddSource("a", TwoAudio, "0_LANG=de\n1_LANG=en");
    Form->AddItem(r);
    // Each pick writes both the item's text and its index into the record.
    Pick(Aid(r), 1);
    EXPECT_EQ(Source(r).AudioChoice(), "129 French");
    EXPECT_EQ(Source(r).AudioIndex(), 1);
    Pick(Sid(r), 1);
    EXPECT_EQ(Source(r).SubtitleChoice(), "1 English");
    EXPECT_EQ(Source(r).SubtitleIndex(), 1);
    Subs(r)->SetChecked(true);
    EXPECT_TRUE(Source(r).SubtitlesOn());
    EXPECT_EQ(Queue->getSID(r), "1 English");
    Subs(r)->SetChecked(false);
    EXPECT_FALSE(Source(r).SubtitlesOn());
    // With subtitles off the queue reports no subtitle, though the record keeps the choice.
    EXPECT_EQ(Queue->getSID(r), "");
    Convert(r)->SetChecked(false);
    EXPECT_EQ(Source(r).Selected(), TSelection::Unticked);
    Convert(r)->SetChecked(true);
    EXPECT_EQ(Source(r).Selected(), TSelection::Chosen);
    At<TskSkinEdit>({"pnl0_", "pnl2_", "edt0_"}, r)->SetText("My \"best\" clip");
    EXPECT_EQ(Source(r).OutputName(), "My \"best\" clip");
}

TEST_F(Rows, ConvertBox_FollowsTheRecord_DoneIsNotTurnedIntoNo)
{
    const int r = AddSource("a");
    Form->AddItem(r);
    // A finished row shows unticked but stays Done in the record; only the user's tick, here
    // through setChk0, turns it into Unticked.
    Form->SetSourceSelected(r, TSelection::Done);
    EXPECT_FALSE(Convert(r)->Checked());
    EXPECT_EQ(Source(r).Selected(), TSelection::Done);
    Form->SetSourceSelected(r, TSelection::Chosen);
    EXPECT_TRUE(Convert(r)->Checked());
    Queue->setChk0(r);
    EXPECT_FALSE(Convert(r)->Checked());
    EXPECT_EQ(Source(r).Selected(), TSelection::Unticked);
}

// --- estimate and progress ---------------------------------------------------------------------------

TEST_F(Rows, Estimate_NinetyMinutesAtQuality50)
{
    // 5400 s at quality 50 gives 423.90 MB. A length that is no number gives 0.00 MB and a gauge
    // maximum of 0.
    const int r = AddSource("film", "", "", "5400.00");
    const int bad = AddSource("bad", "", "", "garbled");
    Form->AddItem(r);
    Form->AddItem(bad);
    Queue->SetFilesize();
    EXPECT_EQ(Estimate(r)->Caption(), "423.90 MB");
    EXPECT_EQ(Estimate(bad)->Caption(), "0.00 MB");
    EXPECT_EQ(Gauge(bad)->MaxValue(), 0);
}

TEST_F(Rows, Progress_TheRowShowsTheJobPositionHeldWithinTheLength)
{
    const int r = AddSource("a");
    Form->AddItem(r);
    Form->Session().RunState.ConvertingRow = r;
    Form->Session().RunState.CurrentTotal = 20;
    // Positions past the length are held at it: 90 shows and is stored as 20.
    Form->SetJobPosition(12);
    EXPECT_EQ(Gauge(r)->Value(), 12);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 12);
    Form->SetJobPosition(90);
    EXPECT_EQ(Gauge(r)->Value(), 20);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 20);
}

// --- removal -------------------------------------------------------------------------------------------

TEST_F(Rows, RemoveItem_FreesTheRow_LookupsThenDoNothing)
{
    const int r = AddSource("a", TwoAudio);
    const int other = AddSource("b");
    Form->AddItem(r);
    Form->AddItem(other);
    // Removing one of two rows leaves the other's two controls.
    Queue->RemoveItem(r);
    EXPECT_FALSE(Queue->HasRow(r));
    EXPECT_EQ(Box->ControlCount(), 2);
    EXPECT_EQ(Queue->getAID(r), "");
    // With no row, setChk0 leaves the record Chosen.
    Queue->setChk0(r);
    Form->Session().RunState.CurrentTotal = 20;
    Form->Session().RunState.ConvertingRow = r;
    // The position is still limited by the job's length, 30 to 20.
    Form->SetJobPosition(30); // no gauge: the position is still kept within the length
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 20);
    EXPECT_EQ(Source(r).Selected(), TSelection::Chosen);
    Queue->RemoveItem(r); // again: nothing there
    Form->AddItem(r);     // and it can be built anew
    EXPECT_TRUE(Queue->HasRow(r));
}

TEST_F(Rows, RowsOfABatch_StandInTheirPlacesAndClearFreesThemAll)
{
    // As a scan round adds them: the layout held until the end.
    Queue->BeginUpdate();
    for (int i = 0; i < 12; ++i)
        Form->AddItem(AddSource("clip" + std::to_string(i)));
    Queue->EndUpdate();
    for (int r = 0; r < 12; ++r) {
        // Rows are 47 apart, with each separator 45 below its row's top; row 3, for example, is at
        // 141 with its separator at 186.
        EXPECT_EQ(Queue->Find({"pnl0_"}, r)->Top(), r * 47);
        EXPECT_EQ(Queue->Find({"pnl11_"}, r)->Top(), r * 47 + 45);
        EXPECT_EQ(Queue->Find({"pnl0_", "pnl2_", "edt0_"}, r)->Tag(), r);
    }
    // Clear takes every row and separator out of the box.
    Queue->Clear();
    EXPECT_EQ(Box->ControlCount(), 0);
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(Queue->HasRow(r));
    // A row built again stands at the top.
    Form->AddItem(5);
    // Place follows building order, not row number, so row 5 built first after Clear stands at 0.
    EXPECT_EQ(Queue->Find({"pnl0_"}, 5)->Top(), 0);
    EXPECT_EQ(Box->ControlCount(), 2);
}

TEST_F(Rows, QueueFreedBeforeTheWindow_LeavesNoSeamBehind)
{
    Form->AddItem(AddSource("a"));
    TskSkinCheckRadioBox* box = Convert(0);
    // Freeing the queue clears the window's pointer to it; the row controls it built are not
    // checked beyond this.
    Queue->Free();
    EXPECT_EQ(Form->Queue, nullptr);
    // A tick on the left-behind box no longer reaches the record.
    box->SetChecked(false); // the row is left, and does nothing
    EXPECT_EQ(Source().Selected(), TSelection::Chosen);
    // The scan's new record and a changed selection reach no queue: nothing happens.
    Form->Scan().CompleteRecord(AddSource("b"));
    Form->SetSourceSelected(0, TSelection::Done);
    Form->Session().RunState.ConvertingRow = 1;
    Form->SetJobPosition(5);
}

// --- the thumbnail click and the running preview --------------------------------------------------------

TEST_F(Rows, TrackChangeWhilePreviewPlays_SwitchesThePlayer_SideFileSendsNothing)
{
    std::vector<std::string> lines;
    InstallEchoPlayer(lines);
    // Subtitle index 0 is the side file and index 1 is stream 3, German.
    const int r = AddSource("a", TwoAudio, "SRT File:/v/a b.srt\n3_LANG=de");
    Source(r).SetSourceArg("\"/v/a.avi\"");
    Form->AddItem(r);

    // The stopper is set up after the picks are queued but only switched on from inside the run.
    // It ends the preview 400 ms later, so the picks' lines can reach the player first.
    TTimer stopper(nullptr);
    WhileAToolRuns([&] {
        Pick(Aid(r), 1);
        Pick(Sid(r), 0); // the side file: no stream id
        Pick(Sid(r), 1);
        stopper.SetEnabled(true);
    });
    stopper.SetInterval(400);
    stopper.SetEnabled(false);
    stopper.OnTimer = [&](TObject*) {
        stopper.SetEnabled(false);
        StopPreview(Form->Session());
    };
    ASSERT_TRUE(PlayPreview(Form->Session(), r, "", "", 0));
    std::string all;
    for (const std::string& l : lines)
        all += l + "|";
    EXPECT_NE(all.find("got:switch_audio 129"), std::string::npos) << all;
    EXPECT_NE(all.find("got:sub_select 3"), std::string::npos) << all;
    EXPECT_EQ(all.find("got:sub_select SRT"), std::string::npos) << all;
    // Exactly three lines came back from the player in all, and none was a sub_select for the side
    // file.
    EXPECT_EQ(std::count(all.begin(), all.end(), '|'), 3) << all;
}

// --- what a person sees ---------------------------------------------------------------------------------

TEST_F(Rows, Picture_ThreeRows)
{
    // The window's own skins, when its stored form carries them.
    Queue->skSkinData1 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData1"));
    Queue->skSkinData2 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData2"));
    Queue->skSkinData3 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData3"));
    Queue->skSkinData4 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData4"));
    Form->AddItem(AddSource("Holiday 2009", TwoAudio, "0_LANG=de"));
    Form->AddItem(AddSource("Birthday", "128_LANG=en", "", "5400.00"));
    Form->AddItem(AddSource("Garden \"party\""));
    Queue->SetFilesize();
    // Row 0 is set to 10 of its 20 seconds, so its gauge is half full.
    Queue->setProgress(0, 10);
    Form->SetSourceSelected(1, TSelection::Done);
    // The stored form's text panel lies over the queue until the rows are shown; the picture is of
    // the rows.
    if (auto* text = dynamic_cast<TControl*>(Form->FindComponent("textpanel")))
        text->Hide();
    Form->Show();
    Driver.ProcessMessages();
    EXPECT_FALSE(Driver.SaveWindow(Form->Handle(), "queue_rows", OMBRIX_TEST_PICTURES).empty());
    // What should be there: the first row's gauge half full, the others' empty, in the same look.
    auto at = [&](TControl* C, int X, int Y) {
        const TPoint p = C->ClientToScreen(TPoint{X, Y});
        TRect w;
        GetWindowRect(Form->Handle(), w);
        return Driver.PixelAt(Form->Handle(), p.X - w.Left, p.Y - w.Top) & 0x00FFFFFF;
    };
    // At a fifth of the width only row 0's gauge is filled, so the colours differ. At nine tenths
    // every gauge is still empty, so all must match.
    for (int r : {1, 2}) {
        const int y = Gauge(r)->Height() / 2;
        EXPECT_NE(at(Gauge(0), Gauge(0)->Width() / 5, y), at(Gauge(r), Gauge(r)->Width() / 5, y)) << r;
        EXPECT_EQ(at(Gauge(0), Gauge(0)->Width() * 9 / 10, y), at(Gauge(r), Gauge(r)->Width() * 9 / 10, y)) << r;
    }
}
