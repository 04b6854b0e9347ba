// The platform of the real program: Qt widgets, dialogs, image reading and the event loop.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "base/platform.h"
#include "qt/advisor_window.h"
#include "qt/history_window.h"
#include "qt/review_window.h"

namespace tobrix {

class MainWindow;

struct LoadedImage {
    bool ok = false;
    Image image;
    std::string error;
};
// GIF files being decoded on worker threads; empty results for files that are no GIF.
using PrefetchedImages = std::map<std::string, std::future<std::optional<LoadedImage>>>;

// Starts decoding the pictures the start-up reads from `folder` (ending in '/') while the toolkit
// starts up, which takes them off the way to the first frame. Needs nothing of Qt, so it can
// run before QApplication exists.
PrefetchedImages prefetch_startup_images(const std::string& folder);

class QtPlatform : public Platform {
public:
    explicit QtPlatform(PrefetchedImages prefetched = {});
    ~QtPlatform() override;

    // The window exists only after the first half of the start-up; until then the calls that
    // need it do nothing and messages have no parent.
    void setWindow(MainWindow* window);
    MainWindow* window() const { return window_; }

    void enable_menu(int entry, bool enabled) override;
    void check_menu(int entry, bool checked) override;
    void enable_button(int button, bool enabled) override;
    void show_buttons(bool visible) override;
    void set_info(const std::string& caption, const std::string& text) override;
    void show_info(bool visible) override;
    void close_window() override;
    void request_paint() override;
    void table_changed() override;
    void draw_text(int x, int y, const std::string& text, int size, std::uint32_t colour) override;
    void draw_text_centred(int x, int y, int w, int h, const std::string& text, int size,
                           std::uint32_t colour) override;
    TextBox text_box(int x, int y, int w, int h, const std::string& text, int size) override;
    const Image* image_at_scale(const Image& image, int percent) override;
    std::int64_t clock_ms() override;
    int frame_ms() override;
    void wait_events(std::int64_t deadline_ms) override;
    std::string open_file_dialog(const std::string& title, const std::string& filter,
                                 const std::string& start_dir) override;
    std::string save_file_dialog(const std::string& title, const std::string& filter,
                                 const std::string& start_dir, const std::string& default_suffix) override;
    void message(const std::string& text) override;
    bool ask(const std::string& question) override;
    void busy_pointer(bool on) override;
    bool load_image(const std::string& path, Image& image, std::string& error) override;
    void open_about_form() override;
    void open_preferences_form(const PreferencesForm& controls) override;
    void close_form() override;
    void post_to_main(std::function<void()> task) override;
    void call_later(int ms, std::function<void()> task) override;
    void show_advisor(bool visible) override;
    void set_advice(const AdvicePage& page) override;
    void set_status(const std::string& text) override;
    void show_history(const std::string& file) override;
    void show_review(const GameReview& review) override;
    void history_grew() override;
    int read_option(const std::string& key, int fallback) override;
    void write_option(const std::string& key, int value) override;
    std::string read_text_option(const std::string& key, const std::string& fallback) override;
    void write_text_option(const std::string& key, const std::string& value) override;

    // The Ratgeber window, made when it is first shown; nullptr until then.
    AdvisorWindow* advisorWindow() const { return advisor_; }
    // The Verlauf window, likewise.
    HistoryWindow* historyWindow() const { return history_; }
    // The Rückblick window, likewise.
    ReviewWindow* reviewWindow() const { return review_; }
    // Where Tobrix keeps its own options: tobrix.conf in its own folder under $XDG_CONFIG_HOME;
    // empty when there is no such folder, and then no option is kept.
    static QString optionsFile();

    // The sizes that card pictures are kept for, for tests.
    std::vector<int> kept_picture_sizes() const;
    // Whether tasks handed over by the workers wait for the table's frame, for tests.
    bool handOverWaiting() const { return hand_over_.waiting(); }

    // The form that is open, for tests; nullptr when none is.
    QDialog* openForm() const { return form_; }

    // "Desc|*.ext" (pairs, patterns split by ';') in Qt's "Desc (*.ext)" form.
    static QString qtFilter(const std::string& filter);

private:
    void give_back_focus();
    // load_image without naming the file in the image.
    bool read_image(const std::string& path, Image& image, std::string& error);

    // Runs the tasks the workers hand over, in the order they came, each after the repaints
    // already asked for and once the table's last change has had its moment to reach the screen.
    class HandOver : public QObject {
    public:
        explicit HandOver(const QtPlatform& platform);
        bool event(QEvent* event) override;
        bool waiting() const { return !waiting_.empty(); }

    private:
        void runWaiting();

        const QtPlatform& platform_;
        std::deque<std::function<void()>> waiting_;
        QTimer settled_;
    };

    QPointer<MainWindow> window_;
    // Owns the queued paint call, so a call still queued dies with the platform.
    QObject paint_context_;
    HandOver hand_over_{*this};
    bool paint_posted_ = false;
    // The back buffer holds drawing that may not be on the screen yet.
    bool table_dirty_ = false;
    // When the table last changed (clock_ms); a worker's task waits for its frame.
    std::int64_t table_changed_ms_ = -1'000'000;
    int busy_depth_ = 0;
    QElapsedTimer clock_;
    PrefetchedImages prefetched_;
    QPointer<QDialog> form_;
    QPointer<AdvisorWindow> advisor_;
    QPointer<HistoryWindow> history_;
    QPointer<ReviewWindow> review_;
    // The images drawn at the table's scales, the one drawn last first. Those of other sizes than
    // the table's are kept while the size changes (a dragged edge comes back over the sizes it
    // passed), up to a budget of memory, and let go once the size has stayed for a moment.
    struct Rendition {
        std::string source;
        int width;
        int percent;
        std::shared_ptr<const Image> image;
    };
    std::list<Rendition> renditions_;
    // The card generator's pictures read for the in-between sizes, one scale per image, by the
    // image's source; let go with the renditions of other sizes.
    struct Generated {
        int percent;
        std::shared_ptr<const Image> image;
    };
    std::map<std::string, Generated> generated_;
    // Started again at each change of the table's size; when it runs out, the size has stayed.
    QTimer size_still_;
    int size_seen_ = 100;
    std::shared_ptr<const Image> make_rendition(const Image& image, int percent);
    std::shared_ptr<const Image> generated_picture(const Image& image, int scale);
    void keep_only_this_size();
};

}  // namespace tobrix
