#include "E2eJourney.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

namespace {

// The skinned frame is as wide on the left, right and bottom: the rest of the height is its caption.
constexpr int FormClientWidth = 600;
constexpr int FormClientHeight = 300;

} // namespace

int FrameBorder(const TScreenWindow& Window)
{
    return std::max(0, (Window.Rect.Width() - FormClientWidth) / 2);
}

// The selected entry of a tree shown in Area: the selection box is a patch of one colour other than the
// tree's background that fills most of its own bounding box, as high as a line of text (the text's
// colours are spread all over the tree). Empty when there is none.
TRect SelectedBand(const TSurface& Shown, const TRect& Area)
{
    struct TPatch {
        int Count = 0;
        TRect Box{1 << 30, 1 << 30, -1, -1};
    };
    std::map<TPixel, TPatch> patches;
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x) {
            TPatch& p = patches[Shown.Pixel(x, y) & 0xFFFFFFu];
            ++p.Count;
            p.Box = TRect{std::min(p.Box.Left, x), std::min(p.Box.Top, y), std::max(p.Box.Right, x + 1), std::max(p.Box.Bottom, y + 1)};
        }
    for (const auto& [colour, p] : patches) {
        const int area = p.Box.Width() * p.Box.Height();
        if (p.Count >= 100 && p.Box.Height() >= 8 && p.Box.Height() <= 40 && p.Count * 2 >= area)
            return p.Box;
    }
    return TRect{};
}


TPoint Middle(const TRect& R)
{
    return {R.Left + R.Width() / 2, R.Top + R.Height() / 2};
}

TMainWindow::TMainWindow(const TScreenWindow& W) : Window(W), Border(FrameBorder(W))
{
    CaptionHeight = W.Rect.Height() - Border - FormClientHeight;
    FClient = {W.Rect.Left + Border, W.Rect.Top + CaptionHeight};
}

TMainWindow TMainWindow::Now(const TScreenWindow& W) const
{
    TMainWindow now = *this;
    now.Window = W;
    now.FClient = {W.Rect.Left + Border, W.Rect.Top + CaptionHeight};
    return now;
}

void TJourney::SetUp()
{
    FDisplay = std::make_unique<TE2eDisplay>(GetParam(), ScreenSize().X, ScreenSize().Y);
    ASSERT_TRUE(FDisplay->Started()) << FDisplay->Failure();
    FProgram = std::make_unique<TE2eProgram>(*FDisplay, Home);
    ClipFolder = Home.Documents() + "/clips";
}

void TJourney::TearDown()
{
    if (HasFailure() && FDisplay && FDisplay->Started())
        Picture("failed");
    if (HasFailure())
        for (const std::string& line : ReadLines(Home.LogFile()))
            std::cout << "program: " << line << "\n";
    // The program goes before its display does.
    FProgram.reset();
    FDisplay.reset();
}

void TJourney::StartProgram(bool Splash, bool OnTerminal)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(FProgram->Start(Splash, OnTerminal));
    const std::optional<TScreenWindow> main = FProgram->WaitForMainWindow(Splash ? 60s : 30s);
    if (!main) {
        std::string seen;
        for (const TScreenWindow& w : D().WindowsOf(Pid()))
            seen += " \"" + w.Title + "\"";
        FAIL() << "the main window did not appear painted; the program " << (FProgram->Running() ? "runs" : "ended")
               << ", its windows:" << seen;
    }
    Main = TMainWindow(*main);
    std::cout << "start to painted main window" << (Splash ? " (splash included)" : "") << ": "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
}

void TJourney::StartForm(const std::string& Form, const std::string& Skin, const std::string& Title, TScreenWindow& Window)
{
    ASSERT_TRUE(FProgram->StartFormHost(Form, Skin));
    const std::optional<TScreenWindow> shown = D().WaitForWindow(Pid(), Title, 30s);
    ASSERT_TRUE(shown.has_value()) << "the form host showed no window \"" << Title << "\"; it "
                                   << (FProgram->Running() ? "runs" : "ended");
    ASSERT_TRUE(HostSaid("ready"));
    const std::optional<TScreenWindow> settled = D().WaitForSettled(*shown);
    ASSERT_TRUE(settled.has_value()) << "the form's window never settled";
    Window = *settled;
}

::testing::AssertionResult TJourney::HostSaid(const std::string& Line, std::chrono::milliseconds Limit) const
{
    std::vector<std::string> lines;
    const bool said = WaitUntil(
        [&] {
            lines = ReadLines(Home.LogFile());
            return std::find(lines.begin(), lines.end(), Line) != lines.end();
        },
        Limit);
    if (said) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return ::testing::AssertionFailure() << "the form host never said \"" << Line << "\"; it said:" << all;
}

