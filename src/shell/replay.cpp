/*
 * Replays a recorded game by issuing the game's own commands and comparing the table with the
 * recording after each decision. The constructor sets the program's record, generator, platform
 * and routines aside, and the destructor puts them back. In between, step() hands one decision to
 * apply(), which restores the recorded generator where needed, issues commands or runs paints, and
 * reports differences through expect(). run_quiet_paints() then brings the table up to the edge of
 * the next decision. The first mismatch ends the replay, because mismatch_ is never cleared.
 */
#include "shell/replay.h"

#include <algorithm>

#include "base/controls.h"
#include "base/draw.h"
#include "cribbage/table_display.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "shell/paint.h"
#include "shell/quiet_platform.h"
#include "shell/recorder.h"
#include "solitaire/solitaire.h"
#include "solitaire/take_back.h"

namespace tobrix {
namespace {

constexpr int computer = 0;
constexpr int player = 1;

// More paints than any step of the computer needs: a flow that keeps asking for them stalls.
constexpr int paint_limit = 200;

void set_generator(const RandomState& random)
{
    // A default state leaves the generator as it stands; the recorder stores one where it has no
    // state to give, as for the computer's discard.
    if (random == RandomState{}) return;
    detail::Pcg32 g;
    g.state = random.state;
    g.inc = random.inc;
    set_random_generator(g);
}

// Turns a recorded card into its place among the first `slots` cards of the player's hand, since
// the commands take a click position and not a card; -1 when it is not there.
int slot_of(int card, int slots)
{
    for (int s = 0; s < slots; ++s)
        if (rec.hands[player][static_cast<std::size_t>(s)] == card) return s;
    return -1;
}

// Joins lambdas into one visitor for std::visit, which needs a handler for each decision type: a
// new type without one does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string card_text(int card) { return "card " + std::to_string(card); }

}  // namespace

Replay::Replay(const RecordedGame& game) : game_(game)
{
    // Moved out, so rec holds nothing dependable until the fresh Record is assigned below. The
    // platform, the routines and the paint flags must be read before the lines that replace them.
    program_ = std::move(rec);
    generator_ = random_generator();
    platform_ = &platform();
    paint_routine_ = current_paint_routine();
    step_routine_ = current_step_routine();
    drawing_ = drawing();
    paint_was_pending_ = paint_pending();

    // Without this the replayed commands would be recorded in the history as another game.
    suspend_history(true);
    set_platform(&quiet_platform());
    reset_paint_state();
    set_drawing(false);
    set_paint_routine(Win_1_Paint);
    set_step_routine(nullptr);

    rec = Record{};
    // A fresh Record does not have the program's loaded texts, so they are copied and program_
    // keeps its own for the way back.
    rec.texts = program_.texts;
    rec.score_texts = program_.score_texts;
    rec.stats[stat::fewest_moves] = stat::no_moves_yet;
    rec.pause_ms = 0;
    const GameOptions& o = game_.summary.options;
    rec.strong_computer = o.strong_computer;
    rec.solvable_only = o.solvable_only;
    rec.card_design = o.card_design;
    rec.target_score = o.target_score;
    rec.redeal_limit = o.redeal_limit;
    rec.first_dealer_mode = o.first_dealer_mode;
    rec.first_dealer = o.first_dealer;
    // Starting a Poker Square writes no decision, so the game must be begun here. Cribbage and
    // Solitaire begin with their first recorded deal.
    if (game_.summary.kind == GameKind::poker_square) {
        command(cmd_new_poker);
        run_quiet_paints();
    }
}

Replay::~Replay()
{
    reset_paint_state();
    rec = std::move(program_);
    set_random_generator(generator_);
    set_platform(platform_);
    set_paint_routine(paint_routine_);
    set_step_routine(step_routine_);
    set_drawing(drawing_);
    suspend_history(false);
    // Asked for last, when the program's own record, platform and paint routine are back in place.
    if (paint_was_pending_) repaint();
}

// True means only that the table agrees: with 40 decisions, run_to(50) stops at 40 and still
// returns true. A count below applied() does nothing, as there is no way back.
bool Replay::run_to(std::size_t count)
{
    while (applied_ < count && step()) {
    }
    return mismatch_.empty();
}

bool Replay::step()
{
    if (done() || !mismatch_.empty()) return false;
    apply(game_.decisions[applied_]);
    if (!mismatch_.empty()) return false;
    // Counted only after agreement, so after a mismatch applied_ is still the index of the
    // decision that failed.
    ++applied_;
    run_quiet_paints();
    return mismatch_.empty();
}

void Replay::expect(bool holds, const std::string& what)
{
    // Only the first difference is kept. The number counts from 1: with applied_ at 4 the text
    // names decision 5.
    if (!holds && mismatch_.empty()) mismatch_ = "decision " + std::to_string(applied_ + 1) + ": " + what;
}

// A paint of the Cribbage play table may lay the computer's card or count the show; such a
// paint belongs to the next decision and is taken back (the record as before, the paint still
// due). The rules only ever change the record, so the copy brings the table back exactly.
void Replay::run_quiet_paints()
{
    for (int paints = 0; paint_pending() && paints < paint_limit; ++paints) {
        const Record before = rec;
        run_pending_paint();
        // A higher played_count means the computer has laid a card, a changed round_over that the
        // show was counted.
        const bool decided = rec.played_count != before.played_count || rec.round_over != before.round_over;
        if (decided) {
            rec = before;
            reset_paint_state();
            repaint();
            return;
        }
    }
}

// Runs no paint when the condition holds already. Running out of paints or reaching paint_limit
// records `what` as the mismatch.
template <class Condition>
bool Replay::paint_until(Condition happened, const char* what)
{
    for (int paints = 0; !happened() && paint_pending() && paints < paint_limit; ++paints)
        run_pending_paint();
    expect(happened(), what);
    return happened();
}

void Replay::apply(const Decision& decision)
{
    std::visit(
        Overloaded{
            [&](const CribbageDeal& d) {
                const GameOptions& o = game_.summary.options;
                set_generator(d.random);
                // The first decision opens the game, either resumed or new; each later deal is the
                // next hand of the same game.
                if (applied_ > 0) {
                    command(cmd_next_hand);
                } else if (o.resumed) {
                    // As a saved game is resumed: its scores and dealer, then the next round.
                    rec.scores = {o.resumed_scores[0], o.resumed_scores[1], o.resumed_scores[0],
                                  o.resumed_scores[1]};
                    rec.dealer = o.resumed_dealer;
                    show_controls_of(gs_discard);
                    command(cmd_next_hand);
                } else {
                    command(cmd_new_cribbage);
                }
                computer_laid_ = 0;
                shows_checked_ = 0;
                expect(rec.game_state == gs_discard && rec.dealer == d.dealer &&
                           std::equal(d.computer.begin(), d.computer.end(), rec.hands[computer].begin()) &&
                           std::equal(d.player.begin(), d.player.end(), rec.hands[player].begin()) &&
                           rec.starter == d.starter,
                       "the deal differs from the recorded one");
            },
            [&](const CribbageDiscard& d) {
                // The recorder writes the player's discard first, and its confirmation has already
                // filled the crib: the computer's cards are in places 0 and 1, the player's in 2
                // and 3. So this only compares.
                if (d.side == computer) {
                    expect(rec.crib[0] == d.cards[0] && rec.crib[1] == d.cards[1],
                           "the computer laid other cards away");
                    return;
                }
                for (const int card : d.cards) {
                    const int slot = slot_of(card, 6);
                    expect(slot >= 0, card_text(card) + " is not in the player's hand");
                    if (slot < 0) return;
                    rec.click_x = player_card_click_x(slot);
                    command(cmd_crib_pick);
                }
                // Set after the picks, because the recorded state was taken just before the
                // confirmation.
                set_generator(d.random);
                command(cmd_crib_confirm);
                expect(rec.game_state == gs_play && rec.crib[2] == d.cards[0] && rec.crib[3] == d.cards[1],
                       "the discard was not taken");
            },
            [&](const CribbageLay& d) {
                if (d.side == computer) {
                    // Its lead is laid inside the confirmation already; its other cards in paints.
                    if (computer_laid_ == rec.played_count[computer] &&
                        !paint_until([&] { return rec.played_count[computer] > computer_laid_; },
                                     "the computer laid no card"))
                        return;
                    expect(rec.play_record[computer][computer_laid_] == d.card,
                           "the computer laid another card than " + card_text(d.card));
                    ++computer_laid_;
                    return;
                }
                const int slot = slot_of(d.card, 4);
                expect(slot >= 0, card_text(d.card) + " is not in the player's hand");
                if (slot < 0) return;
                const int before = rec.played_count[player];
                rec.click_x = player_card_click_x(slot);
                command(cmd_play_card);
                expect(rec.played_count[player] == before + 1,
                       "the player's " + card_text(d.card) + " was refused");
            },
            [&](const CribbageShow& d) {
                // A round has three shows: the other side's hand, the dealer's hand, the crib. The
                // first runs the paints up to the count, the next two find round_over set and only
                // compare. A fourth fails on i < 3.
                if (!paint_until([] { return rec.round_over == 1; }, "the show did not come")) return;
                const auto i = static_cast<std::size_t>(shows_checked_++);
                expect(i < 3 && rec.show_points[std::min<std::size_t>(i, 2)] == d.points,
                       "the show counted other points");
            },
            [&](const PokerPlacement& d) {
                set_generator(d.random);
                command(cmd_draw_card);
                // An odd step means a drawn card is waiting to be placed.
                expect(rec.poker_step % 2 == 1 && rec.poker_card == d.card, "another card was drawn");
                const PokerCellBox cell = poker_cell_box(d.column, d.row);
                // Clicks the middle of the cell: a box at x 100 with width 40 gives 120.
                rec.click_x = cell.x + cell.width / 2;
                rec.click_y = cell.y + cell.height / 2;
                command(cmd_place_card);
                expect(rec.poker_grid[d.column][d.row] == d.card, "the card was not placed");
            },
            [&](const SolitaireDeal& d) {
                set_generator(d.random);
                command(cmd_new_solitaire);
                expect(solitaire_cards_on_piles() == d.layout, "the deal differs from the recorded one");
            },
            [&](const SolitaireMove& d) {
                const int moves = rec.moves;
                // key_pile counts from 1, so pile 0 is passed as 1; it goes back to 0 after the
                // command so that no pile stays chosen.
                rec.key_pile = d.from_pile + 1;
                command(cmd_solitaire_move);
                rec.key_pile = 0;
                // The counter shows that a move happened, the rest that it was the recorded one. A
                // target of 99 in move_record is compared as to_foundation.
                expect(rec.moves == moves + 1 && rec.picked_rank == card_rank(d.card) &&
                           rec.picked_suit == card_suit(d.card) &&
                           (rec.move_record[2] == 99 ? to_foundation : rec.move_record[2]) == d.to_pile,
                       "the click did not move " + card_text(d.card) + " as recorded");
            },
            [&](const SolitaireTakeBack& d) {
                // The card is the entry's remainder by 64: 197 gives card 5. An empty history
                // gives -1, and nothing is taken back unless the card matches.
                const int card = rec.history_count > 0 ? rec.move_history[rec.history_count - 1] % 64 : -1;
                expect(card == d.card && solitaire_take_back(),
                       "the move of " + card_text(d.card) + " could not be taken back");
            },
            [&](const SolitaireRedeal& d) {
                set_generator(d.random);
                const int redeals = rec.redeals;
                command(cmd_redeal);
                expect(rec.redeals == redeals + 1 && solitaire_cards_on_piles() == d.layout,
                       "the redeal differs from the recorded one");
            },
            [&](const OptionChange& d) {
                // All three can be set whatever the game: the recorder follows only those of its
                // kind and leaves the others at their values from the game's start.
                rec.strong_computer = d.strong_computer;
                rec.target_score = d.target_score;
                rec.redeal_limit = d.redeal_limit;
            },
        },
        decision);
}

}  // namespace tobrix
