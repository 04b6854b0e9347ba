// Random keys, clicks, menu choices and buttons, with the shell's invariants checked after
// every event.
#include <gtest/gtest.h>

#include "app/input.h"
#include "app/record.h"
#include "app/texts.h"
#include "cards/card.h"
#include "headless_platform.h"

#include <fstream>

namespace tobrix {
namespace {

void check_invariants(const test::HeadlessPlatform& p)
{
    ASSERT_LE(rec.info_view + rec.stats_view + rec.card_view, 1);
    ASSERT_EQ(p.buttons_visible, rec.info_view + rec.stats_view + rec.card_view == 0);
    ASSERT_EQ(p.info_visible, rec.info_view == 1);
    ASSERT_TRUE(rec.game_state >= 1 && rec.game_state <= 6 && rec.game_state != 5);
    ASSERT_LT(rec.card_design, rec.design_count);
    ASSERT_EQ(rec.checked_design_item, menu::design_1 + rec.card_design);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(p.menu_checked[menu::design_1 + i], i == rec.card_design);
    ASSERT_TRUE(rec.back_design == 0 || rec.back_design == 1);
    ASSERT_EQ(rec.busy, 0);
    ASSERT_EQ(rec.key_pile, 0);
}

TEST(RandomInput, KeepsTheShellConsistent)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    p.image_files[test::program_dir() + "Set.bmp"] = test::card_test_image();
    std::ofstream(test::program_dir() + "Set.bmp") << "bytes";
    seed_random(2024);
    const int keys[] = {'C', 'D', 'E', 'G', 'I', 'K', 'M', 'N', 'O', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
                        '1', '5', '7', '9', key::enter, key::esc, key::space, key::backspace, key::del,
                        key::f11, key::f12, key::numpad_0 + 3, 'A'};
    for (int step = 0; step < 20000; ++step) {
        p.dialog_answers.assign(1, random_below(2) ? test::program_dir() + "Set.bmp" : std::string());
        switch (random_below(5)) {
        case 0: Win_1_KeyDown(keys[random_below(std::size(keys))], random_below(8)); break;
        case 1:
            Win_1_MouseDown(1, 0, random_below(700) - 30, random_below(480) - 30);
            break;
        case 2:
            if (int entry = random_below(34); entry != menu::end) Win_1_MenuEvent(entry);
            break;
        case 3: cmdbut_Click(random_below(5)); break;
        case 4: Win_1_MouseDblClick(1, 0, random_below(640), random_below(420)); break;
        }
        p.settle();
        ASSERT_NO_FATAL_FAILURE(check_invariants(p)) << "after step " << step;
    }
    EXPECT_EQ(rec.design_count, 3) << "some card sets were loaded on the way";
}

}  // namespace
}  // namespace tobrix