void TJourney::RefreshMain()
{
    if (const std::optional<TScreenWindow> now = D().Refresh(Main.Window))
        Main = Main.Now(*now);
}

void TJourney::Picture(const std::string& Step) const
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + Step;
    std::replace(name.begin(), name.end(), '/', '_');
    D().Save(name);
}

TE2eUser TJourney::User() const
{
    TE2eUser user(D(), FProgram->Pid(), Main);
    user.Picture = [this](const std::string& Step) { Picture(Step); };
    return user;
}

std::optional<TScreenWindow> TE2eUser::WaitForFolderDialog(const std::string& Title)
{
    // Shown is not yet usable: wait until it is painted (a window that stays black is a fault) and
    // still. A window the program replaces by another while it opens is looked for again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<TScreenWindow> dialog = FDisplay.WaitForWindow(FPid, Title);
        if (!dialog)
            return dialog;
        TSurface shown;
        if (!FDisplay.WaitForPicture(dialog->Rect, [](const TSurface& s) { return CountColours(s, s.Bounds(), 32) >= 16; }, shown, 15s)) {
            if (!FDisplay.Refresh(*dialog))
                continue;
            Failed("the dialog \"" + Title + "\" opened but was never painted");
            return std::nullopt;
        }
        // A window manager may still move a window it has just placed; a dialog whose picture keeps
        // changing (a gauge) is taken where it is.
        if (std::optional<TScreenWindow> now = FDisplay.WaitForSettled(*dialog, 5s))
            return now;
        if (std::optional<TScreenWindow> now = FDisplay.Refresh(*dialog))
            return now;
    }
    return std::nullopt;
}

std::optional<TScreenWindow> TJourney::WaitForFolderDialog(const std::string& Title)
{
    TE2eUser user = User();
    std::optional<TScreenWindow> dialog = user.WaitForFolderDialog(Title);
    if (!user.Fault().empty())
        ADD_FAILURE() << user.Fault();
    return dialog;
}

bool TE2eUser::CloseFolderDialog(const TScreenWindow& Dialog, bool Confirm)
{
    // The button bar is 50 pixels high at the bottom of the dialog; OK sits at 20, 15 in it, Cancel at
    // 100, 15, both 70 x 25.
    const int left = Confirm ? 20 : 100;
    Click(TPoint{Dialog.Rect.Left + FMain.Border + left + 35, Dialog.Rect.Bottom - FMain.Border - 50 + 27});
    if (FDisplay.WaitForWindowGone(FPid, Dialog.Title, 10s))
        return true;
    return Failed(std::string("the folder dialog did not close at the first click on ") + (Confirm ? "OK" : "Cancel"));
}

bool TJourney::ConfirmFolderDialog(const TScreenWindow& Dialog)
{
    TE2eUser user = User();
    const bool gone = user.CloseFolderDialog(Dialog, true);
    EXPECT_TRUE(gone) << user.Fault();
    return gone;
}

bool TJourney::CancelFolderDialog(const TScreenWindow& Dialog)
{
    TE2eUser user = User();
    const bool gone = user.CloseFolderDialog(Dialog, false);
    EXPECT_TRUE(gone) << user.Fault();
    return gone;
}

void TJourney::ExpectMainWindowAnswers()
{
    Click(Main.AddFolder());
    const std::optional<TScreenWindow> dialog = WaitForFolderDialog("Select folder containing video files");
    ASSERT_TRUE(dialog.has_value()) << "the main window does not answer a click on Add folder";
    CancelFolderDialog(*dialog);
}

bool TE2eUser::PickTreeEntry(const TScreenWindow& Dialog, int Rows)
{
    // Scroll bars (19 pixels) and the button bar are left out of the search.
    const int border = FMain.Border;
    const TRect tree{Dialog.Rect.Left + border + 10, Dialog.Rect.Top + 36, Dialog.Rect.Right - border - 26,
        Dialog.Rect.Bottom - border - 50 - 26};
    TSurface shown = FDisplay.Grab(FDisplay.ScreenRect());
    const TRect selected = SelectedBand(shown, tree);
    if (selected.IsEmpty())
        return Failed("the folder dialog's tree shows no selected entry");
    const int rowHeight = selected.Height();
    const int top = selected.Top + Rows * rowHeight;
    // On the name: a step further in for a child (past its parent's box), at the same place otherwise.
    Click(TPoint{selected.Left + (Rows > 0 ? 24 : 8), top + rowHeight / 2});
    const bool moved = FDisplay.WaitForPicture(FDisplay.ScreenRect(),
        [&](const TSurface& s) {
            const TRect now = SelectedBand(s, tree);
            return !now.IsEmpty() && std::abs(now.Top - top) <= rowHeight / 2;
        },
        shown, 15s);
    if (Picture)
        Picture("tree-picked");
    return moved || Failed("a click on an entry of the folder dialog's tree did not select it");
}

