// The table at other sizes in a real X server: drawn at the size's own resolution, clicks on
// the right table pixel, the size by keys, by a dragged edge and in full screen, and kept over
// a restart, also on a screen of twice the density; and the Ratgeber beside the table under a
// real window manager (openbox). Needs a
// large screen (2600 x 1800).

#include "real_window.h"

#include <X11/Xatom.h>

namespace window_test {
namespace {

// Table pixel v at a zoom, in screen pixels, and the table pixel a screen pixel belongs to.
int at(int v, int zoom) { return v * zoom / 100; }
int table_of(int px, int zoom) { return ((px + 1) * 100 - 1) / zoom; }

// The colour of the table's etched frame (100, 0, 540 x 420) at table pixel (x, y), or white
// inside it: its outer ring in shadow above and left, highlight below and right, the inner
// ring the other way round.
std::uint32_t framed_table(int x, int y)
{
    const auto ring = [&](int left, int top, int right, int bottom, std::uint32_t upper,
                          std::uint32_t lower) -> std::optional<std::uint32_t> {
        if ((x == right && y >= top && y <= bottom) || (y == bottom && x >= left && x <= right)) return lower;
        if ((y == top && x >= left && x < right) || (x == left && y >= top && y < bottom)) return upper;
        return std::nullopt;
    };
    if (const auto c = ring(100, 0, 639, 419, shadow, highlight)) return *c;
    if (const auto c = ring(101, 1, 638, 418, highlight, shadow)) return *c;
    return white;
}

// What the screen shows of the table, given where the table's corner lies in the shot.
using Look = std::function<std::string(const Shot&)>;

class ScreenWindow : public RealWindow {
protected:
    bool start_at_once() const override { return false; }

    QString options_path() const { return work_dir_->filePath(QStringLiteral("config/tobrix/tobrix.conf")); }

