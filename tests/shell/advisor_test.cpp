// The Ratgeber window from the shell's side: opened and closed by key, menu and close box, kept
// as an option, and fed only when the table changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "base/background.h"
#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/status_line.h"
#include "base/texts.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cards/render.h"
#include "headless_platform.h"
#include "pokersquare/poker_square.h"
#include "scripted_games.h"
#include "shell/advisor.h"
#include "shell/command.h"
#include "shell/input.h"
#include "shell/startup.h"
#include "solitaire/solitaire.h"
#include "solitaire/solver.h"

namespace tobrix {
namespace {

class Advisor : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    void key(int code, int modifiers)
    {
        Win_1_KeyDown(code, modifiers);
        p.settle();
        p.finish_advice();
    }
};

TEST_F(Advisor, CtrlHOpensAndClosesTheWindowAndKeepsTheChoice)
{
    EXPECT_FALSE(p.advisor_visible);
    key('H', mod_ctrl);
    EXPECT_TRUE(p.advisor_visible);
    EXPECT_TRUE(p.menu_checked[menu::advisor]);
    EXPECT_EQ(p.options.at("Ratgeber/offen"), 1);
    ASSERT_FALSE(p.advice_pages.empty());
    EXPECT_EQ(p.advice_pages.back().heading, "Ratgeber");

    Win_1_MenuEvent(menu::advisor);
    EXPECT_FALSE(p.advisor_visible);
    EXPECT_FALSE(p.menu_checked[menu::advisor]);
    EXPECT_EQ(p.options.at("Ratgeber/offen"), 0);
}

// The Rückblick's work waits for advice: a step under way is stopped when the Ratgeber asks,
// the advice comes, and the step is done again afterwards, to the end.
TEST_F(Advisor, BackgroundWorkGivesWayToAdviceAndGoesOnAfterIt)
{
    std::atomic<bool> started = false, stopped = false;
    std::atomic<int> steps = 0;
    start_background_work([&](std::stop_token stop) {
        if (!stopped) {
            started = true;
            // Bounded, so that a broken worker fails the test instead of hanging it.
            for (int ms = 0; ms < 60'000 && !stop.stop_requested(); ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = stop.stop_requested();
            return true;
        }
        return ++steps < 3;
    });
    for (int ms = 0; ms < 60'000 && !started; ++ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
    key('H', mod_ctrl);
    EXPECT_TRUE(stopped) << "the advice stopped the step under way";
    ASSERT_FALSE(p.advice_pages.empty());
    EXPECT_EQ(steps, 3) << "the work went on to its end";
}

TEST_F(Advisor, TheCloseBoxClearsTheCheckMark)
{
    key('H', mod_ctrl);
    const int writes = p.option_writes;
    advisor_closed();
    EXPECT_FALSE(p.advisor_visible);
    EXPECT_FALSE(p.menu_checked[menu::advisor]);
    EXPECT_EQ(p.options.at("Ratgeber/offen"), 0);
    advisor_closed();  // closed twice: nothing more is written
    EXPECT_EQ(p.option_writes, writes + 1);
}

TEST_F(Advisor, ItOpensAgainAtStartUpWhenItWasOpen)
{
    p.options["Ratgeber/offen"] = 1;
    startup_begin(test::program_dir());
    startup_finish();
    p.settle();
    p.finish_advice();
    EXPECT_TRUE(p.advisor_visible);
    EXPECT_TRUE(p.menu_checked[menu::advisor]);
    EXPECT_EQ(p.option_writes, 0) << "reading the options writes none";
    EXPECT_FALSE(p.advice_pages.empty());
}

// Paints that change nothing the advice depends on start no new work.
TEST_F(Advisor, NothingIsComputedAgainWhileNothingChanges)
{
    key('H', mod_ctrl);
    const std::size_t pages = p.advice_pages.size();
    for (int i = 0; i < 5; ++i) {
        repaint();
        p.settle();
    }
    p.finish_advice();
    EXPECT_EQ(p.advice_pages.size(), pages);
}

TEST_F(Advisor, AClosedWindowGetsNoPages)
{
    command(cmd_new_poker);
    p.settle();
    p.finish_advice();
    EXPECT_TRUE(p.advice_pages.empty());
}

TEST_F(Advisor, DuringTheDiscardItShowsTheFifteenDiscardsAndFollowsThePicks)
{
    command(cmd_new_cribbage);
    key('H', mod_ctrl);
    ASSERT_FALSE(p.advice_pages.empty());
    const AdvicePage first = p.advice_pages.back();
    EXPECT_EQ(first.rows.size(), 15u);
    EXPECT_EQ(first.columns, (std::vector<std::string>{"Abwerfen", "Hand", "Crib", "Gesamt"}));

    key('1', 0);  // the player picks the first card
    const AdvicePage picked = p.advice_pages.back();
    int marked = 0;
    for (const auto& row : picked.rows)
        marked += row[0].marked;
    EXPECT_EQ(marked, 5) << "the five discards with the picked card";
}

// The show runs in pauses inside one paint: each of its steps reaches the Ratgeber too, which
// then no longer suggests the card that has just been laid.
TEST_F(Advisor, DuringTheShowItSuggestsNoCard)
{
    command(cmd_new_cribbage);
    key('H', mod_ctrl);
    std::vector<AdvicePage> in_show;
    bool player_laid_last = false;
    for (int round = 0; round < 12 && !player_laid_last; ++round) {
        // At every pause the worker finishes and its pages arrive, as a window would show them.
        p.events.assign(500, [&] {
            p.deliver_advice();
            if (rec.peg_pile_count == 8 && rec.round_over == 0) {
                in_show.push_back(p.advice_pages.back());
                player_laid_last = player_laid_last || rec.last_player == 1;
            }
        });
        test::play_cribbage_round(p);
        ASSERT_EQ(rec.round_over, 1);
        Win_1_KeyDown(key::space, 0);
        p.settle();
    }
    ASSERT_TRUE(player_laid_last) << "no round in which the player laid the eighth card";
    for (const AdvicePage& page : in_show) {
        EXPECT_EQ(page.heading, "Zählen");
        for (const std::string& note : page.notes)
            EXPECT_EQ(note.find("Vorschlag"), std::string::npos) << note;
    }
}

TEST_F(Advisor, StrongComputerAndSolvableOnlyAreOptionsWithCheckMarks)
{
    Win_1_MenuEvent(menu::strong_computer);
    EXPECT_EQ(rec.strong_computer, 1);
    EXPECT_TRUE(p.menu_checked[menu::strong_computer]);
    EXPECT_EQ(p.options.at("Cribbage/starker_gegner"), 1);
    Win_1_MenuEvent(menu::solvable_only);
    EXPECT_EQ(rec.solvable_only, 1);
    EXPECT_EQ(p.options.at("Solitare/nur_loesbare"), 1);

    startup_begin(test::program_dir());
    startup_finish();
    EXPECT_EQ(rec.strong_computer, 1) << "kept for the next run";
    EXPECT_TRUE(p.menu_checked[menu::strong_computer]);
    EXPECT_EQ(rec.solvable_only, 1);

    Win_1_MenuEvent(menu::strong_computer);
    EXPECT_EQ(rec.strong_computer, 0);
    EXPECT_EQ(p.options.at("Cribbage/starker_gegner"), 0);
}

TEST_F(Advisor, InSolitaireItSaysWhetherTheTableCanBeWonAndWhatToClick)
{
    const int first = test::winnable_solitaire(p, 1).front();
    key('H', mod_ctrl);
    const AdvicePage& page = p.advice_pages.back();
    EXPECT_EQ(page.heading.rfind("Ohne Neu mischen lösbar: ja (", 0), 0u) << page.heading;
    EXPECT_EQ(page.hint, first);
    EXPECT_NE(std::find(page.notes.begin(), page.notes.end(), german_card_name(first) + " klicken"),
              page.notes.end());
}

// Tipp frames the card to click for a moment, with the Ratgeber window closed too.
TEST_F(Advisor, TippFramesTheNextCardForAMoment)
{
    const int first = test::winnable_solitaire(p, 1).front();
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_card_at(first, x, y));
    const std::uint32_t before = pixel_at(x + 30, y - 2);
    key('P', mod_ctrl);
    EXPECT_EQ(pixel_at(x + 30, y - 2), red) << "above the card";
    EXPECT_EQ(pixel_at(x + 30, y + card_height + 1), red) << "below the card";
    EXPECT_FALSE(p.advisor_visible);
    p.advance(900);
    EXPECT_EQ(pixel_at(x + 30, y - 2), before) << "the frame is gone again";
}

// The answer comes after the player has opened the statistics page over the table.
TEST_F(Advisor, ALateTippIsNotDrawnOverAViewThatCoversTheTable)
{
    const int first = test::winnable_solitaire(p, 1).front();
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_card_at(first, x, y));
    Win_1_KeyDown('P', mod_ctrl);
    Win_1_KeyDown('T', mod_ctrl);
    p.settle();
    ASSERT_EQ(rec.stats_view, 1);
    p.finish_advice();
    EXPECT_NE(pixel_at(x + 30, y - 2), red);
    EXPECT_NE(pixel_at(x + 30, y + card_height + 1), red);
}

// A Solitaire deal with every redeal used up: the piles in card notation ("JS QS KS / AH"), the
// foundations' ranks by suit.
void lost_solitaire(const std::vector<std::string>& piles, std::array<int, 4> foundations)
{
    command(cmd_new_solitaire);
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const std::vector<int> cards = test::cards(piles[p]);
        std::copy(cards.begin(), cards.end(), rec.piles[p].begin());
    }
    rec.last_pile = static_cast<int>(piles.size()) - 1;
    rec.foundations = foundations;
    rec.redeal_limit = 1;
    rec.redeals = 2;
    rec.redraw_hint = 0;
    repaint();
}

