// "Zug zurück" of the fan patience: a history of the moves in the record, each taken back by
// putting its card where it came from.
#include "solitaire/take_back.h"

#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

constexpr int to_foundation = 18;
constexpr int source_step = 64;
constexpr int destination_step = 2048;
constexpr int none = 99;

}  // namespace

void note_solitaire_move()
{
    if (rec.history_count >= static_cast<int>(rec.move_history.size())) return;
    const int card = (rec.picked_rank - 1) * 4 + rec.picked_suit - 1;
    const int destination = rec.move_record[2] == none ? to_foundation : rec.move_record[2];
    rec.move_history[rec.history_count++] =
        card + source_step * rec.move_record[0] + destination_step * destination;
}

void forget_solitaire_moves() { rec.history_count = 0; }

KeptSolitaire keep_solitaire()
{
    return {rec.piles, rec.foundations,  rec.last_pile,    rec.redeals,
            rec.moves, rec.move_history, rec.history_count};
}

void lay_kept_solitaire(const KeptSolitaire& kept)
{
    rec.piles = kept.piles;
    rec.foundations = kept.foundations;
    rec.last_pile = kept.last_pile;
    rec.redeals = kept.redeals;
    rec.moves = kept.moves;
    rec.move_history = kept.move_history;
    rec.history_count = kept.history_count;
    rec.solitaire_won = 0;
    rec.move_record = {99, 99, 99};
    rec.redraw_hint = 0;
    rec.dirty_x = 0;
    rec.dirty_y = 0;
}

KeptMove kept_move(int entry)
{
    return {entry % source_step, entry / source_step % (destination_step / source_step),
            entry / destination_step};
}

std::vector<int> solitaire_cards_on_piles()
{
    std::vector<int> cards;
    for (const auto& pile : rec.piles)
        for (const int card : pile)
            if (card != NO_CARD) cards.push_back(card);
    return cards;
}

bool solitaire_take_back()
{
    if (rec.game_state != gs_solitaire || rec.solitaire_won != 0 || rec.history_count == 0) return false;
    const auto [card, source, destination] = kept_move(rec.move_history[--rec.history_count]);
    if (destination == to_foundation)
        --rec.foundations[card_suit(card) - 1];
    else
        rec.piles[destination][solitaire_pile_size(destination) - 1] = NO_CARD;
    rec.piles[source][solitaire_pile_size(source)] = card;
    --rec.moves;
    rec.redraw_hint = 0;
    rec.dirty_x = 0;
    rec.dirty_y = 0;
    repaint();
    return true;
}

}  // namespace tobrix
