// Random keys, clicks, menu choices and buttons, with the shell's rules checked after every
// event.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/draw.h"
#include "base/record.h"
#include "cards/card.h"
#include "event_script.h"
#include "scripted_games.h"

namespace tobrix {
namespace {

TEST(RandomInput, KeepsTheShellConsistent)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    p.image_files[test::program_dir() + "Set.bmp"] = test::card_test_image();
    std::ofstream(test::program_dir() + "Set.bmp") << "bytes";
    seed_random(2024);
    std::size_t most_kept = 0;
    for (int step = 0; step < 20000; ++step) {
        test::send_event(p, random_below);
        ASSERT_EQ(test::shell_inconsistency(p), "") << "after step " << step;
        p.window_closed = false;
        most_kept = std::max(most_kept, kept_drawing_count());
    }
    EXPECT_EQ(rec.design_count, 3) << "some card sets were loaded on the way";
    // What the table keeps to draw itself again stays about one table's worth, however long
    // the program runs.
    EXPECT_LT(most_kept, 1000u);
}

// The same games with the table at 300 % from the start, and at 100 % until a look at 300 %
// after each game: drawn again at the new scale, the table is pixel for pixel what that scale
// draws itself; and back at 100 % it is what 100 % always drew.
TEST(ScaledTable, DrawnAgainAtAnotherScaleIsWhatThatScaleDraws)
{
    auto play = [](int scale, int look_at) {
        test::HeadlessPlatform p;
        test::reset_program(p);
        set_table_scale(scale);
        seed_random(77);
        std::vector<Screen> looks;
        auto look = [&] {
            set_table_scale(look_at);
            looks.push_back(screen());
            set_table_scale(scale);
        };
        command(cmd_new_cribbage);
        test::play_cribbage_round(p);
        EXPECT_EQ(rec.round_over, 1);
        look();
        command(cmd_abort);
        command(cmd_new_poker);
        test::play_poker_cards(p, 12);
        look();
        command(cmd_abort);
        command(cmd_new_solitaire);
        p.settle();
        for (int x = 110; x < 640; x += 37) {
            Win_1_MouseDown(1, 0, x, 60 + x % 300);
            p.settle();
        }
        EXPECT_EQ(rec.game_state, gs_solitaire);
        look();
        return looks;
    };
    EXPECT_TRUE(play(100, 300) == play(300, 300));
    EXPECT_TRUE(play(150, 100) == play(100, 100));
}

}  // namespace
}  // namespace tobrix
