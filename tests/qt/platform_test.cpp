// The Qt platform: waiting, deferred paints, text in the back buffer, image reading and the
// dialogs.

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cpu_time.h"
#include "program_fixture.h"
#include "qt/table_widget.h"
#include "shell/command.h"
#include "shell/input.h"
#include "shell/paint.h"

namespace tobrix::qt_test {
namespace {

using test::cpu_seconds;

// A resource check, not a benchmark: the bound is loose on purpose.
TEST_F(RunningProgram, PauseSleepsInsteadOfSpinning)
{
    QElapsedTimer wall;
    // CPU and wall time are taken around the same pause. Sleeping uses up wall time only, while a
    // loop that polls the clock would use nearly as much CPU time as wall time.
    const double cpu_before = cpu_seconds();
    wall.start();
    pause(300);
    const double cpu = cpu_seconds() - cpu_before;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    EXPECT_GE(elapsed, 0.295);  // the pause counts whole milliseconds
    // The limit grows with the measured time: a pause of 0.3 s may cost up to 0.09 s of CPU.
    EXPECT_LT(cpu, 0.3 * elapsed) << "cpu " << cpu << " s in " << elapsed << " s";
}

TEST_F(RunningProgram, PauseLetsEventsAndPaintsInAndDropsInput)
{
    // Stays at -1 if the timer never fires, so the check for 1 below proves both that events ran
    // during the pause and that rec.busy was set then.
    int busy_seen = -1;
    QTimer::singleShot(40, [&] { busy_seen = rec.busy; });
    // A black buffer gives a known start: a white pixel afterwards can only come from a paint.
    std::fill(screen().begin(), screen().end(), 0xFF000000u);
    tobrix::repaint();
    QElapsedTimer wall;
    wall.start();
    pause(150);
    // One millisecond of slack, since elapsed() reports whole milliseconds.
    EXPECT_GE(wall.elapsed(), 149);
    EXPECT_EQ(busy_seen, 1);
    EXPECT_EQ(rec.busy, 0);
    EXPECT_FALSE(paint_pending());
    EXPECT_EQ(pixel_at(300, 200), white);  // the start table was painted during the pause
}

// Counts the paints that reach a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        paints += event->type() == QEvent::Paint;
        // Returning false passes the event on to the widget; true would swallow the very paints
        // being counted.
        return false;
    }
};

// A computer step runs inside the queued paint call; the step before it left an update of the
// table queued. What the step draws before its pause must still reach the screen in the pause.
TEST_F(RunningProgram, WhatAPaintDrawsBeforeAPauseReachesTheScreenDuringIt)
{
    PaintCounter counter;
    window().table()->installEventFilter(&counter);
    // The paint routine below is a lambda without captures, so whatever it shares with the test
    // has to be static.
    static int paints_in_pause;
    static PaintCounter* watched;
    watched = &counter;
    // Statics keep their value when a test is repeated in the same process, so the result is reset
    // here. It stays at -1 if the timer never fires.
    paints_in_pause = -1;
    set_paint_routine([] {
        set_colour(dark_red);
        fill_box(300, 200, 320, 220);
        // Counted after the drawing and before the pause, so the difference holds only paints that
        // came during the pause. The timer reads it at 40 ms, halfway through the 80 ms.
        const int before = watched->paints;
        QTimer::singleShot(40, [before] { paints_in_pause = watched->paints - before; });
        pause(80);
    });
    set_colour(white);
    fill_box(300, 200, 320, 220);  // the previous step's last drawing, its update still queued
    tobrix::repaint();
    program->settle();
    // The normal routine goes back in before the test ends, because the lambda reaches the local
    // counter through a static pointer that would then dangle.
    set_paint_routine(Win_1_Paint);
    window().table()->removeEventFilter(&counter);
    EXPECT_GE(paints_in_pause, 1);
}

TEST_F(RunningProgram, RepaintRunsAfterTheHandlerOnce)
{
    std::fill(screen().begin(), screen().end(), 0xFF000000u);
    tobrix::repaint();
    // The second request comes while the first is still pending; a single settle must leave
    // nothing pending.
    tobrix::repaint();
    EXPECT_TRUE(paint_pending());
    EXPECT_EQ(pixel_at(300, 200), black);  // not painted inside the request
    program->settle();
    EXPECT_FALSE(paint_pending());
    EXPECT_EQ(pixel_at(300, 200), white);
    // A second point, on the table's edge, shows that more than the plain white surface was
    // painted.
    EXPECT_EQ(pixel_at(100, 200), edge_shadow);
}

