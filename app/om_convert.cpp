#include "app/om_convert.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include <unistd.h>

#include "app/om_compare.h"
#include "app/om_conversionview.h"
#include "app/om_functions.h"
#include "app/om_jobplan.h"
#include "app/om_outputname.h"
#include "app/om_pipedstep.h"
#include "app/om_progress.h"
#include "app/om_runcontrol.h"
#include "app/om_session.h"
#include "app/om_text.h"
#include "app/om_workfiles.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/FileLock.h"
#include "platform/sys/ToolSupport.h"
#include "platform/sys/Volumes.h"
#include "platform/vcl/TApplication.h"
#include "process/TOxCreateProcess.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

// An encoder's lines are served in batches this far apart: less than a frame of the window, and a
// few dozen wakes a second instead of one for every picture it encodes.
constexpr int kEncoderPaceMs = 15;

// A volume with less room than this after a tool wrote on it was filled by it.
constexpr long long kFullVolumeBytes = 2 * 1024 * 1024;

// What the identification found of the source's sound; a source it says nothing of has none.
bool SourceHasSound(const TSourceRow& Source)
{
    if (Source.Index() < 0)
        return true;
    for (const std::string& said : {Source.AudioFormat(), Source.AudioCodec(), Source.AudioStreams()})
        if (!Trim(said).empty())
            return true;
    return false;
}

// What a user can mend when a part made nothing usable, named before the encoder is blamed; "" when
// it is none of these.
std::string FailureCause(const std::string& SourcePath, bool Disc, const std::string& OutputFolder)
{
    if (!Disc && !SourcePath.empty() && !FileExists(SourcePath))
        return "the source file is gone";
    switch (DestinationState(OutputFolder)) {
    case TDestinationState::NotAFolder: return "the destination is not a folder";
    case TDestinationState::Missing: return "the destination folder is gone";
    case TDestinationState::ReadOnly: return "the destination folder is read-only";
    case TDestinationState::Usable: break;
    }
    return std::string();
}

std::string ClockText()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &tm);
    return std::string(text) + "  ";
}

// Puts the runner's line handler back and ends the view's progress, whatever way the queue ends.
std::function<void()> QueueEnd(TOmSession& Session, TConversionView& View)
{
    return [&Session, &View, onRead = Session.Runner().OnRead] {
        Session.Runner().OnRead = onRead;
        View.ShowQueueEnded();
    };
}

// Builds the job table: every profile row of dq against every source row. Shortened gets, per job,
// whether its output's name had to be cut.
std::vector<int> BuildJobs(TOmSession& Session, const TConversionView& View, const TConvertOptions& Options,
                           std::vector<bool>& Shortened)
{
    TOmTables& t = Session.Tables;
    ClearTable(*t.convertgrid);
    std::vector<int> budgets;
    for (int d = 0; d < t.dq->StoredRowCount(); ++d) {
        if (t.CurrentProfile(d).Name().empty())
            continue;
        const TProfileState profile = LoadProfile(*t.dq, *t.codecgrid, d, Options.Quality, Options.Destination);
        TJobSettings settings;
        settings.ClosedCaptions = Options.ClosedCaptions;
        settings.WorkFolder = Session.WorkFolder;
        for (int s = 0; s < t.StringGrid1->StoredRowCount(); ++s) {
            if (!View.ShowsSource(s))
                continue;
            const int r = BuildJob(*t.convertgrid, *t.StringGrid1, profile, settings, s);
            if (r >= 0) {
                budgets.resize(static_cast<std::size_t>(r) + 1, 0);
                budgets[static_cast<std::size_t>(r)] = profile.Budget;
                Shortened.resize(static_cast<std::size_t>(r) + 1, false);
                Shortened[static_cast<std::size_t>(r)] = OutputBaseName(t.Source(s), profile.Extension).Shortened;
            }
        }
    }
    const int jobs = JobCount(*t.convertgrid);
    for (int j = 0; j < jobs; ++j)
        t.Job(j).ClearRunFields();
    budgets.resize(static_cast<std::size_t>(jobs), 0);
    Shortened.resize(static_cast<std::size_t>(jobs), false);
    return budgets;
}

// One run of the queue, in the order its steps come: the jobs are built, then each job is planned,
// its parts are run and judged one after the other and its row is finished; at the end the queue is
// summed up. What Stop and Skip do to each step is decided in one place (the section below marked so).
class TQueueRun {
public:
    TQueueRun(TOmSession& Session, TConversionView& View, const TConvertOptions& Options);
    TQueueRun(const TQueueRun&) = delete;
    TQueueRun& operator=(const TQueueRun&) = delete;

    void Run();

private:
    // Where the queue goes after a job.
    enum class TAfterJob { NextJob, EndQueue };
    // How the steps of a part ended. A step that wrote into the work folder and left it full failed
    // for that: every later job's would too.
    enum class TStepsEnd { Ran, Failed, WorkFolderFull };

    // What one job gathers over its parts.
    struct TJob {
        int Index = 0;      // the job's row of convertgrid
        int SourceRow = -1; // its row of StringGrid1, -1 when it has none
        TJobPlan Plan;
        // What the job is to cover: the source's length, and for chapter parts where its chapters
        // start (the player is asked once, after the first part that ran).
        double SourceLength = 0;
        bool WantAudio = false;
        TMediaReport SourceReport;
        bool SourceAsked = false;
        // What the probing tool found of a source file (the source row's record, or read when its
        // first part is judged where the row has none).
        TSourceFacts SourceFacts;
        bool SourceProbed = false;
        bool AllParts = true;
        bool NoRoom = false; // the destination or the work folder is full: the queue ends
        std::string Why; // what went wrong, for the row's failure
        // Held on the running part's working file from before its tool starts until the file has its
        // final name or is set aside: another copy never takes it for a killed run's.
        TFileLock WriteLock;
    };

