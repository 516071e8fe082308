#include "app/om_preview.h"

#include "app/om_functions.h"
#include "app/om_jobplan.h"
#include "app/om_runcontrol.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "app/om_tracks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"
#include "process/TOxCreateProcess.h"

namespace {

bool PreviewPlaying(TOmSession& Session)
{
    return Session.RunControl().RunningKind() == TToolKind::Preview;
}

} // namespace

std::string PreviewCommand(const TskSkinStringGrid& StringGrid1, int r, const std::string& Aid, const std::string& Sid,
                           unsigned long WindowId)
{
    const TSourceRow source = TSourceRow::Of(StringGrid1, r);
    // The X video outputs draw into a foreign window (-wid); the list lets the player take the first
    // one the display offers. Without a window to draw into (no display) the picture is dropped: the
    // player must never open a window of its own or draw into the root window.
    // The video extension scales to the window by itself; the plain X output does once it may scale in
    // software, to the window's size as it stands and again each time the window is resized. No size
    // is given: a given size would also stand in the player's video-output line in place of the
    // picture's own, and the picture area could no longer take the source's aspect from that line.
    std::string options = source.SourceArg() + (WindowId != 0 ? " -vo xv,x11, -zoom" : " -vo null") +
                          " -slave -nokeepaspect " + SoundReadingOption(source) + " ";

    const std::string chosen = source.AudioChoice();
    const std::string aid = TrackStreamId(chosen.empty() ? Aid : chosen);
    if (!aid.empty())
        options += " -aid " + aid + " ";

    if (Trim(Sid).empty()) {
        options += " -noautosub -forcedsubsonly";
    } else {
        if (Pos("ile", Sid) == 0)
            if (const std::string sid = TrackStreamId(Sid); !sid.empty())
                options += " -sid " + sid + " ";
        const std::string prefix = "SRT File:";
        if (const std::size_t at = Sid.find(prefix); at != std::string::npos) {
            const std::string path = Trim(Sid.substr(at + prefix.size()));
            if (!path.empty())
                options += " -sub " + PlayerListEntryArg(path);
        }
    }

    if (WindowId != 0)
        options += " -wid " + IntToStr(static_cast<std::int64_t>(WindowId));
    const std::string aspect = Trim(source.VideoAspect());
    if (!aspect.empty() && aspect[0] != '0' && IsFloat(aspect))
        options += " -aspect " + aspect;
    if (!source.HasLength())
        options += " -identify";
    return QuoteArg("mplayer") + " " + options;
}

bool PlayPreview(TOmSession& Session, int r, const std::string& Aid, const std::string& Sid, unsigned long WindowId)
{
    TRunControl& run = Session.RunControl();
    // Play is a toggle on the player, never a way to end someone else's run.
    if (PreviewPlaying(Session)) {
        run.KillTools();
        return true;
    }
    if (Session.RunState.WorksOnSources() || run.RunningKind() != TToolKind::None || Session.RunState.ToolRunning)
        return false;

    const TActivityGuard previewing = Session.RunState.Begin(TActivity::Preview);
    const std::string folder = DirectoryExists(Session.WorkFolder) ? Session.WorkFolder : std::string();
    if (!run.RunTool(PreviewCommand(*Session.Tables.StringGrid1, r, Aid, Sid, WindowId), TToolKind::Preview, folder))
        return false;
    run.WaitForTool();
    return true;
}

bool StopPreview(TOmSession& Session)
{
    if (!PreviewPlaying(Session))
        return false;
    Session.RunControl().KillTools();
    return true;
}

bool SlaveCommand(TOmSession& Session, const std::string& Command)
{
    if (!PreviewPlaying(Session))
        return false;
    return Session.Runner().WriteLn(Command);
}
