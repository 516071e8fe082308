#include "app/om_scan.h"

#include "app/TSystemServices.h"
#include "app/om_dvdscan.h"
#include "app/om_functions.h"
#include "app/om_runcontrol.h"
#include "app/om_scanahead.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsFileReadable(const std::string& Path)
{
    // Read access is all identification needs: read-only files and read-only media are sources too.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

namespace {

// The items of a list, taken before the list is changed.
std::vector<std::string> Items(const TStrings& List)
{
    std::vector<std::string> items;
    items.reserve(List.Count());
    for (int i = 0; i < List.Count(); ++i)
        items.push_back(List.Strings(i));
    return items;
}

void AddOnce(TStrings& List, const std::string& Item)
{
    if (NotInList(Item, List))
        List.Add(Item);
}

std::string WithoutFirstStar(std::string Name)
{
    if (const int star = Pos('*', Name); star > 0)
        Delete(Name, star, 1);
    return Name;
}

// Something that is there but is no regular file or folder (a pipe, a socket, a device).
bool IsSpecialFile(const std::string& Path)
{
    struct stat st {};
    return ::stat(Path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

constexpr const char* NotARegularFile = "not a regular file";

constexpr const char* KnownVideoExtensions[] = {"avi", "tp", "ts", "qt", "mpg", "3gpp", "flv", "mod", "mov", "mp4", "mkv", "mpeg"};

} // namespace

bool IsConvertibleFile(const std::string& File, const TStrings& VideoExtensions)
{
    const std::string ext = GetExtensionNoDot(File);
    bool known = ext == "vob";
    for (const char* k : KnownVideoExtensions)
        known = known || ext == k;
    return known || IsVideoExtension(File, VideoExtensions);
}

TSourceScan::TSourceScan(TOmSession& Session, TSystemServices& System) : FSession(Session), FSystem(System) {}

TSourceScan::~TSourceScan() = default;

void TSourceScan::ScanPending()
{
    TOmTables& tables = FSession.Tables;
    // The chain is ready for the next names whatever went wrong.
    const TValueGuard scanning(FSession.RunState.Scanning);
    FSkipped.clear();
    TStrings& names = *tables.ListBox2;
    names.Clear();
    if (auto* sorted = dynamic_cast<TStringList*>(&names))
        sorted->SetSorted(false);
    names.AddStrings(*tables.ListBox1);
    if (auto* sorted = dynamic_cast<TStringList*>(&names))
        sorted->SetSorted(true);
    tables.ListBox1->Clear();
    ScanList(names);
    for (TStrings* list : {tables.filelist, tables.filelist2, tables.folderlist, tables.folderlist2, tables.videobox,
                           tables.dvdbox, tables.voblist})
        list->Clear();
}

void TSourceScan::NoteSkipped(const std::string& Name, const std::string& Why)
{
    FSkipped.emplace_back(Name, Why);
    FSession.SetStatusText(SkippedText());
}

std::string TSourceScan::SkippedText() const
{
    // The names are grouped by their reason, reasons in the order they were first met.
    std::vector<std::pair<std::string, std::string>> groups; // reason, names
    for (const auto& skipped : FSkipped) {
        const std::string& why = skipped.second;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == why; });
        if (group == groups.end())
            groups.emplace_back(why, skipped.first);
        else
            group->second += ", " + skipped.first;
    }
    std::string text;
    for (const auto& [why, names] : groups)
        text += (text.empty() ? "Skipped " : "; ") + names + " (" + why + ")";
    return text;
}

void TSourceScan::ScanList(TStrings& Names)
{
    TOmTables& tables = FSession.Tables;
    for (std::string name : Items(Names)) {
        // A pipe or a device is never read: a pipe named like a shortcut would hold the round for good.
        if (IsSpecialFile(name)) {
            NoteSkipped(ExtractFileName(name), NotARegularFile);
            continue;
        }
        if (LowerCase(ExtractFileExt(name)) == ".lnk")
            name = ResolveShortcut(name);
        if (Trim(name).empty())
            continue;
        // A name the user gave that brings nothing says why; a folder's other files pass unremarked.
        if (IsDvdSource(name))
            tables.voblist->Add(WithoutFirstStar(name));
        else if (DirectoryExists(name))
            tables.folderlist->Add(name);
        else if (!FileExists(name))
            NoteSkipped(ExtractFileName(name), "not found");
        else if (IsSpecialFile(name))
            NoteSkipped(ExtractFileName(name), NotARegularFile);
        else if (!IsConvertibleFile(name, *tables.subVid))
            NoteSkipped(ExtractFileName(name), "not a video type this program converts");
        else
            tables.filelist->Add(name);
    }
    Names.Clear();
    ScanFolders(*tables.folderlist);
}

void TSourceScan::ScanFolders(TStrings& Folders)
{
    TOmTables& tables = FSession.Tables;
    const std::vector<std::string> folders = Items(Folders);
    for (const std::string& folder : folders) {
        FindFiles(folder, "*.*", *tables.filelist2);
        tables.filelist->AddStrings(*tables.filelist2);
    }
    for (const std::string& folder : folders)
        tables.folderlist2->Add(folder);
    tables.folderlist->Clear();
    ScanFiles(*tables.filelist);
}

void TSourceScan::ScanFiles(TStrings& Files)
{
    TOmTables& tables = FSession.Tables;
    for (const std::string& file : Items(Files)) {
        if (GetExtensionNoDot(file) == "vob")
            AddOnce(*tables.voblist, file);
        else if (IsConvertibleFile(file, *tables.subVid))
            AddOnce(*tables.videobox, file);
    }
    tables.filelist->Clear();
    ScanDVD(*tables.voblist);
}

void TSourceScan::ScanDVD(TStrings& Candidates)
{
    TOmTables& tables = FSession.Tables;
    for (const std::string& q : Items(Candidates)) {
        if (IsDvdSource(q))
            AddOnce(*tables.dvdbox, NormaliseLocation(q));
        if (GetExtensionNoDot(q) == "vob") {
            // A disc's VOB files lie beside its IFO files; a VOB elsewhere (next to a DVD folder, say)
            // is a video file of its own.
            const std::string folder = ExtractFilePath(q);
            const bool dvd = HoldsIfoFiles(folder);
            if (!dvd)
                AddOnce(*tables.videobox, q);
            else
                AddOnce(*tables.dvdbox, NormaliseLocation(StripVideoTs(folder)));
        }
    }
    tables.voblist->Clear();
    for (const std::string& location : Items(*tables.dvdbox))
        if (!Trim(location).empty())
            Detect(TScanKind::Dvd, location);
    const std::vector<std::string> videos = Items(*tables.videobox);
    // The files' tool runs are made side by side ahead of the chain, where the system can run them so.
    std::unique_ptr<TScanAhead> ahead;
    if (FSystem.RunsToolsAhead()) {
        TScanAhead::TAddRow addRow;
        if (RowsHavePictures && RowsHavePictures())
            addRow = [this](int Row) {
                if (OnAddItem)
                    OnAddItem(Row);
            };
        ahead = std::make_unique<TScanAhead>(FSession, videos, [this](const std::string& Line) { ReadToolLine(Line, true); },
                                             std::move(addRow));
    }
    const TValueGuard seat(FAhead, ahead.get());
    for (const std::string& file : videos) {
        if (ahead && ahead->Stopped())
            break;
        if (IsNonEmptyFile(file))
            Detect(TScanKind::Video, file);
        else if (FileExists(file))
            NoteSkipped(ExtractFileName(file), IsSpecialFile(file) ? NotARegularFile : "too small");
        if (ahead)
            ahead->BuildReadyRows();
    }
    if (ahead)
        ahead->Finish();
    // The skipped files are the one thing worth leaving on the status line.
    FSession.SetStatusText(SkippedText());
}

void TSourceScan::Detect(TScanKind Kind, const std::string& Name)
{
    if (!NotYetScanned(Name, Kind, *FSession.Tables.StringGrid1))
        return;
    FSession.RunControl().WaitForTool();
    FSession.RunState.PlaybackRunning = false;
    if (Kind == TScanKind::Dvd) {
        const std::string title = GetVolumeTitle(Name);
        FSession.SetStatusText("Scanning " + title);
        IdentifyDvd(Name, title);
        return;
    }
    if (Kind != TScanKind::Video)
        return;
    const std::string fileName = ExtractFileName(Name);
    if (!IsFileReadable(Name)) {
        NoteSkipped(fileName, "cannot be read");
        return;
    }
    // The look-ahead knows the files in use as the round began; one that a program started writing
    // since is found at its own turn.
    if ((FAhead && FAhead->InUse(Name)) || IsFileInUse(Name)) {
        NoteSkipped(fileName, "in use");
        return;
    }
    FSession.SetStatusText("Scanning " + fileName);
    IdentifyVideoFile(Name);
}