    // --- the steps -------------------------------------------------------------------------------
    TAfterJob RunJob(int j);
    void EndUnrunnableJob(const TJob& Job);
    void RunPart(TJob& Job, int k);
    void BeginPart(const TJob& Job, int k);
    // The window's command line shows Command (a tool that starts).
    void ShowCommand(const std::string& Command) const;
    // One tool run of a part, as it is built: what runs, what it costs against an encode of the same
    // length, and whether it runs beside the step before it, reading that one's scratch through a
    // pipe as it is written (then it takes no time of its own).
    struct TPartStep {
        std::string Command;
        double Cost = 1;
        bool Beside = false;
    };
    // The tool runs of a part, in their order.
    struct TPartSteps {
        std::vector<TPartStep> Steps;
    };
    TPartSteps PartSteps(const TJob& Job, int k) const;
    TStepsEnd RunSteps(TJob& Job, int k, const TPartSteps& Steps);
    // Whether the part's file covers what the part was to cover; Made and Part get what its content
    // is then compared by.
    TVerdict JudgeCoverageOfPart(TJob& Job, int k, TStandbyProbe& Judge, TMediaReport& Made, TPartSource& Part);
    // Whether part k's content is compared beside the next job's encode: the job's last part, with a
    // later job in the queue, a source file to compare with, and nothing interrupting it.
    bool DefersVerdict(const TJob& Job, int k, const TMediaReport& Made, const TPartSource& Part) const;
    // The job whose verdict is pending gets it (waited for), and its row is finished.
    void SettlePending();
    // Whether the part's file covers what the source holds of the part (Part gets the source's spans).
    TVerdict JudgeAgainstSource(TJob& Job, const TPartRange& Range, const TMediaReport& Made, TPartSource& Part);
    // Fills Part with the spans of a source file over Range from its record (read once per job);
    // false when the source is not a file whose record holds a picture.
    bool FileSourceOf(TJob& Job, const TPartRange& Range, TPartSource& Part);
    TPartSource PartSourceOf(const TJob& Job) const;
    // Late: the part's verdict came while a later job ran, which Stop, Skip and the running job's
    // position concern, not this one.
    void EndPart(TJob& Job, int k, bool PartOk, bool Late = false);
    // The judged-whole file of part k under its final name; false when it could not be renamed.
    bool GiveFinalName(TJob& Job, int k);
    void OpenTrayAfterLastPart(const TJob& Job, int k);
    TAfterJob FinishJob(TJob& Job, bool Late = false);
    void FinishQueue();

    // --- what Stop and Skip do: decided here only ------------------------------------------------
    // Stop ends the queue: no tool starts after it, the part it cut is neither judged nor kept, the
    // job's row says "Stopped Conversion", every later job only gets its times and that text, and
    // the queue ends without summing up its failures and without showing the folder.
    // Skip ends the part that runs: it is neither judged nor kept, no tray opens for it, and the next
    // part starts afresh; a job whose last part was skipped says "Skipped Conversion".
    // Closing the window is a Stop: what the cut part wrote is set aside and the scratch files go
    // before the window does.
    bool StopAsked() const { return FSession.RunState.AbortRequested || Application->Terminated(); }
    bool SkipAsked() const { return FSession.RunState.SkipRequested; }
    bool Interrupted() const { return StopAsked() || SkipAsked(); }
    // Whether a tool run or a judgement that serves the window's messages goes on.
    bool KeepGoing() const { return !Interrupted() && !Application->Terminated(); }
    // What a judgement's probing run calls between its looks: the window is served.
    std::function<bool()> ServeWhileJudging()
    {
        return [this] {
            Application->ProcessMessages();
            return KeepGoing();
        };
    }
    void StartQueueAfresh();
    void StartPartAfresh();
    // The row of a job that Stop or Skip ended. One that Stop ended before any of its parts ran
    // (PartsRan false) only gets its text: the status already says the queue stopped.
    void EndInterruptedJob(const TJob& Job, bool PartsRan);

    // --- the tools -------------------------------------------------------------------------------
    void OnToolLine(TObject* Sender, const std::string& Line, bool Starts, bool Ends);
    TRunControl::TToolWatch Watch(const std::string& File);
    // What the player's Command reports; false when the run was cut short (Stop, closing).
    bool AskPlayer(const std::string& Command, TMediaReport& Into);

    // What part k of the job is to cover of its source.
    static TPartRange PartRange(const TJob& Job, int k)
    {
        return k < static_cast<int>(Job.Plan.Ranges.size()) ? Job.Plan.Ranges[static_cast<std::size_t>(k)]
                                                            : TPartRange();
    }
    // The job's row of the job table, and its source's record (every field empty when it has none).
    TJobRow JobRow(const TJob& Job) const { return TJobRow(FJobs, Job.Index); }
    TSourceRow SourceOf(const TJob& Job) const { return FSession.Tables.Source(Job.SourceRow); }
    // A failure must not read like the finished jobs around it: the source is given up, its row and
    // the status say so, and it counts among the failures the status sums up at the end.
    void Failed(int Row, const std::string& File, const std::string& Why);
    // The running job's position moves to Position seconds (held within its length); its row shows it.
    void MoveJobTo(int Position);
    // The source's record is marked as the job ended (a job without a source has none), and its row
    // shows Outcome.
    void EndSourceRow(int Row, TSelection Selection, TRowOutcome Outcome);

