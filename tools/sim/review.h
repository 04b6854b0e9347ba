// tobrix-sim review: games played as the game subcommands play them, and each decision of the
// player's side judged as the Rückblick judges it. The tallies of each game kind.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "base/review.h"
#include "sim.h"

namespace tobrix::sim {

int review_cribbage(const Args& args);
int review_pokersquare(const Args& args);
int review_solitaire(const Args& args);

// A decision taken into its game's judgement: the losses add up, one mistake marks the game,
// and so does one estimate.
inline void add_to_game(Judgement& game, const Judgement& decision)
{
    game.loss += decision.loss;
    game.mistake = game.mistake || decision.mistake;
    game.exact = game.exact && decision.exact;
}

// The losses of one kind of decision, in integers (ten-thousandths of a point, or of a chance)
// so that adding the shares of the processes in any order gives the same figures.
struct LossSum {
    long decisions = 0;
    long mistakes = 0;
    long exact = 0;
    long long loss = 0;
    long long squares = 0;

    static constexpr double unit = 1e-4;

    void add(const Judgement& j)
    {
        const auto l = std::llround(j.loss / unit);
        ++decisions;
        mistakes += j.mistake ? 1 : 0;
        exact += j.exact ? 1 : 0;
        loss += l;
        squares += l * l;
    }
    void add(const LossSum& s)
    {
        decisions += s.decisions;
        mistakes += s.mistakes;
        exact += s.exact;
        loss += s.loss;
        squares += s.squares;
    }
    double mean() const
    {
        return decisions > 0 ? static_cast<double>(loss) * unit / static_cast<double>(decisions) : 0;
    }
    double standard_error() const
    {
        if (decisions < 2) return 0;
        const auto n = static_cast<double>(decisions);
        const double m = static_cast<double>(loss) / n;
        const double variance = (static_cast<double>(squares) - n * m * m) / (n - 1);
        return std::sqrt(std::max(variance, 0.0) / n) * unit;
    }
    // "0.472 ± 0.011 (12,345 judged, 3,210 mistakes)"; chances in per cent.
    void print(const char* label, bool percent = false) const
    {
        const double scale = percent ? 100 : 1;
        std::printf("%s %.3f%s ± %.3f (%ld judged, %ld exact, %ld mistakes)\n", label, scale * mean(),
                    percent ? " %" : "", scale * standard_error(), decisions, exact, mistakes);
    }
};

// The processor time the judging of each game took on its one core (the games' own play apart):
// the measure of the review's speed, printed last, since it is the one figure a seed does not fix.
struct ReviewTime {
    long games = 0;
    long long micros = 0;
    long long slowest = 0;

    static long long now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
    }
    void add_game(long long game_micros)
    {
        ++games;
        micros += game_micros;
        slowest = std::max(slowest, game_micros);
    }
    void add(const ReviewTime& t)
    {
        games += t.games;
        micros += t.micros;
        slowest = std::max(slowest, t.slowest);
    }
    void print() const
    {
        std::printf("judging time a game: %.3f s on one core (slowest %.3f s)\n",
                    games > 0 ? static_cast<double>(micros) / 1e6 / static_cast<double>(games) : 0.0,
                    static_cast<double>(slowest) / 1e6);
    }
};

// Times the judging of one game: start() as it begins, judging() around each judgement, and
// end() adds the game.
class GameClock {
public:
    void start() { spent_ = 0; }
    template <class F>
    void judging(F&& judge)
    {
        const long long from = ReviewTime::now();
        judge();
        spent_ += ReviewTime::now() - from;
    }
    void end(ReviewTime& time) const { time.add_game(spent_); }

private:
    long long spent_ = 0;
};

}  // namespace tobrix::sim