// The Ratgeber's pages come from its worker while the player plays: a task handed over just
// after the table changed runs only after the table's frame, and the tasks keep their order,
// also those that came while the first ones waited for the frame.
TEST_F(RunningProgram, AWorkersTasksComeAfterTheTablesFrameInTheirOrder)
{
    PaintCounter counter;
    window().table()->installEventFilter(&counter);
    std::vector<int> order;
    // Holds the number of paints seen when the first task ran; -1 means that it never ran.
    int paints_before_first = -1;
    set_colour(dark_red);
    fill_box(300, 200, 320, 220);
    tobrix::repaint();
    // Delivers queued calls only. The table is drawn into its buffer, but the widget's own paint
    // event is still to come, which is the moment the test needs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // the paint call: the table changed
    // The tasks are posted from a second thread, as a worker would do it. The join makes sure that
    // both are handed over, in order, before the main thread handles any events.
    std::thread([&] {
        platform().post_to_main([&] {
            paints_before_first = counter.paints;
            order.push_back(1);
        });
        platform().post_to_main([&] { order.push_back(2); });
    }).join();
    QCoreApplication::processEvents();
    // Posted from the main thread after one round of events, when the first two may have run or
    // may still be waiting; in both cases it must come third.
    platform().post_to_main([&] { order.push_back(3); });
    // Keeps handling events until all three tasks have run, for at most 5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), std::size_t{3}, 5000);
    window().table()->removeEventFilter(&counter);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(paints_before_first, 1) << "a task ran before the table's frame";
}

// Starts inside out, with left and top huge and right and bottom at -1, so the first pixel found
// sets all four sides. An untouched right of -1 marks the box as empty.
struct Box {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Box ink_in(int x, int y, int w, int h)
{
    Box box;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            // Anything lighter than grey 160 counts as background, which also skips the faint rim
            // of smoothed letters.
            if (qGray(static_cast<QRgb>(pixel_at(col, row))) > 160) continue;
            // The sides are inclusive: right and bottom name the last ink pixel, so a height is
            // bottom - top + 1.
            box.left = std::min(box.left, col);
            box.right = std::max(box.right, col);
            box.top = std::min(box.top, row);
            box.bottom = std::max(box.bottom, row);
        }
    return box;
}

TEST_F(RunningProgram, TextIsDrawnIntoTheSharedBackBuffer)
{
    // Equal addresses show that the QImage and screen() share one block of memory. constBits() is
    // used because bits() could detach the image and give it a copy of its own. The same check at
    // the end shows that drawing text did not part them.
    EXPECT_EQ(TableWidget::backBuffer().constBits(), reinterpret_cast<const uchar*>(screen().data()));

    set_colour(white);
    fill_box(100, 0, 639, 419);
    platform().draw_text_centred(115, 37, 90, 42, "121", 16, black);
    const Box big = ink_in(115, 37, 90, 42);
    ASSERT_FALSE(big.empty());
    // The box runs from 115 to 205, so its middle is 160, and from 37 to 79, so its middle is 58.
    // The tolerance allows for glyphs that do not fill their line evenly.
    EXPECT_NEAR((big.left + big.right) / 2.0, 115 + 45, 2.0);
    EXPECT_NEAR((big.top + big.bottom) / 2.0, 37 + 21, 2.5);

    platform().draw_text(300, 300, "121", 10, dark_red);
    const Box small = ink_in(290, 290, 80, 40);
    ASSERT_FALSE(small.empty());
    // The point given to draw_text is the top left corner of the text and not its baseline, so the
    // ink starts at 300 or a little after it in both directions.
    EXPECT_GE(small.left, 300);
    EXPECT_LE(small.left, 303);
    EXPECT_GE(small.top, 300);
    EXPECT_LE(small.top, 306);
    // 16 points against 10 points at 96 dpi.
    const double ratio = double(big.bottom - big.top + 1) / double(small.bottom - small.top + 1);
    // Heights are whole pixels, so the ratio of 16 / 10 = 1.6 can only be met roughly.
    EXPECT_NEAR(ratio, 1.6, 0.25);
    EXPECT_EQ(TableWidget::backBuffer().constBits(), reinterpret_cast<const uchar*>(screen().data()));
}