    TScopeExit FGuard; // first, so that it puts everything back last
    // What the queue reads and writes: the tables, the run state, the runner and the work folder.
    TOmSession& FSession;
    TConversionView& FView;
    const TActivityGuard FConversion; // the queue runs for as long as this run lives
    const TConvertOptions& FOptions;
    TRunControl& FRun;
    TskSkinStringGrid& FJobs;
    const TOxCPSReadEvent FOuterRead; // the runner's line handler before the queue's (the window's)
    std::vector<int> FBudgets;
    std::vector<bool> FShortened; // per job: its output's name was cut to fit
    int FCount = 0;
    std::string FScratch;
    std::string FSteadyCopy;
    std::string FScratchFolder;
    // What the running part's tools and judgement gather, made afresh as each part starts: nothing
    // of the part before is left in it.
    struct TPartRun {
        TPartRun() = default;
        TPartRun(bool Seeks, const std::string& UncutFile) : Uncut(UncutFile), Seeks(Seeks) {}

        std::string Uncut;    // the part's file before its sound's lead is cut (named as its output's kind)
        double SoundLead = 0; // seconds of the part's sound to cut (a disc part that starts inside)
        double InnerSpan = 0; // seconds a disc part that ends inside its title lasts (0 = to the end)
        // The last progress line of each run, so a part that ends between two timer ticks is judged
        // on where it got to, not on the tick before.
        std::string LastProgress;
        // Where in the source the encoder first could not decode it (-1: nowhere), named when the
        // part fails.
        double DamageAt = -1;
        // The part starts with a seek: the pictures before the first whole one after it cannot be
        // decoded on any source (their references lie before the seek), which is no damage.
        bool Seeks = false;
        // The encoder said it could not read the side subtitles the job asked for: it goes on
        // without them, and a file without the chosen subtitles is no finished conversion.
        bool SubtitlesUnread = false;
    };
    TPartRun FPart;
    // While the player reports on a file, its output is that report's (and no one else's).
    TMediaReport* FReport = nullptr;
    // How far the running tool got: every line moves it, and its closing report says it is done.
    int FToolLines = 0;
    bool FToolSaidEnd = false;

    int FFailures = 0;
    std::string FLastFailure;
    bool FMadeSomething = false;

    // The job whose last part's content is compared while the next job's part encodes (one at a
    // time). Its verdict is given once that part's encode ends, before any later job's row is
    // finished, and before the queue ends however it ends; its row says nothing of its outcome
    // before.
    struct TPendingJob {
        TJob Job;
        int Part = 0;
        double DamageAt = -1;
        TPendingComparison Comparison;
    };
    std::unique_ptr<TPendingJob> FPending;
    bool FDeferred = false;       // the running job's verdict went into FPending
    bool FPendingEndsQueue = false; // the pending job found the destination full
};

TQueueRun::TQueueRun(TOmSession& Session, TConversionView& View, const TConvertOptions& Options)
    : FGuard(QueueEnd(Session, View)), FSession(Session), FView(View),
      FConversion(FSession.RunState.Begin(TActivity::Conversion)), FOptions(Options), FRun(FSession.RunControl()),
      FJobs(*FSession.Tables.convertgrid), FOuterRead(FSession.Runner().OnRead)
{
    StartQueueAfresh();
    FSession.Runner().OnRead = [this](TObject* Sender, const std::string& Line, bool Starts, bool Ends) {
        OnToolLine(Sender, Line, Starts, Ends);
    };
}

void TQueueRun::Run()
{
    FBudgets = BuildJobs(FSession, FView, FOptions, FShortened);
    FCount = JobCount(FJobs);
    // What runs killed since this one started left is tidied first, wherever they wrote.
    RemoveScratchOfEndedRuns(FSession.WorkFolder);
    // The scratch files are this run's own: another copy of the program converting beside it never
    // writes them.
    const std::string scratch = RunScratchFolder(FSession.WorkFolder);
    // Should this run be killed, the next start finds what it left in each folder it writes into.
    for (int j = 0; j < FCount; ++j)
        NoteRunWritesInto(FSession.WorkFolder, TJobRow(FJobs, j).OutputFolder());
    FScratch = scratch + "convert.avi";
    FSteadyCopy = scratch + "steady.nut";
    FScratchFolder = scratch;
    for (int j = 0; j < FCount && !FPendingEndsQueue; ++j)
        if (RunJob(j) == TAfterJob::EndQueue)
            break;
    SettlePending();
    FinishQueue();
}

TQueueRun::TAfterJob TQueueRun::RunJob(int j)
{
    TJobRow row(FJobs, j);
    if (row.VideoCodec().empty())
        return TAfterJob::NextJob;
    TJob job;
    job.Index = j;
    row.SetStartTime(ClockText());
    row.SetStatusText("");
    row.SetEndTime("");
    job.SourceRow = row.SourceRow();
    // What a killed run left where this job writes is no conversion under way any more.
    SetAsideWorkingFilesOfEndedRuns(row.OutputFolder());

    if (!StopAsked() && Pos("gpp", FOptions.DeviceText) > 0 && FOptions.DetectCrop)
        FOptions.DetectCrop(j);

    TPlanSettings planSettings;
    planSettings.Budget = FBudgets[static_cast<std::size_t>(j)];
    planSettings.NicerSubtitles = FOptions.NicerSubtitles;
    planSettings.WorkFolder = FSession.WorkFolder;
    planSettings.SteadyCopy = FSteadyCopy;
    job.Plan = PlanJob(FJobs, *FSession.Tables.StringGrid1, j, planSettings);

    if (StopAsked()) {
        SettlePending();
        row.SetEndTime(ClockText());
        EndInterruptedJob(job, false);
        return TAfterJob::NextJob;
    }
    if (!job.Plan.Runnable || row.Encoder() == "wmencoder") {
        SettlePending();
        EndUnrunnableJob(job);
        return TAfterJob::NextJob;
    }

    FView.ShowRowOutcome(job.SourceRow, TRowOutcome::Started);
    job.SourceLength = SourceOf(job).Length();
    job.WantAudio = SourceHasSound(SourceOf(job)) && CarriesAudio(row.OptionTemplate() + " " + row.JobOptions());
    const int n = static_cast<int>(job.Plan.Commands.size());
    FDeferred = false;
    for (int k = 0; k < n && !StopAsked() && !job.NoRoom; ++k)
        RunPart(job, k);
    row.SetEndTime(ClockText());
    if (FDeferred) {
        FPending->Job = std::move(job);
        return TAfterJob::NextJob;
    }
    return FinishJob(job);
}

