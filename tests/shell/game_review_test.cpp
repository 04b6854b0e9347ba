// The Rückblick of games kept in the history: the decisions found by playing a recorded game
// again, judged as the judges judge them one by one, kept in the history, offered when a game
// ends, and the pictures of the moments.
#include "shell/game_review.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/record.h"
#include "cards/render.h"
#include "cribbage/review.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/advisor.h"
#include "shell/input.h"
#include "shell/recorder.h"
#include "shell/review.h"
#include "storage/history_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

void ctrl(int key) { Win_1_KeyDown(key, mod_ctrl); }

class GameReviewTest : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    test::TempFolder folder{"game-review"};

    void SetUp() override { start(); }
    // What the review keeps is written before the folder goes.
    void TearDown() override { wait_for_history(); }
    void start() { test::reset_program(p, Folders{test::program_dir(), "", "", folder.path("data") + "/"}); }
    std::string file_path() const { return folder.path("data/verlauf.sqlite"); }

    RecordedGame last_game()
    {
        wait_for_history();
        HistoryFile f;
        EXPECT_EQ(f.open(file_path(), HistoryFile::Mode::read), HistoryStatus::ok);
        const std::vector<GameSummary> games = f.games();
        EXPECT_FALSE(games.empty());
        return games.empty() ? RecordedGame{} : f.game(games.back().id).value_or(RecordedGame{});
    }
    void play_cribbage(std::uint64_t seed)
    {
        seed_random(seed);
        ctrl('G');
        p.settle();
        test::play_cribbage_to_the_end(p);
    }
    // Lets the worker judge and hands its rows over.
    void judged()
    {
        for (int round = 0; round < 50 && (!shown_review() || !shown_review()->complete); ++round) {
            wait_for_advice();
            p.settle();
        }
    }
};

// Every decision of a Cribbage game once: each side's discard once a round, each card laid,
// the player's moments with the cards the player had, the computer's lead with its four.
TEST_F(GameReviewTest, ACribbageGameGivesEveryDecisionOfBothSidesWithTheTableBeforeIt)
{
    play_cribbage(11);
    const RecordedGame game = last_game();
    std::string mismatch;
    const std::vector<ReviewMoment> moments = review_moments(game, &mismatch);
    EXPECT_EQ(mismatch, "");
    std::array<int, 2> discards{}, lays{}, laid{};
    int rounds = 0;
    for (const Decision& d : game.decisions) {
        rounds += std::holds_alternative<CribbageDeal>(d) ? 1 : 0;
        if (const auto* lay = std::get_if<CribbageLay>(&d)) ++laid[static_cast<std::size_t>(lay->side)];
    }
    for (const ReviewMoment& m : moments) {
        const auto side = static_cast<std::size_t>(m.side);
        if (const auto* discard = std::get_if<DiscardMoment>(&m.what)) {
            ++discards[side];
            // The six dealt cards as the deal recorded them.
            const auto* deal = std::get_if<CribbageDeal>(&game.decisions[m.decision - (side == 1 ? 1 : 2)]);
            ASSERT_NE(deal, nullptr);
            EXPECT_EQ(discard->hand, side == 1 ? deal->player : deal->computer);
        } else if (const auto* peg = std::get_if<PegMoment>(&m.what)) {
            ++lays[side];
            const auto* lay = std::get_if<CribbageLay>(&game.decisions[m.decision]);
            ASSERT_NE(lay, nullptr);
            EXPECT_EQ(lay->side, m.side);
            EXPECT_EQ(peg->view.hand[static_cast<std::size_t>(peg->slot)], lay->card);
            const int held = static_cast<int>(std::count_if(peg->view.hand.begin(), peg->view.hand.end(),
                                                            [](int c) { return c != NO_CARD; }));
            EXPECT_EQ(held + peg->view.played[0], 4) << "the cards still held and those laid";
        }
    }
    EXPECT_EQ(discards, (std::array<int, 2>{rounds, rounds}));
    EXPECT_EQ(lays, laid);
}

// A game that no longer plays as recorded is not judged, and says where.
TEST_F(GameReviewTest, AGameThatDoesNotReplayGivesNoMoments)
{
    play_cribbage(11);
    RecordedGame game = last_game();
    for (Decision& d : game.decisions)
        if (auto* lay = std::get_if<CribbageLay>(&d); lay && lay->side == 0) {
            lay->card = (lay->card + 1) % 52;
            break;
        }
    std::string mismatch;
    EXPECT_TRUE(review_moments(game, &mismatch).empty());
    EXPECT_NE(mismatch, "");
}

