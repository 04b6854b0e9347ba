// A platform without a window for the simulator and for replaying recorded games: nothing is
// shown, and the clock jumps to the end of every wait, so paced games run at full speed.
#pragma once

#include "base/platform.h"
#include "dialogs/dialogs.h"

namespace tobrix {

class QuietPlatform : public Platform {
public:
    void enable_menu(int, bool) override {}
    void check_menu(int, bool) override {}
    void enable_button(int, bool) override {}
    void show_buttons(bool) override {}
    void set_info(const std::string&, const std::string&) override {}
    void show_info(bool) override {}
    void close_window() override {}
    void request_paint() override {}
    void table_changed() override {}
    void draw_text(int, int, const std::string&, int, std::uint32_t) override {}
    void draw_text_centred(int, int, int, int, const std::string&, int, std::uint32_t) override {}
    std::int64_t clock_ms() override { return now_; }
    void wait_events(std::int64_t deadline_ms) override
    {
        if (deadline_ms > now_) now_ = deadline_ms;
    }
    std::string open_file_dialog(const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    std::string save_file_dialog(const std::string&, const std::string&, const std::string&,
                                 const std::string&) override
    {
        return {};
    }
    void message(const std::string&) override {}
    void busy_pointer(bool) override {}
    // Any picture will do: nothing is drawn.
    bool load_image(const std::string&, Image& image, std::string&) override
    {
        image = Image{1, 1, {0xFFFFFFFFu}};
        return true;
    }
    // Nobody answers: a form closes as soon as it opens.
    void open_about_form() override { frm1_Close(); }
    void open_preferences_form(const PreferencesForm&) override { frm2_Close(); }
    void close_form() override {}
    // Nobody waits: what would come later comes now.
    void post_to_main(std::function<void()> task) override { task(); }
    void call_later(int, std::function<void()> task) override { task(); }
    void show_advisor(bool) override {}
    void set_advice(const AdvicePage&) override {}
    // Every game starts from the default options.
    int read_option(const std::string&, int fallback) override { return fallback; }
    void write_option(const std::string&, int) override {}
    std::string read_text_option(const std::string&, const std::string& fallback) override
    {
        return fallback;
    }
    void write_text_option(const std::string&, const std::string&) override {}

private:
    std::int64_t now_ = 0;
};

// The one quiet platform of the program.
QuietPlatform& quiet_platform();
// A fresh program on the quiet platform: record reset to its start values, drawing off.
void start_quiet_program();
// Runs the repaints that are due, as the window's event loop would after each command, and
// keeps the history after each.
void settle();

}  // namespace tobrix
