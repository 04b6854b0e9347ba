// The one door from the rules and displays to the toolkit. The window implements it with Qt,
// the tests with a virtual clock, the simulator with nothing at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tobrix {

struct AdvicePage;
struct GameReview;
struct PreferencesForm;

// A decoded picture, 0xAARRGGBB per pixel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The file it was read from, by which the platform finds it drawn at other scales; empty
    // for a picture made in memory.
    std::string source = {};

    bool empty() const { return width <= 0 || height <= 0; }
};

class Platform {
public:
    virtual ~Platform() = default;

    // Menu entries (0 .. menu_entry_count - 1) and the command buttons (0..4) by index.
    virtual void enable_menu(int entry, bool enabled) = 0;
    virtual void check_menu(int entry, bool checked) = 0;
    virtual void enable_button(int button, bool enabled) = 0;
    virtual void show_buttons(bool visible) = 0;

    // The info view: the caption button `cmdinfo` over the text view `rtf1`.
    virtual void set_info(const std::string& caption, const std::string& text) = 0;
    virtual void show_info(bool visible) = 0;

    virtual void close_window() = 0;

    // Ask for run_pending_paint() to be called once the current handler has returned.
    virtual void request_paint() = 0;
    // The back buffer changed; bring it to the screen when the toolkit next can.
    virtual void table_changed() = 0;

    // Text into the back buffer, size in points, colour 0xRRGGBB.
    virtual void draw_text(int x, int y, const std::string& text, int size, std::uint32_t colour) = 0;
    virtual void draw_text_centred(int x, int y, int w, int h, const std::string& text, int size,
                                   std::uint32_t colour) = 0;

    // The box of table pixels that draw_text (w = h = 0) or draw_text_centred would colour with
    // the text at the size and the table's scale, left and top included, right and bottom not,
    // rounded outwards. The table forgets a text once opaque drawing has covered this box.
    // Without a font at hand, a generous guess.
    struct TextBox {
        int left, top, right, bottom;
    };
    virtual TextBox text_box(int x, int y, int w, int h, const std::string& text, int size);
    // The image drawn at the scale (in percent, above 100), to_screen(w) x to_screen(h) pixels
    // for w x h at 100, its 62 x 96 cells on the table's grid; nullptr when there is none, and the
    // table then enlarges the image's own pixels. The result stays valid until the next call.
    virtual const Image* image_at_scale(const Image& image, int percent);

    // Milliseconds of a monotonic clock.
    virtual std::int64_t clock_ms() = 0;
    // Handle pending events; sleep until the next event or the deadline, whichever is first.
    // Returns at once when the deadline has passed.
    virtual void wait_events(std::int64_t deadline_ms) = 0;

    // File dialogs: `filter` is "Description|*.ext"; an empty result means cancelled.
    virtual std::string open_file_dialog(const std::string& title, const std::string& filter,
                                         const std::string& start_dir) = 0;
    virtual std::string save_file_dialog(const std::string& title, const std::string& filter,
                                         const std::string& start_dir, const std::string& default_suffix) = 0;

    virtual void message(const std::string& text) = 0;
    // A question the player answers with "Ja" (true) or "Nein".
    virtual bool ask(const std::string& /*question*/) { return true; }
    virtual void busy_pointer(bool on) = 0;

    // Decodes an image file. On failure returns false and a German reason in `error`.
    virtual bool load_image(const std::string& path, Image& image, std::string& error) = 0;

    // The modal forms of the dialogs: shown at once, blocking the main window, and left open
    // on return. A form reports its buttons to pref_ok_Click, pref_cc_Click or about_ok_Click
    // and its closing, for whatever reason, to frm1_Close or frm2_Close (dialogs/dialogs.h).
    virtual void open_about_form() = 0;
    virtual void open_preferences_form(const PreferencesForm& controls) = 0;
    // Asks the open form to close, as its close box does.
    virtual void close_form() = 0;

    // Runs the task on the program's own thread soon, after the current handler. The one call
    // that any thread may make: workers hand their results over with it.
    virtual void post_to_main(std::function<void()> task) = 0;
    // How long a change of the table takes to reach the screen: work on other threads that a
    // change starts waits that long, so that it never competes with the change's frame; 0 where
    // nothing is shown.
    virtual int frame_ms() { return 0; }
    // Runs the task on the program's own thread once ms milliseconds have passed.
    virtual void call_later(int ms, std::function<void()> task) = 0;

    // The Ratgeber window beside the table: shown or hidden, and what it shows. It never takes
    // the keyboard focus; when the user closes it, the platform calls advisor_closed().
    virtual void show_advisor(bool visible) = 0;
    // The Verlauf window, showing the history file; a platform without windows shows nothing.
    virtual void show_history(const std::string& /*file*/) {}
    // A game's end has reached the history file: an open Verlauf window takes it in.
    virtual void history_grew() {}
    virtual void set_advice(const AdvicePage& page) = 0;
    // The Rückblick window: opened (or brought up) showing the review as far as it is judged,
    // and updated as the judging goes on; a platform without windows shows nothing.
    virtual void show_review(const GameReview& /*review*/) {}

    // The window's status line, beside the menus, never over the table; "" empties it.
    virtual void set_status(const std::string& /*text*/) {}

    // Tobrix's own options in its settings file, never in the settings record. A missing or
    // unreadable value gives the fallback; a value is written at once.
    virtual int read_option(const std::string& key, int fallback) = 0;
    virtual void write_option(const std::string& key, int value) = 0;
    // The same for an option that is a text, such as a file name.
    virtual std::string read_text_option(const std::string& key, const std::string& fallback) = 0;
    virtual void write_text_option(const std::string& key, const std::string& value) = 0;
};

Platform& platform();
void set_platform(Platform* p);

}  // namespace tobrix
