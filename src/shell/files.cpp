#include "shell/files.h"

#include <algorithm>
#include <filesystem>

#include "base/controls.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/render.h"
#include "dialogs/dialogs.h"
#include "shell/command.h"
#include "shell/recorder.h"
#include "storage/statistics_file.h"

namespace tobrix {
namespace {

constexpr const char* save_filter = "Tbx-Dateien|*.tbx";
constexpr const char* save_suffix = ".tbx";
// The folder the last card set came from, for "Karten laden" to open there again.
constexpr const char* option_card_set_folder = "Karten/letzter_ordner";

// A name ending in the separator names a folder, not a file.
bool names_folder(const std::string& name) { return name.empty() || name.back() == '/'; }

// The chosen name counts only when it names an existing file.
bool usable_file_name(const std::string& name)
{
    if (names_folder(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

// The folder for the user's files comes into being when a dialog first needs it. Returns "" or
// the German reason why it cannot.
std::string make_user_folder()
{
    std::error_code error;
    std::filesystem::create_directories(rec.user_dir, error);
    return error ? file_error_reason(error.value()) : "";
}

bool is_folder(const std::string& name)
{
    std::error_code error;
    return !name.empty() && std::filesystem::is_directory(name, error);
}

// Where the last card set came from; before the first, the card sets Tobrix ships.
std::string card_set_folder()
{
    const std::string last = platform().read_text_option(option_card_set_folder, "");
    if (is_folder(last)) return last;
    const std::string shipped = rec.program_dir + "cardsets/";
    return is_folder(shipped) ? shipped : rec.user_dir;
}

void keep_card_set_folder(const std::string& file_name)
{
    std::string folder = std::filesystem::path(file_name).parent_path().string();
    if (folder.empty()) return;
    if (folder.back() != '/') folder += '/';
    platform().write_text_option(option_card_set_folder, folder);
}

void post_message(const std::string& text)
{
    platform().post_to_main([text] { platform().message(text); });
}

// Shown after the current handler: the write may happen inside a paint. A file that cannot be
// read or written is told of once a run, a damaged one whenever it is moved aside.
void report_statistics(const StatisticsOutcome& outcome)
{
    if (!outcome.aside.empty())
        post_message(msg::with_args(msg::statistics_damaged, {statistics_path(), outcome.aside}));
    const int error = outcome.read_error != 0 ? outcome.read_error : outcome.write_error;
    if (error == 0 || rec.statistics_reported) return;
    rec.statistics_reported = 1;
    const std::string_view text =
        outcome.read_error != 0 ? msg::statistics_unreadable : msg::statistics_unwritable;
    post_message(msg::with_args(text, {statistics_path(), file_error_reason(error)}));
}

}  // namespace

void load_file(int kind, const std::string& type_word)
{
    std::string filter = type_word + "-Dateien|*." + type_word;
    // Card sets may also be the desktop's SVG decks.
    if (kind == load_kind_card_set) filter += "|" + std::string(msg::deck_filter);
    make_user_folder();
    const bool card_set = kind == load_kind_card_set;
    const std::string name =
        platform().open_file_dialog(rec.texts[card_set ? text::load_cards_title : text::load_game_title],
                                    filter, card_set ? card_set_folder() : rec.user_dir);
    if (!usable_file_name(name)) return;
    if (kind == load_kind_game) {
        platform().busy_pointer(true);
        const RecordRead read = read_settings_file(name);
        platform().busy_pointer(false);
        if (!read.failure.empty()) platform().message(msg::with_args(msg::load_failed, {name, read.failure}));
        restore_saved_game(read.game);
    }
    if (card_set && load_card_set(name)) keep_card_set_folder(name);
    repaint();
}

void save_game()
{
    if (const std::string failure = make_user_folder(); !failure.empty())
        platform().message(msg::with_args(msg::user_folder_failed, {rec.user_dir, failure}));
    const std::string name =
        platform().save_file_dialog(rec.texts[text::save_game_title], save_filter, rec.user_dir, save_suffix);
    if (names_folder(name)) return;
    platform().busy_pointer(true);
    const std::string failure = write_record(name);
    platform().busy_pointer(false);
    if (!failure.empty()) platform().message(msg::with_args(msg::save_failed, {name, failure}));
}

void read_statistics_file()
{
    const StatisticsOutcome read = read_statistics();
    // A damaged file is moved aside at once, and a new one begins.
    report_statistics(read.file == StatisticsFile::damaged ? write_statistics() : read);
}

void keep_statistics_file(bool any_change) { report_statistics(keep_statistics(any_change)); }

RecordRead read_settings_file(const std::string& file_name)
{
    RecordRead read = read_record(file_name);
    rec.pause_ms = std::min(rec.pause_ms, max_pause_ms);
    return read;
}

void restore_saved_game(const std::optional<StoredGame>& game)
{
    // Only a damaged file holds another dealer, and it would index past the players.
    if (!game || (game->dealer != 0 && game->dealer != 1)) return;
    // The stored game replaces the one on the table, with the player's leave.
    if (command_accepted(cmd_next_hand) && !player_lets_game_go()) return;
    // The game on the table ends here for the history, before its scores are replaced.
    if (command_accepted(cmd_next_hand)) history_resuming_game();
    rec.scores[0] = rec.scores[2] = game->computer_score;
    rec.scores[1] = rec.scores[3] = game->player_score;
    rec.dealer = game->dealer;
    rec.winner = 0;
    rec.pending_winner = 0;
    // With an overlay view open the dispatcher deals no round and the game on the table stays,
    // and so do its controls.
    if (!command_accepted(cmd_next_hand)) return;
    // The restored game may replace any other game on the table.
    show_controls_of(gs_discard);
    command(cmd_next_hand);
}

}  // namespace tobrix