// Nothing can be made: the row says so instead of waiting on a tool that never comes.
void TQueueRun::EndUnrunnableJob(const TJob& Job)
{
    TJobRow row = JobRow(Job);
    row.SetEndTime(ClockText());
    row.SetStatusText("Finished Conversion");
    Failed(Job.SourceRow, row.OutputFile(), Job.Plan.Runnable ? "tool not available" : Job.Plan.Reason);
}

void TQueueRun::RunPart(TJob& Job, int k)
{
    const TActivityGuard part = FSession.RunState.Begin(TActivity::ConversionPart);
    BeginPart(Job, k);
    FPart = TPartRun(StartsInsideTheSource(PartRange(Job, k)),
                     FScratchFolder + "uncut" + ExtractFileExt(Job.Plan.Written[static_cast<std::size_t>(k)]));
    // A disc part that starts inside its title lands where the disc holds sound ahead of its picture
    // (the sound is stored before the pictures it goes with), and the encoder keeps that sound: the
    // player measures the lead there, and the part's file has that much of its sound cut. A part that
    // ends inside its title is read on past its end (the encoder stops a chapter range early, and the
    // cut needs the sound stored after the part's last picture) and the copy ends it at its span.
    const std::string& sourceArg = Job.Plan.TitleMapSource;
    const TPartRange range = PartRange(Job, k);
    const int chapters = SourceOf(Job).Chapters();
    const bool toTheEnd = range.FirstChapter > 0 ? chapters > 0 && range.LastChapter >= chapters : range.To <= 0;
    if (SourceOf(Job).Kind() == TScanKind::Dvd && JobRow(Job).Encoder() == "mencoder") {
        // Where the part's chapters start and end, in seconds.
        if ((FPart.Seeks || !toTheEnd) && range.FirstChapter > 0 && !Job.SourceAsked) {
            Job.SourceAsked = true;
            AskPlayer(ReportCommand(sourceArg), Job.SourceReport);
        }
        if (FPart.Seeks) {
            TMediaReport start;
            AskPlayer(SoundLeadCommand(sourceArg, range, Job.SourceReport.ChapterStarts), start);
            FPart.SoundLead = start.SoundLead;
        }
        if (!toTheEnd) {
            FPart.InnerSpan = PartSpan(range, std::max(Job.SourceLength, Job.SourceReport.Length),
                                  Job.SourceReport.ChapterStarts, chapters);
        }
    }
    // The judge of this part's file starts now, so that its start overlaps the encode; so does the
    // decoding of the source's windows its content is compared with (a chapter range's start in
    // seconds may be known only after the encode: its source's windows are decoded after it).
    TStandbyProbe judge;
    judge.Start(FSession.WorkFolder);
    TSourceWindows sourceWindows;
    TPartSource ahead = PartSourceOf(Job);
    if (range.FirstChapter == 0 && FileSourceOf(Job, range, ahead))
        sourceWindows.Start(ahead, FScratchFolder);
    const TPartSteps steps = PartSteps(Job, k);
    // The working file is made here, locked, and the tool writes into it. "mp4x" writes the final name
    // by a later step, which must find it free.
    if (Job.Plan.Written[static_cast<std::size_t>(k)] != Job.Plan.Outputs[static_cast<std::size_t>(k)])
        Job.WriteLock = TFileLock(Job.Plan.Written[static_cast<std::size_t>(k)]);
    DeleteFile(FScratch);
    DeleteFile(FSteadyCopy);
    DeleteFile(FPart.Uncut);
    const TStepsEnd ran = RunSteps(Job, k, steps);
    DeleteFile(FScratch);
    DeleteFile(FSteadyCopy);
    DeleteFile(FPart.Uncut);

    // The previous job's verdict, compared beside this encode, comes before this part's.
    SettlePending();
    bool partOk = ran == TStepsEnd::Ran;
    if (partOk && FPart.SubtitlesUnread) {
        partOk = false;
        Job.Why = "the chosen subtitles could not be read";
    }
    if (partOk && range.FirstChapter > 0 && !Job.SourceAsked) {
        Job.SourceAsked = true;
        AskPlayer(ReportCommand(Job.Plan.TitleMapSource), Job.SourceReport);
    }
    if (partOk) {
        TMediaReport made;
        TPartSource part = PartSourceOf(Job);
        TVerdict verdict = JudgeCoverageOfPart(Job, k, judge, made, part);
        const std::string& out = Job.Plan.Written[static_cast<std::size_t>(k)];
        if (!verdict.Faulty() && DefersVerdict(Job, k, made, part)) {
            // Its content is compared while the next job's part encodes; the part ends with its verdict.
            FPending = std::make_unique<TPendingJob>();
            FPending->Part = k;
            FPending->DamageAt = FPart.DamageAt;
            FPending->Comparison.Start(out, made, part, FScratchFolder, std::move(sourceWindows));
            FDeferred = true;
            return;
        }
        if (!verdict.Faulty())
            verdict = CompareContent(out, made, part, FScratchFolder, ServeWhileJudging(), nullptr, &sourceWindows);
        verdict = WithSourceDamage(verdict, FPart.DamageAt);
        if (verdict.Faulty()) {
            partOk = false;
            Job.Why = VerdictText(verdict);
        }
    } else if (ran == TStepsEnd::WorkFolderFull) {
        Job.Why = "the work folder is full (" + FSession.WorkFolder + ")";
        Job.NoRoom = true;
    } else if (Job.Why.empty()) {
        Job.Why = FRun.LastStartFailed() ? "the encoder could not be started" : "the encoder failed";
    }
    EndPart(Job, k, partOk);
}

