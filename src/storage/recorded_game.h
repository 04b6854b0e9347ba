// A game as the history keeps it: what it was, how it ended, the options in force, and what
// happened in it in order, enough to play it again exactly from its deal through the game's own
// commands. Plain values: the history file stores them, the shell records and replays them.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace tobrix {

// The numbers are stored in the file: they never change.
enum class GameKind { cribbage = 1, poker_square = 2, solitaire = 3 };

enum class Outcome {
    running = 0,     // being played, or its program ended without a word (see unfinished)
    won = 1,         // the player won (Cribbage: reached the target first; Solitaire: all cards home)
    lost = 2,        // Cribbage: the computer won; Solitaire: given up with no move and no redeal left
    finished = 3,    // Poker Square: all 25 cards placed
    aborted = 4,     // given up, or replaced by a new or a loaded game
    closed = 5,      // the window was closed during the game
    unfinished = 6,  // the program that played it ended without closing its window (a crash)
};

// The game's random generator (PCG32) just before a command that draws from it: set it back
// and the command deals, draws and chooses exactly as it did.
struct RandomState {
    std::uint64_t state = 0;
    std::uint64_t inc = 0;
    bool operator==(const RandomState&) const = default;
};

// Cribbage sides: 0 the computer, 1 the player. Cards are card codes 0..51.

// A round dealt: by cmd_new_cribbage for the first round, cmd_next_hand for the others.
struct CribbageDeal {
    RandomState random;
    int dealer = 0;
    std::array<int, 6> computer{};
    std::array<int, 6> player{};
    int starter = 0;
    bool operator==(const CribbageDeal&) const = default;
};

// Two cards laid away into the crib. The player's come first, with the generator before the
// confirmation, in which the computer then chooses its own (its discard carries no state).
struct CribbageDiscard {
    int side = 1;
    std::array<int, 2> cards{};
    RandomState random;
    bool operator==(const CribbageDiscard&) const = default;
};

// A card laid in the pegging.
struct CribbageLay {
    int side = 1;
    int card = 0;
    bool operator==(const CribbageLay&) const = default;
};

// A count of the show: the non-dealer's hand, the dealer's hand, then the crib (the dealer's).
struct CribbageShow {
    int side = 1;
    bool crib = false;
    int points = 0;
    bool operator==(const CribbageShow&) const = default;
};

// A card drawn (with the generator before the draw) and the cell it was placed in.
struct PokerPlacement {
    RandomState random;
    int card = 0;
    int column = 0;  // 0..4
    int row = 0;     // 0..4
    bool operator==(const PokerPlacement&) const = default;
};

// A layout on the table: card i lies on pile i / 3 at place i % 3 (bottom to top).
struct SolitaireDeal {
    RandomState random;  // before cmd_new_solitaire
    std::vector<int> layout;
    bool operator==(const SolitaireDeal&) const = default;
};

// A click that moved a card: from the top of one pile (0-based) to its foundation or onto a pile.
constexpr int to_foundation = 18;
struct SolitaireMove {
    int card = 0;
    int from_pile = 0;
    int to_pile = to_foundation;
    bool operator==(const SolitaireMove&) const = default;
};

// "Zug zurück": the last move taken back.
struct SolitaireTakeBack {
    int card = 0;
    bool operator==(const SolitaireTakeBack&) const = default;
};

// "Neu mischen": the cards left gathered and dealt again.
struct SolitaireRedeal {
    RandomState random;  // before cmd_redeal
    std::vector<int> layout;
    bool operator==(const SolitaireRedeal&) const = default;
};

// An option changed during the game; the values in force from here on.
struct OptionChange {
    int strong_computer = 0;
    int target_score = 121;
    int redeal_limit = 1;
    bool operator==(const OptionChange&) const = default;
};

using Decision = std::variant<CribbageDeal, CribbageDiscard, CribbageLay, CribbageShow, PokerPlacement,
                              SolitaireDeal, SolitaireMove, SolitaireTakeBack, SolitaireRedeal, OptionChange>;

// The options in force when the game began.
struct GameOptions {
    int strong_computer = 0;  // "Starker Gegner"
    int solvable_only = 0;    // "Nur lösbare Spiele"
    int card_design = 0;      // 0..2
    int target_score = 121;
    int redeal_limit = 1;
    int first_dealer_mode = 2;
    int first_dealer = 0;  // the record's first dealer before the game (mode 3 alternates from it)
    // A Cribbage game resumed from a saved game: the scores and the dealer the file held.
    int resumed = 0;
    std::array<int, 2> resumed_scores{};  // computer, player
    int resumed_dealer = 0;
    bool operator==(const GameOptions&) const = default;
};

// What a game came to; the charts and the export read these without the decisions.
struct GameResult {
    int points = 0;           // the player's points, the Poker Square total, the Solitaire cards home
    int opponent_points = 0;  // Cribbage: the computer's points
    // Cribbage, per side (computer, player): the show's hands and cribs and the pegging.
    int rounds = 0;
    int player_deals = 0;
    std::array<int, 2> hand_points{};
    std::array<int, 2> crib_points{};
    std::array<int, 2> pegging_points{};
    // Solitaire.
    int moves = 0;
    int redeals = 0;
    bool operator==(const GameResult&) const = default;
};

// What the Rückblick found when it judged the game: the player's decisions against the best.
struct ReviewResult {
    bool judged = false;
    double loss = 0;  // in points; in Solitaire of the chance to win, 0 to 1
    int mistakes = 0;
    int decisions = 0;
    bool operator==(const ReviewResult&) const = default;
};

// One game of the history without its decisions. Times are milliseconds since 1970 (UTC).
struct GameSummary {
    std::int64_t id = 0;  // given by the history file
    GameKind kind = GameKind::cribbage;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = 0;  // 0 while it runs, and for an unfinished game
    Outcome outcome = Outcome::running;
    GameOptions options;
    GameResult result;
    int decision_count = 0;
    ReviewResult review;  // written apart, when the game has been judged
    bool operator==(const GameSummary&) const = default;
};

struct RecordedGame {
    GameSummary summary;
    std::vector<Decision> decisions;
    bool operator==(const RecordedGame&) const = default;
};

}  // namespace tobrix
