// tobrix-sim coach: the coach's values of the 15 discards from six cards, best first.
#include <cstdio>
#include <string>
#include <vector>

#include "cribbage/coach.h"
#include "notation.h"
#include "sim.h"

namespace tobrix::sim {

// Options and cards may come in any order, and a repeated --crib overrides the earlier one.
// Whatever is not a known option counts as a card, so a mistyped option goes on to the card count
// and read_cards. No values are printed until the whole input has been accepted.
int coach(const Args& args)
{
    bool dealer = false;
    CribModel model = CribModel::weighted;
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dealer") {
            dealer = true;
        } else if (args[i] == "--crib") {
            if (i + 1 == args.size()) return bad_input("coach: missing value after --crib");
            // Steps over the value so that it is not taken for a card; the test above keeps the
            // index in range.
            const std::string& value = args[++i];
            if (value != "uniform" && value != "weighted")
                return bad_input("coach: --crib is uniform or weighted, not \"" + excerpt(value) + "\"");
            model = value == "uniform" ? CribModel::uniform : CribModel::weighted;
        } else {
            tokens.push_back(args[i]);
        }
    }
    if (tokens.size() != 6) return bad_input("coach: expected 6 cards, got " + std::to_string(tokens.size()));
    SixCards hand{};
    if (const std::string problem = read_cards(std::span<const std::string>(tokens), std::span<int>(hand));
        !problem.empty())
        return bad_input("coach: " + problem);

    const Discards discards = *coach_discards(hand, dealer, model);
    // The slots are positions in hand, not card codes.
    for (const DiscardValue& d : discards)
        std::printf("%s %s hand %.4f crib %.4f net %.4f\n", card_name(hand[d.slots[0]]).c_str(),
                    card_name(hand[d.slots[1]]).c_str(), d.hand, d.crib, d.net);
    return 0;
}

}  // namespace tobrix::sim
