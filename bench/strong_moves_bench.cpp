// Every move of the strong computer timed on one core (the processor time of each): rounds of it
// against itself dealt fresh, at scores drawn so that half the rounds are near the end of the
// game, where it weighs the chance to win. Prints the moves' mean, the share within 20 ms and the
// slowest, by kind; the first moves also make the tables the strong computer keeps.
// usage: tobrix_strong_moves_bench [ROUNDS] [SEED]
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "cribbage/peg_model.h"
#include "cribbage/strong_strategy.h"

namespace {

using namespace tobrix;

constexpr double budget_ms = 20.0;

struct Times {
    const char* kind;
    std::vector<double> ms;

    void print() const
    {
        if (ms.empty()) return;
        double total = 0;
        for (double t : ms)
            total += t;
        const double slowest = *std::max_element(ms.begin(), ms.end());
        const auto within = std::count_if(ms.begin(), ms.end(), [](double t) { return t <= budget_ms; });
        std::printf("%-26s %8zu moves, mean %7.3f ms, within %.0f ms %6.2f %%, slowest %7.2f ms\n", kind,
                    ms.size(), total / static_cast<double>(ms.size()), budget_ms,
                    100.0 * static_cast<double>(within) / static_cast<double>(ms.size()), slowest);
    }
};

// The processor time of this thread: a busy machine's other work does not count.
double thread_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One round: both sides the strong computer, side 1 dealing. The views are built as the table
// builds them: each side sees its own cards, its crib cards, the starter and what was laid.
void play_round(const Needs& pone_needs, std::array<Times, 4>& times, bool near)
{
    std::array<int, 52> pack{};
    for (int i = 0; i < 52; ++i)
        pack[i] = i;
    for (int i = 0; i < 13; ++i)
        std::swap(pack[i], pack[i + random_below(52 - i)]);
    std::array<SixCards, 2> six{};
    for (std::size_t i = 0; i < 6; ++i) {
        six[0][i] = pack[i];
        six[1][i] = pack[6 + i];
    }
    const int starter = pack[12];
    const std::array<Needs, 2> needs = {pone_needs, Needs{pone_needs.opponent, pone_needs.own}};

    PegState s;
    std::array<std::array<int, 2>, 2> crib{};
    for (int side = 0; side < 2; ++side) {
        const double start = thread_ms();
        const SlotPair away = strong_discard(six[side], side == 1, needs[side]);
        times[near ? 1 : 0].ms.push_back(thread_ms() - start);
        s.hands[side] = kept_cards(six[side], away);
        crib[side] = {six[side][away[0]], six[side][away[1]]};
    }
    s.turn = 0;
    std::vector<int> cards, sides;
    std::size_t series_start = 0;
    while (s.turn != nobody) {
        const int p = s.turn;
        PegView v;
        v.hand = s.hands[p];
        v.pile.fill(NO_CARD);
        v.laid = s.laid;
        v.count = s.count;
        v.go_leader = s.go_leader > 0 ? 1 + (s.go_leader - 1 == p ? 0 : 1) : 0;
        v.last_player = s.last_player == p ? 0 : 1;
        v.played = {s.played[p], s.played[1 - p]};
        v.dealer = p == 1 ? 0 : 1;
        v.needs = needs[p];
        v.starter = starter;
        v.crib = crib[p];
        for (int card : six[p])
            v.seen |= std::uint64_t{1} << card;
        v.seen |= std::uint64_t{1} << starter;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            v.seen |= std::uint64_t{1} << cards[i];
            v.round_cards[i] = cards[i];
            v.round_sides[i] = sides[i] == p ? 0 : 1;
            if (i >= series_start) v.pile[i] = cards[i];
        }
        const double start = thread_ms();
        const int slot = strong_peg_slot(v);
        times[near ? 3 : 2].ms.push_back(thread_ms() - start);
        const int card = s.hands[p][slot];
        cards.push_back(card);
        sides.push_back(p);
        s.lay(card);
        if (s.count == 0) series_start = cards.size();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    const long rounds = argc > 1 ? std::atol(argv[1]) : 4000;
    if (rounds <= 0) {
        std::fputs("usage: tobrix_strong_moves_bench [ROUNDS] [SEED], ROUNDS at least 1\n", stderr);
        return 2;
    }
    seed_random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    std::array<Times, 4> times = {
        {{"discard", {}}, {"discard near the end", {}}, {"pegging", {}}, {"pegging near the end", {}}}};
    for (long r = 0; r < rounds; ++r) {
        // Every other round near the end: a side 1 to 30 points short of the target.
        const bool near = r % 2 == 1;
        const Needs needs = near ? Needs{1 + random_below(30), 1 + random_below(60)} : Needs{};
        play_round(r % 4 == 1 ? Needs{needs.opponent, needs.own} : needs, times, near);
    }
    for (const Times& t : times)
        t.print();
    return 0;
}
