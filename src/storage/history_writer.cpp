#include "storage/history_writer.h"

#include <ctime>

#include "base/messages.h"

namespace tobrix {
namespace {

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

HistoryWriter::HistoryWriter(std::string path, std::function<void(const std::string&)> tell,
                             std::function<void()> grew)
    : path_(std::move(path)), tell_(std::move(tell)), grew_(std::move(grew)), thread_([this] { run(); })
{
}

HistoryWriter::~HistoryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handed_over_.notify_one();
    thread_.join();
}

void HistoryWriter::write(HistoryWrite w)
{
    {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [this] { return queue_.size() < queue_limit; });
        queue_.push_back(std::move(w));
        ++handed_;
    }
    handed_over_.notify_one();
}

void HistoryWriter::wait()
{
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handed_;
    written_.wait(lock, [&] { return done_ >= target; });
}

void HistoryWriter::run()
{
    std::vector<HistoryWrite> writes;
    std::unique_lock lock(mutex_);
    for (;;) {
        handed_over_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) break;
        writes.swap(queue_);
        written_.notify_all();
        lock.unlock();
        write_all(writes);
        const std::uint64_t n = writes.size();
        writes.clear();
        lock.lock();
        done_ += n;
        written_.notify_all();
    }
    lock.unlock();
    file_.close();
}

void HistoryWriter::write_all(std::vector<HistoryWrite>& writes)
{
    // A game's end counts once its transaction is in the file.
    std::int64_t ended = 0;
    for (HistoryWrite& w : writes) {
        if (auto* begun = std::get_if<GameBegun>(&w)) {
            game_ = 0;
            if (!ready()) continue;
            game_ = file_.begin_game(begun->game);
            if (game_ == 0) failed();
        } else if (auto* made = std::get_if<DecisionsMade>(&w)) {
            if (game_ == 0 || !ready()) continue;
            if (!file_.add_decisions(game_, made->first_index, made->decisions)) failed();
        } else if (auto* end = std::get_if<GameEnded>(&w)) {
            if (game_ == 0 || !ready()) continue;
            end->game.id = game_;
            game_ = 0;
            if (file_.end_game(end->game)) {
                ended = end->game.id;
                resumable_ = ended;
            } else {
                failed();
            }
        } else if (auto* resumed = std::get_if<GameResumed>(&w)) {
            if (resumable_ == 0 || !ready()) continue;
            resumed->game.id = resumable_;
            if (file_.end_game(resumed->game))
                game_ = resumable_;
            else
                failed();
        } else if (const auto* found = std::get_if<ReviewFound>(&w)) {
            if (!ready()) continue;
            if (!file_.set_review(found->id, found->review)) failed();
        }
        // A failure took back the transaction, and the games ended in it.
        if (!in_transaction_) ended = 0;
    }
    if (!in_transaction_) return;
    in_transaction_ = false;
    if (!file_.end_batch()) return failed();
    if (ended == 0) return;
    last_ended_ = ended;
    if (grew_) grew_();
}

// The file open and this pass's transaction begun; false when the write is to be dropped.
bool HistoryWriter::ready()
{
    if (!file_.is_open() && !open_file()) return false;
    if (in_transaction_) return true;
    if (!file_.begin_batch()) return failed(), false;
    in_transaction_ = true;
    return true;
}

// A damaged file is set aside once and a new one made.
bool HistoryWriter::open_file()
{
    if (given_up_) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (file_.open(path_, HistoryFile::Mode::record) == HistoryStatus::ok) return true;
        const bool damaged = file_.status() == HistoryStatus::damaged;
        failed();
        if (!damaged) return false;
    }
    return false;
}

// Closing the file takes back the transaction under way. A damaged file is set aside and a new
// history begins with the next game; one that cannot be written is told once. The games go on
// unrecorded either way.
void HistoryWriter::failed()
{
    const HistoryStatus status = file_.status();
    const std::string reason = file_.reason();
    file_.close();
    in_transaction_ = false;
    game_ = 0;
    if (stopping_) given_up_ = true;
    if (status == HistoryStatus::damaged) {
        if (const std::string aside = set_history_aside(path_, today()); !aside.empty()) {
            tell_(msg::with_args(msg::history_set_aside, {path_, reason, aside}));
            return;
        }
    }
    if (status == HistoryStatus::newer) {
        given_up_ = true;
        tell_(msg::with_args(msg::history_newer, {path_}));
        return;
    }
    if (reported_) return;
    reported_ = true;
    tell_(msg::with_args(msg::history_unwritable, {path_, reason}));
}

}  // namespace tobrix
