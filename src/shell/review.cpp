/*
 * Turns the decisions of a card game into rows for a review of the play, and into small pictures
 * of the table. The moment builders copy what a decision needs out of the global record, so they
 * have to run before the command that changes it. judge_moment then sends a moment to the judge of
 * its game, and review_picture draws the same moment with the row that came out. For a recorded
 * game, review_moments steps a Replay and reads the record between the steps. Moments are judged
 * in order, because the Solitaire state in ReviewContext is handed on from one to the next.
 */
#include "shell/review.h"

#include <algorithm>

#include "base/advice.h"
#include "base/messages.h"
#include "base/record.h"
#include "cards/card.h"
#include "cards/render.h"
#include "cribbage/review.h"
#include "cribbage/strong_computer.h"
#include "pokersquare/adviser_page.h"
#include "pokersquare/review.h"
#include "shell/replay.h"
#include "solitaire/table_snapshot.h"

namespace tobrix {
namespace {

constexpr int computer = 0;
constexpr int player = 1;

constexpr int chance_decimals = 1;

// Joins several lambdas into one visitor for std::visit; the using line brings their call
// operators into one overload set, and the deduction guide below lets Overloaded{...} work out its
// bases from the lambdas.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Takes slots of the dealt hand, not card numbers; both must be valid indices, since a slot of -1
// would turn into a huge index.
std::string two_cards(const SixCards& hand, const SlotPair& slots)
{
    return german_card_name(hand[static_cast<std::size_t>(slots[0])]) + ", " +
           german_card_name(hand[static_cast<std::size_t>(slots[1])]);
}

std::string cell_name(int column, int row)
{
    // Columns and rows count from 0 in the code and from 1 in the text: column 0, row 2 is shown
    // as 1 and 3.
    return msg::with_args(msg::poker_cell, {std::to_string(column + 1), std::to_string(row + 1)});
}

std::string chance_text(double chance)
{
    // Chances run from 0 to 1 and are shown in percent, so 0.25 is formatted as 25 with one
    // decimal.
    return msg::with_args(msg::review_redeal_chance, {german_number(100 * chance, chance_decimals)});
}

// The row of a decision the judge could not decide, or of one it did.
ReviewRow row_of(int side, std::string decision, std::string done)
{
    ReviewRow row;
    row.side = side;
    row.decision = std::move(decision);
    row.done = std::move(done);
    // The row starts out as not judged, so that a caller whose judge gives no answer can return it
    // unchanged; judged() overwrites these two fields.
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
    // An empty answer leaves the row as row_of made it. best_choice holds slots of the dealt hand
    // here, which discard_picture compares with its own slot numbers.
    if (const auto review = review_discard(m.hand, m.dealer, m.away, stop)) {
        judged(row, review->judgement, two_cards(m.hand, review->best));
        row.best_choice = review->best;
    }
    return row;
}

ReviewRow peg_row(int side, const PegMoment& m, std::stop_token stop)
{
    const auto card_in = [&](int slot) {
        return german_card_name(m.view.hand[static_cast<std::size_t>(slot)]);
    };
    ReviewRow row =
        row_of(side, msg::with_args(msg::review_peg, {std::to_string(m.view.count)}), card_in(m.slot));
    if (const auto review = review_peg(m.view, m.slot, stop)) {
        judged(row, review->judgement, card_in(review->best_slot));
        // Only one card is laid, so the second place gets -1, which matches no slot.
        row.best_choice = {review->best_slot, -1};
    }
    return row;
}

ReviewRow placement_row(const PlacementMoment& m, const ReviewContext& context, std::stop_token stop)
{
    ReviewRow row = row_of(1, msg::with_args(msg::review_placement, {german_card_name(m.position.card)}),
                           cell_name(m.column, m.row));
    if (const auto review = review_placement(m.position, m.column, m.row, stop, context.poker_budget)) {
        judged(row, review->judgement, cell_name(review->best_column, review->best_row));
        // Column first, then row, both from 0, in the order in which poker_picture compares them.
        row.best_choice = {review->best_column, review->best_row};
    }
    return row;
}

ReviewRow click_row(const ClickMoment& m, ReviewContext& context, std::stop_token stop)
{
    ReviewRow row = row_of(1, std::string(msg::review_click), german_card_name(m.card));
    // Without a source of chances the click stays not judged, and the pointer must not be followed
    // below.
    if (!context.chances) return row;
    if (const auto review = review_click(m.table, m.card, m.redeals_left, context.solitaire, *context.chances,
                                         stop, context.samples)) {
        // A negative best_click names no better card: the card clicked then stands as the best one
        // too, in the text and in the mark.
        judged(row, review->judgement,
               review->best_click >= 0 ? german_card_name(review->best_click) : row.done);
        row.best_choice = {review->best_click >= 0 ? review->best_click : m.card, -1};
    }
    return row;
}

ReviewRow redeal_row(const RedealMoment& m, ReviewContext& context, std::stop_token stop)
{
    // What was done is described by its chance, which is known only after judging; until then the
    // text is empty, and it stays so in a row that is not judged.
    ReviewRow row = row_of(1, std::string(msg::review_redeal), "");
    if (!context.chances) return row;
    const auto review =
        review_redeal(m.table, m.redeals_left, context.solitaire, *context.chances, stop, context.samples);
    if (!review) return row;
    row.done = chance_text(review->judgement.chosen);
    const std::string best_chance = german_number(100 * review->judgement.best, chance_decimals);
    // When the redeal itself is best, or no click is named, the best text is just a chance.
    // Otherwise it names the card to click before redealing, together with the chance that gives.
    judged(
        row, review->judgement,
        review->best_click == solitaire_hint_redeal || review->best_click < 0
            ? chance_text(review->judgement.best)
            : msg::with_args(msg::review_redeal_first, {best_chance, german_card_name(review->best_click)}));
    // Only a real card is stored, since solitaire_picture compares best_choice with card numbers.
    if (review->best_click >= 0 && review->best_click != solitaire_hint_redeal)
        row.best_choice = {review->best_click, -1};
    return row;
}

int slot_in(const SixCards& hand, int card)
{
    const auto found = std::find(hand.begin(), hand.end(), card);
    return found == hand.end() ? -1 : static_cast<int>(found - hand.begin());
}

int peg_slot(int side, int card)
{
    // Searches the four cards held while pegging, as they are in the record now. A card already
    // laid is not found, and review_moments relies on that -1 to tell a lead laid early from one
    // still to come.
    for (int s = 0; s < 4; ++s)
        if (rec.hands[side][s] == card) return s;
    return -1;
}

std::optional<ReviewMoment> discard_of(int side, const std::array<int, 2>& cards)
{
    // The recorded game names cards, while a moment holds slots of the dealt hand. A card that is
    // not in that hand gives no moment, rather than a slot of -1 that two_cards would use as an
    // index.
    const SixCards hand = dealt_hand(side);
    SlotPair away = {slot_in(hand, cards[0]), slot_in(hand, cards[1])};
    if (away[0] < 0 || away[1] < 0) return std::nullopt;
    return discard_moment(side, away);
}

// The computer's lead, laid inside the player's confirmation of the discard: its moment is the
// table of that confirmation with the lead still in the computer's hand.
std::optional<ReviewMoment> lead_laid_with_the_discard()
{
    // The steps below undo exactly one lay, so they hold only while the computer's lead is the
    // single card on the pile.
    if (rec.played_count[computer] != 1 || rec.peg_pile_count != 1) return std::nullopt;
    // The whole record is kept, because peg_moment reads the global one: the lead is taken back
    // there, the moment is copied out, and the record is put back before returning. Without that
    // the replay would go on from a table where the lead was never laid.
    const Record after = rec;
    const int lead = rec.play_record[computer][0];
    rec.hands[computer][rec.last_slot] = lead;
    rec.played_count[computer] = 0;
    // The pile holds one card, so entry 1 lies beyond it; its value takes the place of the lead.
    rec.peg_pile[0] = rec.peg_pile[1];
    rec.peg_pile_count = 0;
    rec.peg_count = 0;
    rec.go_leader = 0;
    rec.last_player = player;
    std::optional<ReviewMoment> moment;
    if (const int slot = peg_slot(computer, lead); slot >= 0) moment = peg_moment(computer, slot);
    rec = after;
    return moment;
}

// The pictures, in the table's pixels.
constexpr int margin = 10;
constexpr int card_step = card_width + 8;
constexpr int text_height = 20;
constexpr int fan_step = 16;
constexpr int pile_space = card_width + 10;
constexpr int row_pitch = 100;
constexpr int solitaire_width = 560;
constexpr int foundation_step = 25;
constexpr int poker_cell_step_x = card_width + 4;
constexpr int poker_cell_step_y = card_height + 4;

ReviewPicture discard_picture(int side, const DiscardMoment& m, const ReviewRow& row)
{
    ReviewPicture p;
    // Six cards side by side: five steps and one full card, which makes 6 * card_width + 60 with
    // the margins.
    p.width = 2 * margin + 5 * card_step + card_width;
    p.height = 2 * margin + 2 * text_height + card_height;
    p.texts.push_back(
        {margin, margin,
         std::string(side == player ? msg::review_picture_own_hand : msg::review_picture_computer_hand)});
    // The last two values of a card mark the choice made and the best one. They are set
    // independently, so a card that is both carries both marks.
    for (int s = 0; s < 6; ++s)
        p.cards.push_back({m.hand[static_cast<std::size_t>(s)], margin + s * card_step, margin + text_height,
                           s == m.away[0] || s == m.away[1],
                           s == row.best_choice[0] || s == row.best_choice[1]});
    // The moment only says whether the side that discards is the dealer. The crib belongs to the
    // other side when it is not; when it is, the side decides between the player's and the
    // computer's.
    const std::string_view crib = !m.dealer        ? msg::review_picture_other_crib
                                  : side == player ? msg::review_picture_own_crib
                                                   : msg::review_picture_computer_crib;
    p.texts.push_back({margin, margin + text_height + card_height + 4, std::string(crib)});
    return p;
}

ReviewPicture peg_picture(int side, const PegMoment& m, const ReviewRow& row)
{
    ReviewPicture p;
    // Two hands of four make at most eight cards on the pile, hence seven steps of 24 and one full
    // card; the extra 120 has room for ten gaps of 12 between series.
    p.width = 2 * margin + 7 * 24 + card_width + 120;
    p.height = 2 * margin + 2 * text_height + 2 * card_height + 8;
    p.texts.push_back(
        {margin, margin, msg::with_args(msg::review_picture_count, {std::to_string(m.view.count)})});
    int x = margin;
    // The pile also holds NO_CARD entries where a series ended. Card, card, NO_CARD, card are
    // drawn at x = 10, 34 and 70: the last step gives 58, and the gap adds 12.
    for (int i = 0; i < m.view.laid; ++i) {
        const int card = m.view.pile[static_cast<std::size_t>(i)];
        if (card == NO_CARD) {
            x += 12;  // a series closed
            continue;
        }
        p.cards.push_back({card, x, margin + text_height});
        x += 24;
    }
    const int hand_y = margin + 2 * text_height + card_height + 8;
    p.texts.push_back(
        {margin, hand_y - text_height,
         std::string(side == player ? msg::review_picture_own_hand : msg::review_picture_computer_hand)});
    int n = 0;
    for (int s = 0; s < 4; ++s) {
        const int card = m.view.hand[static_cast<std::size_t>(s)];
        if (card == NO_CARD) continue;
        // n counts the cards drawn and s the slots, so the cards still held close up to the left
        // while the marks go by slot. With slot 0 laid, the card of slot 1 is drawn at the margin.
        p.cards.push_back({card, margin + n++ * card_step, hand_y, s == m.slot, s == row.best_choice[0]});
    }
    return p;
}

ReviewPicture poker_picture(const PlacementMoment& m, const ReviewRow& row)
{
    ReviewPicture p;
    const int waiting_x = margin + 5 * poker_cell_step_x + 20;
    p.width = waiting_x + card_width + margin;
    p.height = 2 * margin + 5 * poker_cell_step_y;
    // The grid is indexed by column, then row. Cells without a card are passed on as well, since
    // the cell chosen is still empty at this moment and has to carry its mark.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            p.cards.push_back({m.position.grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)],
                               margin + c * poker_cell_step_x, margin + r * poker_cell_step_y,
                               c == m.column && r == m.row,
                               c == row.best_choice[0] && r == row.best_choice[1]});
    p.texts.push_back({waiting_x, margin, std::string(msg::review_picture_card)});
    p.cards.push_back({m.position.card, waiting_x, margin + text_height});
    return p;
}

