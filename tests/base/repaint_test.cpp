/*
 * Checks that repaint requests merge into one paint and that a pause runs queued events and
 * pending paints while it keeps the program busy. The headless platform provides the clock, the
 * event queue and the painted texts. The tests queue lambdas or ask for a repaint, call pause or
 * settle, and then read the platform's counters and the shared rec.
 */
#include <gtest/gtest.h>

#include "base/record.h"
#include "base/repaint.h"
#include "headless_platform.h"
#include "shell/input.h"

namespace tobrix {
namespace {

class Painting : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }
};

TEST_F(Painting, RequestsBeforeThePaintGiveOnePaint)
{
    int requests = p.paint_requests;
    repaint();
    repaint();
    repaint();
    EXPECT_EQ(p.paint_requests, requests + 1);
    rec.card_view = 1;  // set after the request: the paint still sees it
    p.texts.clear();
    p.settle();
    EXPECT_FALSE(paint_pending());
    EXPECT_FALSE(p.has_text("1.1.4")) << "the viewer was painted, not the table";
}

TEST_F(Painting, PauseAdvancesTheClockAndDropsInput)
{
    const auto start = p.now;
    int keys_seen = 0;
    p.events.push_back([&] {
        EXPECT_TRUE(rec.busy);
        Win_1_KeyDown('K', mod_ctrl);
        ++keys_seen;
    });
    pause(320);
    EXPECT_EQ(p.now - start, 320);
    // Proves that the queued key event did run, so a false card_view means the key was ignored,
    // not that it never came.
    EXPECT_EQ(keys_seen, 1);
    EXPECT_FALSE(rec.card_view) << "the key arrived during the pause and was dropped";
    EXPECT_FALSE(rec.busy);
}

TEST_F(Painting, PauseOfZeroProcessesEventsOnce)
{
    int handled = 0;
    p.events.push_back([&] { ++handled; });
    p.events.push_back([&] { ++handled; });
    // One pass takes one event: of the two queued, the second has not run when the pause returns.
    pause(0);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(rec.busy);
}

// A repaint asked for while a command pauses is painted during the pause.
TEST_F(Painting, PaintRunsInsideAPauseOfACommand)
{
    repaint();
    p.texts.clear();
    pause(10);
    EXPECT_TRUE(p.has_text("1.1.4"));
    EXPECT_FALSE(paint_pending());
}

TEST_F(Painting, NestedPauseKeepsTheOuterOneBusy)
{
    p.events.push_back([] {
        pause(5);
        EXPECT_TRUE(rec.busy) << "the outer pause is still running";
    });
    pause(50);
    EXPECT_FALSE(rec.busy);
}

}  // namespace
}  // namespace tobrix
