#include "app/om_scan.h"

#include "app/TSystemServices.h"
#include "app/om_dvdscan.h"
#include "app/om_functions.h"
#include "app/om_runcontrol.h"
#include "app/om_scanahead.h"
#include "app/om_session.h"
#include "app/om_sourcecontent.h"
#include "app/om_tables.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/TOwnedFd.h"
#include "platform/vcl/TApplication.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsFileReadable(const std::string& Path)
{
    // Read access is all identification needs: read-only files and read-only media are sources too.
    return TOwnedFd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)).Get() >= 0;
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

// True when the file begins as the menu file of a disc does, with "DVDVIDEO-VMG": anything else is
// no title map the player can use.
bool HasIfoMark(const std::string& Path)
{
    const std::string mark = "DVDVIDEO-VMG";
    const TOwnedFd file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    std::string head(mark.size(), '\0');
    return file.Get() >= 0 && ::read(file.Get(), head.data(), head.size()) == static_cast<ssize_t>(head.size()) && head == mark;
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
    // A menu file whose backup is no better gives the player nothing to find the titles by: it
    // finds none, and the disc would bring nothing without a word.
    if (!HasIfoMark(ifo) && !HasIfoMark(backup))
        return "the disc's title map is damaged";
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

// A list the round appends to, each item once. What it holds is kept in a set beside it: a folder of
// many thousand files would otherwise compare every name with every name before it.
class TListOnce {
public:
    explicit TListOnce(TStrings& List) : FList(List)
    {
        for (int i = 0; i < List.Count(); ++i)
            FHeld.insert(List.Strings(i));
    }
    void Add(const std::string& Item)
    {
        if (FHeld.insert(Item).second)
            FList.Add(Item);
    }

private:
    TStrings& FList;
    std::unordered_set<std::string> FHeld;
};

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
    // Only a Stop given during this round ends it; one that ended an earlier conversion does not.
    FSession.RunState.AbortRequested = false;
    FLastServed = std::chrono::steady_clock::now();
    FSkipped.clear();
    FSkippedCount = 0;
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
    // Grouped by reason as they come, reasons in the order first met: the status line is made again
    // for each skip, so its text must not cost more than what it shows.
    auto group = std::find_if(FSkipped.begin(), FSkipped.end(), [&Why](const TSkipGroup& g) { return g.Why == Why; });
    if (group == FSkipped.end())
        group = FSkipped.insert(FSkipped.end(), TSkipGroup{Why, {}});
    group->Names.push_back(Name);
    ++FSkippedCount;
    FSession.SetStatusText(SkippedText(StatusLineChars));
}

