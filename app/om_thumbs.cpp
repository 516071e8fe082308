#include "app/om_thumbs.h"

#include "app/om_crop.h"
#include "app/om_functions.h"
#include "app/om_jobplan.h"
#include "app/om_outputname.h"
#include "app/om_runcontrol.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "app/om_workfiles.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"

#include <cstdint>

namespace {

constexpr int BoxW = 320;
constexpr int BoxH = 240;

} // namespace

std::string BuildThumbnailFilter(TskSkinStringGrid& g, int r)
{
    TSourceRow source(g, r);
    source.SetCrop(TMargins());
    const int FW = source.VideoWidth();
    const int FH = source.VideoHeight();
    int DW = source.DisplayWidth();
    int DH = source.DisplayHeight();
    if (FW <= 0 || FH <= 0)
        return std::string();
    if (DW <= 0)
        DW = FW;
    if (DH <= 0)
        DH = FH;
    TMargins m;
    WidenToFill(FW, FH, DW, DH, BoxW, BoxH, m);
    source.SetCrop(m);
    int cw = static_cast<int>(Round((FW - (m.Left + m.Right)) / 16.0) * 16);
    int ch = static_cast<int>(Round((FH - (m.Top + m.Bottom)) / 16.0) * 16);
    const int x = static_cast<int>(Round(m.Left / 8.0) * 8);
    const int y = static_cast<int>(Round(m.Top / 8.0) * 8);
    if (x + cw > FW)
        cw = FW - x;
    if (y + ch > FH)
        ch = FH - y;
    if (cw <= 0 || ch <= 0)
        return std::string();
    return "-vf crop=" + IntToStr(cw) + ":" + IntToStr(ch) + ":" + IntToStr(x) + ":" + IntToStr(y) + ",scale=" +
           IntToStr(BoxW) + ":" + IntToStr(BoxH) + ",eq=2:-10 ";
}

std::string ScanThumbnailPath(const TskSkinStringGrid& g, int r, const std::string& WorkFolder)
{
    const TSourceRow source = TSourceRow::Of(g, r);
    // Cut as an output's name is, so the mark and the extension still fit a file name.
    const std::string name = TitleWithinNameLimit(SafeOutputName(source.OutputName()), "jpg");
    if (name.empty())
        return std::string();
    // Sources of the same name in different folders (or titles of different discs) each get their own
    // picture: the name carries a mark of where the source is (FNV-1a of its location and argument).
    const std::uint32_t mark = NameMark(source.SourcePath() + '\n' + source.SourceArg());
    return JoinPath(WorkFolder, "temp/" + name + Format("-%8.8x", {static_cast<int64_t>(mark)}) + ".jpg");
}

TScanThumbnailRuns ScanThumbnailRuns(TOmSession& Session, int r, const std::string& Scratch)
{
    TScanThumbnailRuns runs;
    TskSkinStringGrid& g = *Session.Tables.StringGrid1;
    const std::string target = ScanThumbnailPath(g, r, Session.WorkFolder);
    // An encoder must never be ended for a picture.
    if (target.empty() || FileExists(target) || Session.RunState.Runs(TActivity::Conversion))
        return runs;
    const std::string filter = BuildThumbnailFilter(g, r);
    if (filter.empty())
        return runs; // no picture size: the row is built without a picture
    const TSourceRow source(g, r);
    const int pos = static_cast<int>(Round(std::max(0.0, source.Length()) / 10));
    runs.Target = target;
    runs.Scratch = Scratch;
    runs.Grab = QuoteArg("mencoder") + " " + filter + " -frames 5 -ss " + IntToStr(pos) +
                " -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 " + source.SourceArg() + " -o " +
                QuoteArg(Scratch);
    runs.ToPicture =
        QuoteArg("ffmpeg") + " -nostdin -y -i " + QuoteArg(Scratch) + " " + OnePictureOutputArgs(target);
    ForceDirectories(JoinPath(Session.WorkFolder, "temp"));
    DeleteFile(Scratch);
    return runs;
}

void MakeScanThumbnail(TOmSession& Session, int r)
{
    const TScanThumbnailRuns runs = ScanThumbnailRuns(Session, r, RunScratchFolder(Session.WorkFolder) + "thumbnail.avi");
    if (runs.Grab.empty())
        return;
    TRunControl& run = Session.RunControl();
    Session.SetStatusText("Accessing " + Session.Tables.Source(r).OutputName());
    if (Session.RunState.ToolRunning)
        run.KillTools();
    run.WaitForTool();
    {
        const TActivityGuard grabbing = Session.RunState.Begin(TActivity::Grab);
        if (run.RunTool(runs.Grab, TToolKind::Thumbnail, Session.WorkFolder)) {
            run.WaitForTool();
            if (FileExists(runs.Scratch) && run.RunTool(runs.ToPicture, TToolKind::Thumbnail, Session.WorkFolder))
                run.WaitForTool();
        }
    }
    DeleteFile(runs.Scratch);
}

void MakeOutputThumbnail(TOmSession& Session, int j)
{
    const TJobRow job = Session.Tables.Job(j);
    const std::string out = job.OutputFolder() + job.OutputName() + "." + job.OutputExt();
    const std::string pic = ChangeFileExt(out, ".jpg");
    // A picture the user already had there is not overwritten.
    if (!FileExists(out) || FileExists(pic) || DirectoryExists(pic))
        return;
    TRunControl& run = Session.RunControl();
    if (Session.RunState.ToolRunning)
        run.KillTools();
    run.WaitForTool();
    // Five seconds in, past a fade-in; an output whose timestamps ffmpeg cannot seek in (or a very
    // short one) gets its first frame instead.
    for (const char* seek : {" -ss 5", ""}) {
        if (FileExists(pic))
            break;
        if (run.RunTool(QuoteArg("ffmpeg") + " -nostdin -n -i " + QuoteArg(out) + seek +
                            " -s 160x120 " + OnePictureOutputArgs(pic),
                        TToolKind::Thumbnail, Session.WorkFolder))
            run.WaitForTool();
    }
}
