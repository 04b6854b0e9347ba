#include <gtest/gtest.h>

#include "base/record.h"
#include "black_table.h"
#include "headless_platform.h"
#include "scoring/score_board.h"

namespace tobrix {
namespace {

class ScoreBoard : public test::OnBlackTable {};

TEST_F(ScoreBoard, AScoreIsDrawnInTheLargeNumberSlotAndTheSizeReturns)
{
    rec.scores[1] = 121;
    set_font_size(20);
    draw_score_panel(1);
    ASSERT_EQ(p.texts.size(), 1u);
    const test::TextCall& t = p.texts[0];
    EXPECT_EQ(std::tie(t.x, t.y, t.w, t.h, t.text, t.size),
              std::make_tuple(115, 340, 90, 42, std::string("121"), 16));
    EXPECT_EQ(rec.font_size, 10);
}

TEST_F(ScoreBoard, ShowsTheCountOnlyWhileCounting)
{
    rec.scores = {5, 17, 0, 0};
    draw_score_board();
    std::vector<std::string> seen;
    for (const auto& t : p.texts)
        seen.push_back(t.text + "@" + std::to_string(t.x) + "," + std::to_string(t.y));
    EXPECT_EQ(seen, (std::vector<std::string>{"5@115,37", "17@115,340", "Score@142,15", "Count@142,170",
                                              "Count@142,234", "Score@142,389"}));
    p.texts.clear();
    rec.peg_count = 24;
    draw_score_board();
    ASSERT_EQ(p.texts.size(), 7u);
    EXPECT_EQ(p.texts.back().text, "24");
    EXPECT_EQ(std::tie(p.texts.back().x, p.texts.back().y), std::make_tuple(135, 188));
}

}  // namespace
}  // namespace tobrix