// The piles fan to the right in rows, as on the table; the foundations below them.
ReviewPicture solitaire_picture(const SolitaireTable& table, int chosen, const ReviewRow& row)
{
    ReviewPicture p;
    p.width = solitaire_width;
    int x = margin;
    int y = margin;
    for (const auto& pile : table.piles) {
        // Counts the cards of the pile and then draws that many entries from the front, so the
        // cards must lie without gaps before the NO_CARD entries. An empty pile takes no room.
        const auto n =
            static_cast<int>(std::count_if(pile.begin(), pile.end(), [](int c) { return c != NO_CARD; }));
        if (n == 0) continue;
        // A pile goes to the next row when its last card would cross the right margin at 550.
        // Three cards need 32 + card_width, so they wrap once x is above 518 - card_width.
        if (x + fan_step * (n - 1) + card_width > solitaire_width - margin) {
            x = margin;
            y += row_pitch;
        }
        for (int c = 0; c < n; ++c) {
            const int card = pile[static_cast<std::size_t>(c)];
            p.cards.push_back({card, x + fan_step * c, y, card == chosen, card == row.best_choice[0]});
        }
        x += fan_step * (n - 1) + pile_space;
    }
    const int foundations_y = y + row_pitch + text_height;
    p.texts.push_back({margin, foundations_y - text_height, std::string(msg::review_picture_foundations)});
    // A foundation stores the rank of its top card, 0 when empty. Card numbers run through the
    // four suits rank by rank, so rank 3 in suit 2 is card (3 - 1) * 4 + 2 = 10.
    for (int s = 0; s < 4; ++s) {
        const int rank = table.foundations[static_cast<std::size_t>(s)];
        p.cards.push_back(
            {rank == 0 ? NO_CARD : (rank - 1) * 4 + s, margin + s * foundation_step, foundations_y});
    }
    p.height = foundations_y + card_height + margin;
    return p;
}

}  // namespace

