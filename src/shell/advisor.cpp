#include "shell/advisor.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/advice.h"
#include "base/background.h"
#include "base/draw.h"
#include "base/messages.h"
#include "base/platform.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/status_line.h"
#include "base/texts.h"
#include "cards/render.h"
#include "cribbage/coach_page.h"
#include "pokersquare/adviser_page.h"
#include "pokersquare/poker_square.h"
#include "solitaire/adviser.h"
#include "solitaire/solitaire.h"
#include "solitaire/table_snapshot.h"

namespace tobrix {
namespace {

constexpr const char* option_advisor = "Ratgeber/offen";

// How long "Tipp" frames its card, and how.
constexpr int hint_ms = 900;
constexpr int hint_thickness = 3;

// One thread does all the advisers' work, one piece at a time: a new piece cancels the one
// under way. The table never waits for either, and they run below its priority on at most half
// the cores. A piece begins only once the frame of the change that asked for it is on the
// screen: on a busy machine an adviser that sets to work at once slows that frame down even at
// its lower priority, and a key held down starts no work for each repeat. Between pieces of
// advice it does the background work (the Rückblick) step by step; advice stops the step under
// way, which is then done again.
class Worker {
public:
    ~Worker() { stop(); }

    void submit_background(BackgroundStep step)
    {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        if (background_running_) current_.request_stop();
        background_ = std::make_shared<BackgroundStep>(std::move(step));
        wake_.notify_all();
    }

    void cancel_background()
    {
        std::unique_lock lock(mutex_);
        if (background_running_) current_.request_stop();
        background_.reset();
    }

    // The work begins `after` from now at the earliest, unless other work replaces it first.
    void submit(std::function<void(std::stop_token)> work, std::chrono::milliseconds after)
    {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        current_.request_stop();
        next_ = std::move(work);
        next_due_ = std::chrono::steady_clock::now() + after;
        wake_.notify_all();
    }

    void cancel()
    {
        std::unique_lock lock(mutex_);
        current_.request_stop();
        next_.reset();
    }

    void wait_idle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !next_ && !background_ && !working_; });
    }

    void stop()
    {
        {
            std::unique_lock lock(mutex_);
            quit_ = true;
            current_.request_stop();
            next_.reset();
            background_.reset();
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
        quit_ = false;
    }

private:
    void run()
    {
        // The advisers' threads, started from here, inherit its name and lower priority.
        become_background_thread();
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return quit_ || next_ || background_; });
            if (quit_) return;
            if (next_ && std::chrono::steady_clock::now() < next_due_) {
                wake_.wait_until(lock, next_due_);
                continue;
            }
            current_ = std::stop_source();
            const std::stop_token stop = current_.get_token();
            working_ = true;
            if (next_) {
                auto work = std::move(*next_);
                next_.reset();
                lock.unlock();
                work(stop);
                lock.lock();
            } else {
                const std::shared_ptr<BackgroundStep> step = background_;
                background_running_ = true;
                lock.unlock();
                const bool more = (*step)(stop);
                lock.lock();
                background_running_ = false;
                if (!more && background_ == step) background_.reset();
            }
            working_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::function<void(std::stop_token)>> next_;
    std::chrono::steady_clock::time_point next_due_;
    std::shared_ptr<BackgroundStep> background_;
    std::stop_source current_;
    bool working_ = false;
    bool background_running_ = false;
    bool quit_ = false;
    std::thread thread_;
};

Worker worker;
// What the window shows belongs to this state; pages of older work are dropped on arrival.
std::vector<int> shown_key;
int generation = 0;
// The last page of the current work with a hint, and whether "Tipp" waits for one.
int known_hint = -1;
std::string known_no_hint;
bool hint_wanted = false;
// The program is ending: the toolkit closes the window with it, which is no choice of the player's.
bool ending = false;

AdvicePage idle_page()
{
    AdvicePage page;
    page.heading = std::string(msg::advisor_title);
    page.notes = {std::string(msg::advisor_no_game)};
    return page;
}

