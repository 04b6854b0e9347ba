// Which two of its six cards the computer lays away: it keeps the four cards worth most on
// their own. It ignores the starter and the crib the discards go to.
#include "cribbage/discard_strategy.h"

#include <array>

#include "base/record.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cribbage/discard_choices.h"
#include "scoring/hand_score.h"

namespace tobrix {
namespace {

// The candidates in the order of the four slots they keep (0 1 2 3, 0 1 2 4 .. 2 3 4 5), which
// is discard_choices backwards; candidate_value and the random visits go by this order.
const SlotPair& laid_away(int candidate)
{
    return discard_choices[discard_choices.size() - 1 - static_cast<std::size_t>(candidate)];
}

}  // namespace

int keep_value(int a, int b, int c, int d)
{
    auto& breakdown = rec.score_breakdown;
    auto& s = rec.scratch_hand;
    breakdown.fill(0);
    const std::array<int, 4> slots = {a, b, c, d};
    for (std::size_t i = 0; i < 4; ++i) {
        const int card = rec.hands[0][slots[i]];
        s[i] = card_rank(card);
        s[6 + i] = card_suit(card);
        s[12 + i] = card_value(card);
    }

    if (s[6] == s[7] && s[6] == s[8] && s[6] == s[9]) breakdown[item::flush_four] = 1;

    // Four tens (40) hold no fifteen; a group of three is only looked at while its first two
    // cards stay below 15.
    const int sum = s[12] + s[13] + s[14] + s[15];
    if (sum == 15) {
        breakdown[item::fifteen] = 1;
    } else if (sum > 15 && sum < 40) {
        int count = 0;
        for (int i = 12; i <= 14; ++i) {
            for (int j = i + 1; j <= 15; ++j) {
                const int two = s[i] + s[j];
                if (two == 15) ++count;
                if (two >= 15) continue;
                for (int k = j + 1; k <= 15; ++k)
                    if (two + s[k] == 15) ++count;
            }
        }
        breakdown[item::fifteen] = count;
    }

    count_pairs(2);

    if (run_of_four(0, 1, 2, 3) == 1)
        breakdown[item::run_four] = 1;
    else
        breakdown[item::run_three] =
            run_of_three(0, 1, 2) + run_of_three(0, 1, 3) + run_of_three(0, 2, 3) + run_of_three(1, 2, 3);

    return 2 * breakdown[item::fifteen] + 2 * breakdown[item::pair] +
           (breakdown[item::pair_royal] > 0 ? 6 : 0) + (breakdown[item::double_pair_royal] > 0 ? 12 : 0) +
           3 * breakdown[item::run_three] + 4 * breakdown[item::run_four] +
           (breakdown[item::flush_four] > 0 ? 4 : 0);
}

void choose_discards()
{
    for (int k = 0; k < 15; ++k) {
        const std::array<int, 4> kept = kept_slots(laid_away(k));
        rec.candidate_value[k] = keep_value(kept[0], kept[1], kept[2], kept[3]);
    }

    // Visiting the candidates in random order and keeping the first of the top value breaks
    // ties uniformly at random.
    std::array<bool, 15> visited{};
    int best_value = 0;
    int best = 0;
    for (int visits = 0; visits < 15;) {
        const int r = random_below(15);
        if (visited[r]) continue;
        visited[r] = true;
        ++visits;
        const int value = rec.candidate_value[r];
        if (value > best_value) {
            best = r;
            best_value = value;
        }
    }
    rec.best_discard_value = best_value;

    if (best_value == 0) {
        rec.discard_picks[0] = random_below(6) + 1;
        do {
            rec.discard_picks[1] = random_below(6) + 1;
        } while (rec.discard_picks[1] == rec.discard_picks[0]);
        return;
    }

    const SlotPair& away = laid_away(best);
    rec.discard_picks[0] = away[0] + 1;
    rec.discard_picks[1] = away[1] + 1;
}

}  // namespace tobrix