// The box the platform gives for a text holds every pixel the text colours, at any size and
// scale, and little more: the table forgets a text by it once something opaque covers it.
TEST_F(RunningProgram, ATextsBoxHoldsAllItsInkAndLittleMore)
{
    // The umlaut reaches high, while j, g and the bar reach low: the shapes most likely to stick
    // out of a box that is too tight.
    const std::string texts[] = {"Score", "1.1.4", "Nächste Runde...", "jg|"};
    // At 150 a table unit is one and a half screen pixels, so rounding comes into play as it does
    // not at 100 or 300.
    for (const int scale : {100, 300, 150}) {
        set_table_scale(scale);
        for (const std::string& text : texts)
            for (const int size : {10, 16})
                for (const bool centred : {false, true}) {
                    SCOPED_TRACE(text + " " + std::to_string(size) + " " + std::to_string(scale));
                    set_colour(white);
                    // Wipes the whole table before each round, so every pixel that is not white
                    // belongs to this text.
                    fill_box(0, 0, 639, 419);
                    // Text that is not centred has no frame, so its width and height are passed as
                    // 0, to text_box as well.
                    const int x = 200, y = 100, w = centred ? 90 : 0, h = centred ? 42 : 0;
                    if (centred)
                        platform().draw_text_centred(x, y, w, h, text, size, black);
                    else
                        platform().draw_text(x, y, text, size, black);
                    const Platform::TextBox box = platform().text_box(x, y, w, h, text, size);
                    int outside = 0, inside = 0;
                    for (int py = 0; py < screen_height(); ++py)
                        for (int px = 0; px < screen_width(); ++px) {
                            if (screen_pixel_at(px, py) == white) continue;
                            // The box is in table units and the loop walks screen pixels, so each
                            // pixel is converted first: at scale 300, screen x 600 is table x 200.
                            // The box's right and bottom are exclusive.
                            const int tx = to_table(px), ty = to_table(py);
                            (tx >= box.left && tx < box.right && ty >= box.top && ty < box.bottom
                                 ? inside
                                 : outside) += 1;
                        }
                    // Without this, a text that drew nothing would pass the check for ink outside
                    // the box.
                    EXPECT_GT(inside, 0);
                    EXPECT_EQ(outside, 0);
                    // The other half of the rule: a box covering the whole table would hold all
                    // ink too. Size 10 may be at most 20 units high.
                    EXPECT_LE(box.bottom - box.top, size * 2) << "a box much higher than the text";
                }
    }
    set_table_scale(100);

    // So a display that paints the same over and over keeps no more than one table's worth.
    Win_1_Paint();
    // One full paint sets the mark; thirty more of the same table must not raise the count of kept
    // drawings.
    const std::size_t start_table = kept_drawing_count();
    for (int i = 0; i < 30; ++i)
        Win_1_Paint();
    EXPECT_EQ(kept_drawing_count(), start_table);
}