ReviewMoment discard_moment(int side, SlotPair away)
{
    // The decision number is 0 for now; review_moments fills it in when it adds the moment.
    return {side, 0, DiscardMoment{dealt_hand(side), rec.dealer == side, away}};
}

// The slot is taken as given. review_moments looks it up with peg_slot first and drops a card that
// is not found.
ReviewMoment peg_moment(int side, int slot) { return {side, 0, PegMoment{peg_view_of(side), slot}}; }

ReviewMoment placement_moment(int column, int row)
{
    // When the record yields no position, the moment carries a default one instead of failing.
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
    // After a take-back the state built from earlier tables no longer fits. It is cleared before
    // the visit, because click_row and redeal_row pass it on to their judges.
    if (moment.table_taken_back) context.solitaire = {};
    // There is no catch-all here, so a new kind of moment does not compile until it has its own
    // row function; the same holds for review_picture.
    ReviewRow row = std::visit(Overloaded{
                                   [&](const DiscardMoment& m) { return discard_row(moment.side, m, stop); },
                                   [&](const PegMoment& m) { return peg_row(moment.side, m, stop); },
                                   [&](const PlacementMoment& m) { return placement_row(m, context, stop); },
                                   [&](const ClickMoment& m) { return click_row(m, context, stop); },
                                   [&](const RedealMoment& m) { return redeal_row(m, context, stop); },
                               },
                               moment.what);
    // A judge that was stopped may have given no answer, which would look like a decision it could
    // not judge; the row is dropped instead.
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

std::vector<ReviewMoment> review_moments(const RecordedGame& game, std::string* mismatch)
{
    std::vector<ReviewMoment> moments;
    Replay replay(game);
    bool taken_back = false;
    // The take-back flag is handed to the next moment that is really added and cleared only then;
    // an empty moment returns early and leaves it set.
    const auto add = [&](std::optional<ReviewMoment> moment, std::size_t decision) {
        if (!moment) return;
        moment->decision = decision;
        moment->table_taken_back = taken_back;
        taken_back = false;
        moments.push_back(std::move(*moment));
    };
    const std::vector<Decision>& decisions = game.decisions;
    // Each decision is looked at before replay.step() runs it, while the record still shows the
    // table the decision was made on.
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        bool discard_with_lead = false;
        std::visit(
            Overloaded{
                [&](const CribbageDiscard& d) {
                    // The computer's discard was already added along with the player's, under its
                    // own decision number, so nothing is done at its turn.
                    if (d.side != player) return;
                    add(discard_of(player, d.cards), i);
                    // The computer's discard is chosen in the same confirmation.
                    if (i + 1 < decisions.size())
                        if (const auto* next = std::get_if<CribbageDiscard>(&decisions[i + 1]))
                            add(discard_of(computer, next->cards), i + 1);
                    discard_with_lead = true;
                },
                [&](const CribbageLay& d) {
                    // The computer's lead laid with the discard is in already.
                    if (const int slot = peg_slot(d.side, d.card); slot >= 0)
                        add(peg_moment(d.side, slot), i);
                },
                [&](const PokerPlacement& d) {
                    // The grid comes from the record and the card from the decision itself, so
                    // this does not go through placement_moment.
                    add(ReviewMoment{player, i,
                                     PlacementMoment{PokerPosition{rec.poker_grid, d.card}, d.column, d.row}},
                        i);
                },
                [&](const SolitaireMove& d) { add(click_moment(d.card), i); },
                [&](const SolitaireRedeal&) { add(redeal_moment(), i); },
                [&](const SolitaireTakeBack&) { taken_back = true; },
                [](const auto&) {},
            },
            decisions[i]);
        if (!replay.step()) break;
        // With the two discards at i and i + 1, a lead by the computer is decision i + 2. If its
        // card has already left the hand, the step just made laid it, and the moment is rebuilt
        // here; at its own turn peg_slot finds nothing, so it is not added twice. If the card is
        // still held, that turn adds it as usual.
        if (discard_with_lead && i + 2 < decisions.size())
            if (const auto* lay = std::get_if<CribbageLay>(&decisions[i + 2]); lay && lay->side == computer)
                if (peg_slot(computer, lay->card) < 0) add(lead_laid_with_the_discard(), i + 2);
    }
    // A mismatch discards the moments gathered before it too. A replay that ends early without one
    // keeps them.
    if (!replay.mismatch().empty()) {
        if (mismatch) *mismatch = replay.mismatch();
        moments.clear();
    }
    return moments;
}

