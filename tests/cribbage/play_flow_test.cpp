// Whole cribbage rounds through the commands, on the virtual clock: scores, texts, pauses and
// counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "card_notation.h"
#include "cribbage/play_flow.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "shell/command.h"
#include "shell/input.h"

namespace tobrix {
namespace {

using test::card;

using Four = std::array<int, 4>;

constexpr int computer = 0;
constexpr int player = 1;

class PlayFlow : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // A new game whose first round is dealt by `dealer`, still in the discard.
    void new_game(int dealer)
    {
        rec.first_dealer_mode = dealer == player ? 0 : 1;
        command(cmd_new_cribbage);
        p.settle();
    }

    // The pegging of the first round with these kept cards, as the discard leaves it; the
    // computer's lead (when the player deals) is laid by the flow.
    void start_pegging(const Four& computer_cards, const Four& player_cards, int dealer, int starter)
    {
        new_game(dealer);
        for (std::size_t i = 0; i < 4; ++i) {
            rec.hands[0][i] = computer_cards[i];
            rec.hands[1][i] = player_cards[i];
        }
        rec.starter = starter;
        rec.crib = {card(1, 1), card(3, 2), card(7, 3), card(12, 4)};
        rec.game_state = gs_play;
        rec.redraw_hint = hint_computer_step;  // as after a computer step: the flow goes on by itself
        repaint();
        p.settle();
        p.texts.clear();
    }

    // The player's last card is still to come; the other seven lie in closed series.
    void before_last_card(const Four& computer_cards, const Four& player_cards, int dealer)
    {
        new_game(dealer);
        rec.game_state = gs_play;
        rec.starter = card(1, 4);
        rec.crib = {card(1, 1), card(3, 2), card(7, 3), card(12, 4)};
        rec.hands[0] = {98, 98, 98, 98, 99, 99};
        rec.hands[1] = {98, 98, 98, player_cards[3], 99, 99};
        for (std::size_t i = 0; i < 4; ++i) {
            rec.play_record[0][i] = computer_cards[i];
            rec.play_record[1][i] = player_cards[i];
        }
        rec.played_cards[0] = {98, 98, 98, 98};
        rec.played_cards[1] = {98, 98, 98, 99};
        rec.played_count = {4, 3};
        rec.peg_pile.fill(99);
        rec.peg_pile_count = 7;
        rec.peg_count = 0;
        rec.turn = player;
        repaint();
        p.settle();
        p.texts.clear();
    }

    void play_slot(int slot)
    {
        rec.click_x = player_card_click_x(slot);
        command(cmd_play_card);
        p.settle();
    }

