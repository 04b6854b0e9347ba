// One whole cribbage round in a real X server, played by keys and clicks as a person would:
// the deal, two picks, the confirm, the pegging while it is the player's turn, the computer's
// turns and the show, up to the next-round panel. Another round is filmed frame by frame, to
// see each step of the pegging and the show reach the screen while it happens.

#include <algorithm>
#include <array>
#include <set>

#include "real_window.h"

namespace window_test {
namespace {

constexpr std::uint32_t dark_red = 0x800000;
constexpr std::uint32_t red = 0xE60000;
// The background of a marked cell of the Ratgeber's page.
constexpr std::uint32_t marked = 0xFFE8A0;

int slot_x(int i) { return 220 + 70 * i; }
constexpr int computer_row = 4;
constexpr int player_row = 319;

class CribbageWindow : public RealWindow {
protected:
    void SetUp() override
    {
        // The same deal every time; the program inherits the test's environment.
        qputenv("TOBRIX_SEED", "20261218");
        RealWindow::SetUp();
        qunsetenv("TOBRIX_SEED");  // the other tests keep their own deals
    }

    std::optional<Shot> shot_now()
    {
        auto shot = grab(window_);
        if (shot) last_shot_ = shot;
        return shot;
    }

    Expect face(std::string what, int x, int y, int code) const
    {
        return region(std::move(what), x, y, card_w, card_h, [this, x, y, code](int px, int py) {
            return rgb(faces_, card_w * (code % 13) + px - x, card_h * (code / 13) + py - y);
        });
    }

    Expect back(std::string what, int x, int y) const
    {
        return region(std::move(what), x, y, card_w, card_h,
                      [this, x, y](int px, int py) { return rgb(backs_, card_w + px - x, py - y); });
    }

    // Holds when every one of the six places shows some card face; `codes` receives them.
    Expect six_faces(std::array<int, 6>& codes) const
    {
        return [this, &codes](const Shot& shot, int, int) -> std::string {
            for (int i = 0; i < 6; ++i) {
                codes[i] = card_shown(shot, slot_x(i), player_row);
                if (codes[i] < 0) return "player's card " + std::to_string(i + 1);
            }
            return {};
        };
    }

    bool turn_marker_shown(const Shot& shot) const { return shot.at(117, client_top(shot) + 307) == red; }
    bool next_round_panel_shown(const Shot& shot) const
    {
        return shot.at(219, client_top(shot) + 149) == shadow &&
               shot.at(230, client_top(shot) + 160) == white;
    }

