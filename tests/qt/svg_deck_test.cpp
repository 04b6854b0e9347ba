// The desktop's SVG card decks: both namings load with all 52 faces and the back, are drawn
// afresh at the table's scale, hostile files are refused with the reason, and the decks the
// system has installed are found by their index.desktop.
#include <zlib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/texts.h"
#include "cards/render.h"
#include "program_fixture.h"
#include "qt/qt_text.h"
#include "qt/svg_deck.h"
#include "qt/system_decks.h"
#include "qt/table_widget.h"

namespace tobrix::qt_test {
namespace {

const QString decks = QStringLiteral(TOBRIX_TEST_DECKS);
const std::string suit_first = (decks + QStringLiteral("/tobrix-suit-first.svg")).toStdString();
const std::string packed =
    (decks + QStringLiteral("/carddecks/svg-tobrix-test/tobrix-test.svgz")).toStdString();

// The fixture's fill of card c, as the card generator writes it.
std::uint32_t fill(int c) { return 0xFF102030u + 0x040404u * static_cast<std::uint32_t>(c); }

// The pixel in the middle of card c's cell, at the scale the sheet is drawn at.
std::uint32_t middle(const Image& sheet, int c, int percent)
{
    const int x = (62 * (c % 13) + 31) * percent / 100, y = (96 * (c / 13) + 60) * percent / 100;
    return sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x] | 0xFF000000u;
}

TEST(SvgDeck, EachNamingGivesAll52FacesAndTheBackAtEveryScale)
{
    QtPlatform platform;
    set_platform(&platform);
    const struct {
        std::string file;
        bool back;
    } cases[] = {{packed, true}, {suit_first, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image sheet;
        std::string error;
        ASSERT_TRUE(platform.load_image(c.file, sheet, error)) << error;
        EXPECT_EQ(sheet.source, c.file);
        ASSERT_EQ(QSize(sheet.width, sheet.height), QSize(806, c.back ? 480 : 384));
        for (int card = 0; card < 52; ++card)
            ASSERT_EQ(middle(sheet, card, 100), fill(card)) << "card " << card;
        if (c.back) {
            EXPECT_EQ(sheet.pixels[400 * 806 + 8] | 0xFF000000u, 0xFF204080u) << "the back's blue";
        }

        // At 200 % the deck is drawn again at that size, not enlarged.
        reset_table();
        set_table_scale(200);
        const Image* large = platform.image_at_scale(sheet, 200);
        ASSERT_NE(large, nullptr);
        ASSERT_EQ(QSize(large->width, large->height), QSize(1612, c.back ? 960 : 768));
        for (int card = 0; card < 52; ++card)
            ASSERT_EQ(middle(*large, card, 200), fill(card)) << "card " << card;
        reset_table();
    }
    set_platform(nullptr);
}

// Hostile and broken decks, each refused with its reason before it costs time or memory.
TEST(SvgDeck, HostileAndBrokenDecksAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    QFile source(QString::fromStdString(suit_first));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name).toStdString();
    };
    QByteArray missing = good;
    for (const char* id : {"id=\"club_1\"", "id=\"heart_queen\"", "id=\"spade_king\""})
        missing.replace(id, "id=\"gone\"");
    QByteArray huge = good;
    huge.replace("<rect x=\"0\" y=\"0\" width=\"124\" height=\"192\"",
                 "<rect x=\"0\" y=\"0\" width=\"1000000\" height=\"1000000\"");
    const QByteArray bomb =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"aaaaaaaaaaaaaaaa\">\n<!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&c;</text></svg>\n";
    QByteArray outside = good;
    outside.replace("</svg>", "<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              "xlink:href=\"file:///etc/passwd\" width=\"10\" height=\"10\"/></svg>");
    QByteArray included = good;
    included.replace("</svg>",
                     "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"other.svg\"/></svg>");
    // 64 MB of blanks, packed into some 60 KB.
    QByteArray gzip_bomb(1 << 16, '\0');
    {
        const QByteArray blanks(64 << 20, ' ');
        z_stream z{};
        ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blanks.data()));
        z.avail_in = static_cast<uInt>(blanks.size());
        z.next_out = reinterpret_cast<Bytef*>(gzip_bomb.data());
        z.avail_out = static_cast<uInt>(gzip_bomb.size());
        ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        gzip_bomb.resize(static_cast<qsizetype>(z.total_out));
        deflateEnd(&z);
    }
    // A gigabyte, without writing one: the size alone refuses it.
    const std::string gigabyte = write(QStringLiteral("riesig.svg"), good);
    ASSERT_TRUE(QFile::resize(QString::fromStdString(gigabyte), 1LL << 30));

    const std::pair<std::string, std::string_view> cases[] = {
        {write(QStringLiteral("fehlend.svg"), missing),
         "Im Kartendeck fehlen 3 Karten: Kreuz As, Herz Dame, Pik König."},
        {write(QStringLiteral("gross.svg"), huge), "Kreuz As hat im Kartendeck keine Kartenform."},
        {write(QStringLiteral("bombe.svg"), bomb), msg::deck_entities},
        {write(QStringLiteral("aussen.svg"), outside),
         "Das Kartendeck verweist auf andere Dateien („file:///etc/passwd“)."},
        {write(QStringLiteral("einschluss.svg"), included),
         "Das Kartendeck verweist auf andere Dateien („xi:include“)."},
        {gigabyte, msg::deck_too_large},
        {write(QStringLiteral("bombe.svgz"), gzip_bomb), msg::deck_too_large},
        {write(QStringLiteral("kaputt.svgz"), QByteArray("\x1F\x8B\x08\x00kaputt", 10)), msg::image_damaged},
        {write(QStringLiteral("text.svg"), "kein SVG"), msg::deck_not_svg},
        {write(QStringLiteral("leer.svg"), ""), msg::file_empty},
    };
    QtPlatform platform;
    set_platform(&platform);
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        Image sheet;
        std::string error;
        EXPECT_FALSE(platform.load_image(file, sheet, error));
        EXPECT_EQ(error, reason);
        EXPECT_TRUE(sheet.empty());
    }
    set_platform(nullptr);
}

