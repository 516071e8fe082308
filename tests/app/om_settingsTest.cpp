// The settings file, the banner cycle and the help document.
#include "app/om_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "app/om_controls.h"
#include "om_testing.h"
#include "platform/rtl/TStringList.h"

using namespace omtest;

namespace {

// The shown text is the selected item's, or empty while no item is chosen (Index -1).
struct FakeCombo : IOmComboBox {
    TStringList List;
    int Index = -1;
    std::string Text() const override { return Index >= 0 ? List[Index] : std::string(); }
    int ItemIndex() const override { return Index; }
    void SetItemIndex(int Value) override { Index = Value; }
    TStrings& Items() override { return List; }
};

// Value and maximum are held as set, with no clamping, so a loaded quality lands exactly as read.
struct FakeSlider : IOmSlider {
    int V = 0, Max = 100;
    int Value() const override { return V; }
    void SetValue(int Value) override { V = Value; }
    int MaxValue() const override { return Max; }
    void SetMaxValue(int Value) override { Max = Value; }
};

// Only the text is kept: it serves as the destination line (skskinlabel1), while value and maximum
// stay fixed.
struct FakeGauge : IOmGauge {
    std::string Text;
    std::string ProgressText() const override { return Text; }
    void SetProgressText(const std::string& Value) override { Text = Value; }
    int MaxValue() const override { return 100; }
    void SetMaxValue(int) override {}
    int Value() const override { return 0; }
    void SetValue(int) override {}
};

struct Settings : ::testing::Test {
    TempFolder Dir;
    std::string Work;
    FakeCombo Device;
    FakeSlider Quality;
    FakeGauge Destination;
    bool Captions = false;
    // The change handlers append here as they run, so a test can check both which handlers ran and
    // in what order.
    std::vector<std::string> Calls;
    TSettingsControls Controls;

    void SetUp() override
    {
        Work = Dir / "";
        for (const char* d : {"iPod Classic/Nano/Video", "Zune 30", "Windows Mobile"})
            Device.List.Add(d);
        Device.Index = 0;
        Quality.V = 50;
        Controls.devicebox = &Device;
        Controls.vq = &Quality;
        Controls.skskinlabel1 = &Destination;
        Controls.ClosedCaptions = [this] { return Captions; };
        Controls.SetClosedCaptions = [this](bool V) { Captions = V; };
        // Picking a device resets the quality to 50, so a load must apply the saved quality after
        // the device change or the saved value would be lost.
        Controls.deviceboxChange = [this] {
            Calls.push_back("device");
            Quality.V = 50; // the device's default quality
        };
        Controls.vqChange = [this] { Calls.push_back("quality " + std::to_string(Quality.V)); };
    }
    // Written in binary so the CRLF line ends and any odd bytes reach the file unchanged.
    void WriteFile(const std::string& Text) { std::ofstream(SettingsFileName(Work), std::ios::binary) << Text; }
};

} // namespace