// Tipp always answers: where it has nothing to frame, the status line says why for a moment.
TEST_F(Advisor, TippSaysWhyWhenThereIsNothingToFrame)
{
    struct Case {
        const char* table;
        std::function<void()> set_up;
        const char* status;
    };
    const Case cases[] = {
        {"start table", [] {}, "Kein Tipp: Es liegt kein Spiel auf dem Tisch."},
        {"Cribbage", [] { command(cmd_new_cribbage); }, "Kein Tipp: Im Cribbage hilft der Ratgeber."},
        {"Poker Square before a draw", [] { command(cmd_new_poker); }, "Kein Tipp: Zieh erst eine Karte."},
        {"Poker Square over", [this] { command(cmd_new_poker), test::play_poker_cards(p, 25); },
         "Kein Tipp: Das Spiel ist zu Ende."},
        {"Solitaire won",
         [] {
             lost_solitaire({}, {13, 13, 13, 13}), rec.solitaire_won = 1;
         },
         "Kein Tipp: Das Spiel ist aufgegangen."},
        {"Solitaire lost, no move",
         [] {
             lost_solitaire({"JS QS KS"}, {13, 13, 13, 10});
         },
         "Kein Tipp: Es geht kein Zug mehr."},
    };
    for (const Case& c : cases) {
        test::reset_program(p);
        c.set_up();
        p.settle();
        const std::string before = p.status;
        for (bool window_open : {false, true}) {
            if (window_open) key('H', mod_ctrl);
            key('P', mod_ctrl);
            EXPECT_EQ(p.status, c.status) << c.table;
            p.advance(status_moment_ms);
            EXPECT_EQ(p.status, before) << c.table << ": only for a moment";
        }
        key('H', mod_ctrl);
    }
}

