// Poker Square and Solitare in a real X server: cards drawn, placed and moved by clicks show
// on the screen exactly as the generated card images hold them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pokersquare/poker_square.h"
#include "real_window.h"

namespace window_test {
namespace {

constexpr int no_card = -1;
// The frame the arrow keys move.
constexpr std::uint32_t key_frame = 0x1E50C8;

class GamesWindow : public RealWindow {
protected:
    // The card whose face's top-left w x h part the shot shows at client (x, y), or no_card.
    int card_at(const Shot& shot, int x, int y, int w, int h) const
    {
        const int oy = client_top(shot);
        for (int code = 0; code < 52; ++code) {
            const int fx = card_w * (code % 13), fy = card_h * (code / 13);
            bool same = true;
            for (int cy = 0; cy < h && same; ++cy)
                for (int cx = 0; cx < w && same; ++cx)
                    same = shot.at(x + cx, oy + y + cy) == rgb(faces_, fx + cx, fy + cy);
            if (same) return code;
        }
        return no_card;
    }

    // Polls until some card's face shows there; no_card after the time limit.
    int wait_for_card(int x, int y, int w, int h)
    {
        const auto deadline = Clock::now() + 10s;
        do {
            if (const auto shot = grab(window_)) {
                if (const int code = card_at(*shot, x, y, w, h); code != no_card) return code;
                last_shot_ = *shot;
            }
            std::this_thread::sleep_for(20ms);
        } while (Clock::now() < deadline);
        save_last_shot();
        return no_card;
    }

    Expect face(const std::string& what, int code, int x, int y, int w, int h) const
    {
        return region(what, x, y, w, h, [this, code, x, y](int cx, int cy) {
            return rgb(faces_, card_w * (code % 13) + cx - x, card_h * (code / 13) + cy - y);
        });
    }

    void deal_and_move_a_top_card(const std::function<void(int pile, int x, int y)>& take, bool framed,
                                  bool& moved);

    // Back 1, the one the program starts with.
    Expect back(const std::string& what, int x, int y, int w, int h) const
    {
        return region(what, x, y, w, h,
                      [this, x, y](int cx, int cy) { return rgb(backs_, card_w + cx - x, cy - y); });
    }
};

// The start of each pile (x, y): piles fan right 16 pixels a card, 10 pixels of space after a
// top card, and a pile whose top card would end right of x = 637 starts the next row.
std::array<std::pair<int, int>, 18> pile_places(const std::array<std::vector<int>, 18>& piles)
{
    std::array<std::pair<int, int>, 18> places{};
    int offset = 0, top = -1, row = 0;
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const int n = static_cast<int>(piles[p].size());
        if (n > 0) {
            top = offset + 16 * (n - 1);
            if (top + 166 > 637) {
                top -= offset;
                offset = 0;
                ++row;
            }
        }
        places[p] = {offset + 104, 100 * row + 10};
        if (top > -1) offset = top + 72;
    }
    return places;
}

TEST_F(GamesWindow, PokerSquareShowsEachDrawnCardOnTheDeckAndThenInItsCell)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+u");
    std::vector<Expect> table = etched("left strip", 100, 0, 18, 420);
    for (Expect& e : etched("right panel", 514, 0, 126, 420))
        table.push_back(e);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const tobrix::PokerCellBox cell = tobrix::poker_cell_box(c, r);
            table.push_back(back("empty cell", cell.x, cell.y, cell.width, cell.height));
        }
    table.push_back(back("deck", 552, 152, card_w, card_h));
    ASSERT_EQ(wait_for(table), "");

    std::vector<int> placed;
    for (const auto& [c, r] : {std::pair{0, 0}, {4, 2}, {2, 4}}) {
        click(300, 200);  // any click on the table draws while no card waits
        const int code = wait_for_card(552, 152, card_w, card_h);
        ASSERT_NE(code, no_card) << "no face-up card on the deck";
        for (int earlier : placed)
            EXPECT_NE(code, earlier) << "a drawn card repeats one in the grid";
        const tobrix::PokerCellBox cell = tobrix::poker_cell_box(c, r);
        click(cell.x + cell.width / 2, cell.y + cell.height / 2);
        EXPECT_EQ(
            wait_for({face("placed card", code, cell.x, cell.y, cell.width, cell.height),
                      back("deck after the placement", 552, 152, card_w, card_h),
                      uniform("gap under the cell", cell.x, cell.y + cell.height, cell.width, 1, white)}),
            "")
            << "cell " << c << "," << r;
        placed.push_back(code);
    }
}