TEST(QtPlatformImages, ReadsImagesAndRefusesBrokenFilesWithAGermanReason)
{
    ProgramFolder folder;
    const QByteArray gif =
        gif_bytes(70, 40, {0xFF123456, 0xFFFEDCBA}, [](int x, int y) { return (x + y) % 2; });
    folder.write(QStringLiteral("ok.gif"), gif);
    // The first half still begins with a valid GIF header, so the format is recognised and the
    // data fails. That is why the reason differs from the one for text.gif.
    folder.write(QStringLiteral("cut.gif"), gif.left(gif.size() / 2));
    // A cut PNG under a .gif name must be reported as damaged data, not as an unknown format, so
    // the contents decide and not the ending.
    folder.write(QStringLiteral("cut_png.gif"), png_bytes(200, 100, 0xFF808080).left(600));
    folder.write(QStringLiteral("empty.gif"), {});
    folder.write(QStringLiteral("text.gif"), "GIF? Nein, nur Text.\n");
    QtPlatform platform;

    Image image;
    std::string error;
    ASSERT_TRUE(platform.load_image(folder.file(QStringLiteral("ok.gif")).toStdString(), image, error))
        << error;
    ASSERT_EQ(image.width, 70);
    ASSERT_EQ(image.height, 40);
    EXPECT_EQ(image.pixels[0], 0xFF123456u);
    EXPECT_EQ(image.pixels[1], 0xFFFEDCBAu);
    EXPECT_EQ(image.pixels[70 * 39 + 69], 0xFF123456u);

    const std::pair<const char*, const char*> broken[] = {
        {"missing.gif", "Die Datei wurde nicht gefunden."},
        {"empty.gif", "Die Datei ist leer."},
        {"text.gif", "Kein lesbares Bildformat."},
        {"cut.gif", "Die Bilddaten sind beschädigt oder unvollständig."},
        {"cut_png.gif", "Die Bilddaten sind beschädigt oder unvollständig."},
    };
    for (const auto& [name, reason] : broken) {
        // A single green pixel as a marker: a failed load must leave the caller's image as it was.
        Image untouched{1, 1, {0xFF00FF00u}};
        // Cleared for each file, so that the reason from the one before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(
            platform.load_image(folder.file(QString::fromLatin1(name)).toStdString(), untouched, error))
            << name;
        EXPECT_EQ(error, reason) << name;
        EXPECT_EQ(untouched.pixels, std::vector<std::uint32_t>{0xFF00FF00u}) << name;
    }
}

TEST(QtPlatformImages, TransparentPixelsBecomeTheWhiteTable)
{
    ProgramFolder folder;
    QImage picture(4, 2, QImage::Format_ARGB32);
    // Qt::transparent is black with no opacity, so merely dropping the alpha would give black
    // pixels, not the white that is expected.
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, 0xFF102030);
    picture.save(folder.file(QStringLiteral("alpha.png")), "PNG");
    QtPlatform platform;
    Image image;
    std::string error;
    ASSERT_TRUE(platform.load_image(folder.file(QStringLiteral("alpha.png")).toStdString(), image, error));
    EXPECT_EQ(image.pixels[0], 0xFF102030u);
    EXPECT_EQ(image.pixels[1], 0xFFFFFFFFu);
}

