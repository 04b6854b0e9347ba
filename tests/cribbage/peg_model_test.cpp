// The pegging model against the play flow: the same cards laid in the same order score the
// same points, hand the turn to the same side and leave the same count.
#include "cribbage/peg_model.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "shell/command.h"

namespace tobrix {
namespace {

// Side 0 the computer, side 1 the player, as in the record.
PegState start_of_round(const std::array<int, 4>& computer, const std::array<int, 4>& player, int leader)
{
    PegState s;
    s.hands = {computer, player};
    s.turn = leader;
    return s;
}

struct LaidCase {
    const char* note;
    std::array<const char*, 4> computer, player;
    std::vector<const char*> laid;  // in order, starting with side 1
    std::array<int, 2> points;      // pegging points of the computer and the player
    int count;
    int turn;
};

// clang-format off
const LaidCase laid_cases[] = {
    // The computer's 25 leaves the player no card: the go is the computer's at once.
    {"15, pair, pair royal and go", {"5C", "5D", "KC", "KD"}, {"5H", "TC", "KH", "KS"}, {"TC", "5C", "5H", "5D"},
     {2 + 6 + 1, 2}, 0, 1},
    {"go at once, the player goes on", {"TC", "JD", "QC", "KD"}, {"9H", "9S", "3H", "KS"}, {"9H", "TC", "9S"},
     {0, 1}, 28, 1},
    {"31 after the go", {"TC", "JD", "QC", "KD"}, {"9H", "9S", "3H", "KS"}, {"9H", "TC", "9S", "3H"},
     {0, 1 + 1}, 0, 0},
    {"a run in any order", {"4C", "KD", "KC", "KS"}, {"3H", "5S", "QH", "QS"}, {"3H", "4C", "5S"}, {0, 3}, 12, 0},
    {"no run through a pair", {"5D", "6C", "KC", "KS"}, {"4H", "5H", "QH", "QS"}, {"4H", "5D", "5H", "6C"},
     {0, 2}, 20, 1},
};
// clang-format on

TEST(PegModel, ScoresLaidCardsByTheRules)
{
    for (const LaidCase& c : laid_cases) {
        SCOPED_TRACE(c.note);
        std::array<int, 4> computer{}, player{};
        for (std::size_t i = 0; i < 4; ++i) {
            computer[i] = test::card(c.computer[i]);
            player[i] = test::card(c.player[i]);
        }
        PegState s = start_of_round(computer, player, 1);
        std::array<int, 2> points{};
        for (const char* name : c.laid) {
            const int side = s.turn;
            points[side] += s.lay(test::card(name)).total();
        }
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.turn, c.turn);
    }
}

class PegModelAgainstPlayFlow : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    std::array<int, 2> pegging_points() const
    {
        return {rec.stats[stat::pegging_total], rec.stats[stat::pegging_total + 1]};
    }
};

// Random rounds: the player lays a random card that fits; the computer (its standard rules, or
// the strong ones every fourth round) lays its own. The model follows the cards as the record
// shows them laid and must agree at every wait for the player and at the end.
TEST_F(PegModelAgainstPlayFlow, EveryRoundAgrees)
{
    std::minstd_rand choose(11);
    rec.pause_ms = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        rec.strong_computer = round % 4 == 3;
        rec.game_state = gs_idle;
        rec.first_dealer_mode = round % 4 < 2 ? 0 : 1;
        command(cmd_new_cribbage);
        p.settle();
        for (int pick : {1, 2}) {
            rec.click_x = player_card_click_x(pick - 1);
            command(cmd_crib_pick);
        }
        command(cmd_crib_confirm);
        p.settle();

        std::array<int, 4> computer{}, player{};
        for (std::size_t i = 0; i < 4; ++i) {
            computer[i] = rec.hands[0][i] < LAID_CARD ? rec.hands[0][i] : rec.play_record[0][0];
            player[i] = rec.hands[1][i];
        }
        PegState model = start_of_round(computer, player, 1 - rec.dealer);
        std::array<int, 2> points{};
        const auto catch_up_computer = [&] {
            while (model.turn == 0 && model.played[0] < rec.played_count[0])
                points[0] += model.lay(rec.play_record[0][model.played[0]]).total();
        };
        for (int plays = 0; rec.round_over == 0 && plays < 8; ++plays) {
            catch_up_computer();
            ASSERT_EQ(model.turn, 1);
            ASSERT_EQ(rec.turn, 1);
            ASSERT_EQ(model.count, rec.peg_count);
            ASSERT_EQ(points, pegging_points());
            std::vector<int> slots;
            for (int s = 0; s < 4; ++s)
                if (rec.hands[1][s] < LAID_CARD && card_value(rec.hands[1][s]) + rec.peg_count <= 31)
                    slots.push_back(s);
            ASSERT_FALSE(slots.empty());
            const int slot = slots[choose() % slots.size()];
            points[1] += model.lay(rec.hands[1][slot]).total();
            rec.click_x = player_card_click_x(slot);
            command(cmd_play_card);
            p.settle();
        }
        catch_up_computer();
        EXPECT_EQ(rec.round_over, 1);
        EXPECT_EQ(model.turn, nobody);
        EXPECT_EQ(points, pegging_points());
        rec.stats[stat::pegging_total] = rec.stats[stat::pegging_total + 1] = 0;
    }
}

}  // namespace
}  // namespace tobrix
