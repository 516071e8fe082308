// Titles as long as a file name allows: the working name, the final one and the rest must all fit
// within 255 bytes, so the title is cut (never inside a character) and the user is told; the file the
// job makes is whole.
#include "om_convertTesting.h"
#include "om_probeTesting.h"

#include "platform/sys/CommandLine.h"

using namespace omtest;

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
    ConvertQueue(Form->Session(), *Form, Options);

    // Each title's file is named by its start, cut at a character's edge, and is whole.
    for (const auto& entry : fs::directory_iterator(Dest)) {
        const std::string name = entry.path().filename().string(), stem = entry.path().stem().string();
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(entry.path().extension(), ".avi") << name;
        const std::string& title = titles[stem[0] == 'a' ? 0 : 1];
        EXPECT_TRUE(stem.size() < title.size() && title.compare(0, stem.size(), stem) == 0 &&
                    (static_cast<unsigned char>(title[stem.size()]) & 0xC0) != 0x80) << name;
        EXPECT_NEAR(ProbeSeconds(entry.path().string()), 4, 0.3) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Dest), fs::directory_iterator()), 2);
    for (int row : AddedRows)
        EXPECT_EQ(Source(row).Selected(), TSelection::Done);
    EXPECT_NE(Form->status->ProgressText().find("shortened"), std::string::npos) << Form->status->ProgressText();
}
