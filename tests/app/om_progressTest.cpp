/*
 * Checks how conversion progress is read and shown. It covers the position text taken from encoder
 * lines, its conversion to seconds, and the rounded job position that GetLine stores. It also
 * covers the single pending line kept between timer ticks, and the status text and window title
 * each tick writes. Finally it covers the reset at a new part and the weighting of a job's later
 * steps. The Progress fixture holds a running conversion for each test's whole life, with a job of
 * 1000 s in a queue of 3000 s.
 */
#include "app/om_progress.h"

#include <optional>

#include "om_testing.h"

#include "platform/vcl/TApplication.h"

using namespace omtest;

namespace {

// The text is returned exactly as the line gives it; rounding to whole seconds happens only when
// GetLine stores the position.
TEST(ProgressPosition, MencoderPositionRoundsHalfToEven)
{
    const std::string line = "Pos:  62.5s   1563f ( 5%) 40.12fps Trem:   1min  12mb  A-V:0.000 [800:128]";
    ASSERT_TRUE(IsProgressLine(line));
    EXPECT_EQ(ProgressPositionText(line), "62.5");
}

// Plain seconds and hours:minutes:seconds both come to 62.5 s; a bare long number, a minute field
// of 99 and empty text are all refused.
TEST(ProgressPosition, FfmpegTimeAsSecondsOrAsHoursMinutesSeconds)
{
    double s = 0;
    EXPECT_EQ(ProgressPositionText("frame= 1563 fps= 40 q=2.0 size=    2048kB time=62.50 bitrate= 268.4kbits/s"), "62.50");
    ASSERT_TRUE(ProgressSeconds("62.50", s));
    EXPECT_DOUBLE_EQ(s, 62.5);
    ASSERT_TRUE(ProgressSeconds(ProgressPositionText("frame=  100 size=     256kB time=00:01:02.50 bitrate= 524.3kbits/s"), s));
    EXPECT_DOUBLE_EQ(s, 62.5);
    EXPECT_FALSE(ProgressSeconds("12345678", s));
    EXPECT_FALSE(ProgressSeconds("00:99:00.00", s));
    EXPECT_FALSE(ProgressSeconds("", s));
}

// The guard from Begin sits in an optional so TearDown can release it at a chosen moment, ahead of
// the window.
struct Progress : FormTest {
    std::optional<TActivityGuard> Converting;
    void SetUp() override
    {
        FormTest::SetUp();
        Converting.emplace(Form->Session().RunState.Begin(TActivity::Conversion));
        // A job of 1000 s and a queue of 3000 s are the bases the percentages and times left below
        // are worked from.
        Form->Session().RunState.CurrentTotal = 1000;
        Form->Session().RunState.QueueTotal = 3000;
    }
    // The conversion ends before its window goes.
    void TearDown() override
    {
        Converting.reset();
        FormTest::TearDown();
    }
};

TEST_F(Progress, GetLine_SetsTheRoundedPositionWithinTheJob)
{
    Form->GetLine("Pos:  62.5s   1563f ( 5%) 40.12fps Trem:   1min  12mb");
    // 62.5 s is stored as 62, not 63.
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 62);
    Form->GetLine("frame= 1 size= 1kB time=00:20:00.00 bitrate= 1kbits/s");
    // Twenty minutes is 1200 s, held at the job's 1000.
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 1000);
    Form->GetLine("frame= 1 size= 1kB time=N/A bitrate= 1kbits/s");
    // A time of N/A is no position, so the last one stays.
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 1000);
}

TEST_F(Progress, OnlyTheFirstProgressLineBetweenTicksIsKept)
{
    Form->OxCreateProcess1Read(nullptr, "some other text", true, true);
    Form->OxCreateProcess1Read(nullptr, "Pos:  10.0s   250f ( 1%) Trem:   9min", true, false);
    Form->OxCreateProcess1Read(nullptr, "Pos:  11.0s   275f ( 1%) Trem:   9min", false, false);
    // The plain text is ignored and only the first progress line is held; a later one is dropped
    // until a tick takes the held one.
    EXPECT_EQ(Form->Session().RunState.PendingProgressLine, "Pos:  10.0s   250f ( 1%) Trem:   9min");
}

