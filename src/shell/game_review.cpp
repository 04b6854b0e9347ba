#include "shell/game_review.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

#include "base/messages.h"
#include "base/platform.h"
#include "base/record.h"
#include "base/repaint.h"
#include "shell/advisor.h"
#include "shell/game_end.h"
#include "shell/recorder.h"
#include "shell/review.h"
#include "storage/history_charts.h"
#include "storage/history_file.h"

namespace tobrix {
namespace {

std::string local_time(std::int64_t ms, const char* format)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

bool ended_by_play(Outcome outcome)
{
    return outcome == Outcome::won || outcome == Outcome::lost || outcome == Outcome::finished;
}

// The review being judged or shown. The worker judges a copy of the moments with a context of
// its own; the rows come back to the program's thread one by one.
struct Judging {
    std::vector<ReviewMoment> moments;
    ReviewContext context;
    std::size_t next = 0;
    explicit Judging(std::vector<ReviewMoment> m) : moments(std::move(m)), context(&advice_redeal_chances())
    {
    }
};

struct Session {
    std::int64_t id = 0;
    std::vector<ReviewMoment> moments;
    GameReview review;
    bool offer = false;   // judged for the offer at the game's end
    bool window = false;  // the window shows it
};

std::optional<Session> session;
int generation = 0;
// The games ended since the start, as far as they have been looked at for the offer.
int ends_followed = 0;
// The offer of the review of the game that ended last, once it is judged.
std::string offer_text;
bool follow_posted = false;
bool judge_at_end = false;

void keep_in_history(const Session& s)
{
    if (s.review.problem.empty())
        keep_review(s.id, {true, s.review.player.loss, s.review.player.mistakes, s.review.player.judged});
}

void add_row(int mine, ReviewRow row)
{
    if (!session || mine != generation) return;
    Session& s = *session;
    s.review.rows.push_back(std::move(row));
    sum_up(s.review);
    s.review.complete = static_cast<int>(s.review.rows.size()) >= s.review.decisions;
    if (s.review.complete) {
        keep_in_history(s);
        if (s.offer) {
            offer_text = msg::with_args(msg::review_offer, {review_summary(s.review.player, s.review.unit)});
            tell_game_end();
        }
    }
    if (s.window) platform().show_review(s.review);
}

void judge_on_worker(std::vector<ReviewMoment> moments)
{
    const int mine = generation;
    Platform* window = &platform();
    auto judging = std::make_shared<Judging>(std::move(moments));
    start_background_work([mine, window, judging](std::stop_token stop) {
        Judging& j = *judging;
        if (j.next >= j.moments.size()) return false;
        std::optional<ReviewRow> row = judge_moment(j.moments[j.next], j.context, stop);
        if (!row) return true;  // stopped: done again later
        ++j.next;
        window->post_to_main([mine, row = std::move(*row)]() mutable { add_row(mine, std::move(row)); });
        return j.next < j.moments.size();
    });
}

// Starts the review of the game `id`; false (with the reason) when there is none.
bool start_review(std::int64_t id, bool offer, bool window)
{
    // Read apart from the writer, as the Verlauf window reads.
    HistoryFile file;
    if (history_path().empty() || file.open(history_path(), HistoryFile::Mode::read) != HistoryStatus::ok) {
        if (window) platform().message(std::string(msg::review_no_history));
        return false;
    }
    const std::optional<RecordedGame> game = file.game(id);
    if (!game) {
        if (window) platform().message(std::string(msg::review_game_missing));
        return false;
    }
    if (offer && !ended_by_play(game->summary.outcome)) return false;
    cancel_background_work();
    ++generation;
    Session s;
    s.id = id;
    s.offer = offer;
    s.window = window;
    std::string mismatch;
    s.moments = review_moments(*game, &mismatch);
    const GameSummary& g = game->summary;
    s.review.title = msg::with_args(msg::review_game_title, {std::string(game_kind_name(g.kind)),
                                                             local_time(g.started_ms, "%d.%m.%Y"),
                                                             local_time(g.started_ms, "%H:%M")});
    s.review.unit = g.kind == GameKind::solitaire ? LossUnit::chance : LossUnit::points;
    s.review.decisions = static_cast<int>(s.moments.size());
    if (!mismatch.empty())
        s.review.problem = msg::with_args(msg::review_cannot_replay, {mismatch});
    else if (s.moments.empty())
        s.review.problem = std::string(msg::review_nothing_to_judge);
    s.review.complete = !s.review.problem.empty();
    session = std::move(s);
    if (window) platform().show_review(session->review);
    if (session->review.complete) return true;
    if (offer) offer_text.clear();
    judge_on_worker(session->moments);
    return true;
}

void judge_ended_game()
{
    follow_posted = false;
    // The replay needs a quiet table: a later command or paint looks again.
    if (paint_running() || rec.busy) return;
    ends_followed = games_ended();
    // The end is on its way to the file: a moment, as when the Verlauf window opens.
    wait_for_history();
    // Its end is the last in the file, unless the file failed (and the player was told).
    const std::int64_t id = last_recorded_game();
    if (id == 0) return;
    // A review the window shows is not taken from it.
    if (session && session->window && !session->review.complete) return;
    start_review(id, true, false);
}

}  // namespace

void open_review()
{
    keep_history();
    wait_for_history();
    const std::int64_t id = last_recorded_game();
    if (id == 0) {
        platform().message(
            std::string(history_path().empty() ? msg::review_no_history : msg::review_no_game));
        return;
    }
    if (session && session->id == id) {
        session->window = true;
        platform().show_review(session->review);
        return;
    }
    start_review(id, false, true);
}

void open_review_of(std::int64_t id)
{
    keep_history();
    wait_for_history();
    if (session && session->id == id) {
        session->window = true;
        platform().show_review(session->review);
        return;
    }
    start_review(id, false, true);
}

void review_window_closed()
{
    if (!session) return;
    session->window = false;
    // The review of the last game goes on for its offer; any other is no longer wanted.
    if (!session->offer && !session->review.complete) {
        cancel_background_work();
        ++generation;
        session.reset();
    }
}

void follow_ended_games()
{
    if (!judge_at_end || follow_posted || games_ended() == ends_followed) return;
    follow_posted = true;
    platform().post_to_main(judge_ended_game);
}

void judge_games_as_they_end(bool on) { judge_at_end = on; }

const std::string& review_offer() { return offer_text; }

const GameReview* shown_review() { return session ? &session->review : nullptr; }

std::optional<ReviewPicture> shown_picture(int index)
{
    if (!session || index < 0 || index >= static_cast<int>(session->review.rows.size())) return std::nullopt;
    const ReviewRow& row = session->review.rows[static_cast<std::size_t>(index)];
    // The rows come in the order of the moments, one each.
    return review_picture(session->moments[static_cast<std::size_t>(index)], row);
}

void reset_reviews()
{
    cancel_background_work();
    ++generation;
    session.reset();
    ends_followed = games_ended();
    follow_posted = false;
    offer_text.clear();
}

}  // namespace tobrix