    void start_with(const QByteArray& options)
    {
        QDir().mkpath(QFileInfo(options_path()).path());
        QFile file(options_path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(options);
        file.close();
        start_program();
    }

    // Ends the program as the close box does, which keeps the window's place.
    void close_program()
    {
        ask_to_close();
        ASSERT_TRUE(program_.waitForFinished(5000)) << "still running 5 s after the close box";
        stop_program();
    }

    // The start table at the zoom with its corner at (ox, oy) of the shot, pixel for pixel:
    // the frame's lines as wide as the zoom makes a pixel, the deck's backs from the images
    // drawn at that size (an enlarged small back would differ in almost every pixel).
    Look start_table_at(int zoom, int back, std::function<QPoint(const Shot&)> corner)
    {
        const QImage backs = load_rgb(QStringLiteral("back@%1.png").arg(zoom));
        return [=](const Shot& shot) -> std::string {
            if (backs.isNull()) return "no back@" + std::to_string(zoom) + ".png";
            const QPoint o = corner(shot);
            if (o.x() < 0 || o.y() < 0 || o.x() + at(640, zoom) > shot.width ||
                o.y() + at(420, zoom) > shot.height)
                return "the table does not fit the window";
            int wrong = 0;
            std::string first;
            for (int py = 0; py < at(420, zoom); ++py)
                for (int px = at(100, zoom); px < at(640, zoom); ++px) {
                    std::uint32_t want = framed_table(table_of(px, zoom), table_of(py, zoom));
                    for (int i = 4; i >= 0; --i) {
                        const int bx = at(560 - 2 * i, zoom), by = at(160 - 2 * i, zoom);
                        if (px >= bx && px < at(560 - 2 * i + card_w, zoom) && py >= by &&
                            py < at(160 - 2 * i + card_h, zoom)) {
                            want = rgb(backs, at(card_w * back, zoom) + px - bx, py - by);
                            break;
                        }
                    }
                    const std::uint32_t got = shot.at(o.x() + px, o.y() + py);
                    if (got != want && wrong++ == 0)
                        first = "(" + std::to_string(px) + "," + std::to_string(py) + ") is " + hex(got) +
                                ", expected " + hex(want);
                }
            return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels differ, first " + first;
        };
    }

    // The window is the table's size: the table fills its bottom rows.
    static std::function<QPoint(const Shot&)> filling(int zoom)
    {
        return [zoom](const Shot& shot) { return QPoint(0, shot.height - at(420, zoom)); };
    }

    std::string wait_until(const std::vector<Look>& looks, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = Clock::now() + limit;
        std::string problems = "no picture of the window could be taken";
        for (;;) {
            if (const auto shot = grab(window_)) {
                problems.clear();
                for (const Look& look : looks)
                    if (const std::string p = look(*shot); !p.empty()) problems += "\n  " + p;
                if (problems.empty()) return {};
                last_shot_ = *shot;
            }
            if (Clock::now() > deadline) break;
            std::this_thread::sleep_for(30ms);
        }
        save_last_shot();
        return problems;
    }

    // Waits until the window has the size.
    bool size_becomes(int width, int height)
    {
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline) {
            const auto g = window_geometry(window_);
            if (g && g->width == width && g->height == height) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void tool(std::initializer_list<QString> args)
    {
        const Output done = run_tool(QStringLiteral("xdotool"), QStringList(args));
        ASSERT_TRUE(done.finished && done.exit_code == 0) << QStringList(args).join(' ').toStdString();
    }

    // A double-click at a point of the window (not of the table).
    void double_click(int x, int y)
    {
        tool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window_),
              QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
              QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    }
};

// Text drawn at the size's own resolution: in the version panel's caption many blocks of
// zoom / 100 pixels square are not of one colour, as they would all be in an enlarged picture.
int mixed_blocks(const Shot& shot, QPoint corner, int zoom)
{
    const int k = zoom / 100;
    int mixed = 0;
    for (int ty = 3; ty < 17; ++ty)
        for (int tx = 3; tx < 97; ++tx) {
            const int px = corner.x() + at(tx, zoom), py = corner.y() + at(ty, zoom);
            bool uniform = true;
            for (int dy = 0; dy < k && uniform; ++dy)
                for (int dx = 0; dx < k && uniform; ++dx)
                    uniform = shot.at(px + dx, py + dy) == shot.at(px, py);
            mixed += !uniform;
        }
    return mixed;
}

TEST_F(ScreenWindow, AtTwoAndThreeTimesTheSizeTheTableIsDrawnAtThatResolution)
{
    for (const int zoom : {200, 300}) {
        SCOPED_TRACE(zoom);
        start_with(QByteArray("[Fenster]\ngroesse=") + QByteArray::number(zoom) + "\n");
        ASSERT_TRUE(size_becomes(at(640, zoom), window_geometry(window_)->height));
        EXPECT_EQ(wait_until({start_table_at(zoom, 1, filling(zoom))}), "");
        const auto shot = grab(window_);
        ASSERT_TRUE(shot);
        EXPECT_GT(mixed_blocks(*shot, filling(zoom)(*shot), zoom), 40) << "the version's text is enlarged";
        stop_program();
    }
}

TEST_F(ScreenWindow, AClickLandsOnTheTablePixelUnderThePointer)
{
    start_with("[Fenster]\ngroesse=300\n");
    ASSERT_EQ(wait_until({start_table_at(300, 1, filling(300))}), "");
    const int top = window_geometry(window_)->height - at(420, 300);
    // A double-click swaps the back only right of table x 552: its screen pixels 1656..1658
    // are still outside, 1659 is table x 553, inside.
    double_click(at(552, 300) + 2, top + at(200, 300));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(wait_until({start_table_at(300, 1, filling(300))}, 1s), "");
    double_click(at(553, 300), top + at(200, 300));
    EXPECT_EQ(wait_until({start_table_at(300, 0, filling(300))}), "");
}

TEST_F(ScreenWindow, TheKeysChangeTheSizeAndFullScreenComesAndGoes)
{
    start_with("");
    ASSERT_TRUE(size_becomes(640, window_geometry(window_)->height));
    const int menu = window_geometry(window_)->height - 420;
    const std::pair<const char*, int> steps[] = {
        {"ctrl+plus", 150}, {"ctrl+plus", 200}, {"ctrl+minus", 150}, {"ctrl+0", 100}, {"ctrl+minus", 100},
    };
    for (const auto& [keys, zoom] : steps) {
        SCOPED_TRACE(keys);
        press(keys);
        EXPECT_TRUE(size_becomes(at(640, zoom), menu + at(420, zoom))) << zoom;
        if (zoom == 100)
            EXPECT_EQ(wait_for(start_table(backs_, 1)), "");
        else
            EXPECT_EQ(wait_until({start_table_at(zoom, 1, filling(zoom))}), "");
    }

    press("F11");
    ASSERT_TRUE(size_becomes(2600, 1800)) << "full screen";
    // The largest table that fits below the menu bar, in the middle of the white.
    const int zoom = std::min(2600 * 100 / 640, (1800 - menu) * 100 / 420);
    const auto centred = [zoom, menu](const Shot& shot) {
        return QPoint((shot.width - at(640, zoom)) / 2, menu + (shot.height - menu - at(420, zoom)) / 2);
    };
    // Between the generated sizes the backs are shrunk from the next larger: the frame is exact,
    // the margins white.
    const Look frame_and_margins = [&](const Shot& shot) -> std::string {
        const QPoint o = centred(shot);
        for (int py = 0; py < at(420, zoom); py += 7)
            for (int px = at(100, zoom); px < at(552, zoom); ++px)
                if (shot.at(o.x() + px, o.y() + py) != framed_table(table_of(px, zoom), table_of(py, zoom)))
                    return "the frame at zoom " + std::to_string(zoom) + " differs at " + std::to_string(px) +
                           "," + std::to_string(py);
        for (int y = menu; y < shot.height; y += 11)
            if (shot.at(shot.width - 1, y) != white || shot.at(0, y) != white)
                return "the margins are not white";
        return {};
    };
    EXPECT_EQ(wait_until({frame_and_margins}), "");
    // Escape keeps its own meaning (here: none, on the start table).
    press("Escape");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(size_becomes(2600, 1800));
    press("F11");
    EXPECT_TRUE(size_becomes(640, menu + 420)) << "back to the size before";
    EXPECT_EQ(wait_for(start_table(backs_, 1)), "");
}

TEST_F(ScreenWindow, ADraggedEdgeGivesTheLargestTableThatFits)
{
    start_with("");
    ASSERT_TRUE(size_becomes(640, window_geometry(window_)->height));
    const int menu = window_geometry(window_)->height - 420;
    // 1000 x 700 below the menu: 156 % by the width, 166 % by the height.
    tool({QStringLiteral("windowsize"), QString::number(window_), QStringLiteral("1000"),
          QString::number(menu + 700)});
    ASSERT_TRUE(size_becomes(1000, menu + 700));
    const int zoom = 156;
    const Look frame = [=](const Shot& shot) -> std::string {
        const QPoint o((shot.width - at(640, zoom)) / 2, menu + (shot.height - menu - at(420, zoom)) / 2);
        for (int py = 0; py < at(420, zoom); py += 5)
            for (int px = at(100, zoom); px < at(552, zoom); ++px)
                if (shot.at(o.x() + px, o.y() + py) != framed_table(table_of(px, zoom), table_of(py, zoom)))
                    return "not the table at 156 %: " + std::to_string(px) + "," + std::to_string(py);
        return {};
    };
    EXPECT_EQ(wait_until({frame}), "");
}

TEST_F(ScreenWindow, TheSizeAndThePlaceComeBackAfterARestart)
{
    start_with("");
    ASSERT_TRUE(size_becomes(640, window_geometry(window_)->height));
    const int menu = window_geometry(window_)->height - 420;
    press("ctrl+plus");
    ASSERT_TRUE(size_becomes(960, menu + 630));
    tool({QStringLiteral("windowmove"), QString::number(window_), QStringLiteral("300"),
          QStringLiteral("250")});
    std::this_thread::sleep_for(200ms);
    close_program();

    start_program();
    ASSERT_TRUE(size_becomes(960, menu + 630));
    const auto g = window_geometry(window_);
    EXPECT_EQ(QPoint(g->x, g->y), QPoint(300, 250));
    EXPECT_EQ(wait_until({start_table_at(150, 1, filling(150))}), "");

    // Full screen, too; and a place on no screen comes back into sight.
    press("F11");
    ASSERT_TRUE(size_becomes(2600, 1800));
    close_program();
    start_program();
    EXPECT_TRUE(size_becomes(2600, 1800)) << "full screen again";
    stop_program();

    start_with("[Fenster]\nx=5000\ny=-3000\nbreite=640\nhoehe=" + QByteArray::number(menu + 420) +
               "\nbildschirm=gone\n");
    ASSERT_TRUE(size_becomes(640, menu + 420));
    const auto moved = window_geometry(window_);
    EXPECT_EQ(QPoint(moved->x, moved->y), QPoint(2600 - 640, 0));
}

// A screen that Qt reports as of twice the density (as a desktop set to 200 % makes it): the
// first start follows the pixel ratio, the table drawn at the screen's own resolution and
// clicked on the table pixel under the pointer.
class HighDensityScreen : public ScreenWindow {
protected:
    void adjust_environment(QProcessEnvironment& env) const override
    {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    }
};

TEST_F(HighDensityScreen, TheFirstStartFollowsThePixelRatioWithTheTableAtFullResolution)
{
    start_with("");
    ASSERT_TRUE(size_becomes(1280, window_geometry(window_)->height));
    ASSERT_EQ(wait_until({start_table_at(200, 1, filling(200))}), "");
    const auto shot = grab(window_);
    ASSERT_TRUE(shot);
    EXPECT_GT(mixed_blocks(*shot, filling(200)(*shot), 200), 40) << "the version's text is enlarged";
    // Qt gives the pointer in whole pixels of its own, two of the screen's here: the table's
    // pixels 552 and 553 are each told by the first of their two.
    const int top = window_geometry(window_)->height - at(420, 200);
    double_click(at(552, 200), top + at(200, 200));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(wait_until({start_table_at(200, 1, filling(200))}, 1s), "");
    double_click(at(553, 200), top + at(200, 200));
    EXPECT_EQ(wait_until({start_table_at(200, 0, filling(200))}), "");
}

// A window's outer rectangle with the decorations the window manager gives it.
std::optional<Geometry> frame_of(Window window)
{
    auto g = window_geometry(window);
    if (!g) return g;
    Display* dpy = display();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(dpy, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 4) {
        const auto* e = reinterpret_cast<const long*>(data);
        g->x -= static_cast<int>(e[0]);
        g->y -= static_cast<int>(e[2]);
        g->width += static_cast<int>(e[0] + e[1]);
        g->height += static_cast<int>(e[2] + e[3]);
    }
    if (data) XFree(data);
    return g;
}

bool overlap(const Geometry& a, const Geometry& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// With openbox managing the windows, started once for the suite.
class RatgeberBeside : public ScreenWindow {
protected:
    static void SetUpTestSuite()
    {
        ScreenWindow::SetUpTestSuite();
        manager_ = new QProcess;
        manager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager_->start(QStringLiteral("openbox"), {});
        manager_->waitForStarted(5000);
        // Running once it names itself on the root window.
        const Atom check = XInternAtom(display(), "_NET_SUPPORTING_WM_CHECK", False);
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display(), DefaultRootWindow(display()), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &after, &data);
            const bool running = data && count == 1;
            if (data) XFree(data);
            if (running) break;
            std::this_thread::sleep_for(20ms);
        }
    }

