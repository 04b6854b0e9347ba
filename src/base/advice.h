// What the Ratgeber window shows: a heading, a small table and a few lines of notes, made by the
// games' advisers in plain C++ and shown as they are by the window.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace tobrix {

struct AdviceCell {
    std::string text;
    bool marked = false;  // drawn emphasised: the best choice, the player's picks

    friend bool operator==(const AdviceCell&, const AdviceCell&) = default;
};

struct AdvicePage {
    std::string heading;
    std::vector<std::string> columns;  // column headings; empty for a table without them
    std::vector<std::vector<AdviceCell>> rows;
    std::vector<std::string> notes;           // lines under the table
    std::vector<std::string> row_headings{};  // one a row; empty for a table without them
    // What "Tipp" frames on the table, in the game's own numbers (a card code in Solitaire, a
    // cell 5 × row + column in Poker Square); -1 while there is nothing to frame yet.
    int hint = -1;
    // Why "Tipp" has nothing to frame, once the work knows there will be nothing.
    std::string no_hint{};

    friend bool operator==(const AdvicePage&, const AdvicePage&) = default;
};

// Hands a finished page over; the last page of a piece of work is its sharpest.
using PublishAdvice = std::function<void(AdvicePage)>;

// The advice for one state of a game. `key` tells states apart: the same key, the same advice,
// and nothing is computed again. `work` makes the pages from a copy of the state it holds (it
// must not touch the record: it runs on a worker thread while the game goes on) and returns
// early once a stop is requested.
struct AdviceWork {
    std::vector<int> key;
    std::function<void(std::stop_token, const PublishAdvice&)> work;
};

// A number as German players write it: a decimal comma and a true minus sign ("−0,5").
std::string german_number(double value, int decimals);
// The same with a plus sign for positive values ("+1,2"), for differences.
std::string german_difference(double value, int decimals);

}  // namespace tobrix
