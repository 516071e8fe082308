// The preview window, headless: the player's place in the picture area, opening on a queue row, the
// player command and the seek slider. The player is a stand-in script in the work folder that answers
// every slave command line it reads.
#include "app/Unit2.h"

#include "om_queueTesting.h"
#include "om_testing.h"

#include "app/om_preview.h"
#include "app/om_queue.h"
#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "tests/support/THeadlessDriver.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCanvas.h"
#include "platform/vcl/TPicture.h"
#include "platform/vcl/TTimer.h"
#include "platform/win/Window.h"
#include "process/TOxPanel.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinSlider.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/TskFormFrame.h"

#include <algorithm>
#include <functional>

using namespace omtest;

namespace {

using Args = std::vector<std::string>;

// PreviewWindow builds a queue over a 600 by 200 box on the main form and a preview window
// attached to both. It installs the echo player with Lines, which AllLines later searches. Each
// test adds rows with AddSource, then drives the window through its handlers.
struct PreviewWindow : FormTest {
    // ProcessMessages on this driver lets pending window messages run before a test reads bounds
    // or pixels.
    THeadlessDriver Driver{false};
    TskSkinScrollBox* Box = nullptr;
    TOmQueue* Queue = nullptr;
    // Preview is created with no owner, so the form does not destroy it; TearDown resets it
    // itself.
    std::unique_ptr<TForm2> Preview;
    std::vector<std::string> Lines;

    void SetUp() override
    {
        FormTest::SetUp();
        Box = QueueBox(*Form, 600, 200);
        Queue = new TOmQueue(Form.get());
        Queue->skSkinScrollpanel1 = Box;
        Preview = std::make_unique<TForm2>(nullptr);
        // Tests that change the queue's skin data call Attach again so the window picks the new
        // skins up.
        Preview->Attach(Form.get(), Queue);

        InstallEchoPlayer(Lines);
    }
    void TearDown() override
    {
        // The preview goes first, while the form and queue it was attached to still exist.
        Preview.reset();
        FormTest::TearDown();
    }
    // AddSource appends a source row of a 600.40-second video with two audio streams, 128 and 129,
    // and chooses index 1. Play therefore passes "-aid 129". Subtitles are switched on only when a
    // subtitle stream is given. It returns the row index that ImageClick and RowPicture take.
    int AddSource(const std::string& Name, const std::string& Subtitles = "")
    {
        const int r = AppendRow(*Form->Session().Tables.StringGrid1);
        TSourceRow source = Source(r);
        source.SetRowId();
        source.SetTitle(Name);
        source.SetOutputName(Name);
        // QuoteArg keeps a name with spaces or quotes whole; SplitCommandLine in the Play test
        // gets "/v/My Clip.avi" back.
        source.SetSourceArg(QuoteArg("/v/" + Name + ".avi"));
        // The length gives the slider its maximum when the window opens: "600.40" shows as 600.
        source.SetLength("600.40");
        source.SetAudioStreams("128_LANG=en\n129_LANG=fr");
        source.SetAudioChoice("", 1);
        source.SetSubtitleStreams(Subtitles);
        source.SetSubtitlesOn(!Subtitles.empty());
        Form->AddItem(r);
        return r;
    }
    // Runs Action once the player runs, as a click in the window arrives while Play waits.
    void StopLater(int Ms)
    {
        // Button 3 is the window's Stop. The Play test shows that it ends the player and hides the
        // window, unlike a second press of Play.
        WhileAToolRuns([this] { Preview->skSkinSpeedButton3Click(Preview->skSkinSpeedButton3); }, Ms);
    }
    // The lines are joined with "|" so one search can find a reply such as "got:seek 600 2", or
    // show that it is absent.
    std::string AllLines() const
    {
        std::string all;
        for (const std::string& l : Lines)
            all += l + "|";
        return all;
    }
};

} // namespace

// --- fitting the player window ------------------------------------------------------------------------

TEST(FitPreviewRect, WideAspect_FullWidthCentredVertically)
{
    // 853x480 is wider than 320x240, so the width stays 320 and the height is 320*480/853 = 180.
    // Centring gives a top of (240-180)/2 = 30.
    const TRect r = FitPreviewRect(TRect{0, 0, 320, 240}, 853, 480);
    EXPECT_EQ(r.Width(), 320);
    EXPECT_EQ(r.Height(), 180);
    EXPECT_EQ(r.Top, 30);
    EXPECT_EQ(r.Left, 0);
}

