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
#include "platform/sys/TOwnedFd.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsFileReadable(const std::string& Path)
{
    // Read access is all identification needs: read-only files and read-only media are sources too.
    return TOwnedFd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)).Get() >= 0;
}

bool HoldsOnlyHoles(const std::string& Path)
{
    const TOwnedFd file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return false;
    // No data from the start on: every byte is a hole. A file system that cannot tell says there is data.
    errno = 0;
    return ::lseek(file.Get(), 0, SEEK_DATA) < 0 && errno == ENXIO;
}

namespace {

// The folder of a DVD location that holds its IFO files: the location itself or its VIDEO_TS child
// (in any case); "" when neither does.
std::string IfoFolder(const std::string& Location)
{
    const std::string location = WithTrailingSlash(Location);
    if (HoldsIfoFiles(location))
        return location;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(location, ec))
        if (LowerCase(entry.path().filename().string()) == "video_ts" && HoldsIfoFiles(entry.path().string()))
            return WithTrailingSlash(entry.path().string());
    return std::string();
}

// Readable as a regular file: what the player may be given to open.
bool IsReadableRegularFile(const std::string& Path)
{
    struct stat st {};
    return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsFileReadable(Path);
}

} // namespace

std::string DiscFolderFault(const std::string& Location)
{
    const std::string folder = IfoFolder(Location);
    if (folder.empty())
        return std::string();
    std::error_code ec;
    std::string ifo, backup;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = LowerCase(ExtractFileExt(name));
        if ((ext == ".ifo" || ext == ".bup" || ext == ".vob") && !entry.is_regular_file(ec) && !entry.is_directory(ec))
            return name + " is not a regular file";
        if (LowerCase(name) == "video_ts.ifo")
            ifo = entry.path().string();
        else if (LowerCase(name) == "video_ts.bup")
            backup = entry.path().string();
    }
    // The player reads the disc's menu file, or its backup when that cannot be read.
    if (!IsReadableRegularFile(ifo) && !IsReadableRegularFile(backup))
        return "its IFO and backup cannot be read";
    return std::string();
}