    static void TearDownTestSuite()
    {
        manager_->terminate();
        if (!manager_->waitForFinished(3000)) manager_->kill();
        delete manager_;
        manager_ = nullptr;
        ScreenWindow::TearDownTestSuite();
    }

    Window ratgeber()
    {
        press("ctrl+h");
        return dialog("Ratgeber");
    }

    // Polls until the condition on the two frames holds; then what they were.
    std::string frames_until(Window advisor,
                             const std::function<std::string(const Geometry&, const Geometry&)>& ok)
    {
        const auto deadline = Clock::now() + 5s;
        std::string problem = "a window is gone";
        while (Clock::now() < deadline) {
            const auto table = frame_of(window_);
            const auto beside = frame_of(advisor);
            if (table && beside) {
                problem = ok(*table, *beside);
                if (problem.empty()) return {};
                problem += ": table " + describe(*table) + ", Ratgeber " + describe(*beside);
            }
            std::this_thread::sleep_for(30ms);
        }
        return problem;
    }

    static std::string describe(const Geometry& g)
    {
        return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) + "+" +
               std::to_string(g.y);
    }

    void move_window(Window window, int x, int y)
    {
        tool({QStringLiteral("windowmove"), QString::number(window), QString::number(x), QString::number(y)});
    }

    static inline QProcess* manager_ = nullptr;
};

TEST_F(RatgeberBeside, NeverOverTheTableAlsoWhenTheTableMovesAndWhereThePlayerPutsIt)
{
    start_with("");
    const Window advisor = ratgeber();
    ASSERT_NE(advisor, 0u) << "no Ratgeber window appeared";
    EXPECT_EQ(frames_until(advisor,
                           [](const Geometry& table, const Geometry& beside) -> std::string {
                               if (overlap(table, beside)) return "over the table";
                               if (beside.x < table.x + table.width) return "not to the right";
                               return {};
                           }),
              "");

    // Against the screen's right edge there is room only on the left; in the corner at the
    // top left only on the right again.
    const auto table = frame_of(window_);
    move_window(window_, 2600 - table->width, 300);
    EXPECT_EQ(frames_until(advisor,
                           [](const Geometry& table, const Geometry& beside) -> std::string {
                               if (table.x + table.width < 2590) return "the table has not moved yet";
                               if (overlap(table, beside)) return "over the table";
                               if (beside.x + beside.width > table.x) return "not to the left";
                               return {};
                           }),
              "");
    move_window(window_, 0, 0);
    EXPECT_EQ(frames_until(advisor,
                           [](const Geometry& table, const Geometry& beside) -> std::string {
                               if (table.x > 10) return "the table has not moved yet";
                               return overlap(table, beside) ? "over the table" : "";
                           }),
              "");

    // The player moves it: it stays there while the table moves, and after a restart.
    std::this_thread::sleep_for(1s);
    move_window(advisor, 1500, 900);
    std::this_thread::sleep_for(1s);
    const auto put = frame_of(advisor);
    ASSERT_TRUE(put);
    move_window(window_, 200, 100);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(describe(*frame_of(advisor)), describe(*put))
        << "it follows the table although the player placed it";
    close_program();
    // Open when the program ended, it opens again by itself.
    start_program();
    const Window again = dialog("Ratgeber");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(frames_until(again,
                           [&](const Geometry&, const Geometry& beside) -> std::string {
                               return beside.x == put->x && beside.y == put->y
                                          ? ""
                                          : "not where the player put it";
                           }),
              "");
}

}  // namespace
}  // namespace window_test
