// Many games of a subcommand played side by side in worker processes. Every game draws from its
// own seed, so a game's result does not depend on which process plays it, and a run gives the
// same figures for a seed whatever the number of processes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace tobrix::sim {

// The seed of game `index` in a run seeded with `seed`.
std::uint64_t game_seed(std::uint64_t seed, long index);

// What a share of the games found: the first broken rule, if any, and in which game.
struct Verdict {
    long game = -1;    // 0-based game index; -1 when no rule broke
    std::string rule;  // the broken rule
};

// Tells which game of a run seeded with `seed` broke which rule; returns the exit code for it.
int report_broken(const char* subcommand, const Verdict& verdict, std::uint64_t seed);

// Plays games [first, first + count) into `out` (`size` bytes) and returns what it found.
using ShareWork = std::function<Verdict(long first, long count, void* out)>;

// Splits games 0 .. games - 1 into `jobs` contiguous shares, runs each in its own process (or
// in this one when jobs is 1) and returns each share's bytes in order. On a broken rule,
// `verdict` names the first one by game index.
std::vector<std::vector<std::byte>> play_shares(long games, int jobs, std::size_t size, const ShareWork& work,
                                                Verdict& verdict);

// The same for a tally that can be added up: Tally is trivially copyable (it crosses a pipe)
// and has add(const Tally&). Keep its sums in integers, so that the order of adding cannot
// change a figure.
template <class Tally>
Verdict play_side_by_side(long games, int jobs, Tally& total,
                          const std::function<Verdict(long first, long count, Tally& tally)>& play)
{
    static_assert(std::is_trivially_copyable_v<Tally>);
    Verdict verdict;
    const auto shares = play_shares(
        games, jobs, sizeof(Tally),
        [&](long first, long count, void* out) {
            Tally tally{};
            Verdict v = play(first, count, tally);
            std::memcpy(out, &tally, sizeof tally);
            return v;
        },
        verdict);
    total = Tally{};
    for (const auto& bytes : shares) {
        Tally share{};
        std::memcpy(&share, bytes.data(), sizeof share);
        total.add(share);
    }
    return verdict;
}

}  // namespace tobrix::sim