GameReview judge_moments(const std::vector<ReviewMoment>& moments, ReviewContext& context)
{
    GameReview review;
    review.decisions = static_cast<int>(moments.size());
    // One unit serves for the whole review, taken from the first moment, so the moments must come
    // from a single game.
    if (!moments.empty()) review.unit = loss_unit_of(moments.front());
    // No stop token is passed, and a default one never reports a stop, so each moment gives a row,
    // judged or not.
    for (const ReviewMoment& moment : moments)
        if (std::optional<ReviewRow> row = judge_moment(moment, context))
            review.rows.push_back(std::move(*row));
    sum_up(review);
    review.complete = true;
    return review;
}

// The row must come from the same moment, as best_choice changes its meaning with the kind: slots
// of the hand in Cribbage, column and row in Poker Square, a card number in Solitaire. A redeal
// has no chosen card, so NO_CARD is passed, which matches none of the cards drawn from the piles.
ReviewPicture review_picture(const ReviewMoment& moment, const ReviewRow& row)
{
    return std::visit(Overloaded{
                          [&](const DiscardMoment& m) { return discard_picture(moment.side, m, row); },
                          [&](const PegMoment& m) { return peg_picture(moment.side, m, row); },
                          [&](const PlacementMoment& m) { return poker_picture(m, row); },
                          [&](const ClickMoment& m) { return solitaire_picture(m.table, m.card, row); },
                          [&](const RedealMoment& m) { return solitaire_picture(m.table, NO_CARD, row); },
                      },
                      moment.what);
}

}  // namespace tobrix