void TQueueRun::BeginPart(const TJob& Job, int k)
{
    TRunState& state = FSession.RunState;
    const int n = static_cast<int>(Job.Plan.Commands.size());
    state.ConvertingRow = Job.SourceRow;
    TJobRow row = JobRow(Job);
    state.CurrentTotal = row.LengthSeconds();
    MoveJobTo(0);
    StartPartAfresh();
    BeginProgressPart(state);
    state.QueueTotal = 0;
    for (int i = Job.Index; i < FCount; ++i)
        state.QueueTotal += TJobRow(FJobs, i).LengthSeconds();
    state.JobCounterText = IntToStr(Job.Index + 1) + " of " + IntToStr(FCount) + " : ";
    if (n > 1)
        row.SetEndTime("part " + IntToStr(k + 1) + " of " + IntToStr(n));
    row.SetStatusText("Converting");
}

void TQueueRun::ShowCommand(const std::string& Command) const
{
    if (FOptions.ShowCommand)
        FOptions.ShowCommand(Command);
}

// The tool runs a part takes: the part's command, built from the plan and what was measured of the
// part, as the installed tools can run it; after the constant-rate copy of an uneven source when the
// plan has one; before the copy that cuts a measured part. Where the part's command takes two runs,
// the second (the sound's encoding) runs beside the first.
TQueueRun::TPartSteps TQueueRun::PartSteps(const TJob& Job, int k) const
{
    TPartReading reading;
    reading.SoundLead = FPart.SoundLead;
    reading.InnerSpan = FPart.InnerSpan;
    reading.Uncut = FPart.Uncut;
    const TToolSupport& tools = InstalledToolSupport();
    // A lead is cut where the sound is encoded again: a second step that encodes it from the
    // encoder's scratch reads it from the lead on, to the sample. Else a copy of the file's streams
    // (nothing encoded again) cuts it, a sound packet at a time: the sound read from the lead on, its
    // picture as it is. The copy also ends a part read on past its end at the part's span.
    const bool soundEncodedAgain = EncodesSoundAgain(Job.Plan.Commands[static_cast<std::size_t>(k)], tools);
    const bool copyCutsLead = reading.CutsLead() && !soundEncodedAgain;
    const bool copyCuts = copyCutsLead || reading.InnerSpan > 0;
    const std::string command = PartCommand(Job.Plan, k, reading, copyCuts);
    TPartSteps steps;
    if (!Job.Plan.ReadStep.empty())
        steps.Steps.push_back({Job.Plan.ReadStep});
    const std::vector<std::string> adapted = AdaptToInstalledTools(command, FScratch, tools, SourceHasSound(SourceOf(Job)),
                                                                   reading.CutsLead() && soundEncodedAgain ? reading.SoundLead : 0);
    steps.Steps.push_back({adapted.front()});
    // The adapter's second step copies the picture and encodes the sound, beside the first.
    if (adapted.size() == 2)
        steps.Steps.push_back({adapted.back(), kPictureCopyStepCost, true});
    if (copyCuts)
        steps.Steps.push_back({PartCutCommand(reading, copyCutsLead, Job.Plan.Written[static_cast<std::size_t>(k)])});
    return steps;
}

TQueueRun::TStepsEnd TQueueRun::RunSteps(TJob& Job, int k, const TPartSteps& Steps)
{
    TRunState& state = FSession.RunState;
    const std::vector<TPartStep>& steps = Steps.Steps;
    const int count = static_cast<int>(steps.size());
    // What step i writes: the part's file for the last, the steady copy for the plan's read step,
    // else the scratch.
    const auto writtenBy = [&](int i) -> const std::string& {
        return i == count - 1                          ? Job.Plan.Written[static_cast<std::size_t>(k)]
               : !Job.Plan.ReadStep.empty() && i == 0 ? FSteadyCopy
                                                       : FScratch;
    };
    // Each step's progress counts for its share of what the whole part costs. The step beside another
    // takes no time of its own.
    double cost = 0;
    for (const TPartStep& step : steps)
        cost += step.Beside ? 0 : step.Cost;
    double costBefore = 0;
    for (int i = 0; i < count; ++i) {
        const TPartStep& step = steps[static_cast<std::size_t>(i)];
        if (step.Beside)
            continue;
        state.StepStart = costBefore / cost;
        state.StepShare = step.Cost / cost;
        costBefore += step.Cost;
        if (Interrupted())
            return TStepsEnd::Failed;
        FToolLines = 0;
        FToolSaidEnd = false;
        // The step beside this one starts first, waiting on the pipe for what this one writes.
        const bool feeds = i + 1 < count && steps[static_cast<std::size_t>(i) + 1].Beside;
        // What is shown is what runs, each tool as it starts.
        TPipedStep beside;
        if (feeds) {
            ShowCommand(steps[static_cast<std::size_t>(i) + 1].Command);
            if (!beside.Start(steps[static_cast<std::size_t>(i) + 1].Command, FScratch, FSession.WorkFolder)) {
                Job.Why = beside.Failure();
                return TStepsEnd::Failed;
            }
        }
        ShowCommand(step.Command);
        if (!FRun.RunTool(step.Command, TToolKind::Encode, FSession.WorkFolder))
            return TStepsEnd::Failed;
        // Later steps and parts keep the position and time left the one before showed.
        if (k == 0 && i == 0)
            FView.ShowStatus("Conversion started");
        FPart.LastProgress.clear();
        FView.ShowStepRunning(true);
        // A tool ended for not ending by itself wrote what it could: its file is judged. A step that
        // writes into the pipe is watched by the file the step beside it writes.
        TRunControl::TToolWatch watch = Watch(writtenBy(feeds ? i + 1 : i));
        watch.PaceMs = kEncoderPaceMs;
        bool besideGaveUp = false;
        if (feeds)
            watch.Meanwhile = [this, &beside, &besideGaveUp] {
                if (!besideGaveUp && beside.GaveUp()) {
                    besideGaveUp = true;
                    FRun.KillTools();
                }
            };
        const bool cutShort = FRun.WaitForTool(watch);
        const bool besideOk = !feeds || beside.Join([this] { return KeepGoing(); });
        FView.ShowStepRunning(false);
        state.PendingProgressLine.clear();
        if (StopAsked())
            return TStepsEnd::Failed;
        // The encoders print their write errors and still exit 0: the room left tells.
        const bool last = i == count - 1 || (feeds && i + 1 == count - 1);
        const long long room = last ? -1 : VolumeFreeBytes(FScratchFolder);
        if (room >= 0 && room < kFullVolumeBytes)
            return TStepsEnd::WorkFolderFull;
        // The sound's encoder that gave up first took its writer with it: the failure is the sound's.
        if (!besideOk && !Interrupted() && (besideGaveUp || FRun.LastExitCode() == 0 || cutShort))
            Job.Why = beside.Failure();
        if ((FRun.LastExitCode() != 0 && !cutShort) || !besideOk)
            return TStepsEnd::Failed;
        if (!FPart.LastProgress.empty()) {
            double seconds = 0;
            if (ProgressSeconds(ProgressPositionText(FPart.LastProgress), seconds) && seconds > 0)
                MoveJobTo(std::max(state.CurrentPos, static_cast<int>(Round(JobPosition(state, seconds)))));
        }
    }
    return TStepsEnd::Ran;
}