// Larger tables draw a built-in image from the size the generator drew next larger (Name@300.png
// beside Name.gif), any other image from its own pixels; a sheet of cards is scaled cell by cell,
// so no card takes a seam of its neighbour's colour.
TEST(QtPlatformImages, LargerTablesTakeTheDrawnSizesOrScaleCellByCell)
{
    ProgramFolder folder;
    // An ASSERT inside a lambda leaves only the lambda, so a failed save is reported but the test
    // goes on.
    const auto save = [&](const QString& name, const QImage& picture) {
        ASSERT_TRUE(picture.save(folder.file(name), "PNG"));
    };
    const auto plain = [](int w, int h, QRgb colour) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    };
    // Every size has its own colour, so the colour of a result tells which file it was made from.
    save(QStringLiteral("Deck.png"), plain(124, 96, 0xFFFF0000));
    save(QStringLiteral("Deck@200.png"), plain(248, 192, 0xFF0000FF));
    save(QStringLiteral("Deck@300.png"), plain(372, 288, 0xFF00FF00));
    save(QStringLiteral("Deck@150.png"), plain(100, 100, 0xFF000000));  // not the size it names
    QImage cells(806, 384, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&cells);
        // Cells side by side get opposite colours, so any mixing across their common edge would
        // show up as a wrong pixel.
        for (int c = 0; c < 52; ++c)
            painter.fillRect(62 * (c % 13), 96 * (c / 13), 62, 96, (c + c / 13) % 2 ? Qt::black : Qt::white);
    }
    save(QStringLiteral("Cards.png"), cells);

    QtPlatform platform;
    // The global platform now points at a local object, so the test sets it back to nullptr before
    // that object goes.
    set_platform(&platform);
    Image deck, sheet;
    std::string error;
    ASSERT_TRUE(platform.load_image(folder.path() + "Deck.png", deck, error)) << error;
    ASSERT_TRUE(platform.load_image(folder.path() + "Cards.png", sheet, error)) << error;
    EXPECT_EQ(sheet.source, folder.path() + "Cards.png");

    const struct {
        int percent;
        std::uint32_t colour;
    } cases[] = {
        {200, 0xFF0000FF},  // as drawn
        {250, 0xFF00FF00},  // from 300, shrunk
        {120, 0xFF0000FF},  // the 150 that does not fit is passed over for 200
        {500, 0xFFFF0000},  // nothing larger: the image's own pixels
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        reset_table();
        set_table_scale(c.percent);
        const Image* shown = platform.image_at_scale(deck, c.percent);
        ASSERT_NE(shown, nullptr);
        // The result has the exact size the table needs, whichever file it came from: at 250
        // percent, 124 by 96 becomes 310 by 240.
        ASSERT_EQ(shown->width, to_screen(124));
        ASSERT_EQ(shown->height, to_screen(96));
        // Setting the top byte on both sides leaves only the colour to compare. Every pixel is
        // checked, since a plain picture must stay plain when it is scaled.
        EXPECT_TRUE(std::all_of(shown->pixels.begin(), shown->pixels.end(),
                                [&](std::uint32_t p) { return (p | 0xFF000000u) == c.colour; }));
    }

    reset_table();
    set_table_scale(150);
    const Image* shown = platform.image_at_scale(sheet, 150);
    ASSERT_NE(shown, nullptr);
    // 806 by 384 times one and a half.
    ASSERT_EQ(QSize(shown->width, shown->height), QSize(1209, 576));
    for (int c = 0; c < 52; ++c) {
        const std::uint32_t colour = (c + c / 13) % 2 ? 0xFF000000u : 0xFFFFFFFFu;
        // A cell runs from its own scaled edge to the scaled edge of the next, so the cells meet
        // without gap or overlap: the second column covers x 93 up to, but not including, 186.
        for (int y = to_screen(96 * (c / 13)); y < to_screen(96 * (c / 13 + 1)); ++y)
            for (int x = to_screen(62 * (c % 13)); x < to_screen(62 * (c % 13 + 1)); ++x)
                ASSERT_EQ(shown->pixels[y * shown->width + x] | 0xFF000000u, colour)
                    << c << " at " << x << "," << y;
    }
    // An image with no pixels has nothing to scale and gives nullptr.
    EXPECT_EQ(platform.image_at_scale(Image{}, 150), nullptr);
    reset_table();
    set_platform(nullptr);
}

// A dragged edge passes many sizes and comes back over them: what was made for a size is kept
// for that size alone, and a file loaded again is drawn afresh.
TEST(QtPlatformImages, PicturesKeptForASizeStayThatSizesAndGoWhenTheFileIsLoadedAgain)
{
    ProgramFolder folder;
    const auto save = [&](const QString& name, int w, int h, QRgb colour) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder.file(name), "PNG"));
    };
    save(QStringLiteral("Deck.png"), 124, 96, 0xFFFF0000);
    save(QStringLiteral("Deck@200.png"), 248, 192, 0xFF0000FF);
    save(QStringLiteral("Deck@300.png"), 372, 288, 0xFF00FF00);

    QtPlatform platform;
    set_platform(&platform);
    Image deck;
    std::string error;
    ASSERT_TRUE(platform.load_image(folder.path() + "Deck.png", deck, error)) << error;
    // Takes deck by reference, so that after the second load below the same lambda looks at the
    // new picture.
    const auto expect_shown = [&](int percent, std::uint32_t colour) {
        SCOPED_TRACE(percent);
        reset_table();
        set_table_scale(percent);
        const Image* shown = platform.image_at_scale(deck, percent);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(QSize(shown->width, shown->height), QSize(to_screen(124), to_screen(96)));
        EXPECT_TRUE(std::all_of(shown->pixels.begin(), shown->pixels.end(),
                                [&](std::uint32_t p) { return (p | 0xFF000000u) == colour; }));
    };
    // Sizes 250, 251 and 120 each come twice, with others in between. 250 and 251 both draw on the
    // 300 file and differ only in size, so a picture kept for the wrong one shows in the size
    // check; 120 draws on the 200 file.
    for (const int percent : {250, 251, 120, 250, 300, 251, 120})
        expect_shown(percent, percent > 200 ? 0xFF00FF00 : 0xFF0000FF);

    // The file is now black under the same name. Green at 250 after the load would mean that a
    // picture from before was still in use.
    save(QStringLiteral("Deck@300.png"), 372, 288, 0xFF000000);
    ASSERT_TRUE(platform.load_image(folder.path() + "Deck.png", deck, error)) << error;
    expect_shown(250, 0xFF000000);
    // The 200 file did not change, so 120 must still come out blue.
    expect_shown(120, 0xFF0000FF);
    reset_table();
    set_platform(nullptr);
}