// A lost deal with moves left: Tipp frames what the redeal policy would click, the cards that
// still can go home.
TEST_F(Advisor, InALostDealTippFramesACardThatCanStillGoHome)
{
    lost_solitaire({"KC JS KD", "QS KS KH"}, {12, 12, 12, 10});
    p.settle();
    key('P', mod_ctrl);
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_card_at(test::card("KD"), x, y));
    EXPECT_EQ(pixel_at(x + 30, y - 2), red) << "Karo König is framed";
    EXPECT_EQ(p.status, "");
}

TEST_F(Advisor, BackspaceTakesASolitaireMoveBack)
{
    const int first = test::winnable_solitaire(p, 1).front();
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_card_at(first, x, y));
    Win_1_MouseDown(1, 0, x + 31, y + 48);
    p.settle();
    ASSERT_EQ(rec.moves, 1);
    key(key::backspace, 0);
    EXPECT_EQ(rec.moves, 0);
    EXPECT_TRUE(solitaire_card_at(first, x, y)) << "the card lies on its pile again";
}

class PokerAdvisor : public Advisor {
protected:
    void SetUp() override
    {
        Advisor::SetUp();
        command(cmd_new_poker);
        p.settle();
    }
    void click(int x, int y)
    {
        Win_1_MouseDown(1, 0, x, y);
        p.settle();
    }
    void draw() { click(300, 200); }
    // Waits for an answer of the adviser for the card that waits.
    const AdvicePage& answered()
    {
        EXPECT_TRUE(
            p.advice_until([&] { return !p.advice_pages.empty() && p.advice_pages.back().hint >= 0; }));
        return p.advice_pages.back();
    }
};

// The advisers set to work only once the frame of the change is out: the Ratgeber opened and a
// card drawn straight after it start only the work for the card (a second's wait for the
// frame, which no machine takes between the two).
TEST_F(PokerAdvisor, AdviceBeginsAfterTheTablesFrameAndOnlyForTheLastOfQuickChanges)
{
    p.frame_delay_ms = 1000;
    Win_1_KeyDown('H', mod_ctrl);
    p.settle();
    draw();
    const AdvicePage last = answered();
    for (const AdvicePage& page : p.advice_pages)
        EXPECT_EQ(page.heading, last.heading) << "a page of the table before the draw";
}

TEST_F(PokerAdvisor, TheGridShowsTheTotalOfEveryFreeCellAndMarksTheBest)
{
    draw();
    key('H', mod_ctrl);
    const AdvicePage page = answered();
    ASSERT_EQ(page.rows.size(), 5u);
    int marked = 0;
    for (const auto& row : page.rows) {
        ASSERT_EQ(row.size(), 5u);
        for (const AdviceCell& cell : row) {
            marked += cell.marked;
            EXPECT_NE(cell.text.find(','), std::string::npos)
                << "a total with a decimal comma: " << cell.text;
        }
    }
    // On an empty grid every cell is alike: all of them are as good as the best.
    EXPECT_GE(marked, 1);
    EXPECT_TRUE(page.rows[page.hint / 5][page.hint % 5].marked);
}