bool TSourceScan::RoundStopped()
{
    // A round reads and sorts names for as long as a folder holds them: the window's messages are
    // served every few hundredths of a second meanwhile, so it answers, and Stop or a close ends it.
    constexpr auto ServeEvery = std::chrono::milliseconds(40);
    if (const auto now = std::chrono::steady_clock::now(); now - FLastServed >= ServeEvery) {
        FLastServed = now;
        Application->ProcessMessages();
    }
    return FSession.RunState.AbortRequested || Application->Terminated();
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

namespace {

std::string FileCount(std::size_t Files)
{
    return IntToStr(static_cast<int>(Files)) + (Files == 1 ? " file" : " files");
}

} // namespace

std::string TSourceScan::SkippedText(std::size_t Budget) const
{
    // Every name with its reason, as long as that fits; the text is given up as soon as it does not,
    // so that a round that skips thousands of names does not make their whole list at each skip.
    std::string text;
    std::size_t chars = 0;
    bool fits = true;
    for (std::size_t g = 0; g < FSkipped.size() && fits; ++g) {
        const TSkipGroup& group = FSkipped[g];
        for (std::size_t n = 0; n < group.Names.size() && fits; ++n) {
            const std::string part = (n > 0 ? ", " : g == 0 ? "Skipped " : "; ") + group.Names[n];
            chars += CharCount(part);
            fits = chars <= Budget;
            text += part;
        }
        const std::string why = " (" + group.Why + ")";
        chars += CharCount(why);
        fits = fits && chars <= Budget;
        text += why;
    }
    if (fits)
        return text;
    // Too long for the line: the count, then the names as many as fit whole, then for several
    // reasons each one's share (the whole list is the line's detail). A lone reason comes first:
    // "200 files skipped (too small): clip 001.mp4, …".
    std::string summary = FileCount(FSkippedCount) + " skipped";
    if (FSkipped.size() == 1)
        summary += " (" + FSkipped.front().Why + ")";
    summary += ":";
    std::size_t summaryChars = CharCount(summary);
    bool allNamed = true;
    for (std::size_t g = 0; g < FSkipped.size() && allNamed; ++g) {
        for (std::size_t n = 0; n < FSkipped[g].Names.size() && allNamed; ++n) {
            const std::string part = std::string(g + n > 0 ? ", " : " ") + FSkipped[g].Names[n];
            const std::size_t partChars = CharCount(part);
            allNamed = summaryChars + partChars + 3 <= Budget; // room left for ", …"
            if (allNamed) {
                summary += part;
                summaryChars += partChars;
            }
        }
    }
    if (!allNamed)
        summary += summary.back() == ':' ? " …" : ", …";
    if (FSkipped.size() > 1) {
        summary += " (";
        for (std::size_t g = 0; g < FSkipped.size(); ++g)
            summary += (g == 0 ? "" : ", ") + IntToStr(static_cast<int>(FSkipped[g].Names.size())) + " " + FSkipped[g].Why;
        summary += ")";
    }
    return CutToChars(summary, Budget);
}

std::string TSourceScan::SkippedList() const
{
    // Every name with its reason, one reason a line; past a few hundred names the rest are counted,
    // as no one reads that many from a hint.
    constexpr std::size_t MostNames = 300;
    std::string list;
    std::size_t named = 0;
    for (const TSkipGroup& group : FSkipped) {
        std::string names;
        std::size_t left = 0;
        for (const std::string& name : group.Names) {
            if (named < MostNames) {
                names += (names.empty() ? "" : ", ") + name;
                ++named;
            } else {
                ++left;
            }
        }
        if (!names.empty())
            list += (list.empty() ? "" : "\n") + group.Why + ": " + names + (left > 0 ? " and " + FileCount(left) + " more" : "");
        else
            list += (list.empty() ? "" : "\n") + group.Why + ": " + FileCount(left);
    }
    return list;
}

void TSourceScan::ScanList(TStrings& Names)
{
    TOmTables& tables = FSession.Tables;
    for (std::string name : Items(Names)) {
        if (RoundStopped())
            break;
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
        std::vector<TUnreadFolder> unreadable;
        const bool whole = FindFiles(folder, "*.*", *tables.filelist2, &unreadable, [this] { return !RoundStopped(); });
        if (!whole)
            break;
        tables.filelist->AddStrings(*tables.filelist2);
        // A folder the user gave says what it brought nothing of: what could not be read or entered,
        // or that it holds no video at all.
        for (const TUnreadFolder& sub : unreadable)
            NoteSkipped(FolderName(sub.Path), sub.Why);
        bool video = false;
        for (int i = 0; i < tables.filelist2->Count() && !video; ++i)
            video = IsConvertibleFile(tables.filelist2->Strings(i), *tables.subVid);
        const bool folderUnread = std::any_of(unreadable.begin(), unreadable.end(),
                                              [&folder](const TUnreadFolder& Unread) { return Unread.Path == folder; });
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
    TListOnce vobs(*tables.voblist), videos(*tables.videobox);
    for (const std::string& file : Items(Files)) {
        if (RoundStopped())
            break;
        if (GetExtensionNoDot(file) == "vob")
            vobs.Add(file);
        else if (IsConvertibleFile(file, *tables.subVid))
            videos.Add(file);
    }
    tables.filelist->Clear();
    ScanDVD(*tables.voblist);
}

void TSourceScan::ScanDVD(TStrings& Candidates)
{
    TOmTables& tables = FSession.Tables;
    TListOnce discs(*tables.dvdbox), videoFiles(*tables.videobox);
    std::map<std::string, bool> discFolders; // whether a folder holds IFO files, looked at once
    for (const std::string& q : Items(Candidates)) {
        if (RoundStopped())
            break;
        if (IsDvdSource(q))
            discs.Add(NormaliseLocation(q));
        if (GetExtensionNoDot(q) == "vob") {
            // A disc's VOB files lie beside its IFO files; a VOB elsewhere (next to a DVD folder, say)
            // is a video file of its own.
            const std::string folder = ExtractFilePath(q);
            auto known = discFolders.find(folder);
            if (known == discFolders.end())
                known = discFolders.emplace(folder, HoldsIfoFiles(folder)).first;
            if (!known->second)
                videoFiles.Add(q);
            else
                discs.Add(NormaliseLocation(StripVideoTs(folder)));
        }
    }
    tables.voblist->Clear();
    for (const std::string& location : Items(*tables.dvdbox)) {
        if (RoundStopped())
            break;
        if (Trim(location).empty())
            continue;
        if (const std::string fault = DiscFolderFault(location); !fault.empty())
            NoteSkipped(GetVolumeTitle(location), fault);
        else
            Detect(TScanKind::Dvd, location);
    }
    const std::vector<std::string> videos = Items(*tables.videobox);
    // The files' tool runs are made side by side ahead of the chain, where the system can run them so;
    // only those with something in them are its business (looked at here, where the window answers).
    std::vector<std::string> withData;
    for (const std::string& file : videos)
        if (!RoundStopped() && IsNonEmptyFile(file))
            withData.push_back(file);
    std::unique_ptr<TScanAhead> ahead;
    if (FSystem.RunsToolsAhead() && !RoundStopped()) {
        TScanAhead::TAddRow addRow;
        if (RowsHavePictures && RowsHavePictures())
            addRow = [this](int Row) {
                if (OnAddItem)
                    OnAddItem(Row);
            };
        ahead = std::make_unique<TScanAhead>(FSession, withData, [this](const std::string& Line) { ReadToolLine(Line, true); },
                                             std::move(addRow));
    }
    const TValueGuard seat(FAhead, ahead.get());
    for (const std::string& file : videos) {
        if ((ahead && ahead->Stopped()) || RoundStopped())
            break;
        // A link to nowhere, or a file gone since the folder was read, is said as well.
        if (IsNonEmptyFile(file))
            Detect(TScanKind::Video, file);
        else
            NoteSkipped(ExtractFileName(file), IsSpecialFile(file) ? NotARegularFile : FileExists(file) ? "too small" : "not found");
        if (ahead)
            ahead->BuildReadyRows();
    }
    if (ahead)
        ahead->Finish();
    // What the round brought, and what it passed over and why, is left on the status line; its
    // detail names every name passed over, with why.
    FSession.SetStatusText(RoundText(), SkippedList());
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
    // Asked at the file's own turn: one a program started writing since the round began is passed
    // over, and one that was being written then but is closed by now is identified (the look-ahead
    // made no run for it, so the chain runs its tools itself).
    if (IsFileInUse(Name)) {
        NoteSkipped(fileName, "in use");
        return;
    }
    if (const std::string fault = SourceContentFault(Name); !fault.empty()) {
        NoteSkipped(fileName, fault);
        return;
    }
    FSession.SetStatusText("Scanning " + fileName);
    IdentifyVideoFile(Name);
}
