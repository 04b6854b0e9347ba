/*
 * Runs the program's start against a headless platform whose image files are chosen per test, then
 * checks the record, the menus and the messages that result. A start has two stages, and the
 * second runs only if the first succeeds. The info text is also tested alone, from raw bytes to
 * caption and text, because its decoding and line breaking need no platform. The last group begins
 * with a program already started and loads further card sets through the file dialog, watching how
 * the design slots, menu entries and selection change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/messages.h"
#include "base/record.h"
#include "base/texts.h"
#include "cards/render.h"
#include "headless_platform.h"
#include "shell/input.h"
#include "shell/startup.h"

namespace tobrix {
namespace {

// Only the platform is installed in SetUp; the tests call start themselves, since the start is
// what they examine. Changing dir before a call moves both the image paths and the folder given to
// the program.
class Startup : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    std::string dir = test::program_dir();
    void SetUp() override { set_platform(&p); }
    // Each flag decides whether one image can be found. A false result means that startup_begin
    // refused, and startup_finish has then not been called.
    bool start(bool back, bool first, bool second)
    {
        // A test may start twice, so images registered by an earlier call must not remain.
        p.image_files.clear();
        if (back) p.image_files[dir + "back.gif"] = test::back_test_image();
        if (first) p.image_files[dir + "Tobrix.gif"] = test::card_test_image();
        // The height of 200 marks this design, so a test can tell which file ended up in a slot.
        if (second) p.image_files[dir + "TobrixMB.gif"] = test::card_test_image(806, 200);
        if (!startup_begin(dir)) return false;
        startup_finish();
        return true;
    }
};

TEST_F(Startup, BothDesigns)
{
    ASSERT_TRUE(start(true, true, true));
    EXPECT_EQ(rec.design_count, 2);
    EXPECT_TRUE(p.menu_checked[menu::design_1]);
    EXPECT_TRUE(p.menu_enabled[menu::design_2]);
    EXPECT_FALSE(p.menu_enabled[menu::design_3]);
    for (int m : {menu::clear_highscore, menu::redeal, menu::abort})
        EXPECT_FALSE(p.menu_enabled[m]);
    EXPECT_EQ(p.button_enabled, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_EQ(rec.checked_design_item, menu::design_1);
    EXPECT_EQ(rec.stats[stat::fewest_moves], 9999);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(rec.player_name, "Spieler   ");
    // The name is padded to a fixed width: seven letters and three blanks make ten.
    EXPECT_EQ(rec.player_name.size(), 10u);
    EXPECT_EQ(
        std::tie(rec.target_score, rec.pause_ms, rec.back_design, rec.redeal_limit, rec.first_dealer_mode),
        std::make_tuple(121, 320, 1, 1, 2));
    EXPECT_EQ(rec.texts[text::version], "1.1.4");
    EXPECT_EQ(rec.score_texts[item::nothing], "Keine Punkte");
    EXPECT_EQ(rec.developer_lock, 1) << "locked outside the developer build";
    EXPECT_TRUE(p.messages.empty());
}

TEST_F(Startup, OnlyTheSecondDesign)
{
    ASSERT_TRUE(start(true, false, true));
    EXPECT_EQ(rec.design_count, 1);
    EXPECT_EQ(rec.card_designs[0].height, 200) << "TobrixMB.gif became design 0";
    EXPECT_FALSE(p.menu_enabled[menu::design_2]);
    // With a single design the switching key has nowhere to go, so the selection must stay at 0.
    Win_1_KeyDown('X', mod_ctrl);
    EXPECT_EQ(rec.card_design, 0);
}

TEST_F(Startup, NoFaceImagesEndsWithTheMessage)
{
    EXPECT_FALSE(start(true, false, false));
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(p.messages, std::vector<std::string>{std::string(msg::no_cards)});
}

TEST_F(Startup, MissingBackEndsWithAMessage)
{
    EXPECT_FALSE(start(false, true, true));
    EXPECT_EQ(p.messages, std::vector<std::string>{std::string(msg::no_back)});
}

TEST_F(Startup, InfoFileFillsTheViewOrDisablesTheEntry)
{
    ASSERT_TRUE(start(true, true, true));
    EXPECT_EQ(p.info_caption, "Tobrix");
    EXPECT_EQ(p.info_text, "Tobrix\nDie Regeln.\n");
    EXPECT_EQ(rec.no_info_file, 0);

    // This new folder holds no info file. The second start must still succeed, with the flag set
    // and the menu entry disabled.
    auto empty_dir = std::filesystem::path(dir) / "no-info";
    std::filesystem::create_directories(empty_dir);
    dir = empty_dir.string() + "/";
    ASSERT_TRUE(start(true, true, true));
    EXPECT_EQ(rec.no_info_file, 1);
    EXPECT_FALSE(p.menu_enabled[menu::info]);
}

TEST_F(Startup, HugeInfoFileIsCut)
{
    auto huge_dir = std::filesystem::path(dir) / "huge";
    std::filesystem::create_directories(huge_dir);
    {
        // The inner block closes the stream, so all the bytes are written before the start reads
        // the file.
        std::ofstream out(huge_dir / "Tobrix.txt", std::ios::binary);
        out << "Titel\n" << std::string(3 << 20, 'x');
    }
    dir = huge_dir.string() + "/";
    ASSERT_TRUE(start(true, true, true));
    EXPECT_EQ(p.info_caption, "Titel");
    // The one long line comes broken every thousand characters.
    EXPECT_LT(p.info_text.size(), (1u << 20) + (1u << 20) / 1000 + 200);
    EXPECT_NE(p.info_text.find("gekürzt"), std::string::npos);
}

// The bytes are a std::string so that a case can contain a zero byte, given with an explicit
// length.
struct InfoCase {
    const char* situation;
    std::string bytes, caption, text;
};

TEST(InfoText, ReadsAnyFileSafely)
{
    // The rows fix the decoding rules. A lone F6 byte with no valid UTF-8 around it is read as
    // Latin-1 and becomes ö, and a sequence cut off at the end is treated likewise. Where other
    // characters are valid UTF-8, a bad byte becomes the replacement character instead. Zero and
    // 01 bytes are dropped but 7F stays, and a byte order mark vanishes.
    const InfoCase cases[] = {
        {"plain", "Über Tobrix\nText", "Über Tobrix", "Über Tobrix\nText"},
        {"carriage returns", "Titel\r\nZeile\r\n", "Titel", "Titel\r\nZeile\r\n"},
        {"empty", "", std::string(msg::info_caption_fallback), ""},
        {"blank first line", "\nText", std::string(msg::info_caption_fallback), "\nText"},
        {"latin-1", "K\xF6nig\n", "König", "König\n"},
        {"binary", std::string("A\0B\x01\x7F\n", 6), "AB\x7F", std::string("AB\x7F\n")},
        {"byte order mark", "\xEF\xBB\xBFTitel\n", "Titel", "Titel\n"},
        {"markup stays text", "<b>Fett</b>\n<a href='x'>y</a>", "<b>Fett</b>",
         "<b>Fett</b>\n<a href='x'>y</a>"},
        {"truncated utf-8", "Titel \xC3", "Titel \xC3\x83", "Titel \xC3\x83"},
        {"utf-8 with one bad byte", "Grüße\xFF\n", "Grüße\xEF\xBF\xBD", "Grüße\xEF\xBF\xBD\n"},
    };
    for (const InfoCase& c : cases) {
        InfoText info = read_info_text(c.bytes);
        EXPECT_EQ(info.caption, c.caption) << c.situation;
        EXPECT_EQ(info.text, c.text) << c.situation;
    }
    EXPECT_EQ(read_info_text(std::string(500, 'a')).caption.size(), 100u) << "a long first line is cut";
    std::string fifty_umlauts;
    for (int i = 0; i < 50; ++i)
        fifty_umlauts += "ä";
    // Each E4 byte becomes a two-byte ä, so fifty of them fill the 100 bytes: the limit counts
    // converted bytes, not input bytes.
    EXPECT_EQ(read_info_text(std::string(300, '\xE4')).caption, fifty_umlauts)
        << "cut at a character boundary";
}

// The view would take minutes to lay out one line of megabytes.
TEST(InfoText, LongLinesAreBrokenAtTheirLastBlank)
{
    std::string words;
    while (words.size() < 2500)
        words += "Wort ";
    const std::string text = read_info_text("Titel\n" + words).text;
    std::size_t longest = 0;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        // The last line has no newline after it; find then returns npos, the length is taken up to
        // the end of the text, and the loop stops.
        end = text.find('\n', start);
        longest = std::max(longest, (end == std::string::npos ? text.size() : end) - start);
    }
    EXPECT_LE(longest, 1000u);
    std::string rejoined = text;
    // A break replaces a blank one for one, so turning newlines back into blanks restores the
    // input. The newline after the title becomes a blank too, hence the expected "Titel " in
    // front.
    std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
    EXPECT_EQ(rejoined, "Titel " + words) << "the breaks take the place of blanks";

    // Without a blank to replace, newlines are inserted: 2500 characters become pieces of 1000,
    // 1000 and 500.
    const std::string unbroken(2500, 'x');
    EXPECT_EQ(read_info_text(unbroken).text,
              unbroken.substr(0, 1000) + "\n" + unbroken.substr(1000, 1000) + "\n" + unbroken.substr(2000));
}

TEST_F(Startup, ShutdownReleasesTheImages)
{
    ASSERT_TRUE(start(true, true, true));
    Win_1_Close();
    EXPECT_TRUE(rec.card_designs[0].empty());
    EXPECT_TRUE(rec.card_designs[1].empty());
    EXPECT_TRUE(rec.back_image.empty());
}

// Both files exist on disk, but only Set.bmp is registered as an image. Broken.bmp thus stands for
// a file that is there and cannot be used as a card set.
class CardSets : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override
    {
        test::reset_program(p);
        std::ofstream(test::program_dir() + "Set.bmp") << "bytes";
        std::ofstream(test::program_dir() + "Broken.bmp") << "bytes";
        p.image_files[test::program_dir() + "Set.bmp"] = test::card_test_image(400, 300);
    }
    void load(const std::string& answer)
    {
        // The answer is queued before the key press because the handler opens the dialog during
        // that call.
        p.dialog_answers.push_back(answer);
        Win_1_KeyDown('O', mod_alt);
    }
};

TEST_F(CardSets, LoadedSetsBecomeTheNextDesigns)
{
    load(test::program_dir() + "Set.bmp");
    EXPECT_EQ(rec.design_count, 3);
    EXPECT_EQ(rec.card_design, 2);
    EXPECT_TRUE(p.menu_enabled[menu::design_3]);
    // Three designs fill the slots, so loading another set is no longer offered.
    EXPECT_FALSE(p.menu_enabled[menu::load_cards]);
    EXPECT_TRUE(p.menu_checked[menu::design_3]);
    EXPECT_FALSE(p.menu_checked[menu::design_1]);
    EXPECT_FALSE(p.busy_pointer_on);
    // At least two calls are needed, one to turn the busy pointer on and one to turn it off again.
    EXPECT_GE(p.busy_pointer_calls, 2);
}

TEST_F(CardSets, ASecondDesignSlotFillsFirst)
{
    // Reduces the program to one design. The loaded set must then take slot 1, recognised by its
    // width of 400, and loading stays enabled because a slot is still free.
    rec.design_count = 1;
    p.enable_menu(menu::design_2, false);
    load(test::program_dir() + "Set.bmp");
    EXPECT_EQ(rec.design_count, 2);
    EXPECT_EQ(rec.card_designs[1].width, 400);
    EXPECT_TRUE(p.menu_enabled[menu::design_2]);
    EXPECT_TRUE(p.menu_enabled[menu::load_cards]);
    EXPECT_EQ(rec.checked_design_item, menu::design_2);
}

TEST_F(CardSets, UnusableChoicesChangeNothing)
{
    // These answers name no existing file and are passed over silently. The list of messages
    // therefore is still empty when Broken.bmp is tried, and the single message counted below
    // belongs to it.
    for (std::string answer : {std::string(), test::program_dir(), test::program_dir() + "missing.bmp"}) {
        load(answer);
        EXPECT_EQ(rec.design_count, 2) << answer;
        EXPECT_TRUE(p.messages.empty()) << answer;
    }
    load(test::program_dir() + "Broken.bmp");
    EXPECT_EQ(rec.design_count, 2);
    EXPECT_EQ(rec.card_design, 0);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("Broken.bmp"), std::string::npos);
    EXPECT_NE(p.messages[0].find("unverändert"), std::string::npos);
    EXPECT_TRUE(p.menu_checked[menu::design_1]);
}

TEST_F(CardSets, SelectingAnEmptySlotChangesNothing)
{
    // Two designs occupy indices 0 and 1, so index 2 is empty; the later call with 1 shows that a
    // filled slot does move the check mark.
    select_design(2);
    EXPECT_EQ(rec.card_design, 0);
    EXPECT_TRUE(p.menu_checked[menu::design_1]);
    EXPECT_FALSE(p.menu_checked[menu::design_3]);
    select_design(1);
    EXPECT_TRUE(p.menu_checked[menu::design_2]);
    EXPECT_FALSE(p.menu_checked[menu::design_1]);
}

}  // namespace
}  // namespace tobrix
