// tobrix-sim poker: the points of one Poker Square line; tobrix-sim pokersquare: whole games
// played through the same commands as the window, with the game's rules checked at the end.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "games.h"
#include "input_lines.h"
#include "notation.h"
#include "options.h"
#include "pokersquare/adviser.h"
#include "pokersquare/adviser_page.h"
#include "pokersquare/poker_hand.h"
#include "pokersquare/poker_square.h"
#include "recording.h"
#include "review.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "shell/review.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

constexpr std::string_view cell_help =
    "a cell is a card (rank A 2..9 T J Q K, suit C D H S) or -- / .. for empty";

// Rank and suit of every value a cell holds (card codes and NO_CARD), looked up: the greedy
// player scores some 600 lines a game.
struct CardFacts {
    // One entry more than NO_CARD, so that an empty cell can be looked up like a card, without a
    // test.
    std::array<int, NO_CARD + 1> rank{}, suit{};
    CardFacts()
    {
        for (int code = 0; code <= NO_CARD; ++code) {
            rank[code] = card_rank(code);
            suit[code] = card_suit(code);
        }
    }
};
const CardFacts facts;

// The points of five cells, which must be card codes or NO_CARD: they index the tables unchecked,
// so a negative parse result has to be refused before it gets here.
int score_cells(const std::array<int, 5>& cells, PokerScoring scoring = PokerScoring::tobrix)
{
    // The five ranks come first, then the five suits in the same order: the cell at 2 fills slots
    // 2 and 7.
    std::array<int, 10> slots{};
    for (int i = 0; i < 5; ++i) {
        slots[i] = facts.rank[cells[i]];
        slots[5 + i] = facts.suit[cells[i]];
    }
    return poker_line_points(slots, scoring);
}

// The first card that stands twice in the line, or -1.
int repeated_card(const std::array<int, 5>& cells)
{
    // Compares each pair once. Empty cells are exempt, since a line may hold several of them.
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (cells[i] == cells[j] && cells[i] != NO_CARD) return cells[i];
    return -1;
}

// Two-character cells looked up in a table, built once from the notation's own parser.
struct CellTable {
    // One entry for each pair of bytes, the first byte times 256 plus the second: "AC" (65 and 67)
    // stands at 16707. Pairs that are no cell keep the parser's negative answer.
    std::array<std::int16_t, 65536> code{};
    CellTable()
    {
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                const char token[2] = {static_cast<char>(a), static_cast<char>(b)};
                code[a << 8 | b] = static_cast<std::int16_t>(parse_cell(std::string_view(token, 2)));
            }
    }
    int operator()(std::string_view token) const
    {
        // The table knows pairs only; a token of another length goes to the parser itself.
        if (token.size() != 2) return parse_cell(token);
        // Where char is signed, a byte above 127 would be negative and index outside the table,
        // hence the casts.
        return code[static_cast<unsigned char>(token[0]) << 8 | static_cast<unsigned char>(token[1])];
    }
};

int score_arguments(const Args& args)
{
    if (args.size() != 5)
        return bad_input("poker: expected 5 cells, got " + std::to_string(args.size()) + "; " +
                         std::string(cell_help));
    std::array<int, 5> cells{};
    for (int i = 0; i < 5; ++i) {
        cells[i] = parse_cell(args[i]);
        if (cells[i] < 0)
            return bad_input("poker: \"" + excerpt(args[i]) + "\" is not a cell; " + std::string(cell_help));
    }
    if (const int card = repeated_card(cells); card >= 0)
        return bad_input("poker: " + card_name(card) + " stands twice in the line");
    std::printf("%d\n", score_cells(cells));
    return 0;
}