AdviceWork idle_advice()
{
    return {{gs_idle}, [](std::stop_token, const PublishAdvice& publish) { publish(idle_page()); }};
}

AdviceWork cribbage_advice()
{
    CoachSnapshot snapshot = coach_snapshot();
    std::vector<int> key = coach_key(snapshot);
    return {std::move(key), [snapshot](std::stop_token stop, const PublishAdvice& publish) {
                AdvicePage page = coach_page(snapshot, stop);
                if (!stop.stop_requested()) publish(std::move(page));
            }};
}

// Everything the Solitaire advice depends on: the piles, the foundations, the redeals left.
std::vector<int> solitaire_key(const SolitaireTable& table, int redeals_left)
{
    std::vector<int> key = {gs_solitaire, redeals_left, rec.solitaire_won};
    for (const auto& pile : table.piles)
        key.insert(key.end(), pile.begin(), pile.end());
    key.insert(key.end(), table.foundations.begin(), table.foundations.end());
    return key;
}

AdviceWork solitaire_advice()
{
    const SolitaireTable table = solitaire_snapshot();
    const int left = solitaire_redeals_left();
    return {solitaire_key(table, left), [table, left](std::stop_token stop, const PublishAdvice& publish) {
                publish_solitaire_advice(table, left, advice_redeal_chances(), stop, publish);
            }};
}

// How long the Poker Square adviser may think about one card: a close race between cells still
// ends and never keeps the processor busy for long.
constexpr auto poker_thinking = std::chrono::seconds(10);

// The adviser's latest answer for a Poker Square position: the worker writes it, the game's
// thread reads it once the card has been placed, to judge the player's choice. The lock lives in
// the answer, so it is only ever held inside these two calls: never while the answer goes.
class PokerAnswer {
public:
    PokerAnswer(const PokerPosition& position, int step) : position(position), step(step) {}

    const PokerPosition position;
    const int step;

    void offer(const PokerAdvice& advice)
    {
        std::lock_guard lock(mutex_);
        advice_ = advice;
    }
    std::optional<PokerAdvice> latest()
    {
        std::lock_guard lock(mutex_);
        return advice_;
    }

private:
    std::mutex mutex_;
    std::optional<PokerAdvice> advice_;
};

// The player's choices in the running Poker Square game, and the answer for the position on
// the table.
struct PokerJudge {
    PokerChoices choices;
    std::shared_ptr<PokerAnswer> answer;
    int seen_step = 0;
};
PokerJudge poker_judge;

// A new game starts the log afresh; a card placed since the last answer is judged by it. The
// worker may be done with the answer already: then it goes here.
void follow_poker_choices()
{
    PokerJudge& j = poker_judge;
    if (rec.poker_step < j.seen_step) j = PokerJudge{};
    j.seen_step = rec.poker_step;
    if (!j.answer || rec.poker_step != j.answer->step + 1) return;
    const std::shared_ptr<PokerAnswer> answer = std::move(j.answer);
    const std::optional<PokerAdvice> advice = answer->latest();
    if (advice && rec.poker_grid[rec.last_col][rec.last_row] == answer->position.card)
        judge_placement(j.choices, *advice, answer->position.card, rec.last_col, rec.last_row);
}

