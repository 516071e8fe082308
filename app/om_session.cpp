/*
 * Builds the session's one console-tool runner with the run control over it, and passes status
 * texts and selection changes to whatever handlers the window has set; an unset handler makes them
 * a no-op.
 */
#include "app/om_session.h"

#include "app/om_runcontrol.h"
#include "process/TOxCreateProcess.h"

TOmSession::TOmSession(TComponent* Owner) : Tables(Owner)
{
    FRunner = new TOxCreateProcess(Owner);
    FRunner->SetName("OxCreateProcess1");
    // Standard error shares the pipe: the player writes some of its report there.
    FRunner->SetConsoleOptions({coOwnerData, coRedirect});
    FRunControl = std::make_unique<TRunControl>(*FRunner, RunState);
    FRunControl->OnStatus = [this](const std::string& Text) { SetStatusText(Text); };
}

TOmSession::~TOmSession() = default;

void TOmSession::SetStatusText(const std::string& Text) const
{
    if (OnStatus)
        OnStatus(Text);
}

void TOmSession::SetStatusText(const std::string& Text, const std::string& Detail) const
{
    // The text goes first because a new text clears the detail; the detail set after it stays.
    SetStatusText(Text);
    if (OnStatusDetail)
        OnStatusDetail(Detail);
}

void TOmSession::SetSourceSelected(int Row, TSelection Value)
{
    Tables.Source(Row).SetSelected(Value);
    if (OnSelectionChanged)
        OnSelectionChanged(Row, Value);
}