// The carriage return counts as blank, so lines that end in CR LF read like the others.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line of five cells per input line, one score per output line. Stops at the first
// malformed line, after writing the scores of the lines before it.
int score_lines()
{
    // Static, so the 65536 parser calls that fill the table are made on the first call only.
    static const CellTable cell;
    std::string output;
    // Twice the size at which the buffer is flushed. A line adds at most four characters and a
    // newline, so the text never outgrows the reserve.
    output.reserve(1 << 17);

    // Also called before each complaint, so that the scores of the good lines before it are handed
    // to stdout first.
    const auto flush = [&output] {
        std::fwrite(output.data(), 1, output.size(), stdout);
        output.clear();
    };
    // Splits one line at its blanks, checks it and appends its score to the output. Answers 0 for
    // a good line and the status of bad_input for a malformed one.
    const auto score_line = [&](std::string_view line, long line_number) -> int {
        std::array<int, 5> cells{};
        int count = 0;
        std::size_t i = 0;
        while (true) {
            while (i < line.size() && blank(line[i]))
                ++i;
            if (i == line.size()) break;
            std::size_t end = i;
            while (end < line.size() && !blank(line[end]))
                ++end;
            const std::string_view token = line.substr(i, end - i);
            i = end;
            // A sixth token ends the scan without being looked up. The count of 6 then gives "more
            // than 5" below, even when that token is no cell.
            if (count == 5) {
                ++count;
                break;
            }
            const int code = cell(token);
            if (code < 0) {
                flush();
                return bad_input("poker: line " + std::to_string(line_number) + ": \"" + excerpt(token) +
                                 "\" is not a cell; " + std::string(cell_help));
            }
            cells[count++] = code;
        }
        // Also catches short lines: one of blanks only arrives here with a count of 0.
        if (count != 5) {
            flush();
            return bad_input("poker: line " + std::to_string(line_number) + ": expected 5 cells, got " +
                             (count > 5 ? std::string("more than 5") : std::to_string(count)));
        }
        if (const int card = repeated_card(cells); card >= 0) {
            flush();
            return bad_input("poker: line " + std::to_string(line_number) + ": " + card_name(card) +
                             " stands twice in the line");
        }
        // Room enough for the highest score, 100. std::to_chars writes no closing zero, so the end
        // it returns sets the length.
        char number[4];
        const auto written = std::to_chars(number, number + sizeof number, score_cells(cells));
        output.append(number, written.ptr);
        output += '\n';
        if (output.size() > (1 << 16)) flush();
        return 0;
    };

    const int status = for_each_input_line("poker", score_line);
    flush();
    std::fflush(stdout);
    return status;
}

int line_card(const Table<5, 5>& grid, int line, int i)
{
    return line < 5 ? grid[line][i] : grid[i][line - 5];
}

// Scores the line afresh from the grid rather than from rec.line_scores, so it can check those and
// can apply the other scoring as well.
int line_score(const Table<5, 5>& grid, int line, PokerScoring scoring = PokerScoring::tobrix)
{
    std::array<int, 5> cells{};
    for (int i = 0; i < 5; ++i)
        cells[i] = line_card(grid, line, i);
    return score_cells(cells, scoring);
}

// Column and row, each from 0 to 4.
struct Cell {
    int c, r;
};

// Lists the empty cells in reading order and picks one by number. At least one must be empty,
// which holds in play_game: it asks before each of the 25 placements.
Cell random_cell()
{
    std::array<Cell, 25> empty{};
    int n = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (rec.poker_grid[c][r] == NO_CARD) empty[n++] = {c, r};
    return empty[random_below(n)];
}

// The empty cell that raises the total most; the first in reading order among equals. Only
// the cell's column and row change, and a line's score does not depend on the order of its
// cells: each line with an empty cell is scored once with the card in its first empty cell.
Cell greedy_cell(PokerScoring scoring)
{
    // By line number as in line_card. A full line keeps 0, but that is never read: an empty cell
    // lies in a column and a row that both have room.
    std::array<int, 10> gain{};
    for (int line = 0; line < 10; ++line) {
        std::array<int, 5> cells{};
        bool placed = false;
        for (int i = 0; i < 5; ++i) {
            const int cell = line_card(rec.poker_grid, line, i);
            // Chosen without a branch: where the empty cells lie is as good as random.
            const bool here = cell == NO_CARD && !placed;
            // Only the first empty cell takes the waiting card; later ones stay empty.
            cells[i] = here ? rec.poker_card : cell;
            placed |= here;
        }
        if (placed)
            gain[line] = score_cells(cells, scoring) - (scoring == PokerScoring::tobrix
                                                            ? rec.line_scores[line]
                                                            : line_score(rec.poker_grid, line, scoring));
    }
    Cell best{-1, -1};
    // Below 0, so that a cell that gains nothing can still be chosen.
    int best_gain = -1;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (rec.poker_grid[c][r] != NO_CARD) continue;
            // A cell's worth is the gain of its column plus that of its row: 2 and 10 make 12. The
            // strict comparison keeps the first cell on a tie.
            if (gain[c] + gain[5 + r] > best_gain) {
                best_gain = gain[c] + gain[5 + r];
                best = {c, r};
            }
        }
    return best;
}