// Through "Karten laden": the deck becomes the third design and brings the third back; a hostile
// one gives the German message with the file and the reason, and the table stays as it was.
TEST_F(RunningProgram, ADeckLoadsLikeACardSetAndOffersItsBack)
{
    const auto load = [&](const QString& file, bool refused) {
        ModalAnswers answers;
        answers.then_choose_file(file);
        if (refused) answers.then_message();
        QTest::keyClick(window().table(), Qt::Key_O, Qt::AltModifier);
        program->settle();
        EXPECT_EQ(answers.unexpected(), 0);
        return answers.messages;
    };
    const Screen before = screen();
    QTemporaryDir dir;
    QFile bomb(dir.filePath(QStringLiteral("bombe.svg")));
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
    bomb.write("<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg xmlns=\"http://www.w3.org/2000/svg\">&a;</svg>");
    bomb.close();
    const std::vector<QString> messages = load(bomb.fileName(), true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(bomb.fileName())) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(qtext(msg::deck_entities))) << messages[0].toStdString();
    EXPECT_EQ(rec.design_count, 2);
    EXPECT_TRUE(screen() == before) << "the table stays as it was";

    load(decks + QStringLiteral("/carddecks/svg-tobrix-test/tobrix-test.svgz"), false);
    ASSERT_EQ(rec.design_count, 3);
    EXPECT_EQ(rec.card_design, 2);
    EXPECT_TRUE(design_has_back());
    window().deckBackEntry()->trigger();
    program->settle();
    EXPECT_EQ(pixel_at(560, 200), 0x204080u) << "the deck's back on the pile";
    QTest::keyClick(window().table(), Qt::Key_Z, Qt::ControlModifier);
    program->settle();
    EXPECT_FALSE(deck_back_shown()) << "Ctrl+Z goes back to the back of back.gif";
    EXPECT_EQ(pixel_at(560, 200) | 0xFF000000u, back_right);
}

// Decks in $XDG_DATA_HOME and the folders of $XDG_DATA_DIRS, by their German name where the
// index gives one, each file once; the one chosen is loaded again at the next start.
TEST(SystemDecks, FoundByTheirIndexAndKeptForTheNextStart)
{
    QTemporaryDir more;
    QDir(more.path()).mkpath(QStringLiteral("carddecks/english"));
    QFile::copy(QString::fromStdString(suit_first),
                more.filePath(QStringLiteral("carddecks/english/deck.svg")));
    QFile index(more.filePath(QStringLiteral("carddecks/english/index.desktop")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[KDE Backdeck]\nName=Plain English\n");
    index.close();
    QDir(more.path()).mkpath(QStringLiteral("carddecks/no-deck"));  // a folder without a deck
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", decks.toLocal8Bit());
    // The test decks a second time through the list: still one entry.
    qputenv("XDG_DATA_DIRS", (more.path() + QLatin1Char(':') + decks).toLocal8Bit());
    const std::vector<SystemDeck> found = find_system_decks();
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, QStringLiteral("Plain English"));
    EXPECT_EQ(found[0].file, more.filePath(QStringLiteral("carddecks/english/deck.svg")));
    EXPECT_EQ(found[1].name, QStringLiteral("Tobrix-Testdeck"));
    EXPECT_EQ(found[1].file.toStdString(), packed);

    ProgramFolder folder;
    folder.write_all_images();
    qputenv("XDG_DATA_HOME", decks.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", more.path().toLocal8Bit());
    {
        StartedProgram program(folder);
        ModalAnswers answers;
        answers.then([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 2);
            list->setCurrentRow(1);
            static_cast<QDialog*>(dialog)->accept();
        });
        program.window().systemDecksEntry()->trigger();
        program.settle();
        EXPECT_EQ(answers.unexpected(), 0);
        EXPECT_EQ(rec.design_count, 3);
        EXPECT_EQ(rec.card_designs[2].source, packed);
    }
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
    StartedProgram again(folder);
    EXPECT_EQ(rec.design_count, 3) << "the deck chosen last time";
    EXPECT_EQ(rec.card_designs[2].source, packed);
    EXPECT_EQ(rec.card_design, 2);
}

}  // namespace
}  // namespace tobrix::qt_test