TEST_F(PokerAdvisor, AfterEachPlacementThePlayersChoiceIsSetAgainstTheBest)
{
    draw();
    key('H', mod_ctrl);
    const int best = answered().hint;
    const int cell = best == 0 ? 1 : 0;  // not the best one
    const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
    click(box.x + 30, box.y + 30);
    ASSERT_TRUE(p.advice_until([&] {
        const auto& notes = p.advice_pages.back().notes;
        return std::any_of(notes.begin(), notes.end(),
                           [](const std::string& n) { return n.rfind("Letzte Karte", 0) == 0; });
    }));
    const auto& notes = p.advice_pages.back().notes;
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& n) {
        return n.find("Punkte gegenüber dem besten Feld") != std::string::npos ||
               n.find("das beste Feld") != std::string::npos;
    }));
}

// With four cells left the answer is exact and the worker is done with it before the card goes
// down: the judge then holds the answer alone and lets it go after reading it.
TEST_F(PokerAdvisor, APlacementAfterTheAdviserHasFinishedIsJudged)
{
    test::play_poker_cards(p, 21);
    draw();
    key('H', mod_ctrl);
    ASSERT_GE(p.advice_pages.back().hint, 0);
    const PokerCellBox box = poker_cell_box(1, 4);  // cell 22, the second of the last row
    click(box.x + box.width / 2, box.y + box.height / 2);
    p.finish_advice();
    const auto& notes = p.advice_pages.back().notes;
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](const std::string& n) { return n.rfind("Letzte Karte", 0) == 0; }));
}

// The threads of this process that go by `name`, each with its niceness.
std::vector<int> niceness_of_threads(const std::string& name)
{
    std::vector<int> found;
    std::error_code error;
    // A thread that has ended meanwhile (the adviser starts its playout threads anew for every
    // share of simulations) leaves files that read as nothing or fail to read.
    const auto text_of = [](const std::filesystem::path& path) {
        try {
            std::ifstream file(path);
            return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            return std::string();
        }
    };
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (text_of(task.path() / "comm") != name + "\n") continue;
        const std::string text = text_of(task.path() / "stat");
        const std::size_t name_end = text.rfind(')');
        if (name_end == std::string::npos) continue;
        // The fields after the name in brackets, from the state on: the niceness is the 17th.
        std::istringstream fields(text.substr(name_end + 1));
        std::string field;
        int nice = 0;
        for (int i = 0; i < 17; ++i)
            fields >> field;
        if (fields && std::from_chars(field.data(), field.data() + field.size(), nice).ec == std::errc{})
            found.push_back(nice);
    }
    return found;
}

// Every adviser thread, the worker and those it plays out on, yields to the table's thread and
// leaves half of the cores to the rest of the machine.
TEST_F(PokerAdvisor, TheAdvisersRunBelowTheTablesPriorityOnAtMostHalfTheCores)
{
    // Some sandboxes show a process a /proc of another namespace, where its own threads are not.
    if (!std::filesystem::exists("/proc/self/task/" + std::to_string(gettid()) + "/stat"))
        GTEST_SKIP() << "this process's threads are not listed under /proc/self/task";
    test::play_poker_cards(p, 8);
    draw();
    Win_1_KeyDown('H', mod_ctrl);
    p.settle();
    const int table = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::size_t most = 0;
    ASSERT_TRUE(p.advice_until([&] {
        const std::vector<int> threads = niceness_of_threads(background_thread_name);
        for (int nice : threads)
            EXPECT_GT(nice, table);
        most = std::max(most, threads.size());
        // Until the worker has been seen with the threads it plays out on.
        return !p.advice_pages.empty() && p.advice_pages.back().hint >= 0 &&
               most >= static_cast<std::size_t>(std::min(2, background_threads()));
    })) << most
        << " of " << background_threads() << " adviser threads seen";
    EXPECT_LE(most, static_cast<std::size_t>(background_threads()));
}

TEST_F(PokerAdvisor, TippFramesTheBestCell)
{
    draw();
    Win_1_KeyDown('P', mod_ctrl);
    ASSERT_TRUE(p.advice_until([&] {
        return pixel_at(119, 100) == red || pixel_at(540, 100) == red || [&] {
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r) {
                    const PokerCellBox box = poker_cell_box(c, r);
                    if (pixel_at(box.x + 30, box.y - 2) == red) return true;
                }
            return false;
        }();
    })) << "a cell is framed in red";
}

}  // namespace
}  // namespace tobrix