bool TJourney::PickTreeEntry(const TScreenWindow& Dialog, int Rows)
{
    return User().PickTreeEntry(Dialog, Rows);
}

bool TE2eUser::AddFolder(int Entry)
{
    Click(Middle(FMain.AddFolder()));
    std::optional<TScreenWindow> dialog = WaitForFolderDialog("Select folder containing video files");
    // On a heavily loaded machine a window just shown can miss its first click, as a person's would;
    // a person clicks again, on the window where it is now and brought to the front (a window manager
    // may have placed it anew since it was shown, or opened it behind the window the user works in).
    // A dialog that opened late meanwhile takes the second click modally.
    if (!dialog && FFault.empty()) {
        if (const std::optional<TScreenWindow> now = FDisplay.Refresh(FMain.Window))
            FMain = FMain.Now(*now);
        FDisplay.Activate(FMain.Window.Id);
        Click(Middle(FMain.AddFolder()));
        dialog = WaitForFolderDialog("Select folder containing video files");
    }
    if (!dialog) {
        if (Picture)
            Picture("no-folder-dialog");
        return FFault.empty() ? Failed("Add folder opened no folder dialog") : false;
    }
    if (Picture)
        Picture("folder-dialog");
    // The tree starts at the documents folder, selected; the clips folder is its first child.
    return PickTreeEntry(*dialog, Entry) && CloseFolderDialog(*dialog, true);
}

void TJourney::AddFolderWithMouse(int ExpectedRows, int Entry)
{
    TE2eUser user = User();
    ASSERT_TRUE(user.AddFolder(Entry)) << user.Fault();
    // The rows show once the whole folder is scanned, every clip in it identified and given its
    // thumbnail: on a loaded machine a folder of six clips takes more than a minute.
    EXPECT_TRUE(WaitForRows(ExpectedRows, 150s)) << "the queue did not show " << ExpectedRows << " rows";
}

void TJourney::StartConverting(int Device)
{
    if (Device != 0) {
        ASSERT_TRUE(ChooseFromCombo(Main.Device(), Device)) << "the device list did not open, or did not close on a click";
    }
    Click(Main.Start());
    const std::optional<TScreenWindow> destination = WaitForFolderDialog("Select destination folder");
    ASSERT_TRUE(destination.has_value()) << "Start did not ask for the destination";
    ASSERT_TRUE(ConfirmFolderDialog(*destination));
}

bool TJourney::WaitForQueueEnd(const TSurface& StartFace, std::chrono::milliseconds Limit)
{
    D().MoveTo(Main.Whole().Right + 40, Main.Whole().Bottom + 40);
    return WaitUntil(
        [&] {
            return !Program().RunsAnyOf({"mencoder", "ffmpeg", "mplayer"})
                && DifferentPixels(D().Grab(Main.Start()), StartFace) == 0;
        },
        Limit);
}

std::optional<TPreviewWindow> TJourney::OpenPreview(const std::string& Title)
{
    Click(Main.RowThumbnail(0));
    std::optional<TScreenWindow> w = D().WaitForWindow(Pid(), Title);
    if (!w)
        return std::nullopt;
    TPreviewWindow p{*w, Main.Border, Main.CaptionHeight};
    TSurface shown;
    // The row's still picture (colour bars) fills the picture area; a window never painted is one colour.
    if (!D().WaitForPicture(p.Picture(), [](const TSurface& s) { return CountColours(s, s.Bounds(), 64) >= 8; }, shown, 15s))
        return std::nullopt;
    // Every opening, whatever came before it: the bar shows Play, Stop and the slider in the skin's
    // greys; the still picture's colour bars spread over it would not.
    D().WaitForStill(p.Window.Rect, 10s);
    EXPECT_LT(ColourfulShare(D().Grab(p.Bar())), 0.1) << "the still picture covers the preview's bar";
    return p;
}

