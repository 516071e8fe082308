// Titles as long as a file name allows: the working name, the final one and the rest must all fit
// within 255 bytes, so the title is cut (never inside a character) and the user is told; the file the
// job makes is whole.
#include "om_convertTesting.h"
#include "om_probeTesting.h"

#include "platform/sys/CommandLine.h"

#include <algorithm>

using namespace omtest;

namespace {

// The part of Name before its extension, and whether it is Title's start cut at a character's edge.
bool StartsAtACharacterEdge(const std::string& Name, const std::string& Title)
{
    const std::string stem = fs::path(Name).stem().string();
    return stem.size() < Title.size() && Title.compare(0, stem.size(), stem) == 0 &&
           (static_cast<unsigned char>(Title[stem.size()]) & 0xC0) != 0x80;
}

} // namespace

TEST_F(ConvertFixture, TitlesAtTheNameLimit_OneAndThreeByteCharacters_ShortenedWholeAndSaid)
{
    std::string cjk;
    for (int i = 0; i < 83; ++i)
        cjk += "\xE6\x98\xA0"; // one character of three bytes: 249 bytes, ".avi" makes 253
    const std::vector<std::string> titles{std::string(251, 'a'), cjk};
    // Noisy, so that the program takes it (it leaves files of about a megabyte alone).
    const std::string clip = Dir / "clip.avi";
    ASSERT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=sample_rate=44100 "
                         "-t 4 -vf noise=alls=40:allf=t -c:v mpeg4 -q:v 2 -c:a mp3 " + QuoteArg(clip)));
    std::vector<std::string> sources;
    for (const std::string& title : titles) {
        sources.push_back(Dir / (title + ".avi"));
        fs::copy_file(clip, sources.back());
    }
    Form->DropFiles(sources);
    Form->ScanTimerTimer(Form->ScanTimer);
    ASSERT_EQ(AddedRows.size(), 2u) << Form->status->ProgressText();
    Choose("Windows Mobile");
    ConvertQueue(*Form, Options);

    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(Dest))
        made.push_back(entry.path().filename().string());
    ASSERT_EQ(made.size(), 2u) << ::testing::PrintToString(made) << "\n" << Form->status->ProgressText();
    for (const std::string& title : titles) {
        const auto it = std::find_if(made.begin(), made.end(), [&](const std::string& n) { return StartsAtACharacterEdge(n, title); });
        ASSERT_NE(it, made.end()) << "no file named by the start of a " << title.size() << "-byte title";
        EXPECT_LE(it->size(), 255u);
        EXPECT_EQ(fs::path(*it).extension(), ".avi");
        EXPECT_NEAR(ProbeSeconds(Dest + *it), 4, 0.3) << *it;
    }
    for (int row : AddedRows)
        EXPECT_EQ(Cell(SourceRecord::Selected, row), "Done");
    EXPECT_NE(Form->status->ProgressText().find("shortened"), std::string::npos) << Form->status->ProgressText();
}