// Where the window's input routing would send a click: inside the cell's card.
void click_at(int x, int y)
{
    // Only stores the point; the command sent next acts on it, so the click has to be set first.
    rec.click_x = x;
    rec.click_y = y;
}

// The adviser's best cell for the waiting card, searched with its own seed for this draw; adds
// the placements it simulated.
Cell advisor_cell(std::uint64_t seed, long budget, PokerScoring scoring, long long& placements)
{
    AdviserSettings settings;
    settings.seed = seed;
    settings.budget = budget;
    settings.scoring = scoring;
    // value() throws when there is no position, so this may be asked only while a drawn card waits
    // to be placed.
    const PokerAdvice advice = advise_placement(poker_position_from_record().value(), settings);
    placements += advice.placements;
    return {advice.best_column, advice.best_row};
}

enum class Policy { random, greedy, advisor };

// Sees each placement just before it is made (review).
std::function<void(const ReviewMoment&)> watch_player;

// Plays one game through draw and place commands and checks the rules on the way. Answers nullptr
// when all held, else the text of the first rule broken. It does not seed the deal: the caller
// does that beforehand, and `seed` serves only the adviser's searches.
const char* play_game(Policy policy, std::uint64_t seed, long budget, PokerScoring scoring,
                      long long& placements)
{
    command(cmd_new_poker);
    settle();
    if (rec.game_state != gs_poker || rec.poker_step != 0) return "a new game starts with an empty grid";
    for (int card = 0; card < 25; ++card) {
        click_at(300, 200);
        command(cmd_draw_card);
        settle();
        // The step goes up by one with each draw and each placement: for card 3 it is 7 after the
        // draw and 8 after the placement, and 50 when the grid is full.
        if (rec.poker_step != 2 * card + 1) return "a click while no card waits draws one";
        // The adviser's seed is made from the game's seed and the number of the draw, so each
        // search of a game gets its own.
        const Cell cell = policy == Policy::greedy ? greedy_cell(scoring)
                          : policy == Policy::advisor
                              ? advisor_cell(game_seed(seed, card), budget, scoring, placements)
                              : random_cell();
        if (watch_player) watch_player(placement_moment(cell.c, cell.r));
        const PokerCellBox box = poker_cell_box(cell.c, cell.r);
        // The middle of the cell's box, well away from its edges.
        click_at(box.x + box.width / 2, box.y + box.height / 2);
        command(cmd_place_card);
        settle();
        // rec.poker_card is expected to keep the placed card until the next draw, so the grid can
        // be compared with it here.
        if (rec.poker_step != 2 * card + 2 || rec.poker_grid[cell.c][cell.r] != rec.poker_card)
            return "a click on an empty cell places the waiting card there";
    }
    // One bit for each card seen. The range is tested before the shift, because shifting by a
    // negative number or by 64 and more is undefined.
    std::uint64_t seen = 0;
    for (const auto& column : rec.poker_grid)
        for (int code : column) {
            if (code < 0 || code > 51 || (seen >> code & 1)) return "25 different cards lie in the grid";
            seen |= std::uint64_t{1} << code;
        }
    // Checked by the game's own scoring, whichever scoring the player aimed at.
    for (int line = 0; line < 10; ++line)
        if (rec.line_scores[line] != line_score(rec.poker_grid, line))
            return "every line score is the line's poker value";
    if (rec.poker_total != std::accumulate(rec.line_scores.begin(), rec.line_scores.end(), 0))
        return "the total is the sum of the ten line scores";
    return nullptr;
}