// The part is judged by its file: the probing tool must find in it what the part was to cover of each
// of the source's streams, and at instants across the part it must show and play what the source does
// there (the judge's unit decides how and with which tolerances). A file source's own packets give the
// spans (read once per job); a disc title is measured by what identification says of it.
TVerdict TQueueRun::JudgeCoverageOfPart(TJob& Job, int k, TStandbyProbe& Judge, TMediaReport& Made, TPartSource& Part)
{
    const std::string& out = Job.Plan.Written[static_cast<std::size_t>(k)];
    const auto serve = ServeWhileJudging();
    if (!Judge.Report(out, Made, serve) && !ProbeOutput(out, Made, serve))
        return {TFaultKind::Unchecked};
    return JudgeAgainstSource(Job, PartRange(Job, k), Made, Part);
}

bool TQueueRun::DefersVerdict(const TJob& Job, int k, const TMediaReport& Made, const TPartSource& Part) const
{
    return k == static_cast<int>(Job.Plan.Commands.size()) - 1 && Job.Index + 1 < FCount && KeepGoing() &&
           !Part.File.empty() && Made.Video;
}

void TQueueRun::SettlePending()
{
    if (!FPending)
        return;
    const std::unique_ptr<TPendingJob> pending = std::move(FPending);
    // A verdict is never given up (Stop, Skip and closing the window wait for it): the file it
    // judges is whole, and gets its name or is set aside by it. The window is served meanwhile.
    const TVerdict verdict =
        WithSourceDamage(pending->Comparison.Verdict([] { Application->ProcessMessages(); }), pending->DamageAt);
    TJob& job = pending->Job;
    if (verdict.Faulty())
        job.Why = VerdictText(verdict);
    EndPart(job, pending->Part, !verdict.Faulty(), true);
    if (FinishJob(job, true) == TAfterJob::EndQueue)
        FPendingEndsQueue = true;
}

bool TQueueRun::FileSourceOf(TJob& Job, const TPartRange& Range, TPartSource& Part)
{
    const bool disc = Job.Plan.Disc;
    const std::string sourceFile = JobRow(Job).GroupKey();
    const bool file = !disc && FileExists(sourceFile);
    if (file && !Job.SourceProbed) {
        Job.SourceProbed = true;
        Job.SourceFacts = SourceOf(Job).Facts();
        if (!Job.SourceFacts.Probed)
            Job.SourceFacts = ProbeSourceFacts(sourceFile, ServeWhileJudging());
    }
    if (!file || !Job.SourceFacts.Probed || !Job.SourceFacts.Picture())
        return false;
    double from = Range.From, to = Range.To;
    if (Range.FirstChapter > 0) {
        const std::vector<double>& starts = Job.SourceReport.ChapterStarts;
        const auto first = static_cast<std::size_t>(Range.FirstChapter - 1);
        from = first < starts.size() ? starts[first] : Job.SourceFacts.Length;
        to = from + PartSpan(Range, Job.SourceFacts.Length, starts, SourceOf(Job).Chapters());
    }
    HoldingOfSource(Job.SourceFacts, from, to, Part);
    Part.File = sourceFile;
    return true;
}

TVerdict TQueueRun::JudgeAgainstSource(TJob& Job, const TPartRange& Range, const TMediaReport& Made, TPartSource& Part)
{
    const int chapters = SourceOf(Job).Chapters();
    const bool disc = Job.Plan.Disc;
    if (FileSourceOf(Job, Range, Part))
        return JudgeCoverage(Made, Part);
    if (disc && !Job.SourceAsked && PartSpan(Range, Job.SourceLength, {}, chapters) <= 0) {
        // A title whose length identification did not get: the player reads the title once more.
        Job.SourceAsked = true;
        AskPlayer(ReportCommand(Job.Plan.TitleMapSource), Job.SourceReport);
    }
    Part.PictureEnd = PartSpan(Range, std::max(Job.SourceLength, Job.SourceReport.Length), Job.SourceReport.ChapterStarts,
                               chapters);
    Part.SoundStart = Range.FirstChapter <= 1 ? std::clamp(SourceOf(Job).SoundStart() - Range.From, 0.0, Part.PictureEnd) : 0;
    Part.SoundEnd = Part.PictureEnd;
    return JudgeCoverage(Made, Part);
}

