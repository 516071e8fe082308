/*
 * Turns tool output into the conversion's progress display. During a conversion the read handler
 * keeps the first progress line since the last timer tick, and other runs hand each line to the
 * scan. Each tick parses that line into seconds and maps them through JobPosition onto the job's
 * length. It then updates the gauge, average speed, status text and title. BeginProgressPart
 * clears an earlier run's line and speed before each part.
 */
#include "app/om_progress.h"

#include <algorithm>

#include "app/Unit1.h"
#include "app/om_functions.h"
#include "app/om_scan.h"
#include "app/om_text.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TApplication.h"

namespace {

// Turns a decimal comma into a dot so that "12,5" parses as 12.5, and drops a "Wos:" marker.
std::string CleanPosition(const std::string& Text)
{
    std::string t = StringReplace(Text, ",", ".");
    t = RemoveFirst(t, "Wos:");
    return Trim(t);
}

} // namespace

bool IsProgressLine(const std::string& Line)
{
    return (Contains(Line, "os:") && Contains(Line, "Trem:")) || (Contains(Line, "time=") && Contains(Line, "size=")) ||
           (Contains(Line, "ncoded:") && Contains(Line, "Elapsed"));
}

std::string ProgressPositionText(const std::string& Line)
{
    if (Contains(Line, "os:") && Contains(Line, "Trem:"))
        return CleanPosition(TextBefore(Trim(RemoveFirst(Line, "Pos:")), "s "));
    if (Contains(Line, "time=") && Contains(Line, "size=")) {
        // Cutting at "bitrate" first leaves the time as the tail: "size= 200kB time=00:01:02.50
        // bitrate=..." gives "00:01:02.50".
        const std::string cut = Trim(Contains(Line, "bitrate") ? TextBefore(Line, "bitrate") : Line);
        return CleanPosition(Trim(RemoveFirst(TextFrom(cut, "time="), "time=")));
    }
    if (Contains(Line, "ncoded:") && Contains(Line, "Elapsed"))
        return CleanPosition(TextBefore(Trim(RemoveFirst(Line, "Encoded:")), "s "));
    return std::string();
}

bool ProgressSeconds(const std::string& Text, double& Seconds)
{
    if (Text.empty())
        return false;
    if (!Contains(Text, ":")) {
        // Longer texts were never positions of the tools; the original ignored them too.
        if (Text.size() > 7 || !IsFloat(Text))
            return false;
        Seconds = ParseFloatDot(Text);
        return true;
    }
    // "h:mm:ss.cc": every ffmpeg of this platform writes its time so.
    const std::string h = TextBefore(Text, ":");
    const std::string rest = TextAfter(Text, ":");
    const std::string m = TextBefore(rest, ":");
    const std::string s = TextAfter(rest, ":");
    int hours = 0;
    int minutes = 0;
    if (!TryStrToInt(h, hours) || !TryStrToInt(m, minutes) || !IsFloat(s) || hours < 0 || minutes < 0 || minutes > 59)
        return false;
    const double sec = ParseFloatDot(s);
    if (sec < 0 || sec >= 60)
        return false;
    // For example "1:02:03.50" gives 3600 + 120 + 3.5 = 3723.5; minutes above 59 or seconds of 60
    // or more make the text no position.
    Seconds = hours * 3600.0 + minutes * 60.0 + sec;
    return true;
}

void MoveJobPosition(TRunState& State, int Position)
{
    // A negative length counts as 0, so the position then is always 0.
    State.CurrentPos = std::clamp(Position, 0, std::max(State.CurrentTotal, 0));
}

void BeginProgressPart(TRunState& State)
{
    State.PendingProgressLine.clear();
    State.LastPos = 0;
    State.SpeedSum = 0;
    State.SpeedTicks = 0;
    State.StepStart = 0;
    // With StepStart 0 and StepShare 1, JobPosition gives the step seconds themselves, held within
    // the length.
    State.StepShare = 1;
}

double JobPosition(const TRunState& State, double StepSeconds)
{
    const double total = std::max(State.CurrentTotal, 0);
    // For example, a length of 600 with StepStart 0.5 and StepShare 0.5 turns 200 step seconds
    // into 300 + 100 = 400.
    return total * State.StepStart + State.StepShare * std::clamp(StepSeconds, 0.0, total);
}

// ---------------------------------------------------------------------------------------------
// TForm1: routing and display

void TForm1::OxCreateProcess1Read(TObject*, const std::string& Line, bool, bool EndsLine)
{
    if (!FSession->RunState.Runs(TActivity::Conversion)) {
        Scan().ReadToolLine(Line, EndsLine);
        return;
    }
    // Later progress lines are dropped until the timer has taken this one, so the display reads at
    // most one line a tick.
    if (FSession->RunState.PendingProgressLine.empty() && IsProgressLine(Line))
        FSession->RunState.PendingProgressLine = Line;
}

void TForm1::OxCreateProcess1Terminate(TObject*, DWORD)
{
    // Whether the tool runs is the run control's to say (it watches the runner); the waits that
    // follow the tool see its end there, nothing is left to do here.
}

void TForm1::GetLine(const std::string& Line)
{
    if (!IsProgressLine(Line))
        return;
    double seconds = 0;
    if (ProgressSeconds(ProgressPositionText(Line), seconds))
        SetJobPosition(static_cast<int>(Round(JobPosition(FSession->RunState, seconds))));
}

void TForm1::converttimerTimer(TObject*)
{
    SetCaption(FSession->RunState.MainTitle);
    if (FSession->RunState.PendingProgressLine.empty())
        return;
    GetLine(FSession->RunState.PendingProgressLine);
    FSession->RunState.PendingProgressLine.clear();

    // SpeedSum collects the job seconds gained at each tick, so SpeedSum / SpeedTicks is the
    // average gain a tick.
    const int delta = FSession->RunState.CurrentPos - FSession->RunState.LastPos;
    FSession->RunState.SpeedSum += delta;
    FSession->RunState.SpeedTicks += 1;
    status->SetMaxValue(FSession->RunState.CurrentTotal);
    status->SetValue(FSession->RunState.CurrentPos);
    FSession->RunState.LastPos = FSession->RunState.CurrentPos;

    const double speed = FSession->RunState.SpeedTicks >= 1 && FSession->RunState.SpeedSum >= 1 ? FSession->RunState.SpeedSum / FSession->RunState.SpeedTicks : 0.0;
    // A job of no length has no share done: it shows 0 % rather than a division by zero.
    const double percent = FSession->RunState.CurrentTotal > 0 ? 100.0 / FSession->RunState.CurrentTotal * FSession->RunState.CurrentPos : 0.0;
    // Without a speed the status text keeps its last text; for example 300 of 600 seconds at 3x
    // leaves 100 seconds of the job.
    if (speed != 0) {
        const double jobLeft = static_cast<double>(Round((FSession->RunState.CurrentTotal - FSession->RunState.CurrentPos) / speed));
        const double queueLeft = static_cast<double>(Round((FSession->RunState.QueueTotal - FSession->RunState.CurrentPos) / speed));
        SetStatusText(FormatHms(FSession->RunState.CurrentPos) + " of " + FormatHms(FSession->RunState.CurrentTotal) + ", " + Format("%3.2f", {speed}) + "x, " +
                      Format("%3.2f", {percent}) + "%, " + FormatHms(jobLeft) + " left, total: " + FormatHms(queueLeft) +
                      " left");
    }
    // The title is set on every tick with a line, speed 0 included.
    Application->SetTitle(FSession->RunState.JobCounterText + Format("%3.2f", {percent}) + "% (" + Format("%3.2f", {speed}) + "x)");
}
