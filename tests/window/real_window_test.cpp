// The shell in a real X server: the window's size, the start table, the card viewer, the back
// and the end.
//
// Usage: tobrix_window_tests <folder of the built tobrix and its images>, with DISPLAY set.

#include "real_window.h"

namespace window_test {
namespace {

TEST_F(RealWindow, OpensWithA640By420ClientAreaShowingTheStartTable)
{
    EXPECT_EQ(window_name(window_), "  Tobrix  ");
    const auto g = window_geometry(window_);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, client_width);
    // A menu bar above the client area, and the client area is all the rest.
    EXPECT_GT(g->height, client_height);

    // The frame's lines sit at client x 100 and 638, y 0 and 418, counted from the window's
    // bottom 420 rows: the table fills exactly that area.
    EXPECT_EQ(wait_for(start_table(backs_, 1)), "");
}

TEST_F(RealWindow, CardViewerShowsEveryCardsLeftPartAndAnyKeyClosesIt)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+k");
    std::vector<Expect> viewer = etched("viewer frame", 0, 0, 640, 388);
    // The frame's last part, its inner right line (x 638), lies under the last column of cells.
    viewer.pop_back();
    // The corners of the grid, and a cell where the command buttons stand on the start table.
    for (const auto& [k, r] : {std::pair{0, 0}, {12, 0}, {0, 1}, {12, 3}, {6, 2}, {0, 3}})
        viewer.push_back(viewer_cell(faces_, k, r));
    EXPECT_EQ(wait_for(viewer), "");

    press("space");
    std::vector<Expect> back_again = start_table(backs_, 1);
    // The command buttons stand again where the viewer showed cards 13 and 26.
    back_again.push_back(not_showing("viewer cell k=0 r=1 still shown", viewer_cell(faces_, 0, 1)));
    back_again.push_back(not_showing("viewer cell k=0 r=2 still shown", viewer_cell(faces_, 0, 2)));
    EXPECT_EQ(wait_for(back_again), "");
}

TEST_F(RealWindow, CtrlZShowsTheOtherBackOnThePileAndBack)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+z");
    EXPECT_EQ(wait_for(start_table(backs_, 0)), "");
    press("ctrl+z");
    EXPECT_EQ(wait_for(start_table(backs_, 1)), "");
}

TEST_F(RealWindow, CtrlQEndsTheProgramWithExitCodeZero)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    // xdotool may report the window gone before its key release: that is the point.
    run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"),
                                         QString::number(window_), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(program_.waitForFinished(5000)) << "still running 5 s after Ctrl+Q";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

}  // namespace
}  // namespace window_test
