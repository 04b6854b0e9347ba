// The 80-byte settings record: the six settings, the Poker Square highscore and, while a
// Cribbage game runs, its scores and dealer. Saved games and the configuration file hold it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"

namespace tobrix {

constexpr std::size_t record_size = 80;
using SettingsRecord = std::array<std::uint8_t, record_size>;

// A field of the record. Numbers are 16-bit words, high byte first; the bytes between the
// fields are zero when written and ignored when read.
struct RecordField {
    std::size_t offset;
    std::size_t size;
    std::string_view meaning;
};

namespace field {
constexpr RecordField format = {0, 2, "275, not checked when read"};
constexpr RecordField game_marker = {2, 2, "1: a Cribbage game is stored, 6: none"};
constexpr RecordField back_design = {4, 2, "bit 1: the second card back"};
constexpr RecordField redeal_limit = {16, 2, "bit 0: at most two redeals"};
constexpr RecordField pause_ms = {18, 2, "pause of the Cribbage play in milliseconds"};
constexpr RecordField first_dealer_mode = {26, 2, "who deals first, 0..3"};
constexpr RecordField target_score = {28, 2, "points that win a Cribbage game"};
constexpr RecordField poker_highscore = {38, 2, "best Poker Square total"};
constexpr RecordField computer_score = {50, 2, "stored game: the computer's score after the last round"};
constexpr RecordField player_score = {52, 2, "stored game: the player's score after the last round"};
constexpr RecordField dealer = {54, 2, "stored game: the dealer of the last round"};
constexpr RecordField player_name = {70, name_length, "the name, one ISO 8859-1 byte a character"};
}  // namespace field

// Every field in the order of its offset.
constexpr std::array<RecordField, 12> record_fields = {
    field::format,         field::game_marker,       field::back_design,  field::redeal_limit,
    field::pause_ms,       field::first_dealer_mode, field::target_score, field::poker_highscore,
    field::computer_score, field::player_score,      field::dealer,       field::player_name,
};

// A Cribbage game kept in a record: the scores at the end of its last completed round and the
// dealer of that round.
struct StoredGame {
    int computer_score = 0;
    int player_score = 0;
    int dealer = 0;
};

// The record of the current settings, highscore and game, byte for byte as it is written.
SettingsRecord make_record();
// Takes the settings over and returns the game stored in the record, if there is one.
std::optional<StoredGame> take_record(const SettingsRecord& bytes);

// Replaces the file with the record without ever losing the old one: the bytes go to a
// temporary file in the same folder, reach the disk, and only then take the file's name.
// Where no temporary file can be made (a folder that cannot be written), the file is written
// in place; temporaries that runs killed while writing left behind are removed first, so that
// they never stand in the way. Returns "" or, when that failed, the German reason; the old
// file is then untouched, but for a write in place that broke off.
std::string write_record(const std::string& file_name);
// What reading a record file gave: "" or the German reason why an existing file could not be
// read, and the game stored in it.
struct RecordRead {
    std::string failure;
    std::optional<StoredGame> game;
};
// A file of exactly 80 bytes is taken over; any other length changes nothing.
RecordRead read_record(const std::string& file_name);

// Replaces the file with the bytes as write_record does; returns 0 or the errno of the failure.
int replace_file(const std::string& file_name, std::string_view bytes);

// The system calls of writing, replaceable so that tests can make any one of them fail
// (return -1 and set errno, as the system does).
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fstat)(int fd, struct stat* info);
    int (*ftruncate)(int fd, off_t size);
};
FileCalls& file_calls();
// The system's own calls.
FileCalls system_file_calls();

// The German text for an errno value of a file operation.
std::string file_error_reason(int error);

}  // namespace tobrix
