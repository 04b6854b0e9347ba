// The Ratgeber's Cribbage pages, in the words of the info text (Ablegen, Ausspielen, Crib,
// Mein Spiel / Dein Spiel) and of the show's items.
#include "cribbage/coach_page.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "base/record.h"
#include "cards/card.h"
#include "cribbage/strong_computer.h"

namespace tobrix {
namespace {

constexpr int player = 1;
constexpr int decimals = 1;

// "Herz 7, Pik 5"
std::string card_pair_name(int a, int b) { return german_card_name(a) + ", " + german_card_name(b); }

int card_at(const SixCards& hand, int slot) { return hand[slot]; }

bool is_pick(const CoachSnapshot& s, int slot) { return s.picks[0] == slot || s.picks[1] == slot; }

// "61 %"
std::string percent(double chance)
{
    return msg::with_args(msg::coach_percent, {german_number(100 * chance, 0)});
}

AdvicePage discard_page(const CoachSnapshot& s, std::stop_token stop)
{
    const auto discards = coach_discards(s.hand, s.dealer, CribModel::weighted, stop);
    if (!discards) return {};
    AdvicePage page;
    page.heading = s.dealer ? std::string(msg::coach_discard_dealer) : std::string(msg::coach_discard_pone);
    page.columns = {std::string(msg::coach_discard_column), std::string(msg::coach_hand_column),
                    std::string(msg::coach_crib_column), std::string(msg::coach_net_column)};
    // Near the end the strong computer's chance to win, shown when it orders the best otherwise.
    const std::array<StrongDiscard, 15> strong = strong_discards(s.hand, s.dealer, s.needs);
    const auto chance_of = [&](const DiscardValue& d) {
        return strong[std::find(discard_choices.begin(), discard_choices.end(), d.slots) -
                      discard_choices.begin()]
            .chance;
    };
    const DiscardValue& for_the_game = *std::max_element(
        discards->begin(), discards->end(),
        [&](const DiscardValue& a, const DiscardValue& b) { return chance_of(a) < chance_of(b); });
    const double best_chance = chance_of(for_the_game);
    const bool chances = best_chance >= 0 && chance_of(discards->front()) < best_chance;
    if (chances) page.columns.push_back(std::string(msg::coach_chance_column));
    const bool both_picked = s.picks[0] >= 0 && s.picks[1] >= 0;
    for (const DiscardValue& d : *discards) {
        // Both picks mark their row; a single pick marks every row that lays it away.
        const bool marked = both_picked ? is_pick(s, d.slots[0]) && is_pick(s, d.slots[1])
                                        : is_pick(s, d.slots[0]) || is_pick(s, d.slots[1]);
        std::vector<AdviceCell> row = {
            {card_pair_name(card_at(s.hand, d.slots[0]), card_at(s.hand, d.slots[1])), marked},
            {german_number(d.hand, decimals), marked},
            {german_number(d.crib, decimals), marked},
            {german_number(d.net, decimals), marked}};
        if (chances) row.push_back({chance_of(d) >= 0 ? percent(chance_of(d)) : std::string(), marked});
        page.rows.push_back(row);
    }
    page.notes = {s.dealer ? std::string(msg::coach_net_dealer) : std::string(msg::coach_net_pone),
                  std::string(msg::coach_discard_method)};
    // One line, so that all 15 discards still fit: the choice for the game and its chance.
    if (chances)
        page.notes.push_back(msg::with_args(
            msg::coach_suggestion,
            {card_pair_name(card_at(s.hand, for_the_game.slots[0]), card_at(s.hand, for_the_game.slots[1])),
             msg::with_args(msg::coach_win_chance, {german_number(100 * best_chance, 0)})}));
    return page;
}

// "Deine Wahl 7,9 · beste 8,4 · −0,5": the net of the two cards laid away against the best.
std::string choice_line(const CoachSnapshot& s, std::stop_token stop)
{
    const auto discards = coach_discards(s.hand, s.dealer, CribModel::weighted, stop);
    if (!discards) return {};
    const DiscardValue& best = discards->front();
    const auto chosen = std::find_if(discards->begin(), discards->end(), [&](const DiscardValue& d) {
        return is_pick(s, d.slots[0]) && is_pick(s, d.slots[1]);
    });
    if (chosen == discards->end()) return {};
    return msg::with_args(msg::coach_choice,
                          {german_number(chosen->net, decimals), german_number(best.net, decimals),
                           german_difference(chosen->net - best.net, decimals)});
}

std::string points_reason(const PegPoints& p)
{
    std::string reason;
    const auto add = [&](const std::string& item) { reason += (reason.empty() ? "" : ", ") + item; };
    if (p.fifteen > 0) add(std::string(msg::coach_fifteen));
    if (p.pairs == 2) add(std::string(msg::coach_pair));
    if (p.pairs == 6) add(std::string(msg::coach_pair_royal));
    if (p.pairs == 12) add(std::string(msg::coach_double_pair_royal));
    if (p.run > 0) add(msg::with_args(msg::coach_run, {std::to_string(p.run)}));
    if (p.thirty_one == 2) add(std::string(msg::coach_thirty_one));
    if (p.thirty_one == 1) add(std::string(msg::coach_thirty_one_after_go));
    if (p.go > 0) add(std::string(msg::coach_go));
    if (p.last_card > 0) add(std::string(msg::coach_last_card));
    return reason;
}

// Why the card, in a few words: what it scores, else what it keeps from the opponent.
std::string peg_reason(const PegView& v, const PegAdvice& advice)
{
    const PegChoice& best = advice.choices.front();
    if (const std::string scored = points_reason(best.points); !scored.empty()) return scored;
    const int card = v.hand[best.slot];
    if (advice.choices.size() == 1) return std::string(msg::coach_only_card);
    const bool holds_five =
        std::any_of(v.hand.begin(), v.hand.end(), [](int c) { return c < LAID_CARD && card_rank(c) == 5; });
    if (v.count == 0 && holds_five && card_rank(card) != 5) return std::string(msg::coach_no_five_lead);
    // Below 5 no card of the opponent's makes 15.
    if (v.count + card_value(card) < 5) return std::string(msg::coach_below_five);
    return std::string(msg::coach_gives_least);
}

void add_pegging(const CoachSnapshot& s, AdvicePage& page, std::stop_token stop)
{
    if (!s.players_turn) {
        if (s.computer_to_lay) page.notes.push_back(std::string(msg::coach_computer_to_lay));
        return;
    }
    const PegAdvice advice = strong_peg_advice(s.peg, stop);
    if (advice.choices.empty()) return;
    page.columns = {std::string(msg::coach_card_column), std::string(msg::coach_round_column)};
    // Near the end the choices come by the chance to win; it is shown when the points would
    // choose another card.
    const PegChoice& most_points =
        *std::max_element(advice.choices.begin(), advice.choices.end(),
                          [](const PegChoice& a, const PegChoice& b) { return a.value < b.value; });
    const PegChoice& best = advice.choices.front();
    const bool chances = best.chance >= 0 && most_points.chance < best.chance;
    if (chances) page.columns.push_back(std::string(msg::coach_chance_column));
    for (std::size_t i = 0; i < advice.choices.size(); ++i) {
        const PegChoice& c = advice.choices[i];
        std::vector<AdviceCell> row = {{german_card_name(s.peg.hand[c.slot]), i == 0},
                                       {german_difference(c.value, decimals), i == 0}};
        if (chances) row.push_back({percent(c.chance), i == 0});
        page.rows.push_back(row);
    }
    const int card = s.peg.hand[best.slot];
    const std::string reason =
        chances ? msg::with_args(msg::coach_win_chance, {german_number(100 * best.chance, 0)})
                : peg_reason(s.peg, advice);
    page.notes.push_back(msg::with_args(msg::coach_suggestion, {german_card_name(card), reason}));
    std::string method = std::string(advice.learned ? msg::coach_lead_method : msg::coach_peg_method);
    if (!advice.every_holding && !advice.learned)
        method += msg::with_args(msg::coach_sampled, {german_number(advice.standard_error, decimals)});
    page.notes.push_back(method);
}

}  // namespace

CoachSnapshot coach_snapshot()
{
    CoachSnapshot s;
    const auto& hand = rec.hands[player];
    s.dealer = rec.dealer == player;
    // The computer's picks are written when the discard is confirmed; from then on, while its
    // lead is still being laid, the hands hold only the four cards kept.
    const bool confirmed = rec.game_state == gs_discard && rec.discard_picks[0] > 0;
    if (rec.game_state == gs_discard && !confirmed) {
        s.phase = CoachPhase::discard;
        s.needs = needs_of(player);
        s.hand = dealt_hand(player);
        s.picks = {rec.discard_picks[2] - 1, rec.discard_picks[3] - 1};
        return s;
    }
    if (rec.game_state != gs_play && !confirmed) return s;

    // The four kept, whether still held or laid, then the two in the crib. A card being laid
    // has left the hand before played_count counts it, so the laid ones are what the hand lacks.
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (hand[i] < LAID_CARD) s.hand[n++] = hand[i];
    for (std::size_t k = 0; n < 4; ++k)
        s.hand[n++] = rec.play_record[player][k];
    s.hand[4] = rec.crib[2];
    s.hand[5] = rec.crib[3];
    s.picks = {4, 5};
    // The show counts from the moment the eighth card lies on the table.
    const bool all_laid = rec.peg_pile_count == static_cast<int>(rec.peg_pile.size());
    s.phase = rec.round_over || all_laid ? CoachPhase::round_over : CoachPhase::pegging;
    // While a pause runs the table is still moving: a card is being laid or scored, and nobody
    // may lay the next yet.
    s.players_turn = s.phase == CoachPhase::pegging && rec.turn == player && rec.busy == 0;
    s.computer_to_lay = s.phase == CoachPhase::pegging && rec.turn == 0;
    if (s.players_turn) s.peg = peg_view_of(player);
    return s;
}

AdvicePage coach_page(const CoachSnapshot& s, std::stop_token stop)
{
    if (s.phase == CoachPhase::none)
        return {std::string(msg::coach_idle_heading), {}, {}, {std::string(msg::coach_idle_note)}};
    if (s.phase == CoachPhase::discard) return discard_page(s, stop);

    AdvicePage page;
    page.heading =
        s.phase == CoachPhase::pegging ? std::string(msg::coach_pegging) : std::string(msg::coach_round_over);
    page.notes.push_back(choice_line(s, stop));
    if (s.phase == CoachPhase::pegging) add_pegging(s, page, stop);
    if (stop.stop_requested()) return {};
    return page;
}

std::vector<int> coach_key(const CoachSnapshot& s)
{
    std::vector<int> key = {static_cast<int>(s.phase), s.picks[0],  s.picks[1],      s.dealer, s.players_turn,
                            s.computer_to_lay,         s.needs.own, s.needs.opponent};
    key.insert(key.end(), s.hand.begin(), s.hand.end());
    if (!s.players_turn) return key;
    const PegView& v = s.peg;
    key.insert(key.end(), v.hand.begin(), v.hand.end());
    key.insert(key.end(), v.pile.begin(), v.pile.end());
    key.insert(key.end(), {v.laid, v.count, v.go_leader, v.last_player, v.played[0], v.played[1],
                           static_cast<int>(v.seen & 0xffffffffu), static_cast<int>(v.seen >> 32)});
    // The order of the round's cards tells the opponent model what the opponent may hold.
    key.insert(key.end(), v.round_cards.begin(), v.round_cards.end());
    key.insert(key.end(), v.round_sides.begin(), v.round_sides.end());
    key.insert(key.end(), {v.needs.own, v.needs.opponent, v.starter, v.crib[0], v.crib[1]});
    return key;
}

}  // namespace tobrix
