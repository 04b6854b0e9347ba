// Loading through the open dialog and saving through the save dialog.
#pragma once

#include <optional>
#include <string>

#include "storage/settings_record.h"

namespace tobrix {

// The kinds of file the open dialog loads.
constexpr int load_kind_game = 1;      // a saved game, type word "Tbx"
constexpr int load_kind_card_set = 4;  // a card set, type word "Bmp"

void load_file(int kind, const std::string& type_word);
void save_game();

// The statistics of all runs: read at start-up (a damaged file is reported and replaced), and
// kept after every step that started or ended a game. A file that cannot be written is reported
// once a run.
void read_statistics_file();
void keep_statistics_file(bool any_change = false);
// Reads a record file as read_record does, then takes a pause longer than the Preferences
// allow as their longest: 65535 in a file made each step of the computer wait a minute with
// all input dropped.
RecordRead read_settings_file(const std::string& file_name);

// Resumes a stored Cribbage game with the scores of its last completed round: the other
// player deals a new round. Nothing when no game is stored.
void restore_saved_game(const std::optional<StoredGame>& game);

}  // namespace tobrix