AdviceWork poker_advice()
{
    follow_poker_choices();
    const std::optional<PokerPosition> position = poker_position_from_record();
    const auto& known = poker_judge.answer;
    if (position && (!known || known->step != rec.poker_step || known->position.card != position->card ||
                     known->position.grid != position->grid))
        poker_judge.answer = std::make_shared<PokerAnswer>(*position, rec.poker_step);
    const PokerGrid grid = rec.poker_grid;
    const bool over = rec.poker_step == poker_over_step;
    const PokerChoices choices = poker_judge.choices;
    std::vector<int> key = {gs_poker, rec.poker_step, position ? position->card : NO_CARD, choices.judged};
    for (const auto& column : grid)
        key.insert(key.end(), column.begin(), column.end());
    const std::shared_ptr<PokerAnswer> answer = position ? poker_judge.answer : nullptr;
    return {std::move(key),
            [position, grid, over, choices, answer](std::stop_token stop, const PublishAdvice& publish) {
                if (!position) {
                    publish(poker_advice_page(grid, NO_CARD, nullptr, choices, over));
                    return;
                }
                publish(poker_advice_page(grid, position->card, nullptr, choices, over));
                AdviserSettings settings;
                // Real time, not placements: the answer sharpens for as long as the player thinks.
                settings.budget = std::numeric_limits<long>::max();
                settings.deadline = std::chrono::steady_clock::now() + poker_thinking;
                settings.threads = background_threads();
                // Every sharper answer judges the placement and makes a page; the hand-over to the
                // window lets through as many as the table can take.
                const auto show = [&](const PokerAdvice& advice) {
                    answer->offer(advice);
                    publish(poker_advice_page(grid, position->card, &advice, choices, over));
                };
                const PokerAdvice last = advise_placement(*position, settings, stop, show);
                if (!stop.stop_requested()) show(last);
            }};
}

// The adviser of the game on the table.
AdviceWork current_work()
{
    switch (rec.game_state) {
    case gs_discard:
    case gs_play: return cribbage_advice();
    case gs_poker: return poker_advice();
    case gs_solitaire: return solitaire_advice();
    default: return idle_advice();
    }
}

// Frames the hint for a moment; a full repaint takes the frame away again.
void frame_hint(int hint)
{
    // A hint that comes late must not be drawn over a view that covers the table now.
    if (overlay_open()) return;
    if (rec.game_state == gs_solitaire) {
        // "Neu mischen" frames the redeal counter.
        SolitaireBox box = solitaire_redeal_counter_box();
        if (hint != solitaire_hint_redeal) {
            if (!solitaire_card_at(hint, box.x, box.y)) return;
            box.width = card_width;
            box.height = card_height;
        }
        draw_frame(box.x, box.y, box.width, box.height, hint_thickness, red);
    } else if (rec.game_state == gs_poker) {
        const PokerCellBox box = poker_cell_box(hint % 5, hint / 5);
        draw_frame(box.x, box.y, box.width, box.height, hint_thickness, red);
    }
    platform().call_later(hint_ms, [] {
        rec.redraw_hint = 0;
        repaint();
    });
}

// Tipp has nothing to frame: the status line says why, for a moment.
void tell_no_hint(std::string_view why)
{
    show_status(msg::with_args(msg::no_hint, {why}), status_moment_ms);
}

// Why Tipp has nothing to frame on this table before any adviser is asked; "" when one is.
std::string_view no_hint_on_table()
{
    switch (rec.game_state) {
    case gs_discard:
    case gs_play: return msg::no_hint_cribbage;
    case gs_poker:
        if (poker_position_from_record()) return "";
        return rec.poker_step == poker_over_step ? msg::no_hint_game_over : msg::no_hint_draw_first;
    case gs_solitaire: return rec.solitaire_won ? msg::no_hint_won : "";
    default: return msg::no_hint_no_game;
    }
}

void deliver(const AdvicePage& page)
{
    if (rec.advisor_open) platform().set_advice(page);
    if (page.hint < 0 && !page.no_hint.empty() && hint_wanted) {
        hint_wanted = false;
        tell_no_hint(page.no_hint);
    }
    known_no_hint = page.no_hint;
    if (page.hint < 0) return;
    known_hint = page.hint;
    if (hint_wanted) {
        hint_wanted = false;
        frame_hint(page.hint);
    }
}

// The pages of one piece of work on their way to the window, from the worker's side. Every
// page costs the table's thread a redraw of the Ratgeber, and the Poker Square adviser
// sharpens its answer many times in its first moments, just when the player may click: a page
// that follows the last one handed over too soon waits, and a later one takes its place. The
// first and the last page always go.
class PageHandOver {
public:
    PageHandOver(int mine, Platform* window) : mine_(mine), window_(window) {}

