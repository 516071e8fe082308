// The names of a conversion's output: the base name, the first free name (a link that points nowhere
// counts as taken everywhere), the final name, and the file-name limit.
#include "app/om_outputname.h"

#include <unistd.h>

#include "app/om_tables.h"
#include "om_testing.h"

using namespace omtest;

namespace {

// The user's link under a name, pointing at nothing.
void DanglingLink(const TempFolder& Dir, const std::string& Name)
{
    fs::create_symlink(Dir / "nowhere", Dir.Path / Name);
}

} // namespace

TEST(FreeName, CountsPastEveryTakenName_ALinkToNothingIsTaken)
{
    TempFolder dir;
    const std::string stem = dir / "Film";
    EXPECT_EQ(FreePath(stem, "", ".mp4"), stem + ".mp4");
    dir.Write("Film.mp4");
    for (int n = 1; n <= 98; ++n)
        dir.Write("Film(" + std::to_string(n) + ").mp4");
    EXPECT_EQ(FreePath(stem, "", ".mp4"), stem + "(99).mp4");
    DanglingLink(dir, "Film(99).mp4");
    EXPECT_EQ(FreePath(stem, "", ".mp4"), stem + "(100).mp4");
    DanglingLink(dir, "Film (incomplete).mp4");
    EXPECT_EQ(IncompletePath(stem + ".mp4"), stem + " (incomplete)(1).mp4");
}

TEST(ChooseOutputNames, TakenPartFilesMoveTheName_ALinkToNothingToo)
{
    TComponent owner{nullptr};
    TOmTables tables{&owner};
    TempFolder dir;
    TJobRow job = tables.Job(AppendRow(*tables.convertgrid));
    job.SetEncoder("mencoder");
    job.SetOutputFolder(dir.Path.string() + "/");
    SetJobOutputName(job, "Film", "mp4");
    EXPECT_EQ(ChooseOutputNames(job, 1).Name, "Film");
    dir.Write("Film.mp4");
    DanglingLink(dir, "Film(1).mp4");
    EXPECT_EQ(ChooseOutputNames(job, 1).Name, "Film(2)");
    // A split job: any part's file taken moves every part's name.
    DanglingLink(dir, "Film03.mp4");
    EXPECT_EQ(ChooseOutputNames(job, 3).Name, "Film(1)");
    // "mp4x": the ".mp4" result and the encoder's "temp.mp4x" are both kept free.
    SetJobOutputName(job, "Clip", "mp4x");
    dir.Write("Clip.mp4");
    DanglingLink(dir, "temp.mp4x");
    const TOutputNames mp4x = ChooseOutputNames(job, 1);
    EXPECT_TRUE(mp4x.Mp4x);
    EXPECT_EQ(mp4x.Name, "Clip(1)");
    EXPECT_EQ(mp4x.TempName, "temp(1)");
}

TEST(GiveFinalName, ATakenFinalNameIsNeverReplaced_ALinkToNothingNotWrittenThrough)
{
    TempFolder dir;
    const std::string final = dir / "Film.mp4";
    const std::string working = WorkingOutputPath(final);
    EXPECT_EQ(working, dir / ("Film (converting " + std::to_string(getpid()) + ").mp4"));
    DanglingLink(dir, "Film.mp4");
    dir.Write(fs::path(working).filename().string(), 10);
    EXPECT_EQ(GiveFinalName(working, final), dir / "Film(1).mp4");
    EXPECT_EQ(fs::file_size(dir / "Film(1).mp4"), 10u);
    EXPECT_TRUE(fs::is_symlink(final));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // What a run wrote under its working name reads back as the final name it was for.
    std::string parsed;
    DWORD pid = 0;
    ASSERT_TRUE(ParseWorkingName(dir.Path.string(), fs::path(WorkingOutputPath(final)).filename().string(), parsed, pid));
    EXPECT_EQ(parsed, final);
    EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
}

TEST(OutputBaseName, SafeName_TitleOrRowNumberWhenEmpty_CutWholeCharactersAtTheLimit)
{
    EXPECT_EQ(SafeOutputName("../../etc/x"), "etcx");
    EXPECT_EQ(SafeOutputName("-o evil"), "o evil");
    EXPECT_EQ(SafeOutputName(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(SafeOutputName("say \"hi\""), "say \"hi\"");
    EXPECT_EQ(SafeOutputName("..."), "");

    TComponent owner{nullptr};
    TOmTables tables{&owner};
    tables.Source(AppendRow(*tables.StringGrid1)).SetRowId();
    TSourceRow source = tables.Source(AppendRow(*tables.StringGrid1));
    source.SetTitle("Holiday");
    source.SetOutputName("...");
    EXPECT_EQ(OutputBaseName(source, "mp4").Name, "Holiday");
    source.SetTitle("");
    EXPECT_EQ(OutputBaseName(source, "mp4").Name, "00001");
    EXPECT_FALSE(OutputBaseName(source, "mp4").Shortened);
    // Three-byte characters: the cut never splits one, and the longest name written for it fits. Where
    // the cut falls depends on the process id's digits; a lead of none, one and two bytes puts it
    // inside a character for one of them, whatever that id is.
    for (const std::string lead : {"", "a", "ab"}) {
        std::string title = lead;
        for (int i = 0; i < 100; ++i)
            title += "\xE6\x98\xA0";
        source.SetOutputName(title);
        const TOutputBaseName base = OutputBaseName(source, "mp4");
        EXPECT_TRUE(base.Shortened);
        EXPECT_EQ((base.Name.size() - lead.size()) % 3, 0u) << "lead of " << lead.size();
        EXPECT_EQ(title.rfind(base.Name, 0), 0u);
        const std::string longest = fs::path(WorkingOutputPath("/d/" + base.Name + "(999)001.mp4")).filename().string();
        EXPECT_LE(longest.size() + 5, kFileNameLimit); // and the working name's own counter
    }
}
