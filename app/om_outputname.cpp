#include "app/om_outputname.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/om_functions.h"
#include "app/om_jobrow.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

namespace fs = std::filesystem;

namespace {

// What a working name adds after the output's base name: " (converting <id>)".
const std::string WorkingMarkStart = " (converting ";

std::string WorkingMark()
{
    return WorkingMarkStart + IntToStr(static_cast<int64_t>(getpid())) + ")";
}

// Folder + base name and extension of a path ("/d/a b.mp4" -> "/d/a b", ".mp4").
void SplitName(const std::string& Path, std::string& Stem, std::string& Ext)
{
    Ext = ExtractFileExt(Path);
    Stem = Path.substr(0, Path.size() - Ext.size());
}

// Whether any part's file of base name Name is taken under any of the extensions.
bool AnyPartFileTaken(const TOutputNames& Names, const std::string& Name, const std::vector<std::string>& Exts)
{
    for (const std::string& e : Exts)
        for (int k = 0; k < Names.PartCount; ++k)
            if (NameTaken(PartOutputPath(Names.Encoder, Names.Folder, Name, e, k, Names.PartCount)))
                return true;
    return false;
}

// Name itself, or the first of "Name(1)", "Name(2)", ... whose part files are all free.
std::string FreeBaseName(const TOutputNames& Names, const std::string& Name, const std::vector<std::string>& Exts)
{
    std::string candidate = Name;
    for (int c = 1; AnyPartFileTaken(Names, candidate, Exts); ++c)
        candidate = Name + "(" + IntToStr(c) + ")";
    return candidate;
}

} // namespace

bool NameTaken(const std::string& Path)
{
    std::error_code error;
    // symlink_status: the link itself is looked at, never what it points to.
    return fs::exists(fs::symlink_status(Path, error));
}

std::string SafeOutputName(const std::string& Name)
{
    std::string safe;
    safe.reserve(Name.size());
    for (char c : Name)
        if (c != '/' && c != '\0')
            safe += c;
    // A leading "-" would read as a tool option, a leading "." as a hidden file or a way up.
    std::size_t start = 0;
    while (start < safe.size() && (safe[start] == '-' || safe[start] == '.' || static_cast<unsigned char>(safe[start]) <= ' '))
        ++start;
    return TrimRight(safe.substr(start));
}

std::string TitleWithinNameLimit(const std::string& Title, const std::string& Ext)
{
    // The longest a name written for the title gets: "(999)" when the name is taken, a part's number
    // (three digits), the working mark with its counter ("(incomplete)" is shorter), the extension.
    const std::size_t added = 5 + 3 + WorkingMark().size() + 5 + 1 + Ext.size();
    if (Title.size() + added <= kFileNameLimit)
        return Title;
    std::size_t cut = kFileNameLimit > added ? kFileNameLimit - added : 0;
    // Never inside a character: its continuation bytes (10xxxxxx) go with it.
    while (cut > 0 && (static_cast<unsigned char>(Title[cut]) & 0xC0) == 0x80)
        --cut;
    return TrimRight(Title.substr(0, cut));
}

TOutputBaseName OutputBaseName(const TSourceRow& Source, const std::string& Ext)
{
    std::string name = SafeOutputName(Source.OutputName());
    if (name.empty())
        name = SafeOutputName(Source.Title());
    if (name.empty())
        name = Format("%5.5d", {Source.Index()});
    TOutputBaseName base;
    base.Name = TitleWithinNameLimit(name, Ext);
    base.Shortened = base.Name != name;
    return base;
}

std::string PartOutputPath(const std::string& Encoder, const std::string& Folder, const std::string& Name,
                           const std::string& Ext, int k, int n)
{
    std::string number;
    if (n > 1)
        number = Encoder == "ffmpeg" ? IntToStr(k + 1) : Format("%2.2d", {k + 1});
    return Folder + Name + number + "." + Ext;
}

