// A platform without a window: it remembers what the program asked of the toolkit, runs
// repaints when the test lets events happen, and keeps a virtual clock.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/advice.h"
#include "base/platform.h"
#include "base/review.h"
#include "base/texts.h"
#include "dialogs/dialogs.h"
#include "shell/startup.h"

namespace tobrix::test {

struct TextCall {
    int x, y, w, h;  // w = h = 0 for text at a point
    std::string text;
    int size;
    std::uint32_t colour;
};

class HeadlessPlatform : public Platform {
public:
    std::array<bool, menu_entry_count> menu_enabled{};
    std::array<bool, menu_entry_count> menu_checked{};
    std::array<bool, 5> button_enabled{};
    bool buttons_visible = true;
    bool info_visible = false;
    std::string info_caption, info_text;
    bool window_closed = false;
    int paint_requests = 0;
    int busy_pointer_calls = 0;
    bool busy_pointer_on = false;
    std::int64_t now = 0;
    std::vector<TextCall> texts;
    std::vector<std::string> messages;
    // The questions asked, and what the player answers to the next ones (Ja when none is left).
    std::vector<std::string> questions;
    std::deque<bool> answers;
    struct Dialog {
        std::string title, filter, dir;
        std::string suffix;  // save dialogs only
    };
    std::vector<Dialog> dialogs;
    std::deque<std::string> dialog_answers;  // what the next file dialogs return
    std::map<std::string, Image> image_files;
    // Events that arrive during the next waits, one per wait.
    std::deque<std::function<void()>> events;
    // The modal forms: what each opening showed, and what the user does then (edit the
    // controls, click a button). A form still open afterwards is closed by its close box.
    int about_forms = 0;
    std::vector<PreferencesForm> preferences_forms;
    std::function<void(PreferencesForm&)> on_preferences;
    int close_requests = 0;
    // The Ratgeber window, every page it was given, and the options file.
    bool advisor_visible = false;
    std::vector<AdvicePage> advice_pages;
    // The status line now, and every text it was given (the empty ones too).
    std::string status;
    std::vector<std::string> statuses;
    // The Rückblick window's every update.
    std::vector<GameReview> reviews;
    std::map<std::string, int> options;
    std::map<std::string, std::string> text_options;
    int option_writes = 0;
    // Tasks waiting for a later time on the virtual clock.
    struct Timer {
        std::int64_t due;
        std::function<void()> task;
    };
    std::vector<Timer> timers;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    void enable_menu(int entry, bool enabled) override;
    void check_menu(int entry, bool checked) override;
    void enable_button(int b, bool enabled) override;
    void show_buttons(bool visible) override;
    void set_info(const std::string& caption, const std::string& text) override;
    void show_info(bool visible) override;
    void close_window() override;
    void request_paint() override;
    void table_changed() override {}
    void draw_text(int x, int y, const std::string& text, int size, std::uint32_t colour) override;
    void draw_text_centred(int x, int y, int w, int h, const std::string& text, int size,
                           std::uint32_t colour) override;
    std::int64_t clock_ms() override { return now; }
    // How long the advisers wait for the table's frame; none unless a test asks.
    int frame_delay_ms = 0;
    int frame_ms() override { return frame_delay_ms; }
    void wait_events(std::int64_t deadline_ms) override;
    std::string open_file_dialog(const std::string& title, const std::string& filter,
                                 const std::string& start_dir) override;
    std::string save_file_dialog(const std::string& title, const std::string& filter,
                                 const std::string& start_dir, const std::string& suffix) override;
    void message(const std::string& text) override { messages.push_back(text); }
    bool ask(const std::string& question) override
    {
        questions.push_back(question);
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void busy_pointer(bool on) override;
    bool load_image(const std::string& path, Image& image, std::string& error) override;
    void open_about_form() override;
    void open_preferences_form(const PreferencesForm& controls) override;
    void close_form() override;
    void post_to_main(std::function<void()> task) override;
    void call_later(int ms, std::function<void()> task) override;
    void show_advisor(bool visible) override { advisor_visible = visible; }
    void set_advice(const AdvicePage& page) override { advice_pages.push_back(page); }
    void set_status(const std::string& text) override
    {
        status = text;
        statuses.push_back(text);
    }
    void show_review(const GameReview& review) override { reviews.push_back(review); }
    int read_option(const std::string& key, int fallback) override;
    void write_option(const std::string& key, int value) override;
    std::string read_text_option(const std::string& key, const std::string& fallback) override;
    void write_text_option(const std::string& key, const std::string& value) override;

    // Runs what the workers handed over, the timers that are due and the repaints, as the
    // event loop would after a handler.
    void settle();
    // Waits for the Ratgeber's work to end and shows its pages.
    void finish_advice();
    // The same without the paints that wait: for an event that comes during a pause.
    void deliver_advice();
    // Shows the Ratgeber's pages as they come until `done` holds; false when it does not within
    // ten seconds of real time. For work that goes on sharpening its answer.
    bool advice_until(const std::function<bool()>& done);
    // Lets ms milliseconds pass on the virtual clock, with the timers that fall due.
    void advance(std::int64_t ms);
    bool has_text(const std::string& text) const;
    // The texts drawn at a point, in the order drawn.
    std::vector<std::string> texts_at(int x, int y) const;
    // The last text drawn at a point, or "<none>".
    std::string text_at(int x, int y) const;

private:
    void run_posted();
    void run_due_timers();

    void (*open_form_closed_)() = nullptr;  // the close handler of the open form
    std::mutex posted_mutex_;
    std::deque<std::function<void()>> posted_;
};

// A folder of its own for this test process, holding an info file "Tobrix.txt".
const std::string& program_dir();
// A fresh program in program_dir(): record reset, this platform installed, the window's start
// state. Its images are the test images below, where the test has not put others.
void reset_program(HeadlessPlatform& p);
// The same with the images in folders.program and the user's and Tobrix's own files where told.
void reset_program(HeadlessPlatform& p, const Folders& folders);
// A card-face image whose every cell (62 x 96) is filled with a colour naming its card code.
Image card_test_image(int width = 806, int height = 384);
std::uint32_t card_test_colour(int code);
// Two backs 62 x 96 side by side in two colours.
Image back_test_image();

}  // namespace tobrix::test
