// The simulator's games kept in a history file as the program keeps the player's: through the
// same recorder, after start_quiet_program.
#pragma once

#include <cstdint>
#include <string>

namespace tobrix::sim {

// "" when `path` can be a history file (it is made when missing), else why not: asked once
// before the games start.
std::string usable_history_file(const std::string& path);
// Keeps the games from now on in the history file `path`, made when missing; what goes wrong
// with it finish_recording tells.
void record_into(const std::string& path);
// The game left on the table ends as the player's giving up would end it, and the file is
// closed. "" when every game was kept, else why not.
std::string finish_recording();

// While it lives, a share of games is kept in `path` ("" keeps none); what goes wrong with the
// file is said on standard error.
class Recorded {
public:
    explicit Recorded(const std::string& path);
    ~Recorded();
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

private:
    bool on_;
};

}  // namespace tobrix::sim
