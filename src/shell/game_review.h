// The Rückblick of a game kept in the history: its decisions found by playing it again through
// the game's own commands, judged one by one on the advisers' worker, and shown in the window as
// the judging goes on. When a game ends, its review is judged at once, kept in the history, and
// offered beside the menus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/review.h"

namespace tobrix {

// Extras → "Rückblick" (Strg+B): the window with the review of the last game that ended.
void open_review();
// The Verlauf window asks for the review of the game `id` of the history file.
void open_review_of(std::int64_t id);
// The window closed: a review judged only for it stops.
void review_window_closed();
// After every command and paint: a game that has ended since is judged, for the offer. Only
// where the player sees the offer: the program turns it on, the simulator leaves it off.
void follow_ended_games();
void judge_games_as_they_end(bool on);
// "Rückblick: 2 Fehler, −3,4 Punkte (Strg+B)" once the game that ended last is judged, for the
// status line while that game is on the table; "" before.
const std::string& review_offer();
// The review the window shows, and the picture of its row `index`.
const GameReview* shown_review();
std::optional<ReviewPicture> shown_picture(int index);
// Between tests and at shutdown: everything forgotten, the judging stopped.
void reset_reviews();

}  // namespace tobrix
