#include "app/om_intake.h"

#include "app/TSystemServices.h"
#include "app/Unit1.h"
#include "app/om_buttons.h"
#include "app/om_functions.h"
#include "app/om_queue.h"
#include "app/om_scan.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/Memory.h"
#include "platform/vcl/TTimer.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageQueue.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <deque>
#include <mutex>
#include <utility>

std::string RepairFolderPath(const std::string& Folder)
{
    std::string path;
    path.reserve(Folder.size() + 1);
    for (char c : Folder)
        if (!(c == '/' && !path.empty() && path.back() == '/'))
            path += c;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool IsOnVolume(const std::string& Path, const std::string& Root)
{
    if (Path.empty() || Root.empty())
        return false;
    const std::string root = WithTrailingSlash(Root);
    const std::string path = WithTrailingSlash(Path);
    return path.compare(0, root.size(), root) == 0;
}

// ---------------------------------------------------------------------------------------------
// TForm1: intake

void TForm1::WMDropFiles(TMessage& Msg)
{
    const HDROP drop = static_cast<HDROP>(Msg.WParam);
    // The names come whole, whatever their length.
    const std::vector<std::string> names = DragQueryFiles(drop);
    DragFinish(drop);
    DropFiles(names);
}

void TForm1::DropFiles(const std::vector<std::string>& Names)
{
    for (const std::string& name : Names)
        if (!Trim(name).empty())
            FSession->Tables.ListBox1->Add(name);
    const int count = FSession->Tables.ListBox1->Count();
    if (count >= 1) {
        SetStatusText(IntToStr(count) + (count == 1 ? " item added" : " items added"));
        ScanTimer->SetEnabled(true);
    }
}

void TForm1::skSkinSpeedButton5Click(TObject*)
{
    oxOpenDialog1->SetTitle("Select File(s)");
    oxOpenDialog1->SetFileName("Filename");
    if (OxSelectDirectory1->Directory().empty())
        OxSelectDirectory1->SetDirectory(GetMyDocumentsFolder());
    oxOpenDialog1->SetInitialDir(OxSelectDirectory1->Directory());
    if (!oxOpenDialog1->Execute())
        return;
    const std::vector<std::string> files = oxOpenDialog1->Files();
    for (const std::string& file : files)
        FSession->Tables.ListBox1->Add(file);
    if (!files.empty())
        OxSelectDirectory1->SetDirectory(ExtractFilePath(files.front()));
    ScanTimer->SetEnabled(true);
}

void TForm1::skSkinSpeedButton4Click(TObject*)
{
    OxSelectDirectory1->SetTitle("Select folder containing video files");
    if (OxSelectDirectory1->Directory().empty())
        OxSelectDirectory1->SetDirectory(GetMyDocumentsFolder());
    if (!OxSelectDirectory1->Execute())
        return;
    const std::string folder = OxSelectDirectory1->Directory();
    if (Trim(folder).empty())
        return;
    FSession->Tables.ListBox1->Add(RepairFolderPath(folder));
    ScanTimer->SetEnabled(true);
}

void TForm1::ScanDVDs()
{
    SetStatusText("Checking for DVDs");
    std::vector<TOpticalVolume> volumes;
    try {
        volumes = FSystem.OpticalVolumes();
    } catch (const Exception&) {
        // No drive list: nothing to search.
    }
    for (const TOpticalVolume& volume : volumes) {
        try {
            if (!volume.Ready || volume.RootPath.empty() || !IsDvdFolder(volume.RootPath))
                continue;
            SetStatusText(VolumeTitle(volume) + " added");
            FSession->Tables.ListBox1->Add(volume.RootPath);
            ScanTimer->SetEnabled(true);
        } catch (const Exception&) {
            // One unreadable drive must not end the search.
        }
    }
    SetStatusText("");
}

void TForm1::ScanTimerTimer(TObject*)
{
    SetCaption(FSession->RunState.MainTitle);
    if (FSession->RunState.WorksOnSources() || FSession->RunState.ToolRunning || FSession->RunState.Runs(TActivity::ScanRound) ||
        FSession->Tables.ListBox1->Count() < 1)
        return;
    const TActivityGuard round = FSession->RunState.Begin(TActivity::ScanRound);
    // The work panel covers the queue while the round runs, and the window comes forward to show it.
    auto* workPanel = dynamic_cast<TControl*>(FindComponent("textpanel"));
    bool workPanelWasInFront = false;
    if (workPanel) {
        TWinControl* parent = workPanel->Parent();
        workPanelWasInFront = parent && parent->ControlCount() > 0 &&
                              parent->Controls(parent->ControlCount() - 1) == workPanel;
        workPanel->BringToFront();
    }
    // While it covers the queue it says what goes on, and Start waits for the round to end: the
    // queue is being changed under it.
    auto* const label = dynamic_cast<TControl*>(FindComponent("textlabel"));
    IOmButton* const start = skSkinSpeedButton1;
    const bool startWasEnabled = start && start->Enabled();
    const TScopeExit dropTextBack([label, dropText = label ? label->Caption() : std::string()] {
        if (label)
            label->SetCaption(dropText);
    });
    if (label)
        label->SetCaption("Scanning the new videos, please wait");
    if (start)
        start->SetEnabled(false);
    // However the round ends, Start is back as it was, or usable once there is a source to convert.
    const TScopeExit startBack([this, start, startWasEnabled] {
        if (start)
            start->SetEnabled(startWasEnabled || SourceCount() > 0);
    });
    BringToFront();
    ScanTimer->SetEnabled(false);
    {
        // The rows the round brings are laid out, and the queue's bar set, once at its end: the work
        // panel covers the queue meanwhile.
        if (Queue)
            Queue->BeginUpdate();
        const TScopeExit rowsLaidOut([this] {
            if (Queue)
                Queue->EndUpdate();
        });
        Scan().ScanPending();
    }
    FSession->Tables.StringGrid1->SetRow(0);
    SetCaption(FSession->RunState.MainTitle);
    // Names that brought no source leave the window as it was: no empty queue, no Start for nothing.
    if (SourceCount() > 0) {
        ShowScannedSources();
    } else {
        if (workPanel && !workPanelWasInFront)
            workPanel->SendToBack();
    }
    // What the round read and worked on is gone; only its rows stay.
    ReturnFreeMemory();
}

int TForm1::SourceCount()
{
    // A row still without its id is a placeholder, not a source.
    int n = 0;
    for (int r = 0; r < FSession->Tables.StringGrid1->RowCount(); ++r)
        n += FSession->Tables.Source(r).HasRowId() ? 1 : 0;
    return n;
}

void TForm1::WMDeviceChange(TMessage& Msg)
{
    const auto* volume = reinterpret_cast<const TOpticalVolume*>(Msg.LParam);
    if (!volume) {
        TakeVolumeChange();
        return;
    }
    if (Msg.WParam == DBT_DEVICEARRIVAL)
        DeviceChange(*volume, true);
    else if (Msg.WParam == DBT_DEVICEREMOVECOMPLETE)
        DeviceChange(*volume, false);
}

void TForm1::DeviceChange(const TOpticalVolume& Volume, bool Arrived)
{
    TOmTables& tables = FSession->Tables;
    const std::string& root = Volume.RootPath;
    if (Arrived) {
        if (!Volume.Ready || root.empty() || !IsDvdFolder(root))
            return;
        const std::string label = VolumeTitle(Volume);
        const std::string lowerLabel = LowerCase(label);
        // The disc's titles already in the table are wanted again; converted ones stay done.
        for (int r = 0; r < FSession->Tables.StringGrid1->RowCount(); ++r) {
            const TSourceRow source = tables.Source(r);
            if (source.Kind() != TScanKind::Dvd || !IsOnVolume(source.SourcePath(), root))
                continue;
            if (!Contains(" " + LowerCase(source.Title()), lowerLabel))
                continue;
            if (source.Selected() != TSelection::Done)
                SetSourceSelected(r, TSelection::Chosen);
        }
        SetStatusText(label + " added");
        FSession->Tables.ListBox1->Add(root);
        ScanTimer->SetEnabled(true);
        return;
    }

    // An empty drive that leaves the list has just been given a disc: nothing was removed.
    if (root.empty() && !Volume.Ready)
        return;
    SetStatusText("Drive " + (root.empty() ? Volume.Device : root) + " removed");
    if (root.empty())
        return;
    for (int r = 0; r < FSession->Tables.StringGrid1->RowCount(); ++r) {
        const TSourceRow source = tables.Source(r);
        if (source.Kind() == TScanKind::Dvd && IsOnVolume(source.SourcePath(), root) &&
            source.Selected() != TSelection::Done)
            SetSourceSelected(r, TSelection::GivenUp);
    }
    for (TStrings* list : {tables.dvdbox, tables.ListBox1})
        for (int i = 0; i < list->Count(); ++i)
            if (!list->Strings(i).empty() && WithTrailingSlash(list->Strings(i)) == WithTrailingSlash(root))
                list->SetStrings(i, "");
}

// ---------------------------------------------------------------------------------------------
// TForm1: the window's messages

// Volumes the watcher reported, waiting for the window's thread. The watcher's thread never touches
// the tables: it leaves the volume here and posts one device-change message per volume, and the
// window takes the oldest volume for each message it handles.
struct TForm1::TVolumeMail {
    std::mutex Lock;
    HWND Window = 0; // 0 while the window has no handle: nothing is taken in then
    std::deque<std::pair<TOpticalVolume, bool>> Changes;
};

std::shared_ptr<TForm1::TVolumeMail> TForm1::NewVolumeMail()
{
    return std::make_shared<TVolumeMail>();
}

bool TForm1::PostVolumeChange(const TOpticalVolume& Volume, bool Arrived)
{
    TVolumeMail& mail = *FVolumeMail;
    // Under the lock, so that the messages come in the order the volumes were left.
    std::lock_guard<std::mutex> hold(mail.Lock);
    if (mail.Window == 0)
        return false;
    mail.Changes.emplace_back(Volume, Arrived);
    if (!PostMessage(mail.Window, WM_DEVICECHANGE, Arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, 0)) {
        // The window went in the meantime: no message will ever come for this volume.
        mail.Changes.pop_back();
        return false;
    }
    return true;
}

void TForm1::TakeVolumeChange()
{
    std::pair<TOpticalVolume, bool> change;
    {
        std::lock_guard<std::mutex> hold(FVolumeMail->Lock);
        if (FVolumeMail->Changes.empty())
            return;
        change = std::move(FVolumeMail->Changes.front());
        FVolumeMail->Changes.pop_front();
    }
    DeviceChange(change.first, change.second);
}

void TForm1::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_DROPFILES:
        WMDropFiles(Message);
        return;
    case WM_DEVICECHANGE:
        WMDeviceChange(Message);
        return;
    default:
        if (!TakeOpenerFailed(Message))
            TForm::WndProc(Message);
    }
}

void TForm1::CreateWnd()
{
    TForm::CreateWnd();
    DragAcceptFiles(Handle(), TRUE);
    {
        std::lock_guard<std::mutex> hold(FVolumeMail->Lock);
        FVolumeMail->Window = Handle();
    }
    // The watcher's thread only ever leaves volumes in the mailbox and posts to the window.
    FVolumeWatcher =
        FSystem.WatchVolumes([this](const TOpticalVolume& Volume, bool Arrived) { PostVolumeChange(Volume, Arrived); });
}

void TForm1::DestroyWnd()
{
    // Stopped first: once the handle is gone, no thread may post for it.
    FVolumeWatcher.reset();
    {
        std::lock_guard<std::mutex> hold(FVolumeMail->Lock);
        FVolumeMail->Window = 0;
        // Their messages die with the window.
        FVolumeMail->Changes.clear();
    }
    TForm::DestroyWnd();
}