TOutputNames ChooseOutputNames(const TJobRow& Job, int PartCount)
{
    TOutputNames names;
    names.Encoder = Job.Encoder();
    names.Folder = Job.OutputFolder();
    names.Ext = Job.OutputExt();
    names.PartCount = PartCount;
    // An "mp4x" job has mencoder write "temp.mp4x" and is judged on the ".mp4" file, which only
    // another step makes; both names must be free, so an older ".mp4" is never taken for the result.
    names.Mp4x = names.Encoder == "mencoder" && names.Ext == "mp4x";
    names.Name = FreeBaseName(names, Job.OutputName(),
                              names.Mp4x ? std::vector<std::string>{names.Ext, "mp4"}
                                         : std::vector<std::string>{names.Ext});
    // The scratch name is made free the same way: a "temp.mp4x" of the user's is never overwritten.
    names.TempName = names.Mp4x ? FreeBaseName(names, "temp", {names.Ext}) : std::string();
    return names;
}

std::string FreePath(const std::string& Stem, const std::string& Mark, const std::string& Ext)
{
    std::string name = Stem + Mark + Ext;
    for (int n = 1; NameTaken(name); ++n)
        name = Stem + Mark + "(" + IntToStr(n) + ")" + Ext;
    return name;
}

std::string WorkingOutputPath(const std::string& FinalPath)
{
    std::string stem, ext;
    SplitName(FinalPath, stem, ext);
    return FreePath(stem, WorkingMark(), ext);
}

bool ParseWorkingName(const std::string& Folder, const std::string& Name, std::string& FinalPath, DWORD& Pid)
{
    std::string stem, ext;
    SplitName(Name, stem, ext);
    const std::size_t mark = stem.rfind(WorkingMarkStart);
    if (mark == std::string::npos || mark == 0)
        return false;
    std::size_t at = mark + WorkingMarkStart.size();
    const auto digitsAt = [&stem](std::size_t From) {
        std::size_t end = From;
        while (end < stem.size() && end - From < 10 && stem[end] >= '0' && stem[end] <= '9')
            ++end;
        return end;
    };
    std::size_t end = digitsAt(at);
    if (end == at || end >= stem.size() || stem[end] != ')')
        return false;
    Pid = static_cast<DWORD>(std::stoull(stem.substr(at, end - at)));
    at = end + 1;
    // The counter a working name takes when one of its name is there.
    if (at < stem.size()) {
        end = at + 1 < stem.size() && stem[at] == '(' ? digitsAt(at + 1) : at;
        if (end == at + 1 || end == at || end + 1 != stem.size() || stem[end] != ')')
            return false;
    }
    FinalPath = WithTrailingSlash(Folder) + stem.substr(0, mark) + ext;
    return Pid > 0;
}

std::string IncompletePath(const std::string& FinalPath)
{
    std::string stem, ext;
    SplitName(FinalPath, stem, ext);
    return FreePath(stem, " (incomplete)", ext);
}

std::string GiveFinalName(const std::string& WorkingPath, const std::string& FinalPath)
{
    if (WorkingPath == FinalPath)
        return FileExists(FinalPath) ? FinalPath : std::string();
    std::string stem, ext;
    SplitName(FinalPath, stem, ext);
    // RenameFile never replaces: a name taken between the look and the rename makes it fail, and the
    // next free one is tried.
    for (int attempt = 0; attempt < 100 && FileExists(WorkingPath); ++attempt) {
        const std::string target = FreePath(stem, "", ext);
        if (RenameFile(WorkingPath, target))
            return target;
    }
    return std::string();
}

void SetJobOutputName(TJobRow& Job, const std::string& Name, const std::string& Ext)
{
    Job.SetOutputName(Name);
    Job.SetOutputExt(Ext);
    Job.SetOutputFile(Name + "." + Ext);
}

void SetJobOutputFile(TJobRow& Job, const std::string& Path)
{
    const std::string file = ExtractFileName(Path);
    const std::string ext = ExtractFileExt(file);
    SetJobOutputName(Job, file.substr(0, file.size() - ext.size()), ext.empty() ? std::string() : ext.substr(1));
}