TEST(FitPreviewRect, TallAspect_FullHeightCentredHorizontally_FromTheAreasCorner)
{
    // A square aspect in a 320x240 area at (10,20) is 240 wide. Its left edge is 10 + (320-240)/2
    // = 50 and its right edge is 290, so the offset counts from the area's corner.
    const TRect r = FitPreviewRect(TRect{10, 20, 330, 260}, 64, 64);
    EXPECT_EQ(r, (TRect{50, 20, 290, 260}));
}

TEST(FitPreviewRect, NoAspect_GivesAnEmptyPlace)
{
    // A zero side of the aspect gives an empty rectangle.
    EXPECT_TRUE(FitPreviewRect(TRect{0, 0, 320, 240}, 0, 480).IsEmpty());
}

// 4 and 3 each count as 64, so the fitted picture is square (240x240 in this panel).
TEST_F(PreviewWindow, SmallAspectValues_CountAs64_SoASquareIsFitted)
{
    Preview->skSkinPanel1->SetBounds(0, 0, 320, 240);
    Form->Session().RunState.PreviewAspectWidth = 4;
    Form->Session().RunState.PreviewAspectHeight = 3;
    Preview->PreviewResize();
    EXPECT_EQ(Preview->videowindow1->Width(), Preview->videowindow1->Height());
}

// Four orders of opening, sizing and hiding run in turn on the same window, each starting where
// the last one left off. After each, the picture must lie inside its panel, fill it in one
// direction, and end above the preview bar.
TEST_F(PreviewWindow, StillPicture_StaysInItsAreaAboveTheBar_WhateverTheOrderOfShowingAndSizing)
{
    // The skinned frame takes its border and caption from the client area only once the window shows.
    Queue->skSkinData1 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData1"));
    // Attach again so the window takes the skin data just set on the queue.
    Preview->Attach(Form.get(), Queue);
    const int r = AddSource("a");
    const std::pair<const char*, std::function<void()>> orders[] = {
        {"first opening", [&] { Preview->ImageClick(r); }},
        {"sized while shown", [&] { Preview->SetBounds(Preview->Left(), Preview->Top(), 520, 430); }},
        {"sized while hidden, then opened", [&] {
             Preview->Hide();
             Preview->SetBounds(Preview->Left(), Preview->Top(), 300, 260);
             Preview->ImageClick(r);
         }},
        {"the player's size told while hidden, then opened", [&] {
             Preview->Hide();
             Preview->FitPreviewPanel("720x576");
             Preview->SetBounds(Preview->Left(), Preview->Top(), 420, 360);
             Preview->ImageClick(r);
         }},
    };
    for (const auto& [what, steps] : orders) {
        SCOPED_TRACE(what);
        steps();
        // Showing and sizing may leave messages pending; handling them first lets the bounds read
        // below be final.
        Driver.ProcessMessages();
        const TRect area = Preview->skSkinPanel1->BoundsRect();
        const TRect picture = Preview->videowindow1->BoundsRect();
        EXPECT_TRUE(picture.Left >= area.Left && picture.Top >= area.Top && picture.Right <= area.Right && picture.Bottom <= area.Bottom);
        EXPECT_TRUE(picture.Width() == area.Width() || picture.Height() == area.Height()) << "the picture does not fill its area";
        EXPECT_LE(picture.Bottom, Preview->preview->Top());
    }
}

TEST_F(PreviewWindow, FitPreviewPanel_GarbledAspectKeepsTheStoredOne)
{
    // Only the first value is well formed; the two garbled ones must leave 853x480 stored and the
    // picture still visible.
    Preview->FitPreviewPanel("853x480");
    Preview->FitPreviewPanel("x");
    Preview->FitPreviewPanel("wide x 0");
    EXPECT_EQ(Form->Session().RunState.PreviewAspectWidth, 853);
    EXPECT_EQ(Form->Session().RunState.PreviewAspectHeight, 480);
    EXPECT_TRUE(Preview->videowindow1->Visible());
}

// --- opening on a row -------------------------------------------------------------------------------------

