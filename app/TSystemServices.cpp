#include "app/TSystemServices.h"

#include "app/om_session.h"
#include "platform/rtl/Files.h"
#include "platform/sys/Desktop.h"

#include <utility>

TToolEnd TLocalSystemServices::RunTool(TOmSession& Session, const std::string& CommandLine, int LimitMs)
{
    // Tools look for their companions in the work folder; without one they run where we were started.
    const std::string folder = DirectoryExists(Session.WorkFolder) ? Session.WorkFolder : std::string();
    TRunControl& runs = Session.RunControl();
    if (!runs.RunTool(CommandLine, TToolKind::Identify, folder))
        return TToolEnd::NotStarted;
    // A mark that never moves: the bound counts from the start, whatever the tool prints (a player
    // stuck on a pipe prints nothing, one reading a huge file of nothing prints all along).
    TRunControl::TToolWatch watch;
    watch.Mark = [] { return std::string(); };
    watch.QuietMs = LimitMs;
    return runs.WaitForTool(watch) ? TToolEnd::GaveUp : TToolEnd::Ended;
}

std::vector<TOpticalVolume> TLocalSystemServices::OpticalVolumes()
{
    return GetOpticalVolumes();
}

std::unique_ptr<TVolumeWatcher> TLocalSystemServices::WatchVolumes(TVolumeWatcher::TChangeEvent OnChange)
{
    return std::make_unique<TVolumeWatcher>(std::move(OnChange));
}

bool TLocalSystemServices::OpenWithDesktop(const std::string& Target, std::function<void(unsigned ExitCode)> OnEnded)
{
    return ::OpenWithDesktop(Target, std::move(OnEnded));
}

bool TLocalSystemServices::Eject(const std::string& RootPath)
{
    return TCdromEjector().Eject(RootPath);
}