// The review a game's end starts: judged on the worker, offered in one line, kept in the
// history; the same review again after a restart of the program.
TEST_F(GameReviewTest, AnEndedGameIsJudgedOfferedAndKeptAndJudgedAlikeAfterARestart)
{
    judge_games_as_they_end(true);
    play_cribbage(11);
    judged();
    ASSERT_NE(shown_review(), nullptr);
    const GameReview first = *shown_review();
    ASSERT_TRUE(first.complete);
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(static_cast<int>(first.rows.size()), first.decisions);
    // The status line offers it while the ended game is on the table.
    EXPECT_EQ(p.status, "Rückblick: " + review_summary(first.player, LossUnit::points) + " (Strg+B)");
    EXPECT_TRUE(p.reviews.empty()) << "the window opens only when asked";
    wait_for_history();
    const RecordedGame kept = last_game();
    EXPECT_TRUE(kept.summary.review.judged);
    EXPECT_DOUBLE_EQ(kept.summary.review.loss, first.player.loss);
    EXPECT_EQ(kept.summary.review.mistakes, first.player.mistakes);
    EXPECT_EQ(kept.summary.review.decisions, first.player.judged);

    // Strg+B opens the window with it.
    ctrl('B');
    ASSERT_FALSE(p.reviews.empty());
    EXPECT_EQ(p.reviews.back().rows.size(), first.rows.size());

    start();
    judge_games_as_they_end(false);
    open_review_of(kept.summary.id);
    judged();
    ASSERT_NE(shown_review(), nullptr);
    const GameReview again = *shown_review();
    ASSERT_EQ(again.rows.size(), first.rows.size());
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        EXPECT_EQ(again.rows[i].done, first.rows[i].done) << i;
        EXPECT_EQ(again.rows[i].best, first.rows[i].best) << i;
        EXPECT_DOUBLE_EQ(again.rows[i].judgement.loss, first.rows[i].judgement.loss) << i;
        EXPECT_EQ(again.rows[i].mark, first.rows[i].mark) << i;
    }
}

TEST_F(GameReviewTest, WithoutAnEndedGameStrgBSaysSo)
{
    ctrl('B');
    ASSERT_EQ(p.messages.size(), 1u) << p.messages.front();
    EXPECT_EQ(p.messages[0], msg::review_no_game);
    EXPECT_TRUE(p.reviews.empty());
}

// A Poker Square game: a moment for each card placed; the last four free cells are judged exactly.
TEST_F(GameReviewTest, APokerSquareGameGivesAMomentForEachCard)
{
    seed_random(7);
    ctrl('U');
    p.settle();
    test::play_poker_cards(p, 25);
    const RecordedGame game = last_game();
    const std::vector<ReviewMoment> moments = review_moments(game);
    ASSERT_EQ(moments.size(), 25u);
    ReviewContext context;
    context.poker_budget = 2'000;  // a quick judge is enough for the test
    const GameReview played = judge_moments(moments, context);
    int exact = 0;
    for (const ReviewRow& row : played.rows)
        exact += row.judgement.exact ? 1 : 0;
    EXPECT_GE(exact, 4);
}

// The pictures: the cards of the moment, what was done marked, the best choice framed.
TEST_F(GameReviewTest, ThePictureOfAMomentMarksTheChoiceAndFramesTheBest)
{
    const SixCards hand = {0, 5, 10, 20, 30, 40};
    ReviewMoment discard{1, 0, DiscardMoment{hand, true, {1, 2}}};
    ReviewRow row;
    row.best_choice = {4, 5};
    const ReviewPicture picture = review_picture(discard, row);
    ASSERT_EQ(picture.cards.size(), 6u);
    for (std::size_t s = 0; s < 6; ++s) {
        EXPECT_EQ(picture.cards[s].card, hand[s]);
        EXPECT_EQ(picture.cards[s].chosen, s == 1 || s == 2) << s;
        EXPECT_EQ(picture.cards[s].best, s == 4 || s == 5) << s;
        EXPECT_LE(picture.cards[s].x + card_width, picture.width);
    }

    PokerPosition position;
    for (auto& column : position.grid)
        column.fill(NO_CARD);
    position.grid[0][0] = 12;
    position.card = 7;
    ReviewMoment placement{1, 0, PlacementMoment{position, 3, 4}};
    row.best_choice = {2, 1};
    const ReviewPicture grid = review_picture(placement, row);
    ASSERT_EQ(grid.cards.size(), 26u);  // the 25 cells and the card waiting
    EXPECT_EQ(grid.cards[0].card, 12);
    EXPECT_EQ(grid.cards[1].card, NO_CARD);
    EXPECT_TRUE(grid.cards[3 * 5 + 4].chosen);
    EXPECT_TRUE(grid.cards[2 * 5 + 1].best);
    EXPECT_EQ(grid.cards.back().card, 7);
    for (const PictureCard& c : grid.cards)
        EXPECT_LE(c.y + card_height, grid.height);
}

}  // namespace
}  // namespace tobrix
