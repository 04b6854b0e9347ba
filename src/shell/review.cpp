#include "shell/review.h"

#include "base/advice.h"
#include "base/messages.h"
#include "base/record.h"
#include "cards/card.h"
#include "cribbage/review.h"
#include "cribbage/strong_computer.h"
#include "pokersquare/adviser_page.h"
#include "pokersquare/review.h"
#include "solitaire/table_snapshot.h"

namespace tobrix {
namespace {

constexpr int chance_decimals = 1;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string two_cards(const SixCards& hand, const SlotPair& slots)
{
    return german_card_name(hand[static_cast<std::size_t>(slots[0])]) + ", " +
           german_card_name(hand[static_cast<std::size_t>(slots[1])]);
}

std::string cell_name(int column, int row)
{
    return msg::with_args(msg::poker_cell, {std::to_string(column + 1), std::to_string(row + 1)});
}

std::string chance_text(double chance)
{
    return msg::with_args(msg::review_redeal_chance, {german_number(100 * chance, chance_decimals)});
}

// The row of a decision the judge could not decide, or of one it did.
ReviewRow row_of(int side, std::string decision, std::string done)
{
    ReviewRow row;
    row.side = side;
    row.decision = std::move(decision);
    row.done = std::move(done);
    row.best = std::string(msg::review_not_judged);
    row.judged = false;
    return row;
}

void judged(ReviewRow& row, const Judgement& judgement, std::string best)
{
    row.judgement = judgement;
    row.best = std::move(best);
    row.judged = true;
}

ReviewRow discard_row(int side, const DiscardMoment& m, std::stop_token stop)
{
    ReviewRow row =
        row_of(side, std::string(m.dealer ? msg::review_discard_own_crib : msg::review_discard_other_crib),
               two_cards(m.hand, m.away));
    if (const auto review = review_discard(m.hand, m.dealer, m.away, stop))
        judged(row, review->judgement, two_cards(m.hand, review->best));
    return row;
}

ReviewRow peg_row(int side, const PegMoment& m, std::stop_token stop)
{
    const auto card_in = [&](int slot) {
        return german_card_name(m.view.hand[static_cast<std::size_t>(slot)]);
    };
    ReviewRow row =
        row_of(side, msg::with_args(msg::review_peg, {std::to_string(m.view.count)}), card_in(m.slot));
    if (const auto review = review_peg(m.view, m.slot, stop))
        judged(row, review->judgement, card_in(review->best_slot));
    return row;
}

ReviewRow placement_row(const PlacementMoment& m, const ReviewContext& context, std::stop_token stop)
{
    ReviewRow row = row_of(1, msg::with_args(msg::review_placement, {german_card_name(m.position.card)}),
                           cell_name(m.column, m.row));
    if (const auto review = review_placement(m.position, m.column, m.row, stop, context.poker_budget))
        judged(row, review->judgement, cell_name(review->best_column, review->best_row));
    return row;
}

ReviewRow click_row(const ClickMoment& m, ReviewContext& context, std::stop_token stop)
{
    ReviewRow row = row_of(1, std::string(msg::review_click), german_card_name(m.card));
    if (!context.chances) return row;
    if (const auto review = review_click(m.table, m.card, m.redeals_left, context.solitaire, *context.chances,
                                         stop, context.samples))
        judged(row, review->judgement,
               review->best_click >= 0 ? german_card_name(review->best_click) : row.done);
    return row;
}

ReviewRow redeal_row(const RedealMoment& m, ReviewContext& context, std::stop_token stop)
{
    ReviewRow row = row_of(1, std::string(msg::review_redeal), "");
    if (!context.chances) return row;
    const auto review =
        review_redeal(m.table, m.redeals_left, context.solitaire, *context.chances, stop, context.samples);
    if (!review) return row;
    row.done = chance_text(review->judgement.chosen);
    const std::string best_chance = german_number(100 * review->judgement.best, chance_decimals);
    judged(
        row, review->judgement,
        review->best_click == solitaire_hint_redeal || review->best_click < 0
            ? chance_text(review->judgement.best)
            : msg::with_args(msg::review_redeal_first, {best_chance, german_card_name(review->best_click)}));
    return row;
}

}  // namespace

ReviewMoment discard_moment(int side, SlotPair away)
{
    return {side, 0, DiscardMoment{dealt_hand(side), rec.dealer == side, away}};
}

ReviewMoment peg_moment(int side, int slot) { return {side, 0, PegMoment{peg_view_of(side), slot}}; }

ReviewMoment placement_moment(int column, int row)
{
    return {1, 0, PlacementMoment{poker_position_from_record().value_or(PokerPosition{}), column, row}};
}

ReviewMoment click_moment(int card)
{
    return {1, 0, ClickMoment{solitaire_snapshot(), card, solitaire_redeals_left()}};
}

ReviewMoment redeal_moment() { return {1, 0, RedealMoment{solitaire_snapshot(), solitaire_redeals_left()}}; }

std::optional<ReviewRow> judge_moment(const ReviewMoment& moment, ReviewContext& context,
                                      std::stop_token stop)
{
    ReviewRow row = std::visit(Overloaded{
                                   [&](const DiscardMoment& m) { return discard_row(moment.side, m, stop); },
                                   [&](const PegMoment& m) { return peg_row(moment.side, m, stop); },
                                   [&](const PlacementMoment& m) { return placement_row(m, context, stop); },
                                   [&](const ClickMoment& m) { return click_row(m, context, stop); },
                                   [&](const RedealMoment& m) { return redeal_row(m, context, stop); },
                               },
                               moment.what);
    if (stop.stop_requested()) return std::nullopt;
    row.moment = static_cast<int>(moment.decision);
    return row;
}

LossUnit loss_unit_of(const ReviewMoment& moment)
{
    const bool solitaire =
        std::holds_alternative<ClickMoment>(moment.what) || std::holds_alternative<RedealMoment>(moment.what);
    return solitaire ? LossUnit::chance : LossUnit::points;
}

}  // namespace tobrix
