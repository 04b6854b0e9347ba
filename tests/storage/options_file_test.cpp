#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "storage/options_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

namespace fs = std::filesystem;

std::string content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OptionsFile, EveryValueReadsBackAsWritten)
{
    const Options options = {
        {"Cribbage/starker_gegner", "1"},
        {"Fenster/x", "-40"},
        {"Karten/deck", "/usr/share/carddecks/svg-nicu-white/Nicu White.svgz"},
        {"Karten/ordner", " zwei Leerzeichen "},
        {"Karten/name", "\"Zitat\" mit \\ und\nZeilenumbruch\r"},
        {"Karten/kommentar", "; kein Kommentar"},
        {"Karten/leer", ""},
        {"ohne_gruppe", "7"},
    };
    EXPECT_EQ(parse_options(options_text(options)), options) << options_text(options);
}

TEST(OptionsFile, ReadsTheFileAsTheOptionsWereAlwaysWritten)
{
    const std::string text = "[Cribbage]\r\nstarker_gegner=1\r\n\n; a comment\n[Ratgeber]\n  offen = 0 \n"
                             "kein Wert\n=ohne Namen\n[General]\nalt=3\n";
    const Options expected = {{"Cribbage/starker_gegner", "1"}, {"Ratgeber/offen", "0"}, {"alt", "3"}};
    EXPECT_EQ(parse_options(text), expected);
    EXPECT_EQ(parse_options(std::string("[Ratgeber]\noffen=1\0\n", 20)), std::nullopt);
}

// Found by the fuzz target: such keys were read, and written back as other options or lost.
TEST(OptionsFile, AnOptionThatWouldBeWrittenBackAsAnotherIsSkipped)
{
    const std::string text = "/vorn=1\nhinten/=2\nGeneral/voll=3\n[Ratgeber]\noffen=1\n/=4\n";
    const Options expected = {{"Ratgeber/offen", "1"}};
    EXPECT_EQ(parse_options(text), expected);
}

TEST(OptionsFile, AnOptionIsWrittenBesideTheOthersAndAFileOfAnotherRunIsKept)
{
    test::TempFolder folder("options");
    const std::string path = folder.path("sub/tobrix.conf");
    ASSERT_EQ(write_option_to(path, "Ratgeber/offen", "1"), 0);
    // Another run writes its own option in between.
    std::ofstream(path, std::ios::app) << "[Solitare]\nnur_loesbare=1\n";
    ASSERT_EQ(write_option_to(path, "Cribbage/starker_gegner", "1"), 0);
    const Options expected = {
        {"Cribbage/starker_gegner", "1"}, {"Ratgeber/offen", "1"}, {"Solitare/nur_loesbare", "1"}};
    EXPECT_EQ(read_options(path), expected);
    EXPECT_FALSE(fs::exists(path + ".beschädigt"));
}

// Whatever lies under the file's name, reading and writing return at once and lose nothing.
TEST(OptionsFile, NothingUnderTheNameHangsTheProgramOrIsLost)
{
    test::TempFolder folder("options");
    const std::string path = folder.path("tobrix.conf");

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(read_options(path).empty());
    EXPECT_NE(write_option_to(path, "Ratgeber/offen", "1"), 0);
    fs::remove(path);

    fs::create_directory(path);
    EXPECT_TRUE(read_options(path).empty());
    EXPECT_NE(write_option_to(path, "Ratgeber/offen", "1"), 0);
    EXPECT_TRUE(fs::is_directory(path));
    fs::remove(path);

    // A link that leads round in a circle cannot be read: it is not written over either.
    fs::create_symlink("tobrix.conf", path);
    EXPECT_EQ(write_option_to(path, "Ratgeber/offen", "1"), ELOOP);
    EXPECT_TRUE(fs::is_symlink(path));
    fs::remove(path);

    // A huge file and a file with a NUL byte are no options: they are set aside before the
    // first option is written, the second under a number of its own.
    {
        std::ofstream(path) << "[Ratgeber]\noffen=1\n";
    }
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);
    EXPECT_TRUE(read_options(path).empty());
    ASSERT_EQ(write_option_to(path, "Ratgeber/offen", "1"), 0);
    EXPECT_EQ(fs::file_size(path + ".beschädigt"), std::uintmax_t{1} << 30);
    std::ofstream(path, std::ios::binary) << std::string("x\0y", 3);
    ASSERT_EQ(write_option_to(path, "Ratgeber/offen", "0"), 0);
    EXPECT_EQ(content(path + ".beschädigt-2"), std::string("x\0y", 3));
    EXPECT_EQ(read_options(path), (Options{{"Ratgeber/offen", "0"}}));
}

}  // namespace
}  // namespace tobrix