// What the plan does to the source's picture, and whether the part is to keep its sound.
TPartSource TQueueRun::PartSourceOf(const TJob& Job) const
{
    TPartSource part;
    part.Sound = Job.WantAudio;
    const TJobRow row = JobRow(Job);
    PlannedCrop(row, SourceOf(Job), part);
    // The turn is kept as a player's counter-clockwise degrees; the plan undoes it.
    switch (row.PictureTurn()) {
    case 90: part.QuarterTurns = 3; break;
    case 180: part.QuarterTurns = 2; break;
    case 270: part.QuarterTurns = 1; break;
    default: break;
    }
    return part;
}

void TQueueRun::EndPart(TJob& Job, int k, bool PartOk, bool Late)
{
    const std::string& out = Job.Plan.Outputs[static_cast<std::size_t>(k)];
    const bool interrupted = !Late && Interrupted();
    if (PartOk && !interrupted && !GiveFinalName(Job, k)) {
        PartOk = false;
        Job.Why = "the output could not be given its name";
    }
    if (!PartOk && !interrupted && !Job.NoRoom) {
        const std::string cause = FailureCause(JobRow(Job).GroupKey(), SourceOf(Job).Kind() == TScanKind::Dvd,
                                               JobRow(Job).OutputFolder());
        if (!cause.empty())
            Job.Why = cause;
        // A write cut off by a full destination looks like any other failure (the encoders even
        // exit 0): the room left tells. Every later job would fail the same way, so the queue stops.
        const long long room = VolumeFreeBytes(ExtractFilePath(out));
        if (room >= 0 && room < kFullVolumeBytes) {
            Job.Why = "the destination is full";
            Job.NoRoom = true;
        }
    }
    const bool partOk = PartOk && !interrupted;
    // A stopped, skipped or failed part's file never gets the final name.
    if (!partOk)
        SetAsideIncomplete(Job.Plan.Written[static_cast<std::size_t>(k)], out);
    if (partOk) {
        // A late verdict's row is not the running job's: only its own gauge is filled.
        if (Late)
            FView.ShowJobPosition(Job.SourceRow, JobRow(Job).LengthSeconds());
        else
            MoveJobTo(FSession.RunState.CurrentTotal);
        FView.ShowRowOutcome(Job.SourceRow, TRowOutcome::PartConverted);
        OpenTrayAfterLastPart(Job, k);
    }
    Job.AllParts = Job.AllParts && partOk;
    Job.WriteLock.Release();
}

bool TQueueRun::GiveFinalName(TJob& Job, int k)
{
    std::string& out = Job.Plan.Outputs[static_cast<std::size_t>(k)];
    const std::string named = ::GiveFinalName(Job.Plan.Written[static_cast<std::size_t>(k)], out);
    if (named.empty())
        return false;
    // Taken since the plan (another copy of the program made a file of that name): the file got the
    // next free name, and the row and the playlist name that one.
    if (named != out && Job.Plan.Outputs.size() == 1) {
        TJobRow row = JobRow(Job);
        SetJobOutputFile(row, named);
        Job.Plan.OutputName = row.OutputName();
    }
    out = named;
    return true;
}

// The tray opens after the last part of the disc's last job, never before a later title of the same
// disc (the keys stay, so that last job still knows its drive).
void TQueueRun::OpenTrayAfterLastPart(const TJob& Job, int k)
{
    const std::string drive = JobRow(Job).GroupKey();
    const auto isDiscRoot = FOptions.IsDiscRoot ? FOptions.IsDiscRoot : IsDriveRoot;
    if (k != static_cast<int>(Job.Plan.Commands.size()) - 1 || drive.empty() || !isDiscRoot(drive))
        return;
    int later = 0;
    for (int i = Job.Index + 1; i < FCount; ++i)
        later += TJobRow(FJobs, i).GroupKey() == drive ? 1 : 0;
    if (later == 0 && !SkipAsked() && FOptions.Ejector)
        FOptions.Ejector->Eject(drive);
}

TQueueRun::TAfterJob TQueueRun::FinishJob(TJob& Job, bool Late)
{
    if (!Late && Interrupted()) {
        EndInterruptedJob(Job, true);
        return TAfterJob::NextJob;
    }
    const int j = Job.Index;
    TJobRow row = JobRow(Job);
    const bool done = Job.AllParts;
    if (done) {
        // The result of an "mp4x" job is the ".mp4" file.
        if (row.OutputExt() == "mp4x")
            SetJobOutputName(row, Job.Plan.OutputName, "mp4");
        FMadeSomething = true;
        if (FOptions.Playlist)
            for (const std::string& out : Job.Plan.Outputs)
                if (NotInList(out, *FOptions.Playlist))
                    FOptions.Playlist->Add(out);
    }
    row.SetStatusText("Finished Conversion");
    if (done && Pos("laystat", row.OutputFolder()) > 0 && FOptions.MakeOutputThumbnail)
        FOptions.MakeOutputThumbnail(j);
    if (done && FShortened[static_cast<std::size_t>(j)]) {
        // The name is not the title the row showed: the row and the status say so.
        EndSourceRow(Job.SourceRow, TSelection::Done, TRowOutcome::NameShortened);
        // The outcome first: a status line too narrow for the name shortens the name's middle.
        FView.ShowStatus("Completed, under a shortened name: " + row.OutputFile());
        return TAfterJob::NextJob;
    }
    if (done) {
        EndSourceRow(Job.SourceRow, TSelection::Done, TRowOutcome::Done);
        FView.ShowStatus("Completed");
        return TAfterJob::NextJob;
    }
    Failed(Job.SourceRow, row.OutputFile(), Job.Why.empty() ? "no output" : Job.Why);
    // Every later job would find the destination or the work folder as full: the queue stops here.
    return Job.NoRoom ? TAfterJob::EndQueue : TAfterJob::NextJob;
}

