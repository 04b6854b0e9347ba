// A line's pattern. Ranks all different: can a flush still come (how many cards of its suit are
// spare beyond those it needs), how many other lines of its kind collect the same suit, how many
// straight windows can still be filled, and can a straight flush. Ranks grouped: the group (pair,
// two pairs, three ...) and how many cards of its ranks are unseen. Always: the cards to come.
#include "pokersquare/line_values.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tobrix {
namespace {

constexpr int times = 25;           // cards to come, 0..24
constexpr int flush_levels = 10;    // 0 no flush; else 1 + the spare cards of its suit (at most 8)
constexpr int rival_levels = 3;     // other lines collecting the suit: 0, 1, 2 or more
constexpr int straight_levels = 6;  // windows that can still be filled, 0..5
constexpr int high_out_levels = 5;  // unseen cards of the ranks held most often, 0..4
constexpr int low_out_levels = 7;   // unseen cards of the other ranks held, 0..6 or more

constexpr int distinct_block = rival_levels * flush_levels * straight_levels * 2 * times;
constexpr int grouped_block = high_out_levels * low_out_levels * times;

// Ranks all different, 1 to 4 cards: blocks 0..3. Grouped ranks: 7 blocks after them.
enum Group { pair, pair_single, three, pair_two_singles, two_pairs, three_single, four };
constexpr int grouped_start = 4 * distinct_block;
constexpr int empty_start = grouped_start + 7 * grouped_block;
static_assert(line_patterns_per_kind == empty_start + times);

// The five-rank windows of a straight as rank masks: 1-5 .. 9-13, and 10-A where the ace is
// also high.
constexpr std::uint16_t window(int w)
{
    return w < 9 ? static_cast<std::uint16_t>(0x1F << w) : static_cast<std::uint16_t>(0x1E01);
}
constexpr std::uint16_t windows_of(PokerScoring scoring)
{
    return scoring == PokerScoring::american ? 0x3FF : 0x1FF;
}

// By rank mask: bit w for every window w that holds all its ranks.
struct Windows {
    std::array<std::uint16_t, 1 << 13> holding{};
    constexpr Windows()
    {
        for (int mask = 0; mask < (1 << 13); ++mask)
            for (int w = 0; w < 10; ++w)
                if ((mask & ~window(w)) == 0) holding[static_cast<std::size_t>(mask)] |= 1u << w;
    }
};
constexpr Windows windows;

int distinct_pattern(int line_index, const LineShape& line, const PokerBoard& board, int cards_to_come)
{
    int flush = 0, rivals = 0;
    if (line.suit >= 0 && line.suit < 4) {
        const int spare = board.suit_unseen[static_cast<std::size_t>(line.suit)] - (5 - line.cards);
        flush = spare < 0 ? 0 : std::min(spare + 1, flush_levels - 1);
        // The line itself is counted among its kind's lines of that suit unless this card is its first.
        const LineShape& before = board.lines[static_cast<std::size_t>(line_index)];
        rivals =
            board.suit_lines[static_cast<std::size_t>(line_index / 5)][static_cast<std::size_t>(line.suit)] -
            (before.cards > 0 && before.suit == line.suit);
        rivals = flush > 0 ? std::min(rivals, rival_levels - 1) : 0;
    }
    int straights = 0;
    bool straight_flush = false;
    const std::uint16_t suit_ranks =
        flush > 0 ? board.suit_ranks_unseen[static_cast<std::size_t>(line.suit)] : 0;
    for (std::uint16_t w = windows.holding[line.rank_mask] & windows_of(board.scoring); w != 0;
         w &= static_cast<std::uint16_t>(w - 1)) {
        const std::uint16_t missing = window(std::countr_zero(w)) & ~line.rank_mask;
        if ((missing & ~board.ranks_unseen) != 0) continue;
        ++straights;
        straight_flush = straight_flush || (missing & ~suit_ranks) == 0;
    }
    return (line.cards - 1) * distinct_block +
           (((rivals * flush_levels + flush) * straight_levels + straights) * 2 + straight_flush) * times +
           cards_to_come;
}

int grouped_pattern(const LineShape& line, const PokerBoard& board, int cards_to_come)
{
    const int n = line.cards;
    Group group = pair;
    if (line.most == 4)
        group = four;
    else if (line.most == 3)
        group = n == 3 ? three : three_single;
    else if (line.pairs == 2)
        group = two_pairs;
    else
        group = n == 2 ? pair : n == 3 ? pair_single : pair_two_singles;
    const std::uint64_t most_held = at_least(line.rank_counts, line.most) * 0xF;
    const std::uint64_t others_held = at_least(line.rank_counts, 1) * 0xF & ~most_held;
    const int high = std::min(nibble_sum(board.rank_unseen & most_held), high_out_levels - 1);
    const int low = std::min(nibble_sum(board.rank_unseen & others_held), low_out_levels - 1);
    return grouped_start + group * grouped_block + (high * low_out_levels + low) * times + cards_to_come;
}

}  // namespace

int line_pattern(int line_index, const LineShape& line, const PokerBoard& board, int cards_to_come)
{
    const int kind = line_index < 5 ? 0 : line_patterns_per_kind;
    if (line.cards == 0) return kind + empty_start + cards_to_come;
    if (line.most == 1) return kind + distinct_pattern(line_index, line, board, cards_to_come);
    return kind + grouped_pattern(line, board, cards_to_come);
}

}  // namespace tobrix
