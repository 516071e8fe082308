/*
 * Checks standalone helpers: title cleaning, extensions and paths, number and time formatting,
 * file searches and size limits, shell folders, drives, and whether a file is open for writing or
 * already in the table. Most tests pass literal inputs. The file tests build real files in a
 * TempFolder and resize them sparsely, so large sizes cost no disk. The in-use tests hold real
 * descriptors open while they ask.
 */
#include "app/om_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/TStringList.h"
#include "om_testing.h"

namespace fs = std::filesystem;

namespace {

using omtest::TempFolder;
using omtest::TempHome;

// --- title text -------------------------------------------------------------------------------

TEST(CleanTitleText, SeparatorsRecordedAndCaseAreCleaned)
{
    // Separators become spaces, brackets go, Recorded is dropped and words are capitalised:
    // MY_MOVIE.(2008)-Recorded gives My Movie 2008.
    EXPECT_EQ(CleanTitleText("MY_MOVIE.(2008)-Recorded"), "My Movie 2008");
    EXPECT_EQ(CleanTitleText("  a__b  "), "A B");
    EXPECT_EQ(CleanTitleText(""), "");
}

TEST(CleanTitleText, LongTitleIsCutToFiftyCharactersAndTrimmed)
{
    // 49 a's, a space and 10 b's make 60 characters; the cut at 50 leaves the 49 a's and the
    // space, and the trim then drops the space.
    const std::string sixty = std::string(49, 'a') + " " + std::string(10, 'b');
    const std::string cleaned = CleanTitleText(sixty);
    EXPECT_EQ(cleaned, "A" + std::string(48, 'a'));
}

TEST(CleanTitleText, MultiByteCharactersAreNeverSplit)
{
    std::string title;
    for (int i = 0; i < 60; ++i)
        title += "\xC3\xA9"; // é
    const std::string cleaned = CleanTitleText(title);
    // Sixty two-byte characters cut to 50 leave 100 bytes, so the limit counts characters, not
    // bytes.
    EXPECT_EQ(cleaned.size(), 100u); // 50 characters of 2 bytes
}

// --- extensions and paths ---------------------------------------------------------------------

TEST(Extensions, ExtensionIsLowerCasedWithoutDot)
{
    EXPECT_EQ(GetExtensionNoDot("/v/Clip.MPG"), "mpg");
    EXPECT_EQ(GetExtensionNoDot("/v/Clip"), "");
    TStringList ext;
    ext.Add("mkv");
    EXPECT_TRUE(IsVideoExtension("/v/a.MKV", ext));
    EXPECT_FALSE(IsVideoExtension("/v/a.txt", ext));
    TStringList none;
    EXPECT_FALSE(IsImageExtension("/v/a.iso", none));
}

TEST(Paths, StripVideoTsRemovesOnlyTheLastComponentAndKeepsCase)
{
    EXPECT_EQ(StripVideoTs("/media/Film/VIDEO_TS"), "/media/Film");
    // VIDEO_TS is matched in any case and before a trailing slash, while the rest of the path
    // keeps its own case; /VIDEO_TS leaves the root.
    EXPECT_EQ(StripVideoTs("/media/Film/video_ts/"), "/media/Film");
    EXPECT_EQ(StripVideoTs("/media/Film/Extras"), "/media/Film/Extras");
    EXPECT_EQ(StripVideoTs("/VIDEO_TS"), "/");
}

TEST(Paths, JoinUsesExactlyOneSlash)
{
    // The slashes on both sides of the join fold to one; an empty folder adds none.
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Lists, NotInListIsCaseSensitive)
{
    TStringList list;
    list.Add("Zune 30");
    EXPECT_FALSE(NotInList("Zune 30", list));
    EXPECT_TRUE(NotInList("zune 30", list));
}

// --- numbers and times --------------------------------------------------------------------------

TEST(FormatHms, RoundsHalfToEvenAndShowsHoursWithoutLeadingZero)
{
    // Seconds round half to even: 3725.4 is 1 h 2 min 5.4 s and shows 1:02:05, while 59.5 rounds
    // up to 60 and 0.5 rounds down to 0.
    EXPECT_EQ(FormatHms(3725.4), "1:02:05");
    EXPECT_EQ(FormatHms(59.5), "0:01:00");
    EXPECT_EQ(FormatHms(0.5), "0:00:00");
    EXPECT_EQ(FormatHms(36000), "10:00:00");
}

TEST(FormatSizeMB, KilobitsTimesSecondsAsMegabytes)
{
    // Video plus audio kilobits per second, times seconds, over 8000: (500 + 128) × 3600 / 8000 =
    // 282.6.
    EXPECT_EQ(FormatSizeMB(500, 128, 3600), "282.60 MB");
    EXPECT_EQ(FormatSizeMB(0, 0, 0), "0.00 MB");
    // A clip of less than half a second still makes a file.
    EXPECT_EQ(FormatSizeMB(1000, 128, 0.4), "0.06 MB");
}

TEST(ParseFloatDot, CommaCountsAsPointAndBadTextGivesZero)
{
    EXPECT_DOUBLE_EQ(ParseFloatDot("25,000"), 25.0);
    EXPECT_DOUBLE_EQ(ParseFloatDot("23.976"), 23.976);
    // Twelve characters give 0 while eleven still parse.
    EXPECT_DOUBLE_EQ(ParseFloatDot("123456789012"), 0.0); // 12 characters
    EXPECT_DOUBLE_EQ(ParseFloatDot("12345678901"), 12345678901.0);
    EXPECT_DOUBLE_EQ(ParseFloatDot(""), 0.0);
    EXPECT_DOUBLE_EQ(ParseFloatDot("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseFloatDot("nan"), 0.0);
    EXPECT_TRUE(IsFloat("1.5"));
    // IsFloat takes only a point, unlike ParseFloatDot, which also takes a comma.
    EXPECT_FALSE(IsFloat("1,5"));
}

// --- files and folders --------------------------------------------------------------------------

TEST(FindFiles, OwnFilesFirstThenSubfoldersDepthFirstWithCaseInsensitiveMask)
{
    TempFolder dir;
    dir.Write("VIDEO_TS.IFO");
    dir.Write("b/VTS_01_0.ifo");
    dir.Write("a/c/x.IFO");
    dir.Write("a/readme.txt");
    TStringList found;
    // The stale entry must be gone afterwards, so FindFiles empties the list before filling it.
    found.Add("stale");
    FindFiles(dir.Path.string(), "*.ifo", found);
    ASSERT_EQ(found.Count(), 3);
    // Own files come first, then subfolder a and then b, each searched to the bottom before the
    // next, so a/c/x.IFO precedes b/VTS_01_0.ifo; readme.txt fails the mask.
    EXPECT_EQ(found[0], dir / "VIDEO_TS.IFO");
    EXPECT_EQ(found[1], dir / "a/c/x.IFO");
    EXPECT_EQ(found[2], dir / "b/VTS_01_0.ifo");
}

TEST(FileSizes, LargeAndNonEmptyFilesAreRegularFilesAboveTheirLimits)
{
    TempFolder dir;
    fs::path big = dir.Path / "Big Film.mpg";
    std::ofstream(big).close();
    fs::resize_file(big, 900LL * 1024000 + 1024000); // sparse: costs no disk
    fs::path small = dir.Path / "small.mpg";
    std::ofstream(small) << "tiny";
    EXPECT_TRUE(IsLargeFile(big.string()));
    EXPECT_TRUE(IsNonEmptyFile(big.string()));
    EXPECT_FALSE(IsLargeFile(small.string()));
    EXPECT_FALSE(IsNonEmptyFile(small.string()));
    EXPECT_FALSE(IsNonEmptyFile(dir.Path.string()));
    // The limits are exclusive and count fractions: one byte above 1,024,000 is enough.
    fs::path edge = dir.Path / "edge.avi";
    std::ofstream(edge).close();
    fs::resize_file(edge, 1024000);
    EXPECT_FALSE(IsNonEmptyFile(edge.string()));
    fs::resize_file(edge, 1024001);
    EXPECT_TRUE(IsNonEmptyFile(edge.string()));
    fs::resize_file(edge, 900LL * 1024000 + 1);
    EXPECT_TRUE(IsLargeFile(edge.string()));
    // A large file without a volume label is named after the file less its last 4 characters.
    EXPECT_EQ(GetVolumeTitle("\"" + big.string() + "\""), "Big Film");
    // A small file keeps its extension, which the title cleaning turns into a capitalised word.
    EXPECT_EQ(GetVolumeTitle(small.string()), "Small Mpg");
}

TEST(Shortcuts, OnlyLnkFilesAreResolved)
{
    EXPECT_EQ(ResolveShortcut("/x/a.url"), "NOT a shortuct by extension!");
    EXPECT_EQ(ResolveShortcut("/x/a.LNK"), "");
}

TEST(ShellFolders, FoldersFollowHome)
{
    TempHome home;
    EXPECT_EQ(GetMyDocumentsFolder(), home / "Documents/");
    EXPECT_EQ(GetAppDataFolder(), home / ".local/share/");
    unsetenv("HOME");
    // With HOME unset, the folder lookup throws Exception instead of returning a path.
    EXPECT_THROW(GetMyDocumentsFolder(), Exception);
}

TEST(Drives, PlainFolderIsNoDvdSourceAndNoDriveRoot)
{
    TempFolder dir;
    dir.Write("VIDEO_TS/VIDEO_TS.IFO");
    // A plain folder holding VIDEO_TS is neither a DVD source nor a drive root by these checks,
    // yet it counts as ready because it exists.
    EXPECT_FALSE(IsDvdSource(dir.Path.string()));
    EXPECT_FALSE(IsDriveRoot(dir.Path.string()));
    EXPECT_TRUE(IsDriveReady(dir.Path.string()));
    EXPECT_FALSE(IsDriveReady(dir / "missing"));
}

} // namespace

#include <fcntl.h>
#include <unistd.h>

#include "app/om_tables.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

TEST(ScanState, FileOpenForWritingIsInUse)
{
    TempFolder dir;
    dir.Write("clip.avi");
    const std::string path = dir / "clip.avi";
    EXPECT_FALSE(IsFileInUse(path));
    EXPECT_FALSE(IsFileInUse(dir / "missing.avi"));
    const int reader = open(path.c_str(), O_RDONLY);
    // A reader alone does not count; only the writer opened next makes the file in use, and
    // closing both clears it again.
    EXPECT_FALSE(IsFileInUse(path));
    const int writer = open(path.c_str(), O_WRONLY);
    EXPECT_TRUE(IsFileInUse(path));
    close(writer);
    close(reader);
    EXPECT_FALSE(IsFileInUse(path));
}

TEST(ScanState, FilesInUse_OneLookAnswersEachFile_ALinkToAWrittenFileIsInUseToo)
{
    TempFolder dir;
    dir.Write("written.avi");
    dir.Write("read.avi");
    // A hard link shares the written file's inode, so it reads as in use while written.avi is open
    // for writing.
    fs::create_hard_link(dir / "written.avi", dir / "link.avi");
    const int writer = open((dir / "written.avi").c_str(), O_WRONLY);
    const int reader = open((dir / "read.avi").c_str(), O_RDONLY);
    const std::vector<bool> inUse =
        FilesInUse({dir / "read.avi", dir / "written.avi", dir / "missing.avi", dir / "link.avi", dir.Path.string()});
    EXPECT_EQ(inUse, (std::vector<bool>{false, true, false, true, false}));
    close(reader);
    close(writer);
    EXPECT_EQ(FilesInUse({dir / "written.avi"}), std::vector<bool>{false});
}

TEST(ScanState, FileIsScannedOncePerExactPath)
{
    TskSkinStringGrid table(nullptr);
    TSourceRow(table, 0).SetSourcePath("/v/Clip.avi");
    EXPECT_FALSE(NotYetScanned("/v/Clip.avi", TScanKind::Video, table));
    // Paths compare exactly, so a case difference is another file; with scan kind None the same
    // path still counts as not scanned.
    EXPECT_TRUE(NotYetScanned("/v/clip.avi", TScanKind::Video, table)); // another file on this system
    EXPECT_TRUE(NotYetScanned("/v/Clip.avi", TScanKind::None, table));
}

} // namespace
