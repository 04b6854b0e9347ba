// tobrix-sim review GAME ...: the review subcommand of each game kind.
#include "review.h"

#include <array>
#include <string_view>

namespace tobrix::sim {

int review(const Args& args)
{
    struct Kind {
        std::string_view name;
        int (*run)(const Args&);
    };
    constexpr std::array<Kind, 3> kinds = {{
        {"cribbage", review_cribbage},
        {"pokersquare", review_pokersquare},
        {"solitaire", review_solitaire},
    }};
    // No arguments and an unknown name both fall through to the same bad_input.
    if (!args.empty())
        for (const Kind& kind : kinds)
            if (args[0] == kind.name) return kind.run(Args(args.begin() + 1, args.end()));
    return bad_input("review: the game is cribbage, pokersquare or solitaire");
}

}  // namespace tobrix::sim
