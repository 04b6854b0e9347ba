// Plays a recorded game again through the game's own commands, decision by decision: for the
// test that the history keeps enough, and for reviewing a game. While a Replay lives, the
// program's record holds the replayed table; the program's own record, platform, generator and
// paint are set aside meanwhile and come back when it goes. It runs on the program's thread,
// never inside a paint or a pause.
#pragma once

#include <cstddef>
#include <string>

#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "storage/recorded_game.h"

namespace tobrix {

class Platform;

class Replay {
public:
    // Sets up the game's options; nothing is dealt before the first step.
    explicit Replay(const RecordedGame& game);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Applies the next decision as it was made: the player's through the commands the window
    // issues for it (with the generator set back to its recorded state), the computer's by
    // running the paints in which the computer moves. Afterwards the table agrees with the
    // recording, and everything up to the next decision that needs none has run. False at the
    // end, or when the table does not agree (mismatch() then says where).
    bool step();
    // Steps until `count` decisions are applied, or to the end.
    bool run_to(std::size_t count);
    bool run_all() { return run_to(game_.decisions.size()); }

    // Decisions applied so far; the next one is game().decisions[applied()].
    std::size_t applied() const { return applied_; }
    bool done() const { return applied_ == game_.decisions.size(); }
    // "" while the replayed table agrees with the recording.
    const std::string& mismatch() const { return mismatch_; }
    const RecordedGame& game() const { return game_; }

private:
    void apply(const Decision& decision);
    // Runs the paints that make no decision; one that would is left pending.
    void run_quiet_paints();
    // Runs paints until `happened` holds; false (and a mismatch) when none is left.
    template <class Condition>
    bool paint_until(Condition happened, const char* what);
    void expect(bool holds, const std::string& what);

    RecordedGame game_;
    std::size_t applied_ = 0;
    std::string mismatch_;
    // Cribbage: the computer's cards of the round checked so far, and the shows.
    int computer_laid_ = 0;
    int shows_checked_ = 0;

    // What the program had before the replay began.
    Record program_;
    detail::Pcg32 generator_;
    Platform* platform_ = nullptr;
    Routine paint_routine_ = nullptr;
    Routine step_routine_ = nullptr;
    bool drawing_ = true;
    bool paint_was_pending_ = false;
};

}  // namespace tobrix