// The first game of a run beats the highscore of 0: the frame that shows the 25th card in its
// cell shows the "High" field with the same total as the "Score" field.
TEST_F(GamesWindow, PokerSquareShowsTheBeatenHighscoreAsTheGameEnds)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+u");
    ASSERT_EQ(wait_for({back("deck", 552, 152, card_w, card_h)}), "");
    for (int cell = 0; cell < 25; ++cell) {
        const tobrix::PokerCellBox box = tobrix::poker_cell_box(cell % 5, cell / 5);
        click(300, 200);
        ASSERT_NE(wait_for_card(552, 152, card_w, card_h), no_card) << "no card drawn for cell " << cell;
        click(box.x + box.width / 2, box.y + box.height / 2);
        if (cell < 24) {
            ASSERT_NE(wait_for_card(box.x, box.y, box.width, box.height), no_card) << "cell " << cell;
            continue;
        }
        const auto deadline = Clock::now() + 10s;
        std::optional<Shot> end;
        while (!end && Clock::now() < deadline) {
            if (auto shot = grab(window_);
                shot && card_at(*shot, box.x, box.y, box.width, box.height) != no_card)
                end = shot;
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(end) << "the last card never showed in its cell";
        last_shot_ = end;
        const int top = client_top(*end);
        int differ = 0;
        for (int dy = 2; dy < 38; ++dy)
            for (int dx = 2; dx < 78; ++dx)
                differ += end->at(540 + dx, top + 65 + dy) != end->at(540 + dx, top + 310 + dy);
        if (differ > 0) save_last_shot();
        EXPECT_EQ(differ, 0) << "the High field does not show the final score";
    }
}

// Play by keyboard through real key presses: Enter draws, the first arrow shows the frame over
// the first free cell, the next move it, and Enter places the waiting card in the framed cell.
TEST_F(GamesWindow, PokerSquareByKeyboardPlacesTheCardInTheFramedCell)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+u");
    ASSERT_EQ(wait_for({back("deck", 552, 152, card_w, card_h)}), "");
    press("Return");
    const int code = wait_for_card(552, 152, card_w, card_h);
    ASSERT_NE(code, no_card) << "Enter drew no card";
    const auto frame_above = [](const std::string& what, int cell) {
        const tobrix::PokerCellBox box = tobrix::poker_cell_box(cell % 5, cell / 5);
        return uniform(what, box.x, box.y - 2, box.width, 2, key_frame);
    };
    press("Right");
    ASSERT_EQ(wait_for({frame_above("frame over the first cell", 0)}), "");
    for (const char* keys : {"Right", "Right", "Down"})
        press(keys);
    ASSERT_EQ(wait_for({frame_above("frame over the third cell of the second row", 7)}), "");
    press("Return");
    const tobrix::PokerCellBox cell = tobrix::poker_cell_box(2, 1);
    EXPECT_EQ(wait_for({face("card placed by Enter", code, cell.x, cell.y, cell.width, cell.height),
                        frame_above("frame on to the next free cell", 8),
                        back("deck after the placement", 552, 152, card_w, card_h)}),
              "");
}

