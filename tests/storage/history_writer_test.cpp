// The history's writer thread: what is handed over never waits for the file, and arrives in the
// file whole and in order, also past the queue's limit and when the writer is ended at once.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "storage/history_writer.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

constexpr int decisions_a_game = 25;
// Enough writes at once to fill the queue while the writer opens the file: handing over waits
// for room then, and nothing is lost.
constexpr int games_past_limit = static_cast<int>(HistoryWriter::queue_limit) / (decisions_a_game + 2) + 10;
constexpr int games = 20 + games_past_limit;

GameSummary poker_game(int n)
{
    GameSummary g;
    g.kind = GameKind::poker_square;
    g.started_ms = 1000 * n;
    return g;
}

// Each game's placements, handed over one by one as the game goes.
void hand_over_games(HistoryWriter& writer, int first, int count)
{
    for (int n = first; n < first + count; ++n) {
        writer.write(GameBegun{poker_game(n)});
        for (int d = 0; d < decisions_a_game; ++d)
            writer.write(DecisionsMade{d, {PokerPlacement{{}, (n + d) % 52, d % 5, d / 5}}});
        GameSummary end = poker_game(n);
        end.outcome = Outcome::finished;
        end.ended_ms = end.started_ms + 500;
        end.result.points = n;
        end.decision_count = decisions_a_game;
        writer.write(GameEnded{end});
    }
}

void expect_games_in_order(const std::string& path, int count)
{
    HistoryFile file;
    ASSERT_EQ(file.open(path, HistoryFile::Mode::read), HistoryStatus::ok);
    const std::vector<GameSummary> kept = file.games();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        const std::optional<RecordedGame> game = file.game(kept[static_cast<std::size_t>(n)].id);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->summary.outcome, Outcome::finished);
        EXPECT_EQ(game->summary.result.points, n);
        ASSERT_EQ(game->decisions.size(), static_cast<std::size_t>(decisions_a_game)) << n;
        for (int d = 0; d < decisions_a_game; ++d)
            EXPECT_EQ(std::get<PokerPlacement>(game->decisions[static_cast<std::size_t>(d)]).card,
                      (n + d) % 52);
    }
}

TEST(HistoryWriter, WhatIsHandedOverWhileAnotherCopyHoldsTheFileArrivesWholeAndInOrder)
{
    test::TempFolder folder("historywriter");
    const std::string path = folder.path("verlauf.sqlite");
    std::vector<std::string> told;
    {
        HistoryWriter writer(path, [&told](const std::string& text) { told.push_back(text); });
        hand_over_games(writer, 0, games_past_limit);
        writer.wait();
        EXPECT_EQ(writer.last_ended(), games_past_limit);

        // Another copy of Tobrix writing: the file is locked, yet handing over goes on at once
        // (done on this thread, each write would wait for the lock).
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        hand_over_games(writer, games_past_limit, 10);
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        writer.wait();
        EXPECT_EQ(writer.last_ended(), games - 10);

        // Ended at once: what is left is written before the writer goes.
        hand_over_games(writer, games - 10, 10);
    }
    EXPECT_TRUE(told.empty());
    expect_games_in_order(path, games);
}

}  // namespace
}  // namespace tobrix
