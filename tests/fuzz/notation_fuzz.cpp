// libFuzzer target: the bytes as a line of tobrix-sim's input, read as a Solitaire layout (solve)
// and as card tokens (hand, poker, coach). A layout the reader takes holds every card once, on
// a pile or on its foundation; a card read back from its name is the same card; a message
// quotes at most 40 bytes of a token.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "notation.h"

namespace {

using namespace tobrix;

void check_layout(std::string_view line)
{
    SolitaireTable table;
    const std::string problem = sim::read_layout(line, table);
    if (problem.size() > 300) std::abort();
    if (!problem.empty()) return;
    std::array<int, 52> on_piles{};
    for (const auto& pile : table.piles)
        for (const int card : pile)
            if (card != NO_CARD) on_piles.at(static_cast<std::size_t>(card)) += 1;
    for (int card = 0; card < 52; ++card) {
        const int home = table.foundations[card % 4];
        if (home < 0 || home > king || on_piles[card] != (card / 4 >= home ? 1 : 0)) std::abort();
    }
}

void check_tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (end > i) tokens.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    for (const std::string_view token : tokens) {
        const int cell = sim::parse_cell(token);
        if (cell != -1 && cell != NO_CARD && (cell < 0 || cell >= 52)) std::abort();
        if (cell >= 0 && cell < 52 && sim::parse_card(sim::card_name(cell)) != cell) std::abort();
        if (sim::excerpt(token).size() > 40 + std::string_view("…").size()) std::abort();
    }
    std::array<int, 5> cards{};
    if (tokens.size() >= cards.size()) {
        const std::string problem = sim::read_cards(
            std::span<const std::string_view>(tokens).first(cards.size()), std::span<int>(cards));
        if (problem.size() > 100) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    check_layout(line);
    check_tokens(line);
    return 0;
}