// Deals a Solitare, reads the deal off the screen, has `take` move a top card that moves (given
// its pile and the top card's place) and checks the table after it; `moved` stays false when no
// top card of the deal moves. With the keyboard's frame shown, it lies around the top card of
// the pile the card left (the next with cards when that is empty), over the last two pixel
// columns of the card under it.
void GamesWindow::deal_and_move_a_top_card(const std::function<void(int pile, int x, int y)>& take,
                                           bool framed, bool& moved)
{
    moved = false;
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+r");
    std::vector<Expect> empty_foundations;
    for (int s = 0; s < 4; ++s)
        empty_foundations.push_back(
            back("empty foundation", 500 + 25 * s, 320, s == 3 ? card_w : 25, card_h));
    ASSERT_EQ(wait_for(empty_foundations), "");

    // Read the deal off the screen: five piles a row, 16 pixels of each card under the top one.
    const auto shot = grab(window_);
    ASSERT_TRUE(shot);
    std::array<std::vector<int>, 18> piles;
    std::vector<bool> seen(52, false);
    for (int p = 0; p < 18; ++p) {
        const int start = 104 + 104 * (p % 5), y = 10 + 100 * (p / 5);
        const int size = p < 17 ? 3 : 1;
        for (int c = 0; c < size; ++c) {
            const int code = card_at(*shot, start + 16 * c, y, c + 1 < size ? 16 : card_w, card_h);
            ASSERT_NE(code, no_card) << "pile " << p << " position " << c;
            EXPECT_FALSE(seen[code]) << "card " << code << " shown twice";
            seen[code] = true;
            piles[p].push_back(code);
        }
    }

    // A top card that moves: an ace to its foundation, else onto the top card one rank higher in
    // its suit (code + 4), the lowest such pile.
    for (int p = 0; p < 18; ++p) {
        auto& from = piles[p];
        const int top = from.back();
        int to = -1;
        for (int q = 0; q < 18 && top >= 4 && to < 0; ++q)
            if (q != p && piles[q].back() == top + 4) to = q;
        if (top >= 4 && to < 0) continue;

        const auto before = pile_places(piles);
        take(p, before[p].first + 16 * (static_cast<int>(from.size()) - 1), before[p].second);
        if (HasFatalFailure()) return;
        from.pop_back();
        if (to >= 0) piles[to].push_back(top);
        const auto after = pile_places(piles);
        std::vector<Expect> expected;
        if (to < 0) {
            const int s = top % 4;
            expected.push_back(
                face("ace on its foundation", top, 500 + 25 * s, 320, s == 3 ? card_w : 25, card_h));
        }
        int framed_pile = p;
        while (framed_pile < 17 && piles[framed_pile].empty())
            ++framed_pile;
        while (framed_pile > 0 && piles[framed_pile].empty())
            --framed_pile;
        // Every pile shows its cards where the layout puts them after the move, piles closing up.
        for (int q = 0; q < 18; ++q) {
            const auto& cards = piles[q];
            const auto [x, y] = after[q];
            for (std::size_t c = 0; c < cards.size(); ++c) {
                const bool under_frame = framed && q == framed_pile && c + 2 == cards.size();
                expected.push_back(face("pile " + std::to_string(q) + " card " + std::to_string(c), cards[c],
                                        x + 16 * static_cast<int>(c), y,
                                        c + 1 < cards.size() ? (under_frame ? 14 : 16) : card_w,
                                        y < 310 ? card_h : 10));
            }
        }
        EXPECT_EQ(wait_for(expected), "");
        moved = true;
        return;
    }
}

TEST_F(GamesWindow, SolitareDealsFiftyTwoCardsAndAClickMovesATopCard)
{
    bool moved = false;
    deal_and_move_a_top_card([this](int, int x, int y) { click(x + 31, y + 48); }, false, moved);
    if (!moved && !HasFailure()) GTEST_SKIP() << "no top card of this deal moves";
}

// By keyboard through real key presses: the first arrow shows the frame over the first pile's
// top card, Right moves it a pile on, and Enter clicks the framed card.
TEST_F(GamesWindow, SolitareByKeyboardMovesTheFramedTopCard)
{
    bool moved = false;
    deal_and_move_a_top_card(
        [this](int pile, int x, int y) {
            press("Right");
            ASSERT_EQ(wait_for({uniform("frame over the first pile's top card", 104 + 32, 8, card_w, 2,
                                        key_frame)}),
                      "");
            for (int p = 0; p < pile; ++p)
                press("Right");
            ASSERT_EQ(
                wait_for({uniform("frame over the top card that moves", x, y - 2, card_w, 2, key_frame)}),
                "");
            press("Return");
        },
        true, moved);
    if (!moved && !HasFailure()) GTEST_SKIP() << "no top card of this deal moves";
}

}  // namespace
}  // namespace window_test