namespace {

// The status line shows about this many characters; a longer text is cut at both ends.
constexpr std::size_t StatusLineChars = 80;

// The characters of a UTF-8 text (its lead bytes).
std::size_t CharCount(const std::string& Text)
{
    return static_cast<std::size_t>(
        std::count_if(Text.begin(), Text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text cut to Budget characters at a character boundary, "…" in place of what was cut.
std::string CutToChars(const std::string& Text, std::size_t Budget)
{
    if (CharCount(Text) <= Budget)
        return Text;
    std::size_t chars = 0, end = 0;
    for (; end < Text.size(); ++end) {
        if ((static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80)
            continue;
        if (chars + 1 >= Budget)
            break;
        ++chars;
    }
    return Text.substr(0, end) + "…";
}

// The name of a folder as the user knows it, whether or not its path ends in "/".
std::string FolderName(std::string Path)
{
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    return ExtractFileName(Path);
}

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

// "3gpp" stands for the files phones write, which are named ".3gp" (".3g2" on CDMA phones).
constexpr const char* KnownVideoExtensions[] = {"avi", "tp",  "ts",  "qt",  "mpg", "3gpp", "3gp", "3g2",
                                                "flv", "mod", "mov", "mp4", "mkv", "mpeg"};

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
    const TActivityGuard scanning = FSession.RunState.Begin(TActivity::Scan);
    FSkipped.clear();
    FRecordsAtStart = RecordCount();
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
    FSession.SetStatusText(SkippedText(StatusLineChars));
}

int TSourceScan::RecordCount() const
{
    const TskSkinStringGrid& table = *FSession.Tables.StringGrid1;
    int records = 0;
    for (int r = 0; r < table.RowCount(); ++r)
        records += FSession.Tables.Source(r).HasRowId() ? 1 : 0;
    return records;
}

std::string TSourceScan::RoundText() const
{
    const int added = std::max(0, RecordCount() - FRecordsAtStart);
    std::string text = added == 0 ? "No video added" : IntToStr(added) + (added == 1 ? " video added" : " videos added");
    if (FSkipped.empty())
        return text;
    text += ". ";
    return text + SkippedText(StatusLineChars - std::min(StatusLineChars, CharCount(text)));
}

std::string TSourceScan::SkippedText(std::size_t Budget) const
{
    // The names are grouped by their reason, reasons in the order they were first met.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups; // reason, names
    for (const auto& skipped : FSkipped) {
        const std::string& why = skipped.second;
        auto group = std::find_if(groups.begin(), groups.end(), [&why](const auto& g) { return g.first == why; });
        if (group == groups.end())
            groups.push_back({why, {skipped.first}});
        else
            group->second.push_back(skipped.first);
    }
    std::string text;
    for (const auto& [why, names] : groups) {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + name;
        text += (text.empty() ? "Skipped " : "; ") + list + " (" + why + ")";
    }
    if (CharCount(text) <= Budget)
        return text;
    // Too long for the line: the count, and for a lone reason its first names, as many as fit whole;
    // for several, the count of each reason.
    std::string summary = IntToStr(static_cast<int>(FSkipped.size())) + " files skipped (";
    if (groups.size() == 1) {
        summary += groups.front().first + "):";
        for (const std::string& name : groups.front().second) {
            if (CharCount(summary) + 1 + CharCount(name) + 3 > Budget)
                break;
            summary += " " + name + ",";
        }
        summary += " …";
    } else {
        for (std::size_t g = 0; g < groups.size(); ++g)
            summary += (g == 0 ? "" : ", ") + IntToStr(static_cast<int>(groups[g].second.size())) + " " + groups[g].first;
        summary += ")";
    }
    return CutToChars(summary, Budget);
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
        if (LowerCase(ExtractFileExt(name)) == ".lnk") {
            const std::string shortcut = ExtractFileName(name);
            name = ResolveShortcut(name);
            if (Trim(name).empty()) {
                NoteSkipped(shortcut, "a damaged or empty shortcut");
                continue;
            }
        }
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
        std::vector<std::string> unreadable;
        FindFiles(folder, "*.*", *tables.filelist2, &unreadable);
        tables.filelist->AddStrings(*tables.filelist2);
        // A folder the user gave says what it brought nothing of: what could not be read, or that it
        // holds no video at all.
        for (const std::string& sub : unreadable)
            NoteSkipped(FolderName(sub), "cannot be read");
        bool video = false;
        for (int i = 0; i < tables.filelist2->Count() && !video; ++i)
            video = IsConvertibleFile(tables.filelist2->Strings(i), *tables.subVid);
        const bool folderUnread = std::find(unreadable.begin(), unreadable.end(), folder) != unreadable.end();
        if (!video && !folderUnread)
            NoteSkipped(FolderName(folder), "no video in it");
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
    for (const std::string& location : Items(*tables.dvdbox)) {
        if (Trim(location).empty())
            continue;
        if (const std::string fault = DiscFolderFault(location); !fault.empty())
            NoteSkipped(GetVolumeTitle(location), fault);
        else
            Detect(TScanKind::Dvd, location);
    }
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
    // What the round brought, and what it passed over and why, is left on the status line.
    FSession.SetStatusText(RoundText());
}

void TSourceScan::Detect(TScanKind Kind, const std::string& Name)
{
    if (!NotYetScanned(Name, Kind, *FSession.Tables.StringGrid1))
        return;
    FSession.RunControl().WaitForTool();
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
    if (HoldsOnlyHoles(Name)) {
        NoteSkipped(fileName, "holds nothing but zeros");
        return;
    }
    FSession.SetStatusText("Scanning " + fileName);
    IdentifyVideoFile(Name);
}