TEST_F(Settings, SavedChoicesComeBackInTheOrderTheHandlersNeed)
{
    Device.Index = 1;
    Quality.V = 77;
    Destination.Text = "/home/u/My \"Videos\"/";
    Captions = true;
    ASSERT_TRUE(SaveSettings(Work, Controls));
    std::ifstream in(SettingsFileName(Work), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Four CRLF lines in a fixed order: device name, quality, destination (quotes kept as they
    // are) and the captions flag.
    EXPECT_EQ(text, "Zune 30\r\n77\r\n/home/u/My \"Videos\"/\r\nCC ON\r\n");

    Device.Index = 0;
    Quality.V = 10;
    Destination.Text.clear();
    Captions = false;
    ASSERT_TRUE(LoadSettings(Work, Controls));
    EXPECT_EQ(Device.Index, 1);
    EXPECT_EQ(Quality.V, 77);
    EXPECT_EQ(Destination.Text, "/home/u/My \"Videos\"/");
    EXPECT_TRUE(Captions);
    // The device handler ran first and reset the quality to 50; the quality set afterwards, with
    // its own handler, brings back 77.
    EXPECT_EQ(Calls, (std::vector<std::string>{"device", "quality 77"}));
}

TEST_F(Settings, ThreeLinesLeaveTheCaptionsAlone_AndOnlyOnTurnsThemOn)
{
    Captions = true;
    // Only three lines, so there is no captions line and the true set above must survive the load.
    WriteFile("Zune 30\r\n60\r\n/tmp/out/\r\n");
    LoadSettings(Work, Controls);
    EXPECT_TRUE(Captions);
    // "CC ON" as the program writes it, and in any other case.
    for (const std::string on : {"CC ON", "cc on", "Cc On"}) {
        Captions = false;
        WriteFile("Zune 30\r\n60\r\n/tmp/out/\r\n" + on + "\r\n");
        LoadSettings(Work, Controls);
        EXPECT_TRUE(Captions) << on;
    }
    Captions = false;
    WriteFile("Zune 30\r\n60\r\n/tmp/out/\r\nCC OFF\r\n");
    LoadSettings(Work, Controls);
    EXPECT_FALSE(Captions);
}

TEST_F(Settings, AGarbledFileKeepsWhatItCannotRead)
{
    // The unknown device keeps index 0, and "fast" is no number, so the quality keeps the 50 the
    // device handler leaves; the missing destination stays empty.
    WriteFile("No Such Phone\r\nfast\r\n");
    ASSERT_TRUE(LoadSettings(Work, Controls));
    EXPECT_EQ(Device.Index, 0);
    EXPECT_EQ(Quality.V, 50); // the device's default, not a conversion error
    EXPECT_EQ(Destination.Text, "");

    // The length 11 is given so the string keeps its leading NUL byte.
    WriteFile(std::string("\0\xff\xfe garbage", 11));
    EXPECT_NO_THROW(LoadSettings(Work, Controls));
    // A destination line names a folder or a place for one, or it is not taken: not a relative name
    // (made where the program was started), the bytes of a damaged file, a file, or below one.
    const std::string file = Dir.Write("a file");
    // Of these five lines, only the last is taken: an absolute folder that does not exist yet.
    for (const std::string& line : {std::string("out"), std::string("/\x01\xd3", 3), file, file + "/x/", Dir / "to/make/"}) {
        WriteFile("Zune 30\r\n60\r\n" + line + "\r\n");
        LoadSettings(Work, Controls);
        EXPECT_EQ(Destination.Text, line == Dir / "to/make/" ? line : "") << line;
    }
    // A work folder that does not exist makes the load report failure.
    EXPECT_FALSE(LoadSettings(Dir / "missing/", Controls));
}

// 64 MB of empty lines after four good ones, read in a child whose address space is bounded far
// below what keeping every line takes. (The sanitizer's shadow memory does not fit such a bound.)
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(Settings, AHugeFileIsReadNoFurtherThanItsFourLines)
{
    // 64 << 20 is 67,108,864 newlines after the four real lines.
    std::ofstream(SettingsFileName(Work), std::ios::binary) << "Zune 30\n60\n" << Work << "\nCC ON\n" << std::string(64 << 20, '\n');
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The bound is the process's present size in pages (first field of statm) times the page size,
    // plus 256 MB: room to run, far too little to keep millions of lines.
    const rlim_t bound = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256u << 20);
    const pid_t child = fork();
    // Only the child lowers its limit, so the test process keeps its own address space; _exit
    // leaves without running the parent's exit handlers or static destructors.
    if (child == 0) {
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
        try {
            // Exit 0 only when all four lines were taken; 1 for wrong choices, 2 when the load
            // threw, such as on a failed allocation.
            _exit(LoadSettings(Work, Controls) && Quality.V == 60 && Destination.Text == Work && Captions ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal also yields a nonzero status.
    EXPECT_EQ(status, 0) << "1: wrong choices, 2: out of memory";
}
#endif

TEST_F(Settings, AFailedSaveKeepsTheOldFile)
{
    WriteFile("Zune 30\r\n60\r\n/tmp/out/\r\nCC OFF\r\n");
    // A folder where the scratch file would go: the write fails before the old file is touched.
    std::filesystem::create_directory(SettingsFileName(Work) + ".new");
    EXPECT_FALSE(SaveSettings(Work, Controls));
    TStringList back;
    back.LoadFromFile(SettingsFileName(Work));
    EXPECT_EQ(back[0], "Zune 30");
}

TEST(Banner, CyclesThroughItsNineteenLinesAndOpensThePage)
{
    TBanner banner;
    std::vector<std::string> shown;
    std::vector<std::string> opened;
    banner.SetCaption = [&](const std::string& T) { shown.push_back(T); };
    banner.Open = [&](const std::string& T) {
        opened.push_back(T);
        return true;
    };
    for (int i = 0; i < BannerCount + 1; ++i)
        banner.Tick();
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[19], shown[0]);
    EXPECT_EQ(shown[0], BannerText(0));
    banner.Tick();
    EXPECT_EQ(shown.back(), BannerText(1));
    banner.Click();
    EXPECT_EQ(opened, std::vector<std::string>{BannerPage});
}

TEST(Help, TheBuildMakesTheDocumentBesideTheProgram)
{
    std::ifstream in(std::string(OMBRIX_BINARY_DIR) + "/help.pdf", std::ios::binary);
    ASSERT_TRUE(in) << "no help.pdf beside the program";
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << "a cut document";
    int pages = 0;
    // Each "/Type /Page" found counts, except those going on to "/Type /Pages" (12 characters),
    // the tree nodes that group pages.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    // Every topic of the help: a few pages, not an empty document.
    EXPECT_GE(pages, 3);
}

TEST(Help, OpensTheDocumentBesideTheProgram)
{
    std::string opened;
    OpenHelp([&](const std::string& T) {
        opened = T;
        return true;
    });
    EXPECT_EQ(opened, ProgramFolder() + "help.pdf");
    // A leading slash shows the help path is absolute, not relative to where the program was
    // started.
    EXPECT_EQ(opened.front(), '/');
}
