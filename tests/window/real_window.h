// The real-window tests' driver: the built program in an X server of its own (Xvfb), found by
// its caption, driven with xdotool and checked from screenshots against the generated images.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace window_test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Folder of the built tobrix and its images (the test program's argument).
inline QString build_root;

constexpr int client_width = 640;
constexpr int client_height = 420;
constexpr int card_w = 62;
constexpr int card_h = 96;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t shadow = 0xA0A0A0;
constexpr std::uint32_t highlight = 0xFFFFFF;
constexpr std::uint32_t dark = 0x696969;
constexpr std::uint32_t light = 0xE3E3E3;

// A window that disappears between two requests must not end the test process.
inline int last_x_error = 0;
inline int remember_x_error(Display*, XErrorEvent* event)
{
    last_x_error = event->error_code;
    return 0;
}

inline Display* display()
{
    static Display* dpy = [] {
        Display* d = XOpenDisplay(nullptr);
        if (d) XSetErrorHandler(remember_x_error);
        return d;
    }();
    return dpy;
}

// What the screen shows inside a window's outer rectangle, 0xRRGGBB.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

inline std::optional<Geometry> window_geometry(Window window)
{
    Display* dpy = display();
    last_x_error = 0;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, window, &attributes) || last_x_error) return std::nullopt;
    Window child = 0;
    Geometry g;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), 0, 0, &g.x, &g.y, &child);
    XSync(dpy, False);
    if (last_x_error) return std::nullopt;
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

// The pixel of an image read from the X server, as 0xRRGGBB whatever the server's masks.
inline std::uint32_t pixel_rgb(XImage* image, int x, int y)
{
    const unsigned long p = XGetPixel(image, x, y);
    const auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<std::uint32_t>((p >> shift) & mask);
    };
    return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
}

// Read from the root window, so whatever covers the window would show, as on a monitor.
inline std::optional<Shot> grab(Window window)
{
    const auto g = window_geometry(window);
    if (!g) return std::nullopt;
    Display* dpy = display();
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), g->x, g->y, static_cast<unsigned>(g->width),
                              static_cast<unsigned>(g->height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Shot shot;
    shot.width = g->width;
    shot.height = g->height;
    shot.pixels.resize(static_cast<std::size_t>(g->width * g->height));
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x)
            shot.pixels[y * g->width + x] = pixel_rgb(image, x, y);
    XDestroyImage(image);
    return shot;
}

// Whether the window shows the colour somewhere, looking at every `stride`-th pixel of every
// `stride`-th row: quicker than a whole shot, for areas larger than the stride.
inline bool shows_colour(Window window, std::uint32_t colour, int stride)
{
    const auto g = window_geometry(window);
    if (!g) return false;
    Display* dpy = display();
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), g->x, g->y, static_cast<unsigned>(g->width),
                              static_cast<unsigned>(g->height), AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < g->height && !found; y += stride)
        for (int x = 0; x < g->width && !found; x += stride)
            found = pixel_rgb(image, x, y) == colour;
    XDestroyImage(image);
    return found;
}

inline std::string window_name(Window window)
{
    char* name = nullptr;
    if (!XFetchName(display(), window, &name) || !name) return {};
    std::string result(name);
    XFree(name);
    return result;
}

struct Output {
    bool finished = false;
    int exit_code = -1;
    QString out;
};

inline Output run_tool(const QString& program, const QStringList& args, int timeout_ms = 15000)
{
    QProcess process;
    process.start(program, args);
    Output result;
    if (!process.waitForStarted(5000)) return result;
    result.finished = process.waitForFinished(timeout_ms);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(2000);
        return result;
    }
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
}

inline QImage load_rgb(const QString& name)
{
    return QImage(QDir(build_root).filePath(name)).convertToFormat(QImage::Format_RGB32);
}

inline std::uint32_t rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

inline std::string hex(std::uint32_t colour)
{
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << colour;
    return s.str();
}

// One part of an expected picture, in client coordinates: empty text when the shot shows it,
// otherwise what is wrong.
using Expect = std::function<std::string(const Shot& shot, int ox, int oy)>;