void TQueueRun::FinishQueue()
{
    if (!StopAsked()) {
        if (FFailures > 1)
            FView.ShowStatus(IntToStr(FFailures) + " jobs failed; " + FLastFailure);
        else if (FFailures == 1)
            FView.ShowStatus(FLastFailure);
    }
    // The folder is shown only when there is something new in it to see.
    if (!StopAsked() && FOptions.Launcher && FMadeSomething && DirectoryExists(FOptions.Destination))
        FOptions.Launcher->OpenFolder(FOptions.Destination);
    FView.ClearQueueProgress();
}

void TQueueRun::StartQueueAfresh()
{
    FSession.RunState.AbortRequested = false;
    FSession.RunState.SkipRequested = false;
}

void TQueueRun::StartPartAfresh()
{
    FSession.RunState.SkipRequested = false;
}

void TQueueRun::EndInterruptedJob(const TJob& Job, bool PartsRan)
{
    const bool stopped = StopAsked();
    TJobRow row = JobRow(Job);
    row.SetStatusText(stopped ? "Stopped Conversion" : "Skipped Conversion");
    if (!PartsRan)
        return;
    // The row keeps its mark (it can be converted again), but its gauge no longer stands where the
    // skip cut it off as if the job were still running.
    if (!stopped)
        FView.ShowRowOutcome(Job.SourceRow, TRowOutcome::Skipped);
    FView.ShowStatus(stopped ? "Stopped" : "Skipped: " + row.OutputFile());
}

void TQueueRun::OnToolLine(TObject* Sender, const std::string& Line, bool Starts, bool Ends)
{
    ++FToolLines;
    FToolSaidEnd = FToolSaidEnd || Contains(Line, "Writing index") || Contains(Line, "muxing overhead");
    // The player's report is read from its whole output once it has ended (AskPlayer).
    if (FReport)
        return;
    FPart.SubtitlesUnread = FPart.SubtitlesUnread || Contains(Line, "Cannot load subtitles");
    if (IsProgressLine(Line))
        FPart.LastProgress = Line;
    else if (FPart.DamageAt < 0 && !(FPart.Seeks && FPart.LastProgress.empty()) &&
             (Contains(Line, "Error while decoding") || Contains(Line, "concealing"))) {
        double seconds = 0;
        FPart.DamageAt = ProgressSeconds(ProgressPositionText(FPart.LastProgress), seconds) ? seconds : 0;
    }
    if (FOuterRead)
        FOuterRead(Sender, Line, Starts, Ends);
}

// A tool is watched by its lines and by the size of the file it writes.
TRunControl::TToolWatch TQueueRun::Watch(const std::string& File)
{
    TRunControl::TToolWatch w;
    w.Mark = [this, File] { return IntToStr(FToolLines) + ":" + IntToStr(File.empty() ? 0 : FileSize(File)); };
    w.SaidEnd = [this] { return FToolSaidEnd; };
    return w;
}

bool TQueueRun::AskPlayer(const std::string& Command, TMediaReport& Into)
{
    Into = TMediaReport();
    if (Interrupted())
        return false;
    // The player rewrites its status line with carriage returns, and a line event shows only what
    // that line held when a chunk of the pipe ended: which status was seen depended on how the
    // machine's load cut the output. Its raw output is kept and read whole instead.
    std::string output;
    TValueGuard<TOxCPSRawReadEvent> raw(FSession.Runner().OnRawRead,
                                        [&output](TObject*, const std::string& Chunk) { output += Chunk; });
    FReport = &Into;
    FToolLines = 0;
    FToolSaidEnd = false;
    const bool started = FRun.RunTool(Command, TToolKind::Identify, FSession.WorkFolder);
    if (started)
        FRun.WaitForTool(Watch(std::string()));
    FReport = nullptr;
    ReadReportText(Into, output);
    return started && KeepGoing();
}

void TQueueRun::Failed(int Row, const std::string& File, const std::string& Why)
{
    EndSourceRow(Row, TSelection::GivenUp, TRowOutcome::Failed);
    ++FFailures;
    FLastFailure = "Failed: " + File + " (" + Why + ")";
    FView.ShowStatus(FLastFailure);
}

void TQueueRun::MoveJobTo(int Position)
{
    TRunState& state = FSession.RunState;
    MoveJobPosition(state, Position);
    FView.ShowJobPosition(state.ConvertingRow, state.CurrentPos);
}

void TQueueRun::EndSourceRow(int Row, TSelection Selection, TRowOutcome Outcome)
{
    if (Row >= 0)
        FSession.SetSourceSelected(Row, Selection);
    FView.ShowRowOutcome(Row, Outcome);
}

} // namespace

TDestinationState DestinationState(const std::string& Folder)
{
    if (DirectoryExists(Folder)) {
        // access() asks with this process's own rights, which is what the encoder it starts has.
        return access(Folder.c_str(), W_OK) == 0 ? TDestinationState::Usable : TDestinationState::ReadOnly;
    }
    // Asked without its trailing "/", a file is found as a file.
    std::string path = Folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return FileExists(path) ? TDestinationState::NotAFolder : TDestinationState::Missing;
}

void ConvertQueue(TOmSession& Session, TConversionView& View, const TConvertOptions& Options)
{
    const TRunState& state = Session.RunState;
    // A second Start while the first queue still unwinds would clear the job table under it.
    if (state.Runs(TActivity::Conversion))
        return;
    TRunControl& run = Session.RunControl();
    View.ClearQueueProgress();
    // A scan or a grab is let finish; the preview is ended.
    if (state.Runs(TActivity::Scan) || state.Runs(TActivity::Grab))
        run.WaitForTool();
    if (state.Runs(TActivity::Preview) && state.ToolRunning)
        run.KillTools();
    run.WaitForTool();

    TQueueRun(Session, View, Options).Run();
}