// The points double as the index into Scores::lines_by_points, so they must be distinct and lie
// from 0 to 100.
struct Category {
    int points;
    const char* name;
};
constexpr std::array<Category, 10> categories = {{
    {100, "royal flush"},
    {75, "straight flush"},
    {50, "four of a kind"},
    {25, "full house"},
    {20, "flush"},
    {15, "straight"},
    {10, "three of a kind"},
    {5, "two pairs"},
    {2, "one pair"},
    {0, "nothing"},
}};

// The games' totals and their lines by category, in integers so that adding shares up in any
// order gives the same figures.
struct Scores {
    // Shares hand this over with memcpy, so it must stay trivially copyable: no strings, vectors
    // or pointers to owned memory.
    long games = 0;
    long long sum = 0;
    long long sum_of_squares = 0;
    // The starting extremes give way to the first total, and a share without games changes neither
    // when it is added.
    int lowest = 1 << 30;
    int highest = -1;
    std::array<long, 101> lines_by_points{};
    long long placements = 0;  // simulated by the adviser

    void add_game(int total, const std::array<int, 10>& lines)
    {
        ++games;
        sum += total;
        sum_of_squares += static_cast<long long>(total) * total;
        lowest = std::min(lowest, total);
        highest = std::max(highest, total);
        // Each score is used as an index unchecked, so a scoring with more than 100 points for a
        // line needs a longer array.
        for (int score : lines)
            ++lines_by_points[score];
    }

    void add(const Scores& s)
    {
        games += s.games;
        sum += s.sum;
        sum_of_squares += s.sum_of_squares;
        lowest = std::min(lowest, s.lowest);
        highest = std::max(highest, s.highest);
        for (std::size_t i = 0; i < lines_by_points.size(); ++i)
            lines_by_points[i] += s.lines_by_points[i];
        // The one figure that add_game leaves alone: play_game counts it straight into the share.
        placements += s.placements;
    }
};

void print_scores(const Scores& s, PokerScoring scoring)
{
    const auto n = static_cast<double>(s.games);
    // Needs at least one game, which the option parser ensures by refusing --games 0.
    const double mean = static_cast<double>(s.sum) / n;
    // The sample variance from the two sums. Totals of 90 and 110 have squares adding up to 20200
    // and a mean of 100, so it is (20200 - 2 * 10000) / 1 = 200, and the standard error is the
    // root of 200 / 2, which is 10. Rounding can leave it just below 0, hence the maximum before
    // the root.
    const double variance =
        s.games > 1 ? (static_cast<double>(s.sum_of_squares) - n * mean * mean) / (n - 1) : 0.0;
    std::printf("score mean %.2f  standard error %.2f  min %d  max %d\n", mean,
                std::sqrt(std::max(variance, 0.0) / n), s.lowest, s.highest);
    const long all_lines = s.games * 10;
    std::printf("lines by category (%ld lines):\n", all_lines);
    for (const Category& c : categories) {
        // Only the American scoring knows a royal flush.
        if (c.points == 100 && scoring == PokerScoring::tobrix) continue;
        const long lines = s.lines_by_points[c.points];
        std::printf("  %-16s %3d  %10ld  %6.2f%%\n", c.name, c.points, lines,
                    100.0 * static_cast<double>(lines) / static_cast<double>(all_lines));
    }
}

// Any other name means random; the option parser has already refused names outside the list.
Policy policy_named(const std::string& name)
{
    return name == "greedy" ? Policy::greedy : name == "advisor" ? Policy::advisor : Policy::random;
}

// The placements judged, and the games' sums of their losses.
struct PokerLosses {
    // One entry for each placement judged, against one entry for each finished game in the sum
    // below.
    LossSum placements;
    LossSum games;
    ReviewTime time;

    void add(const PokerLosses& l)
    {
        time.add(l.time);
        placements.add(l.placements);
        games.add(l.games);
    }
};

}  // namespace

// The greedy policy reads neither seed nor budget, so both are 0, and the count of placements is
// dropped.
const char* play_poker_square_game()
{
    long long placements = 0;
    return play_game(Policy::greedy, 0, 0, PokerScoring::tobrix, placements);
}