// Once a dragged edge has let go, the pictures of the sizes it passed go (the cards' and the
// style's), and the size shown keeps its cards.
TEST(QtPlatformImages, OnceTheSizeHasStayedOnlyTheSizeShownKeepsItsPictures)
{
    ProgramFolder folder;
    QImage picture(124, 96, QImage::Format_RGB32);
    picture.fill(0xFFFF0000);
    ASSERT_TRUE(picture.save(folder.file(QStringLiteral("Deck.png")), "PNG"));
    ASSERT_TRUE(picture.scaled(248, 192).save(folder.file(QStringLiteral("Deck@200.png")), "PNG"));

    QtPlatform platform;
    set_platform(&platform);
    Image deck;
    std::string error;
    ASSERT_TRUE(platform.load_image(folder.path() + "Deck.png", deck, error)) << error;
    reset_table();
    // 151 comes three times and last: it counts once among the four sizes kept, and it is the size
    // shown when the clean-up comes.
    for (const int percent : {150, 151, 152, 151, 120, 151}) {
        set_table_scale(percent);
        ASSERT_NE(platform.image_at_scale(deck, percent), nullptr);
    }
    EXPECT_EQ(platform.kept_picture_sizes(), (std::vector<int>{120, 150, 151, 152}));
    // A pixmap put into Qt's shared cache stands in for the pictures the style keeps there.
    QPixmap style_picture(40, 20);
    style_picture.fill(Qt::gray);
    const QPixmapCache::Key key = QPixmapCache::insert(style_picture);

    // Handles events until the clean-up has run and returns as soon as one size is left; the 30
    // seconds are only an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.kept_picture_sizes().size() == 1; }, 30000));
    EXPECT_EQ(platform.kept_picture_sizes(), std::vector<int>{151});
    QPixmap found;
    // find() fails once the entry has been dropped, so the clean-up reached Qt's cache as well.
    EXPECT_FALSE(QPixmapCache::find(key, &found));
    const Image* shown = platform.image_at_scale(deck, 151);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, to_screen(124));
    reset_table();
    set_platform(nullptr);
}

TEST(QtPlatformDialogs, FiltersInQtForm)
{
    // Names and patterns alternate between bars. In Qt's form each pattern goes in brackets, ';'
    // becomes a space and the pairs are joined by ';;'. A text without a bar passes through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Bmp-Dateien|*.Bmp", "Bmp-Dateien (*.Bmp)"},
        {"Tbx-Dateien|*.Tbx", "Tbx-Dateien (*.Tbx)"},
        {"Bilder|*.bmp;*.gif|Alle|*.*", "Bilder (*.bmp *.gif);;Alle (*.*)"},
        {"*.tbx", "*.tbx"},
    };
    for (const auto& [core, qt] : cases)
        EXPECT_EQ(QtPlatform::qtFilter(core), QString::fromLatin1(qt)) << core;
}

// Names the dialog lists as choosable in its current folder, once the folder has been read.
QStringList listed_files(QFileDialog* dialog, int expected)
{
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    // Returns a readable marker instead of an empty list, so the comparison in the test fails with
    // the cause in its message.
    if (view == nullptr) return {QStringLiteral("<no list view>")};
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            // The list is built anew on each try, because the model fills bit by bit while the
            // folder is being read.
            names.clear();
            QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                // Entries the name filter rules out can stay in the model as disabled rows, so
                // only enabled ones count as choosable.
                if (index.flags() & Qt::ItemIsEnabled) names << index.data().toString();
            }
            // Waits for at least the expected number. After 3 seconds without success, whatever
            // was found is returned and the caller's comparison fails.
            return names.size() >= expected;
        },
        3000);
    // Sorting makes the result independent of the order in the view. Capitals sort before small
    // letters, so KARTEN.BMP comes before kaputt.bmp.
    names.sort();
    return names;
}

