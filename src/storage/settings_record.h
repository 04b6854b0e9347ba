// The 80-byte settings record: the six settings, the Poker Square highscore and, while a
// Cribbage game runs, its scores and dealer. Saved games and the configuration file hold it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>

namespace tobrix {

constexpr std::size_t record_size = 80;
using SettingsRecord = std::array<std::uint8_t, record_size>;

// The record of the current settings, highscore and game, byte for byte as it is written.
SettingsRecord make_record();
// Takes the settings over; with restore_game set and a game stored, also resumes that game.
void take_record(const SettingsRecord& bytes, int restore_game);

// Replaces the file with the record without ever losing the old one: the bytes go to a
// temporary file in the same folder, reach the disk, and only then take the file's name.
// Returns "" or, when that failed, the German reason; the old file is then untouched.
std::string write_record(const std::string& file_name);
// A file of exactly 80 bytes is taken over; any other length changes nothing. Returns "", or
// the German reason when an existing file could not be read.
std::string read_record(int restore_game, const std::string& file_name);

// The system calls of writing, replaceable so that tests can make any one of them fail
// (return -1 and set errno, as the system does).
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};
FileCalls& file_calls();
// The system's own calls.
FileCalls system_file_calls();

// The German text for an errno value of a file operation.
std::string file_error_reason(int error);

}  // namespace tobrix
