/*
 * Checks the points of a single line of five cells against tables of known lines, against a second
 * scorer written as plain rules, and over every arrangement of ranks. The helper score sends a
 * line both ways, through the global record that poker_line_score reads and through the slots
 * passed to poker_line_points, and expects the same points from each. Slots hold five ranks
 * followed by the five suits in the same cell order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/record.h"
#include "pokersquare/poker_hand.h"

namespace tobrix {
namespace {

// A line as ranks and suits of its five cells; rank 0 with suit 0 is an empty cell.
struct Line {
    const char* what;
    std::array<int, 5> ranks;
    std::array<int, 5> suits;
    int points;
};

// Pairs, threes and fours count in a line with empty cells, while a straight or a flush needs all
// five filled. One category counts per line: a flush holding a pair gives 20, not 22.
const Line lines[] = {
    {"empty line", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
    {"one card", {7, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, 0},
    {"nothing", {2, 5, 9, 11, 13}, {1, 2, 3, 4, 1}, 0},
    {"pair in a full line", {4, 9, 4, 12, 1}, {1, 2, 3, 4, 1}, 2},
    {"pair and three empty cells", {0, 8, 0, 8, 0}, {0, 1, 0, 3, 0}, 2},
    {"two pairs in four cells", {6, 0, 3, 6, 3}, {1, 0, 2, 3, 4}, 5},
    {"two pairs and a fifth card", {6, 3, 10, 6, 3}, {1, 2, 2, 3, 4}, 5},
    {"three of a kind with an empty cell", {12, 12, 0, 5, 12}, {1, 2, 0, 3, 4}, 10},
    {"three of a kind", {12, 12, 2, 5, 12}, {1, 2, 1, 3, 4}, 10},
    {"full house, pair first", {5, 7, 7, 7, 5}, {1, 1, 2, 3, 2}, 25},
    {"full house, three first", {7, 5, 7, 5, 7}, {1, 1, 2, 2, 3}, 25},
    {"four of a kind in four cells", {9, 9, 0, 9, 9}, {1, 2, 0, 3, 4}, 50},
    {"four of a kind", {9, 9, 1, 9, 9}, {1, 2, 4, 3, 4}, 50},
    {"five of one rank, which one pack cannot hold", {7, 7, 7, 7, 7}, {1, 2, 3, 4, 1}, 0},
    {"flush", {2, 5, 9, 11, 13}, {3, 3, 3, 3, 3}, 20},
    {"flush holding a pair", {2, 2, 9, 11, 13}, {3, 3, 3, 3, 3}, 20},
    {"four of one suit and an empty cell", {2, 5, 0, 11, 13}, {4, 4, 0, 4, 4}, 0},
    {"straight in any order", {8, 6, 4, 7, 5}, {1, 2, 3, 4, 1}, 15},
    {"ace-low straight", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 1}, 15},
    {"ace-low straight flush", {3, 1, 5, 2, 4}, {2, 2, 2, 2, 2}, 75},
    {"ten to ace is no straight", {10, 11, 12, 13, 1}, {1, 2, 3, 4, 1}, 0},
    {"ten to ace in one suit is a flush", {10, 11, 12, 13, 1}, {4, 4, 4, 4, 4}, 20},
    {"nine to king in one suit", {9, 10, 11, 12, 13}, {1, 1, 1, 1, 1}, 75},
    {"four in a row and an empty cell", {2, 3, 4, 5, 0}, {1, 2, 3, 4, 0}, 0},
    {"a gap of one rank", {2, 3, 4, 5, 7}, {1, 2, 3, 4, 1}, 0},
};

// The line's points through the record; the record-free scorer must agree on every line.
int score(const std::array<int, 5>& ranks, const std::array<int, 5>& suits)
{
    std::array<int, 10> slots{};
    for (int i = 0; i < 5; ++i) {
        // Only the first ten slots of the record are written, and they keep this line after the
        // call.
        rec.scratch_hand[i] = slots[i] = ranks[i];
        rec.scratch_hand[5 + i] = slots[5 + i] = suits[i];
    }
    const int points = poker_line_score();
    // A mismatch is reported without ending the test, and the record's points go back to the
    // caller for its own check.
    EXPECT_EQ(poker_line_points(slots), points);
    return points;
}

TEST(PokerLineScore, ScoresEveryCategoryAndPartlyFilledLines)
{
    for (const Line& line : lines)
        EXPECT_EQ(score(line.ranks, line.suits), line.points) << line.what;
}

// The American scoring differs only where the ace is high: ten to ace is a straight, and in one
// suit a royal flush of 100.
TEST(PokerLineScore, TheAmericanScoringAlsoCountsTheAceHigh)
{
    // The last two entries set the limits: an empty cell still breaks the straight and the flush,
    // and 1 13 13 12 11 lacks a ten, so only its pair counts.
    const Line american[] = {
        {"ten to ace", {10, 11, 12, 13, 1}, {1, 2, 3, 4, 1}, 15},
        {"ten to ace in any order", {1, 12, 10, 13, 11}, {2, 2, 3, 2, 2}, 15},
        {"royal flush", {10, 11, 12, 13, 1}, {4, 4, 4, 4, 4}, 100},
        {"ace-low straight", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 1}, 15},
        {"ace-low straight flush", {3, 1, 5, 2, 4}, {2, 2, 2, 2, 2}, 75},
        {"nine to king in one suit", {9, 10, 11, 12, 13}, {1, 1, 1, 1, 1}, 75},
        {"ten to ace with an empty cell", {10, 11, 12, 13, 0}, {4, 4, 4, 4, 0}, 0},
        {"ace and king with a pair", {1, 13, 13, 12, 11}, {1, 2, 3, 4, 1}, 2},
    };
    for (const Line& line : american) {
        std::array<int, 10> slots{};
        for (int i = 0; i < 5; ++i) {
            slots[i] = line.ranks[i];
            slots[5 + i] = line.suits[i];
        }
        EXPECT_EQ(poker_line_points(slots, PokerScoring::american), line.points) << line.what;
    }
}

TEST(PokerLineScore, LeavesTheScratchHandAsItWas)
{
    // Slots 0 to 9 hold the full house, 5 7 7 7 5 and its suits. The eight after them hold
    // distinct values, so a slot that is changed or swapped shows in the comparison.
    const std::array<int, 18> full_house = {5, 7,   7,   7,   5,   1,   1,   2,   3,
                                            2, 110, 111, 112, 113, 114, 115, 116, 117};
    rec.scratch_hand = full_house;
    EXPECT_EQ(poker_line_score(), 25);
    EXPECT_EQ(rec.scratch_hand, full_house);
}

// The rules step by step: flags from the flush test, the straight test and two group searches
// walking the rank slots, then the first matching rule of the points list.
int stepwise_score(const std::array<int, 5>& r, const std::array<int, 5>& s)
{
    // The first suit must be above 0, or the five equal zeros of an empty line would pass as a
    // flush.
    const bool flush = s[0] > 0 && s[1] == s[0] && s[2] == s[0] && s[3] == s[0] && s[4] == s[0];
    int low = 99, high = -1;
    bool distinct = true;
    for (int i = 0; i < 5; ++i) {
        low = std::min(low, r[i]);
        high = std::max(high, r[i]);
        for (int j = i + 1; j < 5; ++j)
            distinct = distinct && r[i] != r[j];
    }
    // Five different ranks with a span of 4 are consecutive in some order: 8 6 4 7 5 runs from 4
    // to 8. The test for low keeps out empty cells, since 0 1 2 3 4 meets the other two
    // conditions.
    const bool straight = low > 0 && high - low == 4 && distinct;
    bool four = false, three = false, pair = false, two_pairs = false;
    if (!flush && !straight) {
        // From each start the first usable rank becomes the reference and is counted to the end of
        // the line. The first start that reaches two wins; as the earlier starts failed, no card
        // of that group lies before it, so the count is complete.
        const auto search = [&r](int starts, int skip_rank, int& group_rank) {
            for (int start = 0; start < starts; ++start) {
                int reference = 0, count = 0;
                for (int i = start; i < 5; ++i) {
                    if (r[i] == 0 || r[i] == skip_rank) continue;
                    if (reference == 0) {
                        reference = r[i];
                        count = 1;
                    } else if (r[i] == reference) {
                        ++count;
                    }
                }
                if (count >= 2) {
                    group_rank = reference;
                    return count;
                }
            }
            return 0;
        };
        int first_rank = 0, unused = 0;
        // Four starts are enough, since the last cell alone cannot form a group. No rank equals
        // -1, so this search skips only empty cells.
        const int first = search(4, -1, first_rank);
        four = first == 4;
        three = first == 3;
        pair = first == 2;
        if (!four && (three || pair)) {
            // Leaves out the rank already found. For 5 7 7 7 5 the first search finds two fives
            // and this one three sevens, which sets pair and three; 7 5 7 5 7 gets there the other
            // way round. For 6 3 10 6 3 it finds two threes beside the sixes and sets two_pairs.
            const int second = search(5, first_rank, unused);
            if (second == 3) three = true;
            if (second == 2 && pair) two_pairs = true;
            if (second == 2 && !pair) pair = true;
        }
    }
    if (flush && straight) return 75;
    if (flush) return 20;
    if (straight) return 15;
    // The combined rules must come before the single ones: a full house also has pair and three
    // set, and two pairs also have pair set. A count of five sets no flag and falls through to 0.
    if (pair && three) return 25;
    if (pair && two_pairs) return 5;
    if (pair) return 2;
    if (three) return 10;
    if (four) return 50;
    return 0;
}

// Every arrangement of ranks and empty cells in a line that one pack can hold (at most four
// of a rank), with the suits all alike where the cells are filled, and mixed.
TEST(PokerLineScore, AgreesWithTheStepwiseRulesOnEveryLineOfRanks)
{
    int checked = 0;
    std::array<int, 5> r{};
    for (int code = 0; code < 14 * 14 * 14 * 14 * 14; ++code) {
        // The code is read as five digits in base 14, one per cell, with 0 for empty and 1 to 13
        // for the ranks. Code 15 gives 1 1 0 0 0, a pair of aces.
        int rest = code;
        std::array<int, 14> seen{};
        bool possible = true;
        for (int i = 0; i < 5; ++i) {
            r[i] = rest % 14;
            rest /= 14;
            if (r[i] > 0 && ++seen[r[i]] > 4) possible = false;
        }
        if (!possible) continue;
        std::array<int, 5> one_suit{}, mixed{};
        for (int i = 0; i < 5; ++i) {
            one_suit[i] = r[i] > 0 ? 3 : 0;
            // Filled cells get the suits 1 2 3 4 1 by position, so a full line in this pattern is
            // not a flush.
            mixed[i] = r[i] > 0 ? 1 + i % 4 : 0;
        }
        const bool ten_to_ace =
            std::is_permutation(r.begin(), r.end(), std::array{1, 10, 11, 12, 13}.begin());
        for (const auto& suits : {one_suit, mixed}) {
            const int got = score(r, suits);
            std::array<int, 10> slots{};
            std::copy(r.begin(), r.end(), slots.begin());
            std::copy(suits.begin(), suits.end(), slots.begin() + 5);
            // The American scoring differs only on ten to ace.
            const int american = ten_to_ace ? (suits == one_suit ? 100 : 15) : got;
            if (poker_line_points(slots, PokerScoring::american) != american) {
                ADD_FAILURE() << "ranks " << r[0] << " " << r[1] << " " << r[2] << " " << r[3] << " " << r[4]
                              << ": the American scoring gives "
                              << poker_line_points(slots, PokerScoring::american) << ", not " << american;
                // Stopping at the first mismatch keeps one broken rule from printing a failure for
                // thousands of lines.
                return;
            }
            if (got != stepwise_score(r, suits)) {
                ADD_FAILURE() << "ranks " << r[0] << " " << r[1] << " " << r[2] << " " << r[3] << " " << r[4]
                              << ", suits " << suits[0] << suits[1] << suits[2] << suits[3] << suits[4]
                              << ": scored " << got << ", the rules give " << stepwise_score(r, suits);
                return;
            }
            ++checked;
        }
    }
    // Of the 14^5 = 537,824 codes, 13 hold five of one rank. The other 537,811 are checked with
    // two suit patterns each, 1,075,622 in all, so a sweep that skips too much falls below this
    // floor.
    EXPECT_GT(checked, 1'000'000);
}

}  // namespace
}  // namespace tobrix
