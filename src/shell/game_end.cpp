#include "shell/game_end.h"

#include <string>

#include "base/messages.h"
#include "base/record.h"
#include "base/status_line.h"
#include "pokersquare/poker_square.h"
#include "shell/game_review.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"

namespace tobrix {
namespace {

// The text last shown for an ended game, so that it is shown once and taken away once.
std::string told;

// No top card can move and no redeal is left.
bool solitaire_lost()
{
    if (solitaire_redeals_left() > 0) return false;
    const SolitaireTable table = solitaire_snapshot();
    for (const auto& pile : table.piles)
        for (std::size_t c = 0; c < pile.size() && pile[c] != NO_CARD; ++c)
            if (c + 1 == pile.size() || pile[c + 1] == NO_CARD) {
                SolitaireTable tried = table;
                if (click_card(tried, pile[c])) return false;
            }
    return true;
}

std::string end_text()
{
    if (overlay_open()) return told;
    const std::string player = std::to_string(rec.scores[1]), computer = std::to_string(rec.scores[0]);
    switch (rec.game_state) {
    case gs_play:
        if (rec.round_over != 1 || rec.winner == 0) return "";
        return msg::with_args(rec.winner == 2 ? msg::game_end_won_score : msg::game_end_lost_score,
                              {player, computer});
    case gs_poker:
        if (rec.poker_step != poker_over_step) return "";
        return msg::with_args(rec.poker_total >= rec.poker_highscore ? msg::game_end_poker_high
                                                                     : msg::game_end_poker,
                              {std::to_string(rec.poker_total)});
    case gs_solitaire:
        if (rec.solitaire_won) return std::string(msg::game_end_won);
        return solitaire_lost() ? std::string(msg::game_end_solitaire_lost) : "";
    default: return "";
    }
}

}  // namespace

void tell_game_end()
{
    // Once the ended game is judged, the line offers its Rückblick instead.
    std::string text = end_text();
    if (!text.empty() && !review_offer().empty()) text = review_offer();
    if (text == told) return;
    told = text;
    if (text.empty())
        clear_status();
    else
        show_status(text);
}

}  // namespace tobrix