class CardSetDialog : public RunningProgram {
protected:
    void SetUp() override
    {
        // The base goes first, since the option below is written through the running program's
        // platform.
        RunningProgram::SetUp();
        // As at the first "Karten laden": the dialog opens in the program's folder here.
        platform().write_text_option("Karten/letzter_ordner", "");
        // 806 by 384 is a full sheet of 13 by 4 cards of 62 by 96 each. The other two files are a
        // .bmp that holds only text and a file the filter must leave out.
        QImage set(806, 384, QImage::Format_RGB32);
        set.fill(0xFF224466);
        set.save(folder.file(QStringLiteral("KARTEN.BMP")), "BMP");
        folder.write(QStringLiteral("kaputt.bmp"), "keine Karten hier\n");
        folder.write(QStringLiteral("notiz.txt"), "Notiz\n");
    }
    // The dialog opens while this key is handled, so a test has to queue its answers before
    // calling it.
    void alt_o()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        program->settle();
    }
};

TEST_F(CardSetDialog, IsQtsGermanDialogMatchingTheExtensionInAnyCase)
{
    ModalAnswers answers;
    QStringList files;
    QString cancel_text, accept_text;
    answers.then([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        // Only Qt's own dialog has child widgets that the test can search for the list and the
        // buttons.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Karten laden..."));
        EXPECT_EQ(dialog->nameFilters(), QStringList({QStringLiteral("Bmp-Dateien (*.Bmp)"),
                                                      QStringLiteral("Kartendecks (*.svg *.svgz)")}));
        files = listed_files(dialog, 2);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // A button that is not found leaves its text empty, and the checks after the dialog then
        // fail.
        if (buttons) {
            if (QPushButton* b = buttons->button(QDialogButtonBox::Cancel)) cancel_text = b->text();
            if (QPushButton* b = buttons->button(QDialogButtonBox::Open)) accept_text = b->text();
        }
        dialog->reject();
    });
    alt_o();
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(files, QStringList({QStringLiteral("KARTEN.BMP"), QStringLiteral("kaputt.bmp")}));
    // The '&' that marks a shortcut letter can stand anywhere in the label, so it is removed
    // before the comparison.
    EXPECT_TRUE(cancel_text.remove(QLatin1Char('&')).contains(QStringLiteral("Abbrechen")))
        << cancel_text.toStdString();
    EXPECT_TRUE(accept_text.remove(QLatin1Char('&')).contains(QStringLiteral("Öffnen")))
        << accept_text.toStdString();
    EXPECT_EQ(rec.design_count, 2);
}