    std::vector<std::string> pegging_texts(int who) const { return p.texts_at(103, 140 + 124 * who); }
};

TEST_F(PlayFlow, NewGameResetsTheGameAndCountsIt)
{
    rec.stats[stat::game_points] = 40;
    rec.scores = {50, 60, 50, 60};
    rec.first_dealer_mode = 0;
    command(cmd_new_cribbage);
    EXPECT_EQ(rec.game_state, gs_discard);
    EXPECT_EQ(rec.stats[stat::cribbage_games], 1);
    EXPECT_EQ(rec.stats[stat::game_points], 0);
    EXPECT_EQ(rec.scores, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(rec.dealer, player);
    EXPECT_EQ(rec.turn, computer) << "the non-dealer lays first";
    EXPECT_TRUE(p.menu_enabled[menu::abort]);
    EXPECT_FALSE(p.button_enabled[button::poker]);
    EXPECT_FALSE(p.button_enabled[button::solitaire]);
    EXPECT_TRUE(p.button_enabled[button::abort]);

    command(cmd_new_cribbage);
    EXPECT_EQ(rec.stats[stat::cribbage_games], 1) << "refused during the discard";

    rec.game_state = gs_play;
    p.button_enabled[button::poker] = true;  // a restart leaves the buttons alone
    command(cmd_new_cribbage);
    EXPECT_EQ(rec.stats[stat::cribbage_games], 2);
    EXPECT_TRUE(p.button_enabled[button::poker]);
}

TEST_F(PlayFlow, FirstDealerFollowsTheMode)
{
    const struct {
        int mode;
        int previous_first_dealer;
        int dealer;
    } cases[] = {{0, 0, player}, {1, 1, computer}, {3, 0, player}, {3, 1, computer}, {7, 1, player}};
    for (const auto& c : cases) {
        rec.game_state = gs_idle;
        rec.first_dealer_mode = c.mode;
        rec.first_dealer = c.previous_first_dealer;
        command(cmd_new_cribbage);
        EXPECT_EQ(rec.dealer, c.dealer) << "mode " << c.mode;
        EXPECT_EQ(rec.turn, 1 - c.dealer) << "mode " << c.mode;
    }
}

TEST_F(PlayFlow, PicksAndUnpicks)
{
    new_game(computer);
    const auto hand = rec.hands[1];
    const struct {
        int click_x;
        int first, second;
    } clicks[] = {
        {220 + 62, 0, 0},           // the gap after the first card
        {219, 0, 0},                // left of the row
        {220 + 70 * 2, 3, 0},       // third card
        {220 + 70 * 2 + 61, 3, 0},  // the same card again
        {220 + 70 * 5 + 10, 3, 6},  // sixth card
    };
    for (const auto& c : clicks) {
        rec.click_x = c.click_x;
        command(cmd_crib_pick);
        EXPECT_EQ(rec.discard_picks[2], c.first) << "x " << c.click_x;
        EXPECT_EQ(rec.discard_picks[3], c.second) << "x " << c.click_x;
    }
    EXPECT_EQ(rec.crib[2], hand[2]);
    EXPECT_EQ(rec.crib[3], hand[5]);

    command(cmd_crib_unpick);
    EXPECT_EQ(rec.discard_picks[2], 0);
    EXPECT_EQ(rec.discard_picks[3], 0);
    command(cmd_crib_confirm);
    EXPECT_EQ(rec.game_state, gs_discard) << "no confirm without two picks";
}

TEST_F(PlayFlow, ConfirmKeepsTheOtherFourInOrder)
{
    const struct {
        int first, second;
        Four kept;  // 0-based dealt slots
    } cases[] = {{1, 2, {2, 3, 4, 5}}, {6, 3, {0, 1, 3, 4}}, {5, 6, {0, 1, 2, 3}}, {4, 1, {1, 2, 4, 5}}};
    for (const auto& c : cases) {
        new_game(computer);
        const auto dealt = rec.hands;
        for (int pick : {c.first, c.second}) {
            rec.click_x = player_card_click_x(pick - 1);
            command(cmd_crib_pick);
        }
        command(cmd_crib_confirm);
        p.settle();
        ASSERT_EQ(rec.game_state, gs_play);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(rec.hands[1][i], dealt[1][c.kept[i]]) << c.first << c.second;
        EXPECT_EQ(rec.crib[2], dealt[1][c.first - 1]);
        EXPECT_EQ(rec.crib[3], dealt[1][c.second - 1]);
        // The computer's discards are the two dealt cards missing from its kept four.
        std::array<int, 6> all = dealt[0];
        std::array<int, 6> now = {rec.hands[0][0], rec.hands[0][1], rec.hands[0][2],
                                  rec.hands[0][3], rec.crib[0],     rec.crib[1]};
        std::sort(all.begin(), all.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(all, now);
        EXPECT_EQ(rec.played_count[0], 0) << "the computer deals: the program waits for the player's lead";
        EXPECT_EQ(rec.turn, player);
        command(cmd_abort);
    }
}

TEST_F(PlayFlow, WhenThePlayerDealsTheComputerHasLedBeforeTheTableShows)
{
    new_game(player);
    for (int pick : {1, 2}) {
        rec.click_x = player_card_click_x(pick - 1);
        command(cmd_crib_pick);
    }
    p.texts.clear();
    const auto before = p.now;
    command(cmd_crib_confirm);
    EXPECT_EQ(p.now - before, rec.pause_ms) << "the thinking pause; the lead itself is not animated";
    EXPECT_EQ(rec.played_count[0], 1);
    EXPECT_EQ(rec.peg_pile_count, 1);
    EXPECT_EQ(rec.turn, player);
    EXPECT_LT(rec.played_cards[0][0], 52);
    EXPECT_EQ(rec.hands[0][rec.last_slot], LAID_CARD);
    p.settle();
    EXPECT_EQ(pixel_at(230, 120) | 0xFF000000u, test::card_test_colour(rec.played_cards[0][0]));
}

// The player leads 4, the computer answers with a ten (far from 4), the player plays 2 (16),
// the computer 9 (25), and the player's 6 makes 31: "31 = 2", the series closes and the
// computer leads the next one.
TEST_F(PlayFlow, ThirtyOneClosesTheSeries)
{
    start_pegging({card(10, 1), card(9, 2), card(8, 3), card(7, 4)},
                  {card(4, 1), card(2, 2), card(6, 3), card(13, 4)}, computer, card(12, 1));
    ASSERT_EQ(rec.turn, player);
    play_slot(0);
    EXPECT_EQ(rec.peg_count, 14);
    play_slot(1);
    EXPECT_EQ(rec.peg_count, 25);
    EXPECT_EQ(rec.played_cards[0][1], card(9, 2));

    rec.click_x = player_card_click_x(3);
    command(cmd_play_card);
    EXPECT_EQ(rec.played_count[1], 2) << "a king would pass 31";

    p.texts.clear();
    const auto before = p.now;
    rec.click_x = player_card_click_x(2);
    command(cmd_play_card);
    EXPECT_EQ(p.now - before, 3 * rec.pause_ms) << "the laying, then twice the pause for the text";
    EXPECT_EQ(pegging_texts(player), (std::vector<std::string>{"31 = 2"}));
    EXPECT_EQ(rec.scores[1], 2);
    EXPECT_EQ(rec.stats[stat::game_points + 1], 2);
    EXPECT_EQ(rec.turn, computer);
    EXPECT_EQ(rec.played_cards[1], (Four{98, 98, 98, 99})) << "the closed series shows face down";
    p.settle();
    EXPECT_EQ(rec.played_count[0], 3) << "the computer led the next series";
    EXPECT_EQ(rec.peg_count, 8);
    EXPECT_EQ(rec.turn, player);
}

// The player brings the count to 24, the computer's five makes 29 and the player holds no ace
// or two: "Go = 1" to the computer at once; its two then makes "31 nach Go = 1", and the player
// leads the next series.
TEST_F(PlayFlow, GoThenThirtyOneAfterGo)
{
    start_pegging({card(5, 1), card(2, 2), card(10, 3), card(13, 4)},
                  {card(4, 1), card(13, 2), card(9, 3), card(8, 4)}, computer, card(12, 1));
    play_slot(0);  // 4; the computer answers with the ten
    EXPECT_EQ(rec.peg_count, 14);
    p.texts.clear();
    play_slot(1);  // king: 24, then the computer's 5 (29) and 2 (31)
    EXPECT_EQ(pegging_texts(computer), (std::vector<std::string>{"Go = 1", "31 nach Go = 1"}));
    EXPECT_EQ(rec.scores[0], 2) << "go and 31 make 2, as a plain 31";
    EXPECT_EQ(rec.scores[1], 0);
    EXPECT_EQ(rec.peg_count, 0);
    EXPECT_EQ(rec.turn, player);
    EXPECT_EQ(rec.played_count[0], 3);
}

TEST_F(PlayFlow, ComputerStepsRunOnePerRepaintWithTheirPauses)
{
    start_pegging({card(10, 1), card(9, 2), card(8, 3), card(7, 4)},
                  {card(4, 1), card(2, 2), card(6, 3), card(13, 4)}, computer, card(12, 1));
    rec.click_x = player_card_click_x(0);
    command(cmd_play_card);
    EXPECT_EQ(rec.redraw_hint, hint_player_card);
    EXPECT_EQ(rec.played_count[0], 0) << "the computer answers in the repaint";

    // A digit key during the computer's thinking is dropped.
    bool key_sent = false;
    p.events.push_back([&] {
        key_sent = rec.busy;
        Win_1_KeyDown('2', 0);
    });
    const auto before = p.now;
    run_pending_paint();
    EXPECT_TRUE(key_sent);
    EXPECT_EQ(p.now - before, 2 * rec.pause_ms) << "thinking, then the laying";
    EXPECT_EQ(rec.played_count[0], 1);
    EXPECT_EQ(rec.played_count[1], 1) << "the key changed nothing";
    EXPECT_EQ(rec.turn, player);
    EXPECT_TRUE(paint_pending()) << "the next step follows in its own repaint";
    EXPECT_EQ(rec.redraw_hint, hint_computer_step);
    run_pending_paint();
    EXPECT_FALSE(paint_pending()) << "the player's turn: nothing more to do";
    EXPECT_EQ(rec.redraw_hint, hint_full);
}

// The computer has laid its fourth card at count 20; the player's 2 (22) and ace (23) each
// score "Go = 1", and the eighth card "Last Card = 1".
TEST_F(PlayFlow, GoesWhileTheOpponentHoldsNoCardsThenTheLastCard)
{
    new_game(computer);
    rec.game_state = gs_play;
    rec.starter = card(1, 4);
    rec.crib = {card(1, 1), card(3, 2), card(7, 3), card(12, 4)};
    rec.hands[0] = {98, 98, 98, 98, 99, 99};
    rec.hands[1] = {98, card(2, 1), card(1, 2), card(5, 3), 99, 99};
    rec.play_record[0] = {card(7, 1), card(8, 2), card(13, 3), card(12, 2)};
    rec.play_record[1] = {card(4, 4), card(2, 1), card(1, 2), card(5, 3)};
    rec.played_cards[0] = {98, 98, card(13, 3), card(12, 2)};
    rec.played_cards[1] = {98, 99, 99, 99};
    rec.played_count = {4, 1};
    rec.peg_pile = {99, 99, 99, card(13, 3), card(12, 2), 99, 99, 99};
    rec.peg_pile_count = 5;
    rec.peg_count = 20;
    rec.turn = player;
    repaint();
    p.settle();
    p.texts.clear();
    play_slot(1);
    play_slot(2);
    EXPECT_EQ(rec.scores[1], 2);
    rec.click_x = player_card_click_x(3);
    command(cmd_play_card);
    EXPECT_EQ(pegging_texts(player), (std::vector<std::string>{"Go = 1", "Go = 1", "Last Card = 1"}));
    EXPECT_EQ(rec.scores[1], 3);
    EXPECT_EQ(rec.stats[stat::pegging_total + 1], 3);
}

TEST_F(PlayFlow, TheShowCountsAndEndsTheRound)
{
    // With the starter K: the computer's 5, 5, 10, K make 16, the player's A, 3, 7, 9 and the
    // crib nothing.
    before_last_card({card(5, 1), card(5, 2), card(10, 3), card(13, 4)},
                     {card(1, 1), card(3, 2), card(7, 3), card(9, 4)}, computer);
    rec.starter = card(13, 2);
    rec.crib = {card(2, 1), card(4, 2), card(6, 3), card(12, 4)};
    rec.stats[stat::best_game] = 500;  // the best totals keep the larger
    play_slot(3);
    EXPECT_EQ(rec.round_over, 1);
    EXPECT_EQ(rec.turn, 2);
    EXPECT_EQ(rec.peg_count, 0);
    EXPECT_EQ(rec.winner, 0);
    EXPECT_EQ(rec.played_cards[0], (Four{card(2, 1), card(4, 2), card(6, 3), card(12, 4)}))
        << "the crib lies in the dealer's row";
    EXPECT_EQ(rec.played_cards[1], (Four{card(1, 1), card(3, 2), card(7, 3), card(9, 4)}));
    EXPECT_TRUE(p.has_text("Keine Punkte"));
    EXPECT_TRUE(p.has_text("Last Card = 1"));
    EXPECT_EQ(rec.scores[0], 16);
    EXPECT_EQ(rec.scores[1], 1);
    EXPECT_EQ((std::array<int, 2>{rec.scores[2], rec.scores[3]}),
              (std::array<int, 2>{rec.scores[0], rec.scores[1]}));
    EXPECT_EQ(rec.stats[stat::best_game], 500);
    EXPECT_EQ(rec.stats[stat::best_game + 1], 1);
    EXPECT_EQ(rec.stats[stat::game_points], rec.scores[0]);

    p.texts.clear();
    Win_1_KeyDown(13, 0);  // Enter: the next round, dealt by the player
    EXPECT_EQ(rec.game_state, gs_discard);
    EXPECT_EQ(rec.dealer, player);
    EXPECT_EQ(rec.turn, computer);
    p.settle();
    EXPECT_TRUE(p.has_text("Dein Spiel"));
}

TEST_F(PlayFlow, ShowPacing)
{
    // Nothing in either hand nor in the crib: only the fixed pauses of the show remain.
    before_last_card({card(1, 1), card(3, 2), card(7, 3), card(9, 4)},
                     {card(2, 2), card(4, 3), card(8, 4), card(12, 1)}, computer);
    rec.starter = card(13, 2);
    rec.crib = {card(6, 1), card(12, 3), card(1, 2), card(2, 4)};
    const int ms = rec.pause_ms;
    const auto before = p.now;
    play_slot(3);  // the player's last card: "Last Card = 1"
    const auto laying = ms + 2 * ms;
    // The show's pause, then per count the pause before the lines and twice two pauses after.
    EXPECT_EQ(p.now - before, laying + ms + 3 * (ms + 4 * ms));
    EXPECT_EQ(rec.scores[0], 0);

    // A pair of kings with the starter: one line (pause_ms) and two points counted up.
    before_last_card({card(1, 1), card(3, 2), card(7, 3), card(9, 4)},
                     {card(2, 2), card(4, 3), card(8, 4), card(13, 1)}, computer);
    rec.starter = card(13, 2);
    rec.crib = {card(6, 1), card(12, 3), card(1, 2), card(2, 4)};
    const auto again = p.now;
    play_slot(3);
    EXPECT_EQ(rec.scores[1], 1 + 2) << "the last card and the pair";
    EXPECT_EQ(p.now - again, laying + ms + 3 * (ms + 4 * ms) + ms + 2 * 176);
}

// The player reaches the target with the last card; the computer, counted first, would reach
// it too in the show, but the pegging winner wins.
TEST_F(PlayFlow, PeggingWinnerWinsAtTheFirstCount)
{
    before_last_card({card(5, 1), card(5, 2), card(10, 3), card(13, 4)},
                     {card(1, 2), card(3, 3), card(7, 4), card(9, 1)}, player);
    rec.starter = card(5, 3);
    rec.scores = {119, 120, 119, 120};
    play_slot(3);
    EXPECT_EQ(rec.winner, 2);
    EXPECT_EQ(rec.stats[stat::wins + 1], 1);
    EXPECT_EQ(rec.stats[stat::wins], 0);
    EXPECT_GT(rec.scores[0], 121) << "the computer's hand is still counted";
    EXPECT_EQ(rec.pending_winner, 0);
}

// Without a pegging winner the non-dealer, counted first, wins when both reach the target.
TEST_F(PlayFlow, NonDealerCountedFirstWins)
{
    // The computer deals; the player's hand 5, 5, 10, K and the computer's 5, J, Q, K.
    before_last_card({card(5, 4), card(11, 1), card(12, 1), card(13, 1)},
                     {card(5, 1), card(5, 2), card(10, 3), card(13, 4)}, computer);
    rec.starter = card(5, 3);
    rec.scores = {119, 110, 119, 110};
    play_slot(3);
    EXPECT_EQ(rec.winner, 2);
    EXPECT_EQ(rec.stats[stat::wins + 1], 1);
    EXPECT_GE(rec.scores[0], 121) << "the dealer reached the target too, later";
    p.texts.clear();
    Win_1_KeyDown(13, 0);
    EXPECT_EQ(rec.game_state, gs_play) << "the game is over: Enter does not deal";
}

// A whole game of real deals through the routing, the player always laying its first card that
// the rules accept.
TEST_F(PlayFlow, WholeGameByKeys)
{
    rec.pause_ms = 0;
    Win_1_KeyDown('G', mod_ctrl);
    p.settle();
    for (int round = 0; rec.winner == 0 && round < 60; ++round) {
        ASSERT_EQ(rec.game_state, gs_discard);
        Win_1_KeyDown('1', 0);
        Win_1_KeyDown('2', 0);
        Win_1_KeyDown(13, 0);
        p.settle();
        for (int plays = 0; rec.round_over == 0 && plays < 4; ++plays) {
            ASSERT_EQ(rec.turn, player);
            const int before = rec.played_count[1];
            for (int key = '1'; key <= '4' && rec.played_count[1] == before; ++key) {
                Win_1_KeyDown(key, 0);
                p.settle();
            }
            ASSERT_EQ(rec.played_count[1], before + 1) << "the player always has a card to lay";
        }
        ASSERT_EQ(rec.round_over, 1);
        EXPECT_EQ(rec.played_count, (std::array<int, 2>{4, 4}));
        EXPECT_LE(rec.peg_count, 31);
        if (rec.winner == 0) {
            Win_1_KeyDown(' ', 0);
            p.settle();
        }
    }
    ASSERT_GT(rec.winner, 0);
    EXPECT_GE(rec.scores[rec.winner - 1], rec.target_score);
    EXPECT_EQ(rec.stats[stat::wins] + rec.stats[stat::wins + 1], 1);
    EXPECT_EQ(rec.stats[stat::game_points], rec.scores[0]);
    EXPECT_EQ(rec.stats[stat::game_points + 1], rec.scores[1]);
    EXPECT_EQ(rec.stats[stat::best_game], rec.scores[0]);
    EXPECT_EQ(rec.stats[stat::best_game + 1], rec.scores[1]);
}

}  // namespace
}  // namespace tobrix
