// The history's costs, as a timed program:
//   tobrix_history_bench record [DECISIONS]   the main thread's cost of recording a decision:
//       a Poker Square game played on the headless platform, the recorder handing each placement
//       to the history's writer thread (the mean, the 99th percentile and the slowest);
//   tobrix_history_bench window FILE          the Verlauf window opened on a history file (made
//       with tobrix-sim history): from reading the file to the charts drawn, offscreen;
//   tobrix_history_bench review FILE [GAMES]  the Rückblick of the last GAMES games of each kind
//       in a history file: finding the decisions by playing the game again (the main thread's
//       part) and judging them all on this one thread (the worker's part), processor time.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Before Qt, whose macro `slots` would spoil the games' headers.
#include "shell/review.h"

#include <QApplication>
#include <QDateTime>
#include <QTabWidget>

#include "base/record.h"
#include "headless_platform.h"
#include "pokersquare/poker_square.h"
#include "qt/history_window.h"
#include "shell/command.h"
#include "shell/input.h"
#include "shell/recorder.h"
#include "solitaire/redeal_policy.h"
#include "storage/history_file.h"

namespace {

using namespace tobrix;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread: a decision that waited for the processor, on a busy
// machine, shows long on the clock but short here.
double thread_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(const char* what, std::vector<double> costs)
{
    std::sort(costs.begin(), costs.end());
    double sum = 0;
    for (const double c : costs)
        sum += c;
    std::printf("%s: %zu decisions, mean %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n", what,
                costs.size(), sum / static_cast<double>(costs.size()), costs[costs.size() * 99 / 100],
                costs.back());
}

int record(long decisions)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tobrix-history-bench";
    std::filesystem::remove_all(folder);
    test::HeadlessPlatform p;
    test::reset_program(p, Folders{test::program_dir(), "", "", folder.string() + "/"});
    std::vector<double> costs, processor;
    while (static_cast<long>(costs.size()) < decisions) {
        Win_1_KeyDown('U', mod_ctrl);
        p.settle();
        for (int cell = 0; cell < 25; ++cell) {
            Win_1_MouseDown(1, 0, 300, 200);
            p.settle();
            // The placement's command, then the recorder's work after it: only the latter is timed.
            const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
            rec.click_x = box.x + box.width / 2;
            rec.click_y = box.y + box.height / 2;
            history_before_command(cmd_place_card);
            if (command_accepted(cmd_place_card)) poker::cmd_place_card();
            const auto start = Clock::now();
            const double cpu = thread_ms();
            history_after_command(cmd_place_card);
            processor.push_back(thread_ms() - cpu);
            costs.push_back(ms_since(start));
            p.settle();
        }
    }
    report("recording a decision, on the clock", costs);
    report("recording a decision, processor time", processor);
    std::filesystem::remove_all(folder);
    return 0;
}

int window(int argc, char* argv[], const std::string& file)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto start = Clock::now();
    HistoryWindow w;
    w.load(file, QDateTime::currentMSecsSinceEpoch());
    const double loaded = ms_since(start);
    w.show();
    w.grab();  // every chart of the first tab drawn once
    const double shown = ms_since(start);
    std::printf("Verlauf window on %s: read and charted in %.0f ms, the first tab drawn at %.0f ms\n",
                file.c_str(), loaded, shown);
    const auto all = Clock::now();
    w.setPeriod(Period::all);
    w.grab();
    std::printf("  all games read, charted and the first tab drawn in %.0f ms\n", ms_since(all));
    for (int tab = 1; tab < w.tabs()->count(); ++tab) {
        const auto turned = Clock::now();
        w.tabs()->setCurrentIndex(tab);
        w.grab();
        std::printf("  tab %d drawn in %.0f ms\n", tab + 1, ms_since(turned));
    }
    return 0;
}

int review(const std::string& file, int per_kind, int samples)
{
    HistoryFile history;
    if (history.open(file, HistoryFile::Mode::read) != HistoryStatus::ok) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    test::HeadlessPlatform p;
    test::reset_program(p);
    const std::vector<GameSummary> games = history.games();
    const std::array<const char*, 3> names = {"Cribbage", "Poker Square", "Solitaire"};
    RedealChances chances(20261218);
    for (int kind = 1; kind <= 3; ++kind) {
        std::vector<double> replays, judging;
        int decisions = 0, judged = 0, mistakes = 0;
        for (auto g = games.rbegin(); g != games.rend() && static_cast<int>(judging.size()) < per_kind; ++g) {
            if (static_cast<int>(g->kind) != kind) continue;
            const std::optional<RecordedGame> game = history.game(g->id);
            if (!game) continue;
            double cpu = thread_ms();
            const std::vector<ReviewMoment> moments = review_moments(*game);
            replays.push_back(thread_ms() - cpu);
            ReviewContext context(&chances, samples);
            cpu = thread_ms();
            const GameReview r = judge_moments(moments, context);
            judging.push_back(thread_ms() - cpu);
            judged += r.player.judged + r.computer.judged;
            mistakes += r.player.mistakes + r.computer.mistakes;
            decisions += static_cast<int>(moments.size());
        }
        if (judging.empty()) continue;
        const auto mean = [](const std::vector<double>& v) {
            double sum = 0;
            for (const double x : v)
                sum += x;
            return sum / static_cast<double>(v.size());
        };
        std::printf(
            "%s, %zu games, %.1f decisions a game (%d judged, %d mistakes in all): played again in %.1f "
            "ms (slowest %.1f), judged in %.3f s (slowest %.3f) of one core\n",
            names[static_cast<std::size_t>(kind - 1)], judging.size(),
            decisions / static_cast<double>(judging.size()), judged, mistakes, mean(replays),
            *std::max_element(replays.begin(), replays.end()), mean(judging) / 1e3,
            *std::max_element(judging.begin(), judging.end()) / 1e3);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "record") return record(argc > 2 ? std::stol(argv[2]) : 2500);
    if (what == "window" && argc > 2) return window(argc, argv, argv[2]);
    if (what == "review" && argc > 2)
        return review(argv[2], argc > 3 ? std::stoi(argv[3]) : 20, argc > 4 ? std::stoi(argv[4]) : review_samples);
    std::fputs("usage: tobrix_history_bench record [DECISIONS] | window FILE | review FILE [GAMES]\n",
               stderr);
    return 2;
}