// Without arguments the lines come from the input; with arguments they are the five cells of one
// line.
int poker(const Args& args) { return args.empty() ? score_lines() : score_arguments(args); }

// Plays the games in shares, each of which returns its scores and totals as raw bytes, then joins
// the shares and prints the figures. A broken rule in any share is reported instead of the
// figures.
int pokersquare(const Args& args)
{
    GameOptions options;
    if (const std::string problem =
            parse_game_options(args,
                               {{"--policy", {"random", "greedy", "advisor"}},
                                {"--scoring", {"tobrix", "american"}},
                                {"--list", {"none", "totals"}}},
                               {{"--ms-per-card", 1, 60'000, 1000}}, options, Recording::allowed);
        !problem.empty())
        return bad_input("pokersquare: " + problem);
    // Looked at before the first game, so an unusable file stops the run at once. Without --record
    // the answer is ignored.
    if (const std::string unusable = usable_history_file(options.record);
        !options.record.empty() && !unusable.empty())
        return bad_input("pokersquare: " + unusable);
    const Policy policy = policy_named(options.choice("--policy"));
    const PokerScoring scoring =
        options.choice("--scoring") == "american" ? PokerScoring::american : PokerScoring::tobrix;
    // The option is in milliseconds, but the adviser's budget is a number of simulated placements.
    const long budget = options.number("--ms-per-card") * adviser_placements_per_ms;

    // Each share's bytes: its scores, then the total of each of its games in game order.
    const std::size_t share_size = sizeof(Scores) + static_cast<std::size_t>(options.games) * sizeof(int);
    Verdict verdict;
    const auto shares = play_shares(
        options.games, options.jobs, share_size,
        [&](long first, long count, void* out) {
            // The check after the loop compares the highscore and the game count with this share's
            // games alone, so each share has to begin with a fresh record.
            start_quiet_program();
            const Recorded recorded(options.record);
            Scores share;
            std::vector<int> totals;
            const auto play = [&]() -> Verdict {
                int own_highest = -1;  // by the game's own scoring, as its highscore counts
                for (long game = first; game < first + count; ++game) {
                    // Made from the run's seed and the game's number, not from the share, so a
                    // game gets the same seed however many jobs there are.
                    const std::uint64_t seed = game_seed(options.seed, game);
                    seed_random(seed);
                    // A broken rule ends the share at once, and the verdict carries the number of
                    // the game for the report.
                    if (const char* rule = play_game(policy, seed, budget, scoring, share.placements))
                        return Verdict{game, rule};
                    own_highest = std::max(own_highest, rec.poker_total);
                    // The game scores by its own rules; the other scoring counts the same grid again.
                    std::array<int, 10> lines = rec.line_scores;
                    for (int line = 0; line < 10; ++line)
                        lines[line] = line_score(rec.poker_grid, line, scoring);
                    totals.push_back(std::accumulate(lines.begin(), lines.end(), 0));
                    share.add_game(totals.back(), lines);
                }
                // Uses the game's own scoring even when the other one is printed, since the
                // program keeps its records by its own rules.
                if (rec.poker_highscore != own_highest || rec.stats[stat::day_record] != own_highest ||
                    rec.stats[stat::poker_games] != count)
                    return Verdict{first + count - 1,
                                   "the highscore, day record and game count follow the games"};
                return Verdict{};
            };
            const Verdict v = play();
            // Copied even after a broken rule. The block has room for the totals of all games of
            // the run, so a share of 250 out of 1000 fills only the front part.
            std::memcpy(out, &share, sizeof share);
            if (!totals.empty())
                std::memcpy(static_cast<std::byte*>(out) + sizeof share, totals.data(),
                            totals.size() * sizeof(int));
            return v;
        },
        verdict);
    if (verdict.game >= 0) return report_broken("pokersquare", verdict, options.seed);
    Scores scores;
    std::vector<int> totals;
    // The numbering in the list below rests on taking the shares in game order.
    for (const auto& bytes : shares) {
        Scores share;
        std::memcpy(&share, bytes.data(), sizeof share);
        scores.add(share);
        if (share.games == 0) continue;
        // Appends behind the totals so far: after a share of 3 games, one of 2 starts at 3 and
        // makes the length 5.
        const std::size_t start = totals.size();
        totals.resize(start + static_cast<std::size_t>(share.games));
        std::memcpy(totals.data() + start, bytes.data() + sizeof share,
                    static_cast<std::size_t>(share.games) * sizeof(int));
    }

    // The seed is printed so that a run without --seed can be repeated too.
    std::printf("games %ld  seed %llu  policy %s  scoring %s\n", options.games,
                static_cast<unsigned long long>(options.seed), options.choice("--policy").c_str(),
                options.choice("--scoring").c_str());
    print_scores(scores, scoring);
    // A game places 25 cards, so 4 games make 100 searches to divide by.
    if (policy == Policy::advisor)
        std::printf("adviser: %.0f simulated placements a card (budget %ld)\n",
                    static_cast<double>(scores.placements) / static_cast<double>(25 * scores.games), budget);
    // Game by game, so that two runs on the same seed can be compared deal by deal.
    if (options.choice("--list") == "totals")
        for (std::size_t game = 0; game < totals.size(); ++game)
            std::printf("game %zu total %d\n", game + 1, totals[game]);
    return 0;
}

// Plays games like pokersquare, but has every placement judged through watch_player before it is
// made, and adds up the losses by placement and by game. Recording is left at refused, so --record
// is an unknown option here.
int review_pokersquare(const Args& args)
{
    GameOptions options;
    if (const std::string problem = parse_game_options(
            args, {{"--policy", {"greedy", "advisor", "random"}}},
            {{"--ms-per-card", 1, 60'000, 1000},
             {"--review-ms-per-card", 1, 60'000, poker_review_placements / adviser_placements_per_ms}},
            options);
        !problem.empty())
        return bad_input("review pokersquare: " + problem);
    const Policy policy = policy_named(options.choice("--policy"));
    const long budget = options.number("--ms-per-card") * adviser_placements_per_ms;
    const long review_budget = options.number("--review-ms-per-card") * adviser_placements_per_ms;

    PokerLosses losses;
    const Verdict verdict = play_side_by_side<PokerLosses>(
        options.games, options.jobs, losses, [&](long first, long count, PokerLosses& share) {
            start_quiet_program();
            ReviewContext context;
            context.poker_budget = review_budget;
            // Shared by the watcher, which adds to it, and the loop, which empties it before each
            // game.
            Judgement game;
            GameClock clock;
            // The watcher refers to locals of this share, so it must be taken off again on each
            // way out, or it would outlive them.
            watch_player = [&](const ReviewMoment& moment) {
                std::optional<ReviewRow> row;
                // Run through the clock, so that the time spent judging can be told from the rest
                // of the game.
                clock.judging([&] { row = judge_moment(moment, context); });
                // A placement without a judgement enters neither sum.
                if (!row || !row->judged) return;
                share.placements.add(row->judgement);
                add_to_game(game, row->judgement);
            };
            long long placements = 0;
            for (long g = first; g < first + count; ++g) {
                const std::uint64_t seed = game_seed(options.seed, g);
                seed_random(seed);
                // Without this the losses of earlier games would be counted again in the next one.
                game = Judgement{};
                clock.start();
                if (const char* rule = play_game(policy, seed, budget, PokerScoring::tobrix, placements)) {
                    watch_player = nullptr;
                    return Verdict{g, rule};
                }
                // Added only when the game has come to its end with no rule broken.
                share.games.add(game);
                clock.end(share.time);
            }
            watch_player = nullptr;
            return Verdict{};
        });
    if (verdict.game >= 0) return report_broken("review pokersquare", verdict, options.seed);

    std::printf("games %ld  seed %llu  policy %s\n", options.games,
                static_cast<unsigned long long>(options.seed), options.choice("--policy").c_str());
    losses.placements.print("loss per card placed:");
    losses.games.print("loss per game:       ");
    losses.time.print();
    return 0;
}

}  // namespace tobrix::sim