    void offer(AdvicePage page)
    {
        const auto now = std::chrono::steady_clock::now();
        if (handed_over_ && now - last_ < page_interval) {
            waiting_ = std::move(page);
            return;
        }
        hand_over(std::move(page));
        last_ = now;
    }
    void finish()
    {
        if (waiting_) hand_over(std::move(*waiting_));
    }

private:
    static constexpr auto page_interval = std::chrono::milliseconds(200);

    void hand_over(AdvicePage page)
    {
        handed_over_ = true;
        waiting_.reset();
        window_->post_to_main([mine = mine_, page = std::move(page)] {
            if (mine == generation) deliver(page);
        });
    }

    int mine_;
    Platform* window_;
    bool handed_over_ = false;
    std::chrono::steady_clock::time_point last_;
    std::optional<AdvicePage> waiting_;
};

void start(AdviceWork advice)
{
    shown_key = std::move(advice.key);
    known_hint = -1;
    known_no_hint.clear();
    const int mine = ++generation;
    Platform* window = &platform();
    worker.submit(
        [mine, window, work = std::move(advice.work)](std::stop_token stop) {
            PageHandOver pages(mine, window);
            work(stop, [&](AdvicePage page) {
                if (!stop.stop_requested()) pages.offer(std::move(page));
            });
            if (!stop.stop_requested()) pages.finish();
        },
        std::chrono::milliseconds(window->frame_ms()));
}

void show(bool open)
{
    rec.advisor_open = open ? 1 : 0;
    platform().check_menu(menu::advisor, open);
    if (!open && !hint_wanted) {
        worker.cancel();
        shown_key.clear();
        ++generation;
    }
    platform().show_advisor(open);
    if (open) refresh_advice();
}

}  // namespace

void toggle_advisor()
{
    show(rec.advisor_open == 0);
    platform().write_option(option_advisor, rec.advisor_open);
}

void advisor_closed()
{
    if (ending || rec.advisor_open == 0) return;
    show(false);
    platform().write_option(option_advisor, 0);
}

void restore_advisor()
{
    ending = false;
    if (platform().read_option(option_advisor, 0) == 1) show(true);
}

void end_advisor()
{
    ending = true;
    platform().show_advisor(false);
}

void refresh_advice()
{
    if (!rec.advisor_open && !hint_wanted) return;
    AdviceWork advice = current_work();
    if (advice.key == shown_key) return;
    // The table changed before the hint came: it would point at the past.
    hint_wanted = false;
    if (!rec.advisor_open) {
        worker.cancel();
        shown_key.clear();
        ++generation;
        return;
    }
    start(std::move(advice));
}

void show_hint()
{
    if (const std::string_view why = no_hint_on_table(); !why.empty()) {
        tell_no_hint(why);
        return;
    }
    AdviceWork advice = current_work();
    if (advice.key == shown_key && known_hint >= 0) {
        frame_hint(known_hint);
        return;
    }
    if (advice.key == shown_key && !known_no_hint.empty()) {
        tell_no_hint(known_no_hint);
        return;
    }
    hint_wanted = true;
    if (advice.key != shown_key) start(std::move(advice));
}

void stop_advice()
{
    worker.stop();
    poker_judge = PokerJudge{};
    shown_key.clear();
    known_hint = -1;
    known_no_hint.clear();
    hint_wanted = false;
    ++generation;
}

void wait_for_advice() { worker.wait_idle(); }

RedealChances& advice_redeal_chances()
{
    // Its estimates carry over from one question to the next; only the worker thread ever
    // touches it.
    static RedealChances chances(20261218);
    return chances;
}

void start_background_work(BackgroundStep step) { worker.submit_background(std::move(step)); }

void cancel_background_work() { worker.cancel_background(); }

}  // namespace tobrix
