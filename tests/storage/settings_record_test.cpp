#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/record.h"
#include "headless_platform.h"
#include "shell/files.h"
#include "storage/settings_record.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const SettingsRecord& record) { return {record.begin(), record.end()}; }

std::vector<std::uint8_t> hex(std::initializer_list<std::pair<int, std::vector<std::uint8_t>>> runs)
{
    std::vector<std::uint8_t> out;
    for (const auto& [zeros, then] : runs) {
        out.insert(out.end(), static_cast<std::size_t>(zeros), 0);
        out.insert(out.end(), then.begin(), then.end());
    }
    return out;
}

struct Settings {
    int back_design, redeal_limit, pause_ms, first_dealer_mode, target_score, poker_highscore;
    std::string player_name;
    bool operator==(const Settings&) const = default;
};

Settings current()
{
    return {rec.back_design,  rec.redeal_limit,    rec.pause_ms,   rec.first_dealer_mode,
            rec.target_score, rec.poker_highscore, rec.player_name};
}

class SettingsRecordTest : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    test::TempFolder folder{"record"};
    const fs::path& dir = folder.dir();

    void SetUp() override { test::reset_program(p); }

    std::string file(const std::string& name, const std::vector<std::uint8_t>& content)
    {
        return folder.file(name, content);
    }
};

TEST_F(SettingsRecordTest, DefaultSettingsGiveTheKnownBytes)
{
    const auto expected =
        hex({{0, {0x01, 0x13, 0x00, 0x06, 0x00, 0x02}},
             {10, {0x00, 0x01, 0x01, 0x40}},
             {6, {0x00, 0x02, 0x00, 0x79}},
             {8 + 2 + 10 + 6 + 14, {0x53, 0x70, 0x69, 0x65, 0x6C, 0x65, 0x72, 0x20, 0x20, 0x20}}});
    ASSERT_EQ(expected.size(), 80u);
    EXPECT_EQ(bytes_of(make_record()), expected);
}

// Each field on its own: the bytes at its offset, and reading them back into default settings.
TEST_F(SettingsRecordTest, EveryFieldSurvivesARoundTrip)
{
    struct Case {
        const char* field;
        void (*set)();
        std::size_t offset;
        std::vector<std::uint8_t> at_offset;
    } cases[] = {
        {"back 0", [] { rec.back_design = 0; }, 4, {0x00, 0x00}},
        {"redeal limit off", [] { rec.redeal_limit = 0; }, 16, {0x00, 0x00}},
        {"pause 65535", [] { rec.pause_ms = 65535; }, 18, {0xFF, 0xFF}},
        {"pause 1", [] { rec.pause_ms = 1; }, 18, {0x00, 0x01}},
        {"dealer mode 3", [] { rec.first_dealer_mode = 3; }, 26, {0x00, 0x03}},
        {"dealer mode 0", [] { rec.first_dealer_mode = 0; }, 26, {0x00, 0x00}},
        {"target 999", [] { rec.target_score = 999; }, 28, {0x03, 0xE7}},
        {"highscore 300", [] { rec.poker_highscore = 300; }, 38, {0x01, 0x2C}},
        {"name of ten letters", [] { rec.player_name = "Maximilian"; }, 70, {'M', 'a', 'x', 'i', 'm'}},
        {"name with umlaut",
         [] { rec.player_name = "Jürgen    "; },
         70,
         {'J', 0xFC, 'r', 'g', 'e', 'n', ' '}},
    };
    for (const Case& c : cases) {
        test::reset_program(p);
        c.set();
        const Settings written = current();
        const SettingsRecord record = make_record();
        EXPECT_TRUE(std::equal(c.at_offset.begin(), c.at_offset.end(), record.begin() + c.offset)) << c.field;
        test::reset_program(p);
        take_record(record);
        EXPECT_EQ(current(), written) << c.field;
    }
}

TEST_F(SettingsRecordTest, OnlyTheDefinedBitsAreRead)
{
    struct Case {
        int word4, word16;
        int back_design, redeal_limit;
    } cases[] = {{1, 0, 0, 0}, {2, 1, 1, 1}, {3, 2, 1, 0}, {0xFFFD, 0xFFFF, 0, 1}};
    for (const Case& c : cases) {
        SettingsRecord record = make_record();
        record[4] = static_cast<std::uint8_t>(c.word4 >> 8);
        record[5] = static_cast<std::uint8_t>(c.word4);
        record[16] = static_cast<std::uint8_t>(c.word16 >> 8);
        record[17] = static_cast<std::uint8_t>(c.word16);
        take_record(record);
        EXPECT_EQ(rec.back_design, c.back_design) << c.word4;
        EXPECT_EQ(rec.redeal_limit, c.redeal_limit) << c.word16;
    }
}

// The record holds one byte a character (ISO 8859-1); the program holds UTF-8.
TEST_F(SettingsRecordTest, NamesOutsideLatin1BecomeQuestionMarks)
{
    struct Case {
        std::string name;
        std::string stored;  // the ten bytes
        std::string read_back;
    } cases[] = {
        {"Łukasz    ", "?ukasz    ", "?ukasz    "},
        {"Zoë 😀     ", "Zo\xEB ?     ", "Zoë ?     "},
        {"山田       ",
         "??       "
         " ",
         "??        "},
        {"Ab\xFF\xFE      ", "Ab??      ", "Ab??      "},  // broken UTF-8
        {"Kurz", "Kurz      ", "Kurz      "},
    };
    for (const Case& c : cases) {
        rec.player_name = c.name;
        const SettingsRecord record = make_record();
        EXPECT_EQ(std::string(record.begin() + 70, record.end()), c.stored) << c.name;
        take_record(record);
        EXPECT_EQ(rec.player_name, c.read_back) << c.name;
    }
}