bool TE2eUser::RowsShown(int Rows) const
{
    // A thumbnail of the test clip is colourful; the empty place, or the text panel, is not.
    const TSurface screen = FDisplay.Grab(FDisplay.ScreenRect());
    for (int r = 0; r < Rows; ++r)
        if (CountColours(screen, FMain.RowThumbnail(r), 64) < 40)
            return false;
    return true;
}

bool TE2eUser::WaitForRows(int Rows, std::chrono::milliseconds Limit) const
{
    return WaitUntil([&] { return RowsShown(Rows); }, Limit);
}

bool TJourney::WaitForRows(int Rows, std::chrono::milliseconds Limit)
{
    return User().WaitForRows(Rows, Limit);
}

std::optional<TScreenWindow> TJourney::WaitForPopup(std::chrono::milliseconds Limit) const
{
    std::optional<TScreenWindow> popup;
    WaitUntil(
        [&] {
            for (const TScreenWindow& w : D().WindowsOf(Pid()))
                if (w.OverrideRedirect && w.Rect.Width() > 20 && w.Rect.Height() > 10) {
                    popup = w;
                    return true;
                }
            return false;
        },
        Limit);
    return popup;
}

::testing::AssertionResult TJourney::PopupGone() const
{
    std::string open;
    const bool gone = WaitUntil(
        [&] {
            open.clear();
            for (const TScreenWindow& w : D().WindowsOf(Pid()))
                if (w.OverrideRedirect && w.Rect.Width() > 20 && w.Rect.Height() > 10)
                    open += " " + std::to_string(w.Rect.Width()) + "x" + std::to_string(w.Rect.Height()) + "+" +
                            std::to_string(w.Rect.Left) + "+" + std::to_string(w.Rect.Top);
            return open.empty();
        },
        10s);
    if (gone) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still open:" << open;
}

bool TJourney::ChooseFromCombo(const TRect& Combo, int Index, int Visible)
{
    // The drop button sits at the right end of the box.
    Click(TPoint{Combo.Right - 9, Middle(Combo).Y});
    const std::optional<TScreenWindow> list = WaitForPopup();
    if (!list)
        return false;
    // Still and painted before it is read: a list that closes again at once is a fault of its own.
    D().WaitForStill(list->Rect, 5s);
    if (!D().Refresh(*list))
        return false;
    Picture("combo-list");
    const int itemHeight = list->Rect.Height() / Visible;
    Click(TPoint{list->Rect.Left + list->Rect.Width() / 3, list->Rect.Top + 1 + itemHeight * Index + itemHeight / 2});
    return WaitUntil([&] { return !D().IsShown(list->Id); }, 10s);
}

void TE2eUser::ClickCaptionButton(const TScreenWindow& Window, int FromRight) const
{
    // The skin's caption buttons are 20 pixels apart, ending 5 pixels from the right, 5 from the top.
    Click(TPoint{Window.Rect.Right - 15 - 20 * FromRight, Window.Rect.Top + 14});
}

void TJourney::ClickCaptionButton(const TScreenWindow& Window, int FromRight) const
{
    User().ClickCaptionButton(Window, FromRight);
}

void TJourney::ExpectIdle(const std::string& What)
{
    int seconds = 3;
    if (const char* env = std::getenv("OMBRIX_E2E_IDLE_SECONDS"))
        seconds = std::max(1, std::atoi(env));
    // A loop that never settles is busy in every span; the tail of a repaint that a loaded machine
    // delayed falls into one. A busy first span is measured once more, and the quieter one counts.
    std::vector<double> cpu;
    for (int span = 0; span < 2; ++span) {
        const std::vector<double> measured = CpuPercent({Pid(), D().ServerPid()}, std::chrono::seconds(seconds));
        std::cout << "idle processor use over " << seconds << " s, " << What << (WithWm() ? ", with " + WindowManager() : std::string(", without"))
                  << " window manager: program " << measured[0] << " %, X server " << measured[1] << " %\n";
        if (cpu.empty())
            cpu = measured;
        else
            for (std::size_t i = 0; i < cpu.size(); ++i)
                cpu[i] = std::min(cpu[i], measured[i]);
        if (cpu[0] < 2.0 && cpu[1] < 5.0)
            break;
    }
    // A second or two of processor time over a span may come from the machine's own load; a loop that
    // never settles takes far more.
    EXPECT_LT(cpu[0], 2.0) << "the idle program keeps the processor busy (" << What << ")";
    EXPECT_LT(cpu[1], 5.0) << "the idle program keeps the X server busy (" << What << ")";
}