inline Expect region(std::string what, int x, int y, int w, int h,
                     std::function<std::uint32_t(int, int)> colour)
{
    return [=](const Shot& shot, int ox, int oy) -> std::string {
        if (ox + x < 0 || oy + y < 0 || ox + x + w > shot.width || oy + y + h > shot.height)
            return what + ": outside the window";
        int wrong = 0;
        std::string first;
        for (int cy = y; cy < y + h; ++cy)
            for (int cx = x; cx < x + w; ++cx) {
                const std::uint32_t want = colour(cx, cy);
                const std::uint32_t got = shot.at(ox + cx, oy + cy);
                if (got == want) continue;
                if (wrong++ == 0)
                    first = "client (" + std::to_string(cx) + "," + std::to_string(cy) + ") is " + hex(got) +
                            ", expected " + hex(want);
            }
        if (wrong == 0) return {};
        return what + ": " + std::to_string(wrong) + " pixels differ, first " + first;
    };
}

inline Expect uniform(std::string what, int x, int y, int w, int h, std::uint32_t colour)
{
    return region(std::move(what), x, y, w, h, [colour](int, int) { return colour; });
}

// Holds when the shot no longer shows that picture (something else is drawn over it).
inline Expect not_showing(std::string what, const Expect& picture)
{
    return [=](const Shot& shot, int ox, int oy) -> std::string {
        return picture(shot, ox, oy).empty() ? what : std::string();
    };
}

// A 2-pixel edge: the outer ring's top/left and bottom/right shades, then the inner ring's.
inline std::vector<Expect> edge(const std::string& what, int x, int y, int w, int h,
                                std::uint32_t outer_upper, std::uint32_t outer_lower,
                                std::uint32_t inner_upper, std::uint32_t inner_lower)
{
    std::vector<Expect> parts;
    for (int ring = 0; ring < 2; ++ring) {
        const int rx = x + ring, ry = y + ring, rw = w - 2 * ring, rh = h - 2 * ring;
        const std::uint32_t upper = ring ? inner_upper : outer_upper;
        const std::uint32_t lower = ring ? inner_lower : outer_lower;
        const std::string name = what + (ring ? " inner " : " outer ");
        parts.push_back(uniform(name + "top", rx, ry, rw - 1, 1, upper));
        parts.push_back(uniform(name + "left", rx, ry, 1, rh - 1, upper));
        parts.push_back(uniform(name + "bottom", rx, ry + rh - 1, rw, 1, lower));
        parts.push_back(uniform(name + "right", rx + rw - 1, ry, 1, rh, lower));
    }
    return parts;
}

inline std::vector<Expect> etched(const std::string& what, int x, int y, int w, int h)
{
    return edge(what, x, y, w, h, shadow, highlight, highlight, shadow);
}

// The five backs of the start table's pile, the later over the earlier, on white.
inline Expect deck_pile(const QImage& backs, int back)
{
    constexpr int left = 552, top = 152, right = 560 + card_w, bottom = 160 + card_h;
    return region("deck pile of back " + std::to_string(back), left, top, right - left, bottom - top,
                  [&backs, back](int x, int y) {
                      for (int i = 4; i >= 0; --i) {
                          const int bx = 560 - 2 * i, by = 160 - 2 * i;
                          if (x >= bx && x < bx + card_w && y >= by && y < by + card_h)
                              return rgb(backs, card_w * back + x - bx, y - by);
                      }
                      return white;
                  });
}

inline std::vector<Expect> start_table(const QImage& backs, int back)
{
    std::vector<Expect> parts = etched("table frame", 100, 0, 540, 420);
    for (Expect& e : edge("version panel", 0, 0, 100, 20, shadow, highlight, dark, light))
        parts.push_back(e);
    parts.push_back(deck_pile(backs, back));
    // Nothing else lies on the table: left of, above, right of and below the pile.
    parts.push_back(uniform("table left of the pile", 102, 2, 450, 416, white));
    parts.push_back(uniform("table above the pile", 552, 2, 86, 150, white));
    parts.push_back(uniform("table right of the pile", 622, 152, 16, 104, white));
    parts.push_back(uniform("table below the pile", 552, 256, 86, 162, white));
    return parts;
}

// Card viewer cell (k, r): the left 49 columns of card 13r + k.
inline Expect viewer_cell(const QImage& faces, int k, int r)
{
    const int code = 13 * r + k;
    return region("viewer cell k=" + std::to_string(k) + " r=" + std::to_string(r), 2 + 49 * k, 2 + 96 * r,
                  49, card_h, [&faces, k, r, code](int x, int y) {
                      return rgb(faces, card_w * (code % 13) + x - (2 + 49 * k),
                                 card_h * (code / 13) + y - (2 + 96 * r));
                  });
}

class RealWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A copy in a folder of its own: no TobrixCnf.tbx saved next to the build changes the
        // start values, and the program must find its files by its own location.
        program_dir_ = new QTemporaryDir();
        QStringList names = {"tobrix", "back.gif", "Tobrix.gif", "TobrixMB.gif", "Tobrix.txt"};
        // The cards drawn for the larger tables.
        names += QDir(build_root).entryList({QStringLiteral("*@*.png")}, QDir::Files);
        for (const QString& name : names) {
            const QString from = QDir(build_root).filePath(name);
            if (QFile::exists(from)) QFile::copy(from, program_dir_->filePath(name));
        }
        QFile::setPermissions(program_dir_->filePath(QStringLiteral("tobrix")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static void TearDownTestSuite()
    {
        delete program_dir_;
        program_dir_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(display(), nullptr) << "no X server (DISPLAY=" << qgetenv("DISPLAY").toStdString() << ")";
        backs_ = load_rgb(QStringLiteral("back.gif"));
        faces_ = load_rgb(QStringLiteral("Tobrix.gif"));
        ASSERT_GE(backs_.width(), 2 * card_w) << "back.gif with two backs in " << build_root.toStdString();
        ASSERT_GE(backs_.height(), card_h);
        ASSERT_EQ(faces_.size(), QSize(13 * card_w, 4 * card_h)) << "Tobrix.gif";
        // Otherwise switching the back would look like nothing happened.
        ASSERT_NE(backs_.copy(0, 0, card_w, card_h), backs_.copy(card_w, 0, card_w, card_h));

        work_dir_.emplace();
        if (start_at_once()) start_program();
    }

    // Tests that set up tobrix.conf first start the program themselves.
    virtual bool start_at_once() const { return true; }

    // The program under test, and its environment beyond the X server and a configuration
    // folder of the test's own.
    virtual QString program_path() const { return program_dir_->filePath(QStringLiteral("tobrix")); }
    virtual void adjust_environment(QProcessEnvironment&) const {}

    void start_program()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the real X server, not offscreen
        // Tobrix's own files (the statistics of all runs, the history) stay in the test's folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), work_dir_->filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), work_dir_->filePath(QStringLiteral("data")));
        adjust_environment(env);
        program_.setProcessEnvironment(env);
        program_.setWorkingDirectory(work_dir_->path());
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(program_path(), {});
        ASSERT_TRUE(program_.waitForStarted(5000)) << program_.errorString().toStdString();

        const Output found =
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^  Tobrix  $")});
        ASSERT_TRUE(found.finished && found.exit_code == 0)
            << "no window with the caption \"  Tobrix  \" appeared";
        const QStringList ids = found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(ids.size(), 1) << found.out.toStdString();
        window_ = ids.first().trimmed().toULong();
    }

    // Kills the program, as a crash would, and waits until its window is gone.
    void stop_program()
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
        // The server drops a dead client's windows a moment later; the next search must not
        // find this one.
        const auto deadline = Clock::now() + 5s;
        while (window_ && window_geometry(window_) && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        window_ = 0;
    }

    void TearDown() override { stop_program(); }

    // The record of the default settings, but for the pause and the card back (word 4).
    static QByteArray default_record(int pause_ms = 320, int back = 2)
    {
        QByteArray record(80, '\0');
        record.replace(0, 4, QByteArray::fromHex("01130006"));
        record[4] = char(back >> 8);
        record[5] = char(back & 0xFF);
        record[17] = 1;  // at most two redeals
        record[18] = char(pause_ms >> 8);
        record[19] = char(pause_ms & 0xFF);
        record[27] = 2;  // the first dealer drawn at random
        record[29] = 121;
        record.replace(70, 10, QByteArray("Spieler   "));
        return record;
    }

    // A configuration file beside the program for the next start: the default settings but for
    // the pause.
    static void write_config(int pause_ms)
    {
        const QByteArray record = default_record(pause_ms);
        QFile file(program_dir_->filePath(QStringLiteral("TobrixCnf.tbx")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(record), 80);
    }
    static void remove_config() { QFile::remove(program_dir_->filePath(QStringLiteral("TobrixCnf.tbx"))); }

    // Client origin in the window: the client area is the window's bottom 640 x 420.
    static int client_top(const Shot& shot) { return shot.height - client_height; }

    // The card code whose face the shot shows with its top-left corner at client (x, y), or -1;
    // only the top `rows` rows are compared (a Poker Square cell shows 78).
    int card_shown(const Shot& shot, int x, int y, int rows = card_h) const
    {
        const int top = client_top(shot);
        for (int code = 0; code < 52; ++code) {
            const int cx = card_w * (code % 13), cy = card_h * (code / 13);
            bool same = true;
            for (int dy = 0; dy < rows && same; dy += 3)
                for (int dx = 0; dx < card_w && same; dx += 3)
                    same = shot.at(x + dx, top + y + dy) == rgb(faces_, cx + dx, cy + dy);
            if (same) return code;
        }
        return -1;
    }

    // Polls the screen until every part holds, or the deadline passes; then the reasons.
    std::string wait_for(const std::vector<Expect>& parts, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = Clock::now() + limit;
        std::string problems = "no picture of the window could be taken";
        for (;;) {
            if (const auto shot = grab(window_)) {
                problems.clear();
                for (const Expect& part : parts) {
                    const std::string problem = part(*shot, 0, client_top(*shot));
                    if (!problem.empty()) problems += "\n  " + problem;
                }
                if (problems.empty()) return {};
                last_shot_ = *shot;
            }
            if (Clock::now() > deadline) break;
            std::this_thread::sleep_for(20ms);
        }
        save_last_shot();
        return problems;
    }

    void press(const char* keys)
    {
        const Output sent =
            run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"),
                                                 QString::number(window_), QLatin1String(keys)});
        ASSERT_TRUE(sent.finished && sent.exit_code == 0) << "xdotool key " << keys;
    }

    // A left click at client (x, y).
    void click(int x, int y)
    {
        const auto g = window_geometry(window_);
        ASSERT_TRUE(g) << "the window is gone";
        const Output sent =
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window_),
                      QString::number(x), QString::number(g->height - client_height + y),
                      QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(sent.finished && sent.exit_code == 0) << "xdotool click at " << x << "," << y;
    }

    // The dialog window with this caption, once it is shown (its dots match themselves too).
    Window dialog(const char* caption)
    {
        const Output found =
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^%1$").arg(QLatin1String(caption))});
        if (!found.finished || found.exit_code != 0) return 0;
        return found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).first().trimmed().toULong();
    }

    // Types the name into the file dialog that the keys opened and confirms it with Enter. When
    // the name matches a file, the first Enter only takes the completion that the field offers.
    void choose_file(const char* keys, const char* caption, const QString& name)
    {
        press(keys);
        const Window form = dialog(caption);
        ASSERT_NE(form, 0u) << "no dialog \"" << caption << "\" appeared";
        const Output typed =
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("type"), QStringLiteral("--window"), QString::number(form), name});
        ASSERT_TRUE(typed.finished && typed.exit_code == 0) << "xdotool type " << name.toStdString();
        for (int enter = 0; enter < 3 && window_geometry(form); ++enter) {
            // The dialog may be gone before the key's release: that is the point.
            run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"),
                                                 QString::number(form), QStringLiteral("Return")});
            const auto deadline = Clock::now() + 1s;
            while (window_geometry(form) && Clock::now() < deadline)
                std::this_thread::sleep_for(20ms);
        }
        ASSERT_FALSE(window_geometry(form)) << "the dialog \"" << caption << "\" stayed open";
    }

    // The file's bytes once it has `size` of them, or what is there after the deadline.
    static QByteArray file_when_written(const QString& path, qsizetype size = 80)
    {
        const auto deadline = Clock::now() + 10s;
        QByteArray bytes;
        while (Clock::now() < deadline) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
            if (bytes.size() == size) break;
            std::this_thread::sleep_for(20ms);
        }
        return bytes;
    }

    // What the window manager sends when the user clicks the window's close box.
    void ask_to_close() const
    {
        Display* dpy = display();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, window_, False, NoEventMask, &event);
        XFlush(dpy);
    }

    // For a failure: the last picture seen, next to the test's working directory.
    void save_last_shot() const
    {
        if (!last_shot_) return;
        QImage image(last_shot_->width, last_shot_->height, QImage::Format_RGB32);
        for (int y = 0; y < last_shot_->height; ++y)
            for (int x = 0; x < last_shot_->width; ++x)
                image.setPixel(x, y, 0xFF000000u | last_shot_->at(x, y));
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        image.save(QStringLiteral("real_window_%1.png").arg(QLatin1String(info->name())));
    }

    static inline QTemporaryDir* program_dir_ = nullptr;
    std::optional<QTemporaryDir> work_dir_;
    QProcess program_;
    Window window_ = 0;
    QImage backs_;
    QImage faces_;
    std::optional<Shot> last_shot_;
};

}  // namespace window_test