TEST_F(SettingsRecordTest, OnlyAFileOfEightyBytesIsTakenOver)
{
    SettingsRecord changed = make_record();
    changed[19] = 0x10;  // pause 272
    const std::vector<std::uint8_t> record = bytes_of(changed);
    const Settings before = current();
    for (std::size_t length : {0, 1, 79, 81, 160}) {
        std::vector<std::uint8_t> content = record;
        content.resize(length, 0x20);
        EXPECT_EQ(read_record(file("wrong.tbx", content)).failure, "") << length;
        EXPECT_EQ(current(), before) << length;
    }
    EXPECT_EQ(read_record((dir / "missing.tbx").string()).failure, "");
    EXPECT_EQ(read_record(dir.string()).failure, "");  // a folder
    EXPECT_EQ(current(), before);

    read_record(file("right.tbx", record));
    EXPECT_EQ(rec.pause_ms, 272);
}

// Values the dialog would never let through are taken over as they stand.
TEST_F(SettingsRecordTest, FileValuesAreNotRangeChecked)
{
    SettingsRecord record = make_record();
    record[18] = record[19] = 0;  // pause 0
    record[29] = 61;              // target 61
    record[27] = 9;               // dealer mode 9
    read_record(file("odd.tbx", bytes_of(record)));
    EXPECT_EQ(rec.pause_ms, 0);
    EXPECT_EQ(rec.target_score, 61);
    EXPECT_EQ(rec.first_dealer_mode, 9);
}

TEST_F(SettingsRecordTest, RandomRecordsAreReadWithoutHarm)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        test::reset_program(p);
        SettingsRecord record;
        for (auto& b : record)
            b = static_cast<std::uint8_t>(random());
        restore_saved_game(take_record(record));
        EXPECT_TRUE(rec.back_design == 0 || rec.back_design == 1);
        EXPECT_TRUE(rec.redeal_limit == 0 || rec.redeal_limit == 1);
        EXPECT_LE(rec.pause_ms, 65535);
        EXPECT_EQ(rec.player_name.size(), 10u + std::count_if(record.begin() + 70, record.end(),
                                                              [](std::uint8_t b) { return b >= 0x80; }));
        // Written again, the record keeps every field it was read from.
        const SettingsRecord again = make_record();
        for (std::size_t offset : {18, 26, 28, 38, 70, 75, 79})
            EXPECT_EQ(again[offset], record[offset]) << offset;
    }
}

TEST_F(SettingsRecordTest, AGameIsStoredOnlyWhileCribbageRuns)
{
    struct Case {
        const char* situation;
        int game_state, winner;
        bool stored;
    } cases[] = {
        {"discard", gs_discard, 0, true},           {"play", gs_play, 0, true},
        {"won by the computer", gs_play, 1, false}, {"won by the player", gs_play, 2, false},
        {"poker square", gs_poker, 0, false},       {"solitaire", gs_solitaire, 0, false},
        {"idle table", gs_idle, 0, false},
    };
    for (const Case& c : cases) {
        rec.game_state = c.game_state;
        rec.winner = c.winner;
        rec.scores = {47, 58, 40, 52};
        rec.dealer = 1;
        const SettingsRecord record = make_record();
        const std::vector<std::uint8_t> game(record.begin() + 50, record.begin() + 56);
        if (c.stored) {
            EXPECT_EQ(record[3], 1) << c.situation;
            EXPECT_EQ(game, (std::vector<std::uint8_t>{0, 40, 0, 52, 0, 1})) << c.situation;
        } else {
            EXPECT_EQ(record[3], 6) << c.situation;
            EXPECT_EQ(game, std::vector<std::uint8_t>(6, 0)) << c.situation;
        }
        for (auto [from, to] : {std::pair{6, 16}, {20, 26}, {30, 38}, {40, 50}, {56, 70}})
            for (int at = from; at < to; ++at)
                EXPECT_EQ(record[at], 0) << c.situation << " byte " << at;
    }
}

// A stored game in the configuration file sets the settings at start-up, but no game starts.
TEST_F(SettingsRecordTest, StartUpReadsTheConfigurationFileForSettingsOnly)
{
    rec.game_state = gs_play;
    rec.scores = {0, 0, 100, 90};
    rec.target_score = 150;
    rec.player_name = "Anna      ";
    rec.poker_highscore = 412;
    const std::string config = test::program_dir() + "TobrixCnf.tbx";
    {
        const SettingsRecord record = make_record();
        std::ofstream(config, std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    test::reset_program(p);
    fs::remove(config);
    EXPECT_EQ(rec.target_score, 150);
    EXPECT_EQ(rec.player_name, "Anna      ");
    EXPECT_EQ(rec.poker_highscore, 412);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(rec.scores, (std::array<int, 4>{}));
    EXPECT_TRUE(p.messages.empty());
}

}  // namespace
}  // namespace tobrix