TEST_F(CardSetDialog, AnUnreadableFileGivesAGermanMessageAndChangesNothing)
{
    ModalAnswers answers;
    // Two answers in the order in which the windows appear: first the file dialog, then the
    // message about the file.
    answers.then_choose_file(folder.file(QStringLiteral("kaputt.bmp")));
    answers.then_message();
    alt_o();
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    ASSERT_EQ(answers.messages.size(), 1u);
    const QString& text = answers.messages[0];
    EXPECT_TRUE(text.contains(QStringLiteral("kaputt.bmp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kann nicht als Kartenbild geladen werden")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kein lesbares Bildformat."))) << text.toStdString();
    EXPECT_EQ(rec.design_count, 2);
    // The waiting pointer must also be gone on the path where loading fails.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window().menuEntry(menu::design_1)->isChecked());
    EXPECT_FALSE(window().menuEntry(menu::design_3)->isEnabled());
}

TEST_F(CardSetDialog, AReadableFileBecomesTheThirdDesign)
{
    ModalAnswers answers;
    answers.then_choose_file(folder.file(QStringLiteral("KARTEN.BMP")));
    alt_o();
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(rec.design_count, 3);
    EXPECT_EQ(rec.card_design, 2);
    // Index 2 is the third design; its first pixel has the colour the sheet was filled with.
    EXPECT_EQ(rec.card_designs[2].pixels[0], 0xFF224466u);
    EXPECT_TRUE(window().menuEntry(menu::design_3)->isEnabled());
    EXPECT_TRUE(window().menuEntry(menu::design_3)->isChecked());
    EXPECT_FALSE(window().menuEntry(menu::design_1)->isChecked());
    // With the third design in place, the menu entry for loading cards is switched off.
    EXPECT_FALSE(window().menuEntry(menu::load_cards)->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RunningProgram, SaveDialogAddsTheSuffixAndAsksBeforeOverwriting)
{
    const std::string dir = folder.path();
    ModalAnswers answers;
    answers.then([](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Typed without an ending, so the .tbx in the result can only come from the suffix
        // argument.
        type_file_name(dialog, QStringLiteral("neu"));
    });
    const std::string fresh =
        platform().save_file_dialog("Spiel speichern...", "Tbx-Dateien|*.Tbx", dir, ".tbx");
    EXPECT_EQ(fresh, dir + "neu.tbx");

    // The file has to exist already, or the dialog would have no reason to ask.
    folder.write(QStringLiteral("alt.tbx"), QByteArray(80, '\0'));
    QString question;
    answers.then_choose_file(folder.file(QStringLiteral("alt.tbx")));
    // The second answer is for the question that appears while the file dialog is still open; Yes
    // lets that dialog finish with the chosen name.
    answers.then([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    // This time the suffix is given without its dot. Both forms must work, and a name that already
    // has the ending must not get a second one.
    const std::string replaced =
        platform().save_file_dialog("Spiel speichern...", "Tbx-Dateien|*.Tbx", dir, "tbx");
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(replaced, dir + "alt.tbx");
    EXPECT_TRUE(question.contains(QStringLiteral("alt.tbx"))) << question.toStdString();
}

TEST_F(RunningProgram, CancelledDialogsReturnNothing)
{
    ModalAnswers answers;
    answers.then_cancel_file_dialog();
    answers.then_cancel_file_dialog();
    // A cancelled dialog gives an empty string, which callers can tell from any path.
    EXPECT_EQ(platform().open_file_dialog("Spiel laden...", "Tbx-Dateien|*.Tbx", folder.path()), "");
    EXPECT_EQ(platform().save_file_dialog("Spiel speichern...", "Tbx-Dateien|*.Tbx", folder.path(), "tbx"),
              "");
    EXPECT_EQ(answers.dialog_titles,
              (std::vector<QString>{QStringLiteral("Spiel laden..."), QStringLiteral("Spiel speichern...")}));
}

TEST_F(RunningProgram, AboutBoxAndMessagesBelongToTheWindow)
{
    ModalAnswers answers;
    QString about;
    QWidget* about_parent = nullptr;
    answers.then([&](QWidget* widget) {
        // The text may be spread over several labels, so all of them are joined before the search.
        for (const QLabel* label : widget->findChildren<QLabel*>())
            about += label->text() + QLatin1Char('\n');
        // The parent is read before close(), since the widget may be gone afterwards.
        about_parent = widget->parentWidget();
        widget->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(about.contains(QStringLiteral("Kartenspiel"))) << about.toStdString();
    EXPECT_TRUE(about.contains(QStringLiteral("1.1.4"))) << about.toStdString();
    EXPECT_EQ(about_parent, &window());

    QWidget* message_parent = nullptr;
    answers.then([&](QWidget* widget) {
        message_parent = widget->parentWidget();
        answers.messages.push_back(qobject_cast<QMessageBox*>(widget)->text());
        widget->close();
    });
    // The tags are there to see that the text reaches the message box unaltered.
    platform().message("Eine <b>Meldung</b>");
    EXPECT_EQ(message_parent, &window());
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], QStringLiteral("Eine <b>Meldung</b>"));
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST(QtPlatformBusy, BusyPointerStaysBalanced)
{
    // Qt keeps override cursors on a stack, so this one lies below whatever the platform puts on
    // top.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);  // somebody else's
    {
        QtPlatform platform;
        platform.busy_pointer(true);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Calls nest: after two on and one off the waiting pointer must still show, and only the
        // second off brings the cross back.
        platform.busy_pointer(true);
        platform.busy_pointer(false);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        platform.busy_pointer(false);
        platform.busy_pointer(false);  // one too many must not pop the other cursor
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        platform.busy_pointer(true);  // left on when the platform goes
    }
    // The platform has left its block with the pointer still on, so its end must have taken away
    // its own cursor and nothing more.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes the test's own cursor off the stack, so the tests that follow start with none.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tobrix::qt_test
