// The Ratgeber window in a real X server: Ctrl+H opens it beside the table, its page marks the
// advice, and every key and click still goes to the table, which keeps the keyboard focus.

#include <algorithm>

#include "pokersquare/poker_square.h"
#include "real_window.h"

namespace window_test {
namespace {

// The background of a marked cell of the Ratgeber's page: the best choice.
constexpr std::uint32_t marked = 0xFFE8A0;

class AdvisorWindow : public RealWindow {
protected:
    // Keys as a person types them: to whichever window has the keyboard focus.
    void type_keys(const char* keys)
    {
        const Output sent = run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)});
        ASSERT_TRUE(sent.finished && sent.exit_code == 0) << "xdotool key " << keys;
    }

    // The Ratgeber window, once it is shown; 0 when none appears.
    Window advisor() { return dialog("Ratgeber"); }

    // Whether a window of that caption is shown now.
    static bool shown(const char* caption)
    {
        const Output found =
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QStringLiteral("^%1$").arg(QLatin1String(caption))});
        return found.finished && found.exit_code == 0 && !found.out.trimmed().isEmpty();
    }

    // Whether the window shows a marked cell within the time limit.
    bool shows_marked_cell(Window window)
    {
        const auto deadline = Clock::now() + 10s;
        do {
            if (const auto shot = grab(window))
                if (std::find(shot->pixels.begin(), shot->pixels.end(), marked) != shot->pixels.end())
                    return true;
            std::this_thread::sleep_for(50ms);
        } while (Clock::now() < deadline);
        return false;
    }

    // Whether some card's face shows with its top-left corner at client (x, y) within the time
    // limit (the top 78 rows, as a Poker Square cell shows it).
    bool face_shown(int x, int y)
    {
        const auto deadline = Clock::now() + 10s;
        do {
            if (const auto shot = grab(window_); shot && card_shown(*shot, x, y, 78) >= 0) return true;
            std::this_thread::sleep_for(20ms);
        } while (Clock::now() < deadline);
        return false;
    }

    // Whether client (x, y) of the table shows the colour within the time limit.
    bool table_shows(int x, int y, std::uint32_t colour)
    {
        return wait_for({uniform("the table", x, y, 1, 1, colour)}) == "";
    }
};

TEST_F(AdvisorWindow, CtrlHOpensItAndTheTableKeepsTheKeys)
{
    type_keys("ctrl+g");  // Cribbage: the discard
    type_keys("ctrl+h");
    const Window ratgeber = advisor();
    ASSERT_NE(ratgeber, 0u) << "no Ratgeber window appeared";
    EXPECT_NE(ratgeber, window_);

    // A pick typed to the focused window reaches the table, which frames the card in dark red,
    // and the Ratgeber marks the discards that lay it away.
    type_keys("1");
    EXPECT_TRUE(table_shows(219, 318, 0x800000)) << "the key went to the table";
    EXPECT_TRUE(shows_marked_cell(ratgeber)) << "the discards with the picked card are marked";

    type_keys("ctrl+h");
    const auto deadline = Clock::now() + 5s;
    while (shown("Ratgeber") && Clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(shown("Ratgeber")) << "Ctrl+H closes it again";
}

// Quitting with the Ratgeber open: the next run opens it again.
TEST_F(AdvisorWindow, ItComesBackAfterAQuitAndARestart)
{
    type_keys("ctrl+h");
    ASSERT_NE(advisor(), 0u) << "no Ratgeber window appeared";
    type_keys("ctrl+q");
    ASSERT_TRUE(program_.waitForFinished(5000)) << "Ctrl+Q did not end the program";
    stop_program();
    start_program();
    EXPECT_NE(advisor(), 0u) << "the Ratgeber stayed closed after the restart";
}

// Poker Square with the Ratgeber open: it shows the grid of totals with the best cell marked,
// and every click still draws or places a card on the table.
TEST_F(AdvisorWindow, ThePokerSquareGridShowsAndEveryClickReachesTheTable)
{
    type_keys("ctrl+u");
    type_keys("ctrl+h");
    const Window ratgeber = advisor();
    ASSERT_NE(ratgeber, 0u) << "no Ratgeber window appeared";
    for (int card = 0; card < 3; ++card) {
        click(300, 200);  // draws the next card
        EXPECT_TRUE(shows_marked_cell(ratgeber)) << "the best cell for card " << card + 1 << " is marked";
        const tobrix::PokerCellBox cell = tobrix::poker_cell_box(card, 0);
        click(cell.x + cell.width / 2, cell.y + cell.height / 2);  // places it in the top row
        EXPECT_TRUE(face_shown(cell.x, cell.y)) << "card " << card + 1 << " lies in its cell";
    }
}

}  // namespace
}  // namespace window_test
