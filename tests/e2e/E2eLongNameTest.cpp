// A title too long for a file name: converted under a shortened name, and the status line, at the
// window's normal size, shows its text whole at both ends (the outcome first, the name's end last)
// instead of a middle cut off by the line's edges.
#include "E2eJourney.h"

namespace {

class TLongNameJourney : public TJourney {};

TEST_P(TLongNameJourney, ShortenedName_StatusLineKeepsItsStartAndEnd)
{
    // 247 bytes with ".avi": a file name, but not with what the program adds while it converts.
    std::string title = "A title as long as a file name may be";
    while (title.size() < 226)
        title += " and longer";
    PlaceClip(TestClip(2, true), ClipFolder, title + " the end.avi");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface before = D().Grab(D().ScreenRect());

    ASSERT_NO_FATAL_FAILURE(StartConverting());
    ASSERT_TRUE(WaitUntil([&] { return !FilesIn(Home.DefaultDestination()).empty(); }, 120s)) << "nothing was converted";
    EXPECT_TRUE(WaitForQueueEnd(Crop(before, Main.Start()))) << "the queue did not unwind";
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("done");
    const std::vector<std::string> outputs = FilesIn(Home.DefaultDestination());
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(Probe(Home.DefaultDestination() + "/" + outputs[0]).Valid) << outputs[0];

    // The text is what differs from the empty line: it keeps clear of both of the line's ends.
    const TRect line = Main.Status();
    const TSurface status = D().Grab(line);
    const TSurface empty = Crop(before, line);
    int first = -1, last = -1;
    for (int x = 0; x < status.Width(); ++x)
        for (int y = 0; y < status.Height(); ++y)
            if (!CloseColour(status.Pixel(x, y), empty.Pixel(x, y), 40)) {
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(first, 0) << "the status line says nothing";
    EXPECT_GT(first, 3) << "the status line's text is cut at its start";
    EXPECT_LT(last, status.Width() - 4) << "the status line's text is cut at its end";
}

E2E_JOURNEY(TLongNameJourney);

} // namespace