TEST_F(PreviewWindow, ThumbnailClick_OpensTheWindowOnTheRow_EvenWithoutAPicture)
{
    // A first row makes the clicked row index 1, so the Tag check proves that the window keeps the
    // clicked row and not row 0.
    AddSource("first");
    const int r = AddSource("Holiday \"2009\"");
    // The thumbnail's own OnClick is called, just as a mouse click would call it, with no picture
    // assigned.
    Queue->RowPicture(r)->OnClick(Queue->RowPicture(r));
    EXPECT_TRUE(Preview->Visible());
    EXPECT_EQ(Preview->Caption(), "Holiday \"2009\"");
    EXPECT_EQ(Preview->Image1->Tag(), r);
    EXPECT_EQ(Preview->trackbar2->MaxValue(), 600);
    EXPECT_EQ(Preview->trackbar2->Value(), 0);
    EXPECT_EQ(Form->Session().RunState.PreviewAspectWidth, 320);
    EXPECT_TRUE(Preview->preview->Visible());
    EXPECT_TRUE(Preview->videowindow1->Visible());
}

// --- playing ------------------------------------------------------------------------------------------------

TEST_F(PreviewWindow, Play_UsesTheRowsTracks_NoDisplayMeansNoPictureAndNoWindowId)
{
    // The subtitle entry's text after "SRT File:" becomes the "-sub" argument, quotes included.
    const int r = AddSource("My Clip", "SRT File:/v/My \"Clip\" 2.srt");
    Preview->ImageClick(r);
    // Play waits while the player runs, so Stop must be set up to arrive during that wait.
    StopLater(200);
    Preview->skSkinSpeedButton1Click(Preview->skSkinSpeedButton1);
    // a[0] is the player program; a[1] is the source, unquoted again.
    const Args a = SplitCommandLine(Form->Session().Runner().CommandLine());
    EXPECT_EQ(a[1], "/v/My Clip.avi");
    EXPECT_TRUE(Has(a, {"-vo", "null", "-slave"}));
    EXPECT_TRUE(Has(a, {"-aid", "129"}));
    EXPECT_TRUE(Has(a, {"-sub", "/v/My \"Clip\" 2.srt"}));
    EXPECT_EQ(std::count(a.begin(), a.end(), "-wid"), 0);
    EXPECT_NE(AllLines().find("playing"), std::string::npos);
    // Stop ended the player and closed the window.
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    EXPECT_FALSE(Preview->Visible());
}

TEST_F(PreviewWindow, PlayersWindow_ShowsOnlyWhilePlaying_TheStillPictureOtherwise)
{
    const int r = AddSource("a");
    Preview->ImageClick(r);
    Driver.ProcessMessages();
    // The player's window, as the display was told of it: shown or not.
    const auto playerWindowShown = [this] {
        int shown = 0;
        // Each headless child window of the preview is counted when it is visible.
        for (THeadlessChild* c : THeadlessChild::Of(Preview->Handle()))
            shown += c->Visible;
        return shown;
    };
    EXPECT_EQ(playerWindowShown(), 0);
    // Played and stopped by Play, twice: the window stays open on its picture each time.
    for (int round = 0; round < 2; ++round) {
        int whilePlaying = -1;
        // While the player runs, the action records how many child windows show, then presses Play
        // again, which stops the player.
        WhileAToolRuns([&] {
            whilePlaying = playerWindowShown();
            Preview->skSkinSpeedButton1Click(Preview->skSkinSpeedButton1);
        });
        // This press starts the player; the action set up above runs during it.
        Preview->skSkinSpeedButton1Click(Preview->skSkinSpeedButton1);
        Driver.ProcessMessages();
        EXPECT_EQ(whilePlaying, 1) << "round " << round;
        EXPECT_EQ(playerWindowShown(), 0) << "round " << round;
        EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
        EXPECT_TRUE(Preview->Visible());
    }
    // Stopped by Stop, then opened again from the row.
    StopLater(50);
    // Stop hides the window, so ImageClick reopens it, and the player's window must not show
    // again.
    Preview->PlayPreview();
    Preview->ImageClick(r);
    Driver.ProcessMessages();
    EXPECT_EQ(playerWindowShown(), 0);
}

