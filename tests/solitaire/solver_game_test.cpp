/*
 * Checks the solver and the take-back against the running game: clicks found by the solver are
 * made as mouse clicks on the table, and the record is compared after them.
 * test::winnable_solitaire puts a winnable game on the table and returns its clicks, which fit
 * that table only and in that order. Further tests look at how snapshots, taken-back moves,
 * redeals, new games and the flag for winnable deals agree with rec.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"
#include "solitaire/take_back.h"

namespace tobrix {
namespace {

class SolverInGame : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    void new_game(std::uint64_t seed)
    {
        // The seed is set right before the deal, so that the same seed gives the same cards.
        seed_random(seed);
        command(cmd_new_solitaire);
        p.settle();
    }

    // Clicks the card where the table shows it, as the player would.
    void click_card_on_table(int card)
    {
        int x = 0, y = 0;
        // Meant for top cards: of a covered card only 16 columns show, and the point 31 to the
        // right would hit a card lying over it.
        ASSERT_TRUE(solitaire_card_at(card, x, y)) << german_card_name(card);
        Win_1_MouseDown(1, 0, x + 31, y + 48);
        p.settle();
    }

    std::vector<std::uint32_t> picture() const { return {screen().begin(), screen().end()}; }
};

TEST_F(SolverInGame, TheSolversClicksWinThroughTheGamesCommands)
{
    for (int game = 1; game <= 2; ++game) {
        const std::vector<int> clicks = test::winnable_solitaire(p, 1000u * game);
        for (int card : clicks) {
            const int moves = rec.moves;
            click_card_on_table(card);
            ASSERT_EQ(rec.moves, moves + 1) << german_card_name(card) << " moved";
        }
        EXPECT_EQ(rec.solitaire_won, 1);
        EXPECT_EQ(rec.moves, static_cast<int>(clicks.size()));
        // The statistics run on over both games, so the count equals the number of the game.
        EXPECT_EQ(rec.stats[stat::won_few_redeals], game);
    }
}

TEST_F(SolverInGame, TheSnapshotAndTheCardPlacesFollowTheTable)
{
    new_game(3);
    const SolitaireTable table = solitaire_snapshot();
    EXPECT_EQ(table.piles, rec.piles);
    EXPECT_EQ(table.foundations, rec.foundations);
    EXPECT_EQ(solitaire_redeals_left(), 2);
    rec.redeal_limit = 0;
    EXPECT_EQ(solitaire_redeals_left(), unlimited_redeals_left);
    for (int pile : {0, 7, 17}) {
        int top_x = 0, top_y = 0, x = 0, y = 0;
        ASSERT_TRUE(solitaire_top_card_at(pile, top_x, top_y));
        const int n = pile == 17 ? 1 : 3;
        ASSERT_TRUE(solitaire_card_at(rec.piles[pile][n - 1], x, y));
        EXPECT_EQ(x, top_x);
        EXPECT_EQ(y, top_y);
        ASSERT_TRUE(solitaire_card_at(rec.piles[pile][0], x, y));
        EXPECT_EQ(x, top_x - 16 * (n - 1)) << "the bottom card shows left of the others";
    }
    rec.foundations[0] = 1;
    // Code 0 is an ace, a card like the others and not an empty slot. It is taken off the piles by
    // hand to match its foundation.
    for (auto& pile : rec.piles)
        for (int& card : pile)
            if (card == 0) card = NO_CARD;
    int x = 0, y = 0;
    EXPECT_FALSE(solitaire_card_at(0, x, y)) << "an ace on its foundation lies on no pile";
}

// Every move of a won game is taken back and made again: the table, the foundations, the move
// count and the picture are each time as before the move.
TEST_F(SolverInGame, TakingBackAMoveRestoresTheTablePixelForPixel)
{
    set_drawing(true);
    const std::vector<int> clicks = test::winnable_solitaire(p, 7);
    // The last click is left out, because it would win the game and a won game takes nothing back.
    for (std::size_t i = 0; i + 1 < clicks.size(); ++i) {
        const auto piles = rec.piles;
        const auto foundations = rec.foundations;
        const int moves = rec.moves;
        const auto before = picture();
        click_card_on_table(clicks[i]);
        ASSERT_EQ(rec.moves, moves + 1);
        ASSERT_TRUE(solitaire_take_back());
        p.settle();
        ASSERT_EQ(rec.piles, piles) << "move " << i;
        ASSERT_EQ(rec.foundations, foundations) << "move " << i;
        ASSERT_EQ(rec.moves, moves) << "move " << i;
        ASSERT_TRUE(picture() == before) << "move " << i << ": the picture differs";
        click_card_on_table(clicks[i]);
    }

    // Two moves back and on again: a won game counts, with the moves made.
    ASSERT_TRUE(solitaire_take_back());
    ASSERT_TRUE(solitaire_take_back());
    // All clicks but the last were made, then two were taken back, so three remain: with 60
    // clicks, 59 were made, 57 are left standing, and indices 57 to 59 follow, the last of them
    // winning.
    for (std::size_t i = clicks.size() - 3; i < clicks.size(); ++i)
        click_card_on_table(clicks[i]);
    EXPECT_EQ(rec.solitaire_won, 1);
    EXPECT_EQ(rec.stats[stat::won_few_redeals], 1);
    EXPECT_EQ(rec.stats[stat::not_won], rec.stats[stat::solitaire_games] - 1)
        << "the deals tried before stay not won";
    EXPECT_EQ(rec.stats[stat::fewest_moves], static_cast<int>(clicks.size()));

    const auto won = rec.piles;
    EXPECT_FALSE(solitaire_take_back()) << "not across a won game";
    EXPECT_EQ(rec.piles, won);
    EXPECT_EQ(rec.foundations, (std::array<int, 4>{13, 13, 13, 13}));
}

TEST_F(SolverInGame, NoMoveIsTakenBackAcrossARedealOrANewGame)
{
    EXPECT_FALSE(solitaire_take_back()) << "no game runs";
    // One real move is made first, so that there is something the new game has to forget.
    click_card_on_table(test::winnable_solitaire(p, 11).front());
    command(cmd_new_solitaire);
    p.settle();
    EXPECT_FALSE(solitaire_take_back()) << "no move of the game before";

    click_card_on_table(test::winnable_solitaire(p, 12).front());
    command(cmd_redeal);
    p.settle();
    const auto piles = rec.piles;
    const int moves = rec.moves;
    EXPECT_FALSE(solitaire_take_back()) << "no move before the redeal";
    EXPECT_EQ(rec.piles, piles);
    EXPECT_EQ(rec.moves, moves);
}

TEST_F(SolverInGame, OnlyWinnableDealsDealsOnlyWinnableDeals)
{
    rec.solvable_only = 1;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        new_game(seed);
        EXPECT_EQ(solitaire_winnable(solitaire_snapshot()), Solvable::yes) << "seed " << seed;
    }
    EXPECT_EQ(rec.stats[stat::solitaire_games], 6) << "each new game counts once";

    // A seed repeats the game, and the solver's clicks win it.
    new_game(5);
    const auto dealt = rec.piles;
    new_game(5);
    EXPECT_EQ(rec.piles, dealt);
    // The clicks are worked out once, from the fresh deal; the loop does not solve again after
    // each card.
    for (int card : solve_solitaire(solitaire_snapshot()).clicks)
        click_card_on_table(card);
    EXPECT_EQ(rec.solitaire_won, 1);
}

TEST_F(SolverInGame, WithTheFlagOffTheDealDrawsAsBefore)
{
    rec.solvable_only = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        new_game(seed);
        const auto dealt = rec.piles;
        // The bare shuffle and deal from the same seed must give the cards the command gave, so
        // with the flag off the command draws nothing beforehand that would change them. Card i
        // lies on pile i / 3 at place i % 3; the last, 51, lies alone on pile 17.
        seed_random(seed);
        shuffle_deal(deal_solitaire);
        for (int i = 0; i < 52; ++i)
            ASSERT_EQ(dealt[i / 3][i % 3], rec.piles[i / 3][i % 3]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tobrix
