// tobrix-sim hand and distribution: the show's value of cribbage hands.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "base/texts.h"
#include "input_lines.h"
#include "notation.h"
#include "scoring/breakdown.h"
#include "scoring/hand_score.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

// Four hand cards and the starter, as the show passes them.
using Hand = std::array<int, 5>;

int score(const Hand& cards, bool nibs)
{
    rec.score_breakdown.fill(0);
    score_hand(cards[0], cards[1], cards[2], cards[3], cards[4], nibs ? 1 : 0);
    return hand_value();
}

// Empty when the tokens are five different cards, else what is wrong with them.
std::string read_hand(const std::vector<std::string_view>& tokens, Hand& cards)
{
    if (tokens.size() != 5)
        return "expected 5 cards (4 hand cards and the starter), got " + std::to_string(tokens.size());
    return read_cards(std::span<const std::string_view>(tokens), std::span<int>(cards));
}

void print_line(std::string_view text) { std::printf("%.*s\n", static_cast<int>(text.size()), text.data()); }

void split(std::string_view line, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
}

// One total per line; blank lines are skipped.
int score_stream(bool nibs)
{
    std::string output;
    std::vector<std::string_view> tokens;
    Hand cards{};
    const auto flush = [&output] {
        std::fwrite(output.data(), 1, output.size(), stdout);
        output.clear();
    };

    const int status = for_each_input_line("hand", [&](std::string_view line, long line_number) -> int {
        split(line, tokens);
        if (tokens.empty()) return 0;
        const std::string error = read_hand(tokens, cards);
        if (!error.empty()) {
            // The totals of the good lines before it still come out.
            flush();
            std::fflush(stdout);
            return bad_input("hand: line " + std::to_string(line_number) + ": " + error);
        }
        output += std::to_string(score(cards, nibs));
        output += '\n';
        if (output.size() > (1u << 16)) flush();
        return 0;
    });
    flush();
    return status;
}

}  // namespace

int hand(const Args& args)
{
    bool nibs = false;
    std::vector<std::string_view> tokens;
    for (const std::string& arg : args) {
        if (arg == "--nibs")
            nibs = true;
        else
            tokens.push_back(arg);
    }
    if (tokens.empty()) return score_stream(nibs);

    Hand cards{};
    const std::string error = read_hand(tokens, cards);
    if (!error.empty()) return bad_input("hand: " + error);
    const int total = score(cards, nibs);
    // One line per item, as the show lists them.
    for (const ShowItem& item : show_items) {
        const int count = rec.score_breakdown[item.text];
        const int times = item.per_count ? count : (count > 0 ? 1 : 0);
        for (int i = 0; i < times; ++i)
            print_line(builtin_score_texts[item.text]);
    }
    if (total == 0) print_line(builtin_score_texts[item::nothing]);
    std::printf("total %d\n", total);
    return 0;
}

// Every choice of four hand cards with a distinct starter: 270725 x 48 hands. A hand's value
// depends on its suits only through which cards share a suit, so renaming the suits changes
// nothing: the hands with a club starter, counted four times, stand for all four starter suits.
// "items" is a hash (FNV-1a) of every one of those hands' items, so that any change of the
// scorer on any hand shows, not only one that moves the distribution.
int distribution(const Args& args)
{
    if (!args.empty()) return bad_input("distribution takes no arguments");
    constexpr int suits = 4;
    std::array<std::int64_t, 30> counts{};
    std::int64_t hands = 0;
    std::int64_t points = 0;
    std::uint64_t items = 1469598103934665603ULL;
    for (int s = 0; s < 52; s += suits)
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d) {
                        if (s == a || s == b || s == c || s == d) continue;
                        const int value = score({a, b, c, d, s}, false);
                        for (int count : rec.score_breakdown) {
                            items ^= static_cast<std::uint64_t>(count) & 0xff;
                            items *= 1099511628211ULL;
                        }
                        counts[value] += suits;
                        hands += suits;
                        points += suits * value;
                    }
    for (std::size_t v = 0; v < counts.size(); ++v)
        std::printf("%zu %lld\n", v, static_cast<long long>(counts[v]));
    std::printf("hands %lld\n", static_cast<long long>(hands));
    std::printf("mean %.6f\n", static_cast<double>(points) / static_cast<double>(hands));
    std::printf("items %016llx\n", static_cast<unsigned long long>(items));
    return 0;
}

}  // namespace tobrix::sim
