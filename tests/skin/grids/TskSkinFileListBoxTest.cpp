/*
 * Tests for the skinned file list box, run on a form inside the FileCtrlTest fixture. The fixture
 * fills a temporary folder with one subfolder and three files, and it places the list on the form.
 * Each test drives the list through its directory, mask, file type, file name or linked edit, and
 * then checks the listed strings, the selection or the cursors the headless backend recorded.
 */
#include "skin/grids/TskSkinFileListBox.h"

#include <algorithm>
#include <vector>

#include "FileCtrlTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/TCustomEdit.h"
#include "platform/vcl/TScreen.h"

using filectrltest::FileCtrlTest;

namespace {

// Fixture holding the list under test and the folder it lists; SetUp runs the base fixture's SetUp
// first, so Temp, Form and Touch are ready.
struct FileListBox : FileCtrlTest {
    TskSkinFileListBox* List = nullptr;
    std::filesystem::path Dir;

    void SetUp() override
    {
        FileCtrlTest::SetUp();
        // The folder name and one file name contain spaces and double quotes, so each expected
        // string and path below must keep them unchanged.
        Dir = Temp.Home / "My \"Clips\" folder";
        std::filesystem::create_directories(Dir / "sub folder");
        Touch(Dir / "a clip.avi");
        Touch(Dir / "b \"quoted\".mpg");
        Touch(Dir / "notes.txt");
        List = new TskSkinFileListBox(Form);
        List->SetParent(Form);
        List->SetBounds(10, 10, 200, 200);
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> v;
        // Copies the item strings in display order; the tests compare whole vectors, so both order
        // and duplicates count.
        for (int i = 0; i < List->Items()->Count(); ++i) v.push_back(List->Items()->Strings(i));
        return v;
    }
};

} // namespace

TEST_F(FileListBox, SeveralMasksListEveryKindOnce)
{
    List->SetDirectory(Dir.string());
    // Three patterns with uneven spacing, and *.AVI differs from *.avi only in case; the expected
    // list has "a clip.avi" once, so a file matched by several patterns is listed a single time.
    List->SetMask("*.avi; *.mpg;*.AVI");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a clip.avi", "b \"quoted\".mpg"}));
}

TEST_F(FileListBox, FoldersListedInBracketsOnlyWhenAskedFor)
{
    List->SetDirectory(Dir.string());
    // With the default file type only files appear, with no bracketed "[sub folder]"; notes.txt
    // appears, so the default mask matches every file.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a clip.avi", "b \"quoted\".mpg", "notes.txt"}));
    List->SetFileType(TskFileType{skftDirectory});
    const auto shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "[sub folder]"), shown.end());
}

// The hourglass comes once the index of an added item reaches 100: with the 101st item.
TEST_F(FileListBox, MoreThanAHundredItemsListed_ShowTheHourglassUntilTheListIsFull)
{
    // 99, 100 and 101 sit on either side of the threshold; each count gets its own folder so that
    // files from earlier rounds are not counted.
    for (const int count : {99, 100, 101}) {
        SCOPED_TRACE(count);
        const std::filesystem::path many = Temp.Home / ("many " + std::to_string(count));
        std::filesystem::create_directories(many);
        for (int i = 0; i < count; ++i) Touch(many / ("clip " + std::to_string(1000 + i) + ".avi"));
        // Counts the cursors shown so far, so only the cursors this SetDirectory shows are
        // searched.
        const std::size_t before = Driver.Backend().CursorsShown().size();
        List->SetDirectory(many.string());
        ASSERT_EQ(List->Items()->Count(), count);
        const std::vector<HCURSOR>& shown = Driver.Backend().CursorsShown();
        const bool hourglass = std::find(shown.begin() + before, shown.end(), CursorToHandle(crHourGlass)) != shown.end();
        EXPECT_EQ(hourglass, count > 100);
        // Whatever the hourglass did, the last cursor shown must be a different one, so it was put
        // back once the list was full.
        if (!shown.empty()) EXPECT_NE(shown.back(), CursorToHandle(crHourGlass));
    }
}

TEST_F(FileListBox, FileNameJoinsDirectoryAndDropsFolderBrackets)
{
    List->SetDirectory(Dir.string());
    // With no item selected, FileName is empty.
    EXPECT_EQ(List->FileName(), "");
    List->SetItemIndex(0);
    EXPECT_EQ(List->FileName(), (Dir / "a clip.avi").string());
    List->SetFileType(TskFileType{skftDirectory});
    // The folder's index is searched for, not assumed, because files and folders share one sorted
    // list.
    for (int i = 0; i < List->Items()->Count(); ++i)
        if (List->Items()->Strings(i) == "[sub folder]") List->SetItemIndex(i);
    EXPECT_EQ(List->FileName(), (Dir / "sub folder").string());
}

TEST_F(FileListBox, DirectoryWithTrailingSlashOrDotsIsTheSameDirectory)
{
    List->SetDirectory(Dir.string());
    int changes = 0;
    List->OnChange = [&](TObject*) { ++changes; };
    // Both a trailing slash and "sub folder/.." must reduce to Dir, so OnChange never fires and
    // Directory keeps the form without the slash.
    List->SetDirectory(Dir.string() + "/");
    List->SetDirectory((Dir / "sub folder" / "..").string());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(List->Directory(), Dir.string());
}

TEST_F(FileListBox, MissingDirectoryRaisesAndKeepsTheList)
{
    List->SetDirectory(Dir.string());
    const auto before = Shown();
    // The throw must leave both the previous directory and its items in place.
    EXPECT_THROW(List->SetDirectory((Temp.Home / "gone").string()), EOSError);
    EXPECT_EQ(List->Directory(), Dir.string());
    EXPECT_EQ(Shown(), before);
}

TEST_F(FileListBox, SetFileNameChoosesMaskDirectoryOrItem)
{
    // A path that ends in a wildcard splits into a directory and a mask.
    List->SetFileName((Dir / "*.txt").string());
    EXPECT_EQ(List->Directory(), Dir.string());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"notes.txt"}));
    List->SetMask("*.*");
    // A bare name found in the list selects it, a folder name moves into that folder, and an
    // unknown name becomes the mask, so nothing is listed.
    List->SetFileName("b \"quoted\".mpg");
    EXPECT_EQ(List->FileName(), (Dir / "b \"quoted\".mpg").string());
    List->SetFileName("sub folder");
    EXPECT_EQ(List->Directory(), (Dir / "sub folder").string());
    List->SetFileName("no such.avi");
    EXPECT_EQ(List->Mask(), "no such.avi");
    EXPECT_EQ(List->Items()->Count(), 0);
}

TEST_F(FileListBox, LinkedEditShowsChoiceOrMaskAndChangeFires)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    int changes = 0;
    List->OnChange = [&](TObject*) { ++changes; };
    List->SetFileEdit(edit);
    List->SetDirectory(Dir.string());
    List->SetMask("*.avi");
    EXPECT_EQ(edit->Text(), "*.avi");
    List->SetFileName("a clip.avi");
    EXPECT_EQ(edit->Text(), "a clip.avi");
    // Only a lower bound: the mask, the directory and the selection each change the list at least
    // once.
    EXPECT_GE(changes, 3);
    // Freeing the edit must clear the link; the SetMask afterwards would otherwise write to a
    // freed edit.
    edit->Free();
    EXPECT_EQ(List->FileEdit(), nullptr);
    List->SetMask("*.*");
}