TEST_F(Progress, FirstTickWithoutMovement_TitleShowsPercentageAndZeroSpeed)
{
    Form->Session().RunState.JobCounterText = "2 of 5 : ";
    Form->SetStatusText("Conversion started");
    Form->Session().RunState.PendingProgressLine = "Pos:   0.0s     1f ( 0%) Trem:   0min";
    Form->converttimerTimer(nullptr);
    // With no movement the status keeps its earlier text, while the title still gets counter,
    // percentage and speed.
    EXPECT_EQ(Form->status->ProgressText(), "Conversion started");
    EXPECT_EQ(Application->Title(), "2 of 5 : 0.00% (0.00x)");
    EXPECT_EQ(Form->Caption(), Form->Session().RunState.MainTitle);
}

TEST_F(Progress, TickWithMovement_ShowsPositionSpeedAndTimeLeft)
{
    Form->Session().RunState.JobCounterText = "2 of 5 : ";
    Form->Session().RunState.CurrentPos = Form->Session().RunState.LastPos = 0;
    Form->Session().RunState.PendingProgressLine = "Pos: 400.0s 10000f (40%) Trem:   3min";
    Form->converttimerTimer(nullptr);
    EXPECT_EQ(Form->status->Value(), 400);
    EXPECT_EQ(Form->status->MaxValue(), 1000);
    // 400 of 1000 s is 40%, and 0:06:40 of 0:16:40. Moving from 0 to 400 in one tick gives 400x.
    // The 600 s left at that speed is 1.5 s, shown 0:00:02, and the queue's 2600 s left is 6.5 s,
    // shown 0:00:06.
    EXPECT_EQ(Form->status->ProgressText(), "0:06:40 of 0:16:40, 400.00x, 40.00%, 0:00:02 left, total: 0:00:06 left");
    EXPECT_EQ(Application->Title(), "2 of 5 : 40.00% (400.00x)");
    EXPECT_TRUE(Form->Session().RunState.PendingProgressLine.empty());
}

TEST_F(Progress, JobOfNoLength_ShowsZeroPercent)
{
    // A zero job length must not fail in the percentage, and with no counter text the title is
    // only percentage and speed.
    Form->Session().RunState.CurrentTotal = 0;
    Form->Session().RunState.PendingProgressLine = "Pos:  5.0s 1f ( 0%) Trem: 0min";
    EXPECT_NO_THROW(Form->converttimerTimer(nullptr));
    EXPECT_EQ(Application->Title(), "0.00% (0.00x)");
}

TEST_F(Progress, NewPart_DropsTheProgressLineOfTheRunBefore)
{
    Form->Session().RunState.PendingProgressLine = "Pos:  30.0s 1f ( 3%) Trem: 9min";
    Form->Session().RunState.SpeedSum = 40;
    Form->Session().RunState.SpeedTicks = 3;
    Form->Session().RunState.LastPos = 30;
    // The held line, the speed tick count and the last position are all cleared, so a new run's
    // speed is not measured from the old one's.
    BeginProgressPart(Form->Session().RunState);
    EXPECT_TRUE(Form->Session().RunState.PendingProgressLine.empty());
    EXPECT_EQ(Form->Session().RunState.SpeedTicks, 0);
    EXPECT_EQ(Form->Session().RunState.LastPos, 0);
}

} // namespace

namespace {

// Two steps, the second costing 0.85 of the first: the first step's end is not the job's end.
TEST_F(Progress, LaterStepsCount_TimeLeftCoversTheWholeJob)
{
    Form->Session().RunState.QueueTotal = 1000;
    Form->Session().RunState.StepStart = 0;
    // The first step covers 1/1.85 of the job, so a full step of 1000 s puts the job at 540.5,
    // stored as 541. The 459 s still to come keep the time left above zero.
    Form->Session().RunState.StepShare = 1 / 1.85;
    Form->Session().RunState.PendingProgressLine = "Pos: 1000.0s 25000f (99%) Trem:   0min";
    Form->converttimerTimer(nullptr);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 541);
    EXPECT_NE(Form->status->ProgressText().find(", 0:00:01 left"), std::string::npos) << Form->status->ProgressText();

    // The second step starts where the first ends. Its time of 500 s is half the step, and 1000 ×
    // (StepStart + StepShare / 2) comes to 770.
    Form->Session().RunState.StepStart = 1 / (1 + kPictureCopyStepCost);
    Form->Session().RunState.StepShare = kPictureCopyStepCost / (1 + kPictureCopyStepCost);
    Form->Session().RunState.PendingProgressLine = "frame= 1 size= 1kB time=00:08:20.00 bitrate= 1kbits/s";
    Form->converttimerTimer(nullptr);
    EXPECT_EQ(Form->Session().RunState.CurrentPos, 770);
}

} // namespace
