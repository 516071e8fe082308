#include "app/om_scanahead.h"

#include "app/om_functions.h"
#include "app/om_identify.h"
#include "app/om_runcontrol.h"
#include "app/om_scan.h"
#include "app/om_session.h"
#include "app/om_sourcecontent.h"
#include "app/om_tables.h"
#include "app/om_thumbs.h"
#include "app/om_workfiles.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TApplication.h"
#include "process/TOxCreateProcess.h"

#include <chrono>

namespace {

// The reader the player chose, as the identification reads it from its report.
std::string Demuxer(const std::vector<std::string>& Lines)
{
    TStringList report;
    for (const std::string& line : Lines)
        report.Add(line);
    return LastValue(report, "ID_DEMUXER");
}

} // namespace

TScanAhead::TScanAhead(TOmSession& Session, const std::vector<std::string>& Files, TReadLine ReadLine, TAddRow AddRow)
    : FSession(Session), FReadLine(std::move(ReadLine)), FAddRow(std::move(AddRow)),
      FPool(TToolPool::DefaultSlots(), DirectoryExists(FSession.WorkFolder) ? FSession.WorkFolder : std::string())
{
    // The files the chain will pass over (too small, known already, unreadable) cost no run.
    std::vector<std::string> candidates;
    std::vector<int> ranks;
    for (std::size_t i = 0; i < Files.size(); ++i) {
        const std::string& file = Files[i];
        if (IsNonEmptyFile(file) && NotYetScanned(file, TScanKind::Video, *FSession.Tables.StringGrid1) && IsFileReadable(file) &&
            SourceContentFault(file).empty()) {
            candidates.push_back(file);
            ranks.push_back(static_cast<int>(i));
        }
    }
    // One look through the processes for all the files, as it is slow.
    const std::vector<bool> inUse = FilesInUse(candidates);
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!inUse[i])
            AddIdentify(candidates[i], ranks[i]);
}

void TScanAhead::AddFactsRun(TFactsLook& Look, int Rank)
{
    const std::string commandLine = Look.Probe.NextCommandLine();
    TPoolRun run;
    run.CommandLine = commandLine;
    run.Rank = Rank;
    run.LimitMs = Look.LimitMs;
    // A line per packet of the file: summed up as it comes, never kept.
    run.OnLine = [&Look](const std::string& Line) { Look.Probe.ReadLine(Line); };
    run.Then = [this, &Look, Rank](const TPoolRun& Done) {
        Look.Run = nullptr;
        Look.Probe.RunEnded(!Done.StartFailed && !Done.Cut);
        if (!Look.Probe.Done())
            AddFactsRun(Look, Rank);
    };
    FPool.Add(std::move(run));
    // A run that could not start has ended inside Add, and its Then has moved the look on already.
    if (const TPoolRun* added = FPool.Find(commandLine); added && !added->Ended)
        Look.Run = added;
}

void TScanAhead::AddIdentify(const std::string& File, int Rank)
{
    TPoolRun identify;
    identify.CommandLine = IdentifyFileCommand(File, FSession.WorkFolder);
    identify.Rank = Rank;
    identify.LimitMs = FileRunLimitMs(File);
    // The player plays on after its report: its first status line ends it, as in the window's own run.
    identify.EndsWhen = IsPlaybackStatusLine;
    identify.Then = [this, File, Rank, limit = identify.LimitMs](const TPoolRun& Done) {
        if (Done.StartFailed || Done.Cut || !NeedsSecondLook(Demuxer(Done.Lines)))
            return;
        TPoolRun refine;
        refine.CommandLine = RefineFileCommand(File, FSession.WorkFolder);
        refine.Rank = Rank;
        refine.LimitMs = limit;
        refine.EndsWhen = IsPlaybackStatusLine;
        FPool.Add(std::move(refine));
    };
    FPool.Add(std::move(identify));
    auto look = std::make_unique<TFactsLook>(File);
    look->LimitMs = FileRunLimitMs(File);
    AddFactsRun(*look, Rank);
    FFacts[File] = std::move(look);
}

bool TScanAhead::Stopped()
{
    if (!FStopped && (FSession.RunState.AbortRequested || Application->Terminated())) {
        FStopped = true;
        FPool.EndAll();
    }
    return FStopped;
}

bool TScanAhead::WaitForRun(const TPoolRun& Run, int LimitMs)
{
    // The bound counts from the run's own start: a run still waiting for a runner is not late.
    const auto late = [&Run, LimitMs] {
        return Run.Started != std::chrono::steady_clock::time_point() &&
               std::chrono::steady_clock::now() - Run.Started > std::chrono::milliseconds(LimitMs);
    };
    ServeUntil([this, &Run, &late] { return Run.Ended || Stopped() || late(); }, -1);
    if (Run.Ended || Stopped())
        return false;
    FPool.End(Run);
    ServeUntil([&Run] { return Run.Ended; }, 3000);
    return true;
}