    // Waits for the player's turn (true) or the end of the round (false).
    std::optional<bool> wait_for_turn_or_show(std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            if (const auto shot = shot_now()) {
                if (next_round_panel_shown(*shot)) return false;
                if (turn_marker_shown(*shot)) return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    // Lays one of the player's held cards, trying them in slot order until one is taken; by
    // key and by click in turn. Returns the slot laid and the card, or -1.
    std::pair<int, int> lay_a_card(int& inputs)
    {
        const auto shot = shot_now();
        if (!shot) return {-1, -1};
        for (int s = 0; s < 4; ++s) {
            const int code = card_shown(*shot, slot_x(s), player_row);
            if (code < 0) continue;
            if (inputs++ % 2 == 0)
                press(std::to_string(s + 1).c_str());
            else
                click(slot_x(s) + 30, player_row + 40);
            const auto deadline = Clock::now() + 1500ms;
            while (Clock::now() < deadline) {
                const auto now = shot_now();
                if (now && now->at(slot_x(s) + 30, client_top(*now) + player_row + 40) == white)
                    return {s, code};
                std::this_thread::sleep_for(20ms);
            }
        }
        return {-1, -1};
    }
};

TEST_F(CribbageWindow, OneWholeRoundByKeysAndClicks)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+g");
    std::array<int, 6> dealt{};
    std::vector<Expect> discard = etched("table frame", 100, 0, 540, 420);
    for (int i = 0; i < 6; ++i)
        discard.push_back(back("computer's card " + std::to_string(i + 1), slot_x(i), computer_row));
    discard.push_back(six_faces(dealt));
    ASSERT_EQ(wait_for(discard), "");
    std::vector<int> distinct(dealt.begin(), dealt.end());
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "six different cards";

    // The first card by key, the third by a click; each gets its dark-red frame.
    press("1");
    ASSERT_EQ(wait_for({uniform("first pick frame", 219, 330, 1, 60, dark_red)}), "");
    click(slot_x(2) + 30, player_row + 50);
    ASSERT_EQ(wait_for({uniform("second pick frame", 359, 330, 1, 60, dark_red),
                        uniform("Ok? panel", 305, 258, 20, 10, dark_red),
                        face("card 2", slot_x(1), player_row, dealt[1]),
                        face("card 6", slot_x(5), player_row, dealt[5])}),
              "");

    press("Return");
    // The kept four close up in their dealt order; the starter lies on the deck.
    const std::array<int, 4> kept = {dealt[1], dealt[3], dealt[4], dealt[5]};
    std::vector<Expect> pegging;
    for (int i = 0; i < 4; ++i)
        pegging.push_back(face("kept card " + std::to_string(i + 1), slot_x(i), player_row, kept[i]));
    // Left of the crib pile, which lies here when the player deals.
    pegging.push_back(uniform("no fifth card", slot_x(4), player_row, 50, card_h, white));
    ASSERT_EQ(wait_for(pegging), "");
    {
        const auto shot = shot_now();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(card_shown(*shot, 552, 150) >= 0 || card_shown(*shot, 552, 170) >= 0) << "the starter";
    }

    int inputs = 0;
    int laid = 0;
    const auto round_start = Clock::now();
    for (;;) {
        const auto turn = wait_for_turn_or_show(30s);
        ASSERT_TRUE(turn) << "neither the player's turn nor the next-round panel came";
        if (!*turn) break;
        ASSERT_LT(laid, 4) << "the player's turn after four cards";
        const auto [slot, code] = lay_a_card(inputs);
        ASSERT_GE(slot, 0) << "no held card was taken on the player's turn";
        // The card moves to the player's pegging row, its n-th place.
        EXPECT_EQ(wait_for({face("laid card", slot_x(laid), 213, code)}, 2s), "");
        ++laid;
    }
    EXPECT_EQ(laid, 4);
    EXPECT_LT(Clock::now() - round_start, 50s);

    std::vector<Expect> between = etched("next-round panel", 219, 149, 272, 122);
    between.push_back(uniform("inside the panel, above its caption", 222, 152, 266, 30, white));
    between.push_back(uniform("the computer's row, empty", 220, 4, 272, 96, white));
    between.push_back(uniform("the player's row, empty", 220, 319, 272, 96, white));
    for (const Expect& e : edge("computer's score panel", 115, 37, 90, 42, shadow, highlight, dark, light))
        between.push_back(e);
    EXPECT_EQ(wait_for(between), "");

    // Enter deals the next round, by the other dealer.
    press("Return");
    EXPECT_EQ(wait_for({six_faces(dealt)}), "");
}

// A new game from the start table, by keys: the first two cards laid away, the discard confirmed.
class CribbageByKeys : public CribbageWindow {
protected:
    void deal_and_lay_away_the_first_two()
    {
        ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
        press("ctrl+g");
        std::array<int, 6> dealt{};
        ASSERT_EQ(wait_for({six_faces(dealt)}), "");
        press("1");
        press("2");
        ASSERT_EQ(wait_for({uniform("Ok? panel", 305, 258, 20, 10, dark_red)}), "");
        press("Return");
    }
};

// A configuration file may hold a pause of 65535 ms; the program takes the longest the
// Preferences allow. The window closed in the middle of one, the program ends at once.
class CribbageLongPause : public CribbageByKeys {
protected:
    void SetUp() override
    {
        write_config(65535);
        CribbageByKeys::SetUp();
    }
    void TearDown() override
    {
        CribbageByKeys::TearDown();
        remove_config();
    }
};

TEST_F(CribbageLongPause, ClosingTheWindowDuringAPauseEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(deal_and_lay_away_the_first_two());
    // The computer deals this round: the player's lead goes into its pause at once.
    ASSERT_EQ(wait_for_turn_or_show(10s), true);
    press("1");
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(program_.state(), QProcess::Running);
    ask_to_close();
    ASSERT_TRUE(program_.waitForFinished(3000)) << "still running 3 s after the window was closed";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

// What a frame of the filmed round shows, for each player p (0 the computer, 1 the player).
struct Frame {
    bool turn_marker = false;
    bool next_round_panel = false;
    std::array<std::array<int, 4>, 2> pegging_row{};    // card codes shown face up, -1 elsewhere
    std::array<std::array<bool, 4>, 2> pegging_back{};  // a back: the card of a closed series
    bool count_box_empty = false;                       // nothing inside the Count box's place
    bool advice_marked = false;                         // the Ratgeber marks a choice
    std::array<std::uint64_t, 2> score_panel{};         // a digest of the panel's inside
    std::array<bool, 2> score_text{};                   // a pegging score text is shown
    std::array<int, 2> show_lines{};                    // places of the show lines holding text
    std::array<bool, 4> held{};                         // the player's hand places holding a card
};

class CribbageFrames : public CribbageByKeys {
protected:
    static constexpr int pause_ms = 200;
    static constexpr auto frame_interval = 100ms;

    void SetUp() override
    {
        // A shorter pause keeps the round short; the frames come twice as often as the pauses.
        write_config(pause_ms);
        CribbageByKeys::SetUp();
    }

    void TearDown() override
    {
        CribbageByKeys::TearDown();
        remove_config();
    }

    static bool ink(const Shot& shot, int x, int y, int w, int h)
    {
        const int top = client_top(shot);
        for (int cy = y; cy < y + h; ++cy)
            for (int cx = x; cx < x + w; ++cx)
                if (shot.at(cx, top + cy) != white) return true;
        return false;
    }

    static std::uint64_t digest(const Shot& shot, int x, int y, int w, int h)
    {
        std::uint64_t hash = 1469598103934665603ull;
        const int top = client_top(shot);
        for (int cy = y; cy < y + h; ++cy)
            for (int cx = x; cx < x + w; ++cx)
                hash = (hash ^ shot.at(cx, top + cy)) * 1099511628211ull;
        return hash;
    }

    bool back_shown(const Shot& shot, int x, int y) const
    {
        const int top = client_top(shot);
        for (int dy = 0; dy < card_h; dy += 3)
            for (int dx = 0; dx < card_w; dx += 3)
                if (shot.at(x + dx, top + y + dy) != rgb(backs_, card_w + dx, dy)) return false;
        return true;
    }

    Frame frame_of(const Shot& shot) const
    {
        Frame f;
        f.turn_marker = turn_marker_shown(shot);
        f.next_round_panel = next_round_panel_shown(shot);
        f.count_box_empty = !ink(shot, 135, 188, 50, 42);
        for (int p = 0; p < 2; ++p) {
            for (int n = 0; n < 4; ++n) {
                f.pegging_row[p][n] = card_shown(shot, slot_x(n), 111 + 102 * p);
                f.pegging_back[p][n] = back_shown(shot, slot_x(n), 111 + 102 * p);
            }
            f.score_panel[p] = digest(shot, 117, 39 + 303 * p, 86, 38);
            f.score_text[p] = ink(shot, 103, 140 + 124 * p, 117, 16);
            // Two columns of five lines, 16 pixels apart, in the emptied hand row.
            for (int line = 0; line < 10; ++line)
                f.show_lines[p] += ink(shot, 220 + 140 * (line / 5), 20 + 304 * p + 16 * (line % 5), 130, 14);
        }
        for (int s = 0; s < 4; ++s)
            f.held[s] = card_shown(shot, slot_x(s), player_row) >= 0;
        return f;
    }
};

// The show's lines come one by one, the scores count up point by point, the crib turns up
// before it is counted; in the pegging each score text is on the screen with its points. Nothing
// shown is stale: a new series starts with an empty Count box, and the Ratgeber beside the table
// suggests no card while the hands are counted (in this deal the player lays the eighth card).
TEST_F(CribbageFrames, EachStepOfThePeggingAndTheShowReachesTheScreenWhileItHappens)
{
    press("ctrl+h");
    const Window ratgeber = dialog("Ratgeber");
    ASSERT_NE(ratgeber, 0u) << "no Ratgeber window appeared";
    ASSERT_NO_FATAL_FAILURE(deal_and_lay_away_the_first_two());

    std::vector<Frame> frames;
    int tries = 0;
    auto last_key = Clock::now();
    const auto deadline = Clock::now() + 60s;
    for (auto next = Clock::now(); Clock::now() < deadline; next += frame_interval) {
        std::this_thread::sleep_until(next);
        const auto shot = shot_now();
        ASSERT_TRUE(shot) << "the window is gone";
        frames.push_back(frame_of(*shot));
        frames.back().advice_marked = shows_colour(ratgeber, marked, 4);
        const Frame& f = frames.back();
        if (f.next_round_panel) break;
        if (!f.turn_marker) {
            tries = 0;
            continue;
        }
        // The player's turn: the held cards by their digit keys in turn, until one fits.
        if (Clock::now() - last_key < 3 * frame_interval) continue;
        std::vector<int> held;
        for (int s = 0; s < 4; ++s)
            if (f.held[s]) held.push_back(s);
        if (held.empty()) continue;
        press(std::to_string(held[tries++ % held.size()] + 1).c_str());
        last_key = Clock::now();
    }
    ASSERT_TRUE(frames.back().next_round_panel) << "the round did not end within a minute";

    // The show begins when all eight laid cards lie face up.
    const auto all_faces = [](const Frame& f) {
        for (const auto& row : f.pegging_row)
            for (int code : row)
                if (code < 0) return false;
        return true;
    };
    const auto show_start = std::find_if(frames.begin(), frames.end(), all_faces);

    // The pegging: a score panel never changes but with its score text beside it.
    int computer_scores = 0;
    for (auto f = frames.begin() + 1; f < show_start; ++f)
        for (int p = 0; p < 2; ++p) {
            if (f->score_panel[p] == (f - 1)->score_panel[p]) continue;
            computer_scores += p == 0;
            EXPECT_TRUE(f->score_text[p]) << (p ? "player" : "computer")
                                          << "'s points without their text, frame " << f - frames.begin();
        }
    EXPECT_GT(computer_scores, 0) << "the computer scored nothing in the pegging of this deal";
    ASSERT_NE(show_start, frames.end()) << "no frame showed the eight laid cards face up";

    // The player leads a new series: the cards laid so far lie as backs, none face up.
    int new_series = 0;
    for (auto f = frames.begin(); f < show_start; ++f) {
        bool backs = false, faces = false;
        for (int p = 0; p < 2; ++p)
            for (int n = 0; n < 4; ++n) {
                backs = backs || f->pegging_back[p][n];
                faces = faces || f->pegging_row[p][n] >= 0;
            }
        if (!f->turn_marker || !backs || faces) continue;
        ++new_series;
        EXPECT_TRUE(f->count_box_empty) << "the last series' count is shown, frame " << f - frames.begin();
    }
    EXPECT_GT(new_series, 0) << "in this deal the player leads a second series";

    // The Ratgeber follows the table: it marks the card to lay while the player may lay one, and
    // nothing once the hands are counted (its page is made on a thread of its own, so it may come
    // a frame or two late).
    EXPECT_TRUE(std::any_of(frames.begin(), show_start, [](const Frame& f) { return f.advice_marked; }))
        << "the Ratgeber never marked a card to lay";
    for (auto f = show_start + std::min<std::ptrdiff_t>(3, frames.end() - show_start); f != frames.end(); ++f)
        EXPECT_FALSE(f->advice_marked)
            << "the Ratgeber still suggests a card during the show, frame " << f - frames.begin();

    // The show: three counts, each a run of frames with lines in one hand row. The dealer is
    // the player whose row is counted last.
    struct Count {
        int player = -1;
        std::set<int> line_counts;
        std::set<std::uint64_t> panels;
        std::ptrdiff_t first = 0, last = 0;
    };
    std::vector<Count> counts;
    for (auto f = show_start; f != frames.end(); ++f) {
        for (int p = 0; p < 2; ++p) {
            if (f->show_lines[p] == 0) continue;
            const std::ptrdiff_t at = f - frames.begin();
            if (counts.empty() || counts.back().player != p || counts.back().last != at - 1)
                counts.push_back({p, {}, {}, at, at});
            Count& c = counts.back();
            c.line_counts.insert(f->show_lines[p]);
            c.panels.insert(f->score_panel[p]);
            c.last = at;
        }
    }
    ASSERT_EQ(counts.size(), 3u) << "expected the non-dealer's hand, the dealer's hand and the crib";
    const int dealer = counts[2].player;
    EXPECT_EQ(counts[0].player, 1 - dealer);
    EXPECT_EQ(counts[1].player, dealer);
    for (const Count& c : counts) {
        const int lines = *c.line_counts.rbegin();
        for (int n = 1; n <= lines; ++n)
            EXPECT_TRUE(c.line_counts.count(n)) << "the count from frame " << c.first << " never showed " << n
                                                << " of its " << lines << " lines";
        // Two items or more make three points or more, each counted up on its own.
        if (lines >= 2) {
            EXPECT_GE(c.panels.size(), 3u)
                << "the score of the count from frame " << c.first << " jumped instead of counting up";
        }
    }
    // The crib turns up in the dealer's row after the dealer's hand and before its own count.
    const auto crib = std::find_if(frames.begin() + counts[1].last, frames.begin() + counts[2].first + 1,
                                   [&](const Frame& f) {
                                       const auto& row = f.pegging_row[dealer];
                                       return row != show_start->pegging_row[dealer] &&
                                              std::find(row.begin(), row.end(), -1) == row.end();
                                   });
    EXPECT_NE(crib, frames.begin() + counts[2].first + 1) << "the crib never lay face up before its count";
}

}  // namespace
}  // namespace window_test