TEST_F(PreviewWindow, DraggingTheSlider_Seeks_SettingItByProgramDoesNot)
{
    const int r = AddSource("a");
    Preview->ImageClick(r);
    // Only a value set between MouseDown and MouseUp counts as a drag. Setting 300 before and 100
    // after sends nothing; 600 is sent as "seek 600 2".
    WhileAToolRuns([this] {
        TskSkinSlider* s = Preview->trackbar2;
        s->SetValue(300); // not dragged: nothing sent
        Preview->trackbar2MouseDown(s, mbLeft, {}, 0, 0);
        s->SetValue(600);
        Preview->trackbar2MouseUp(s, mbLeft, {}, 0, 0);
        s->SetValue(100);
    });
    StopLater(500);
    Preview->PlayPreview();
    const std::string all = AllLines();
    EXPECT_NE(all.find("got:seek 600 2"), std::string::npos) << all;
    EXPECT_EQ(all.find("got:seek 300"), std::string::npos) << all;
    EXPECT_EQ(all.find("got:seek 100"), std::string::npos) << all;
}

TEST_F(PreviewWindow, ClosingTheWindow_NeverStopsAnEncoder)
{
    TRunControl& run = Form->Session().RunControl();
    // The encoder is a shell running "cat", which keeps running until it is killed.
    ASSERT_TRUE(run.RunTool("\"sh\" -c \"cat; echo ended\"", TToolKind::Encode));
    Preview->Show();
    Preview->Close();
    EXPECT_TRUE(Form->Session().Runner().Waiting());
    // Play is refused while the encoder runs.
    Preview->PlayPreview();
    EXPECT_EQ(run.RunningKind(), TToolKind::Encode);
    // The encode is killed and waited for so no process outlives the test.
    run.KillTools(500);
    run.WaitForTool();
}

TEST_F(PreviewWindow, WithTheWindowsSkins_GetsItsSkinnedFrame_AndStillOpensAndCloses)
{
    // The skin data is owned by the form; Attach then builds the window's skinned frame, skf, on
    // it.
    auto* skin = new TskSkinData(Form.get());
    Queue->skSkinData1 = skin;
    Preview->Attach(Form.get(), Queue);
    ASSERT_NE(Preview->skf, nullptr);
    EXPECT_EQ(Preview->skf->SkinData(), skin);
    Preview->ImageClick(AddSource("a"));
    Driver.ProcessMessages();
    EXPECT_TRUE(Preview->Visible());
    Preview->Close();
    EXPECT_FALSE(Preview->Visible());
}

TEST_F(PreviewWindow, MainWindowGoesFirst_ThePreviewForgetsIt)
{
    const int r = AddSource("a");
    Preview->ImageClick(r);
    // The main form is destroyed while the preview lives on; the calls below only have to return
    // without touching it.
    Form.reset();
    Preview->ImageClick(r);
    Preview->PlayPreview();
    Preview->Close();
    Preview.reset();
}

TEST_F(PreviewWindow, PictureOfTheWindow)
{
    // The window's own skins, when its stored form carries them.
    Queue->skSkinData1 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData1"));
    Queue->skSkinData2 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData2"));
    Queue->skSkinData3 = dynamic_cast<TskSkinData*>(Form->FindComponent("skSkinData3"));
    Preview->Attach(Form.get(), Queue);
    const int r = AddSource("Holiday");
    // The row's thumbnail, one colour, so the window shows where it went.
    const TColor thumb = 0x002080C0;
    TBitmap picture(320, 240);
    picture.Canvas()->Brush()->SetColor(thumb);
    picture.Canvas()->FillRect(Rect(0, 0, 320, 240));
    ASSERT_NE(Queue->RowPicture(r), nullptr);
    // The one-colour bitmap becomes the row's thumbnail, so the pixel check below can find it in
    // the window.
    Queue->RowPicture(r)->Picture()->Assign(&picture);
    Preview->ImageClick(r);
    Driver.ProcessMessages();
    // A non-empty result means that a picture of the window was saved under OMBRIX_TEST_PICTURES.
    EXPECT_FALSE(Driver.SaveWindow(Preview->Handle(), "preview_window", OMBRIX_TEST_PICTURES).empty());
    EXPECT_EQ(Preview->Caption(), "Holiday");
    // The centre of Image1 in screen coordinates, less the window's top-left corner, gives the
    // pixel position inside the window.
    TPoint centre = Preview->Image1->ClientToScreen(TPoint{Preview->Image1->Width() / 2, Preview->Image1->Height() / 2});
    TRect window;
    GetWindowRect(Preview->Handle(), window);
    // Only the low three bytes, the colour channels, are compared.
    EXPECT_EQ(Driver.PixelAt(Preview->Handle(), centre.X - window.Left, centre.Y - window.Top) & 0x00FFFFFF,
        ColorToPixel(thumb) & 0x00FFFFFF);
}