bool TScanAhead::Replay(const std::string& CommandLine, int LimitMs, TToolEnd& End)
{
    End = TToolEnd::Ended;
    if (Stopped())
        return true;
    const TPoolRun* run = FPool.Find(CommandLine);
    if (!run)
        return false;
    FRank = run->Rank;
    // The flag stands for the tool the chain waits for, as with a run of the window's own.
    const TRunControl::TStandIn standIn = FSession.RunControl().StandIn();
    // The window answers between two files even when their reports are all in already.
    Application->ProcessMessages();
    // Once handed (or given up), the report is not needed again: it does not stay for the whole round.
    const TScopeExit forget([this, run] { FPool.Forget(*run); });
    // Given up here, or by the pool at its own bound: nothing of it is handed.
    if (WaitForRun(*run, LimitMs) || run->GaveUp) {
        End = TToolEnd::GaveUp;
        return true;
    }
    if (run->StartFailed && !Stopped())
        return false; // the chain's own run says that the tool could not be started
    // After Stop nothing is handed: the chain makes no record more.
    if (!Stopped() && run->Ended) {
        for (const std::string& line : run->Lines) {
            // A line the handler raises on is reported and the next one read, as from the runner.
            try {
                FReadLine(line);
            } catch (...) {
                Application->HandleException(&FSession.Runner());
            }
        }
    }
    return true;
}

bool TScanAhead::Facts(const std::string& File, int LimitMs, TSourceFacts& Facts)
{
    const auto it = FFacts.find(File);
    if (it == FFacts.end())
        return false;
    TFactsLook& look = *it->second;
    // Its runs one after another: the pool queues the next as the one before ends.
    while (!look.Probe.Done() && look.Run && !Stopped())
        WaitForRun(*look.Run, LimitMs);
    // Cut short by Stop, it gives what a probe given up in place gives: what its whole runs told.
    Facts = look.Probe.Facts();
    FFacts.erase(it);
    return true;
}

bool TScanAhead::HoldRow(int Row)
{
    // Pictures are made for the queue's rows; without the queue the row goes on at once, as it would.
    if (!FAddRow)
        return false;
    FHeld[Row] = false;
    if (Stopped()) {
        FHeld[Row] = true;
        return true;
    }
    TskSkinStringGrid& g = *FSession.Tables.StringGrid1;
    // Each picture has a scratch video of its own beside it: several are made at once.
    const std::string scratch =
        RunScratchFolder(FSession.WorkFolder) + ExtractFileName(ChangeFileExt(ScanThumbnailPath(g, Row, FSession.WorkFolder), ".avi"));
    const TScanThumbnailRuns runs = ScanThumbnailRuns(FSession, Row, scratch);
    if (runs.Grab.empty()) {
        FHeld[Row] = true;
        return true;
    }
    FSession.SetStatusText("Accessing " + FSession.Tables.Source(Row).OutputName());
    // What the picture's tools say is never read: not kept either.
    const auto unread = [](const std::string&) {};
    TPoolRun grab;
    grab.CommandLine = runs.Grab;
    grab.Rank = FRank;
    grab.LimitMs = FileRunLimitMs(FSession.Tables.Source(Row).SourcePath());
    grab.OnLine = unread;
    grab.Then = [this, Row, runs, rank = FRank, limit = grab.LimitMs](const TPoolRun&) {
        if (FPool.Ending() || !FileExists(runs.Scratch)) {
            PictureDone(Row, runs.Scratch);
            return;
        }
        TPoolRun picture;
        picture.CommandLine = runs.ToPicture;
        picture.Rank = rank;
        picture.LimitMs = limit;
        picture.OnLine = [](const std::string&) {};
        picture.Then = [this, Row, runs](const TPoolRun& Done) {
            // A picture cut short by Stop would be taken as made by the next round.
            if (Done.Cut)
                DeleteFile(runs.Target);
            PictureDone(Row, runs.Scratch);
        };
        FPool.Add(std::move(picture));
    };
    FPool.Add(std::move(grab));
    return true;
}

void TScanAhead::PictureDone(int Row, const std::string& Scratch)
{
    DeleteFile(Scratch);
    if (const auto it = FHeld.find(Row); it != FHeld.end())
        it->second = true;
}

void TScanAhead::BuildReadyRows()
{
    while (!FHeld.empty() && FHeld.begin()->second) {
        const int row = FHeld.begin()->first;
        FHeld.erase(FHeld.begin());
        if (FAddRow)
            FAddRow(row);
    }
}

void TScanAhead::Finish()
{
    for (;;) {
        BuildReadyRows();
        if (FHeld.empty() || Stopped())
            break;
        ServeUntil([this] { return FHeld.empty() || FHeld.begin()->second || Stopped(); }, -1);
    }
    // After Stop the rows of complete records are built all the same, some without their picture:
    // a record the queue does not show would still be converted.
    for (auto& held : FHeld)
        held.second = true;
    BuildReadyRows();
}
