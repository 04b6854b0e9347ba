#include "headless_platform.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "shell/advisor.h"
#include "shell/game_review.h"
#include "shell/startup.h"

namespace tobrix::test {

HeadlessPlatform::HeadlessPlatform()
{
    menu_enabled.fill(true);
    button_enabled.fill(true);
}

// No work of the Ratgeber may outlive the platform it hands its pages to.
HeadlessPlatform::~HeadlessPlatform() { stop_advice(); }

void HeadlessPlatform::enable_menu(int entry, bool enabled)
{
    menu_enabled.at(static_cast<std::size_t>(entry)) = enabled;
}
void HeadlessPlatform::check_menu(int entry, bool checked)
{
    menu_checked.at(static_cast<std::size_t>(entry)) = checked;
}
void HeadlessPlatform::enable_button(int b, bool enabled)
{
    button_enabled.at(static_cast<std::size_t>(b)) = enabled;
}
void HeadlessPlatform::show_buttons(bool visible) { buttons_visible = visible; }

void HeadlessPlatform::set_info(const std::string& caption, const std::string& text)
{
    info_caption = caption;
    info_text = text;
}

void HeadlessPlatform::show_info(bool visible) { info_visible = visible; }
void HeadlessPlatform::close_window() { window_closed = true; }
void HeadlessPlatform::request_paint() { ++paint_requests; }

void HeadlessPlatform::draw_text(int x, int y, const std::string& text, int size, std::uint32_t colour)
{
    texts.push_back({x, y, 0, 0, text, size, colour});
}

void HeadlessPlatform::draw_text_centred(int x, int y, int w, int h, const std::string& text, int size,
                                         std::uint32_t colour)
{
    texts.push_back({x, y, w, h, text, size, colour});
}

void HeadlessPlatform::wait_events(std::int64_t deadline_ms)
{
    if (!events.empty()) {
        auto event = std::move(events.front());
        events.pop_front();
        event();
    }
    run_posted();
    run_pending_paint();
    if (now < deadline_ms) now = deadline_ms;
    run_due_timers();
}

void HeadlessPlatform::post_to_main(std::function<void()> task)
{
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
}

void HeadlessPlatform::call_later(int ms, std::function<void()> task)
{
    timers.push_back({now + ms, std::move(task)});
}

int HeadlessPlatform::read_option(const std::string& key, int fallback)
{
    const auto found = options.find(key);
    return found == options.end() ? fallback : found->second;
}

void HeadlessPlatform::write_option(const std::string& key, int value)
{
    options[key] = value;
    ++option_writes;
}

std::string HeadlessPlatform::read_text_option(const std::string& key, const std::string& fallback)
{
    const auto found = text_options.find(key);
    return found == text_options.end() ? fallback : found->second;
}

void HeadlessPlatform::write_text_option(const std::string& key, const std::string& value)
{
    text_options[key] = value;
    ++option_writes;
}

void HeadlessPlatform::run_posted()
{
    while (true) {
        std::function<void()> task;
        {
            std::lock_guard lock(posted_mutex_);
            if (posted_.empty()) return;
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        task();
    }
}

void HeadlessPlatform::run_due_timers()
{
    for (std::size_t i = 0; i < timers.size();) {
        if (timers[i].due > now) {
            ++i;
            continue;
        }
        auto task = std::move(timers[i].task);
        timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        task();
        i = 0;
    }
}

void HeadlessPlatform::advance(std::int64_t ms)
{
    now += ms;
    run_due_timers();
    settle();
}

void HeadlessPlatform::finish_advice()
{
    wait_for_advice();
    settle();
}

void HeadlessPlatform::deliver_advice()
{
    wait_for_advice();
    run_posted();
}

bool HeadlessPlatform::advice_until(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        settle();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string HeadlessPlatform::open_file_dialog(const std::string& title, const std::string& filter,
                                               const std::string& start_dir)
{
    dialogs.push_back({title, filter, start_dir, {}});
    if (dialog_answers.empty()) return "";
    std::string answer = dialog_answers.front();
    dialog_answers.pop_front();
    return answer;
}

std::string HeadlessPlatform::save_file_dialog(const std::string& title, const std::string& filter,
                                               const std::string& start_dir, const std::string& suffix)
{
    std::string answer = open_file_dialog(title, filter, start_dir);
    dialogs.back().suffix = suffix;
    return answer;
}

void HeadlessPlatform::busy_pointer(bool on)
{
    ++busy_pointer_calls;
    busy_pointer_on = on;
}

bool HeadlessPlatform::load_image(const std::string& path, Image& image, std::string& error)
{
    auto found = image_files.find(path);
    if (found == image_files.end()) {
        error = "Die Datei ist kein lesbares Bild.";
        return false;
    }
    image = found->second;
    return true;
}

void HeadlessPlatform::open_about_form()
{
    ++about_forms;
    open_form_closed_ = frm1_Close;
    close_form();
}

void HeadlessPlatform::open_preferences_form(const PreferencesForm& controls)
{
    preferences_forms.push_back(controls);
    open_form_closed_ = frm2_Close;
    PreferencesForm form = controls;
    if (on_preferences) on_preferences(form);
    if (open_form_closed_) close_form();
}

void HeadlessPlatform::close_form()
{
    ++close_requests;
    if (auto closed = open_form_closed_) {
        open_form_closed_ = nullptr;
        closed();
    }
}

void HeadlessPlatform::settle()
{
    run_posted();
    run_due_timers();
    for (int guard = 0; guard < 100000 && paint_pending(); ++guard) {
        run_pending_paint();
        run_posted();
    }
}

bool HeadlessPlatform::has_text(const std::string& text) const
{
    for (const TextCall& call : texts)
        if (call.text == text) return true;
    return false;
}

std::vector<std::string> HeadlessPlatform::texts_at(int x, int y) const
{
    std::vector<std::string> found;
    for (const TextCall& call : texts)
        if (call.x == x && call.y == y && call.w == 0) found.push_back(call.text);
    return found;
}

std::string HeadlessPlatform::text_at(int x, int y) const
{
    const std::vector<std::string> found = texts_at(x, y);
    return found.empty() ? "<none>" : found.back();
}

const std::string& program_dir()
{
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("tobrix-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::ofstream(path / "Tobrix.txt") << "Tobrix\nDie Regeln.\n";
        return path.string() + "/";
    }();
    return dir;
}

void reset_program(HeadlessPlatform& p) { reset_program(p, Folders{program_dir(), "", ""}); }

void reset_program(HeadlessPlatform& p, const Folders& folders)
{
    stop_advice();
    reset_reviews();
    set_platform(&p);
    reset_paint_state();
    reset_table();
    Image& backs = p.image_files[folders.program + backs_file];
    if (backs.empty()) backs = back_test_image();
    for (const char* name : design_files) {
        Image& design = p.image_files[folders.program + name];
        if (design.empty()) design = card_test_image();
    }
    startup_begin(folders);
    startup_finish();
    p.settle();
    p.texts.clear();
}

std::uint32_t card_test_colour(int code)
{
    return 0xFF000000u | static_cast<std::uint32_t>(0x010203 * (code + 1));
}

namespace {

Image drawn_card_image(int width, int height)
{
    Image image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int code = (y / 96) * 13 + x / 62;
            image.pixels[y * width + x] = card_test_colour(code);
        }
    return image;
}

}  // namespace

// The images of the usual sizes are drawn once: every test's reset of the program loads them
// again.
Image card_test_image(int width, int height)
{
    static const Image usual = drawn_card_image(806, 384);
    return width == usual.width && height == usual.height ? usual : drawn_card_image(width, height);
}

Image back_test_image()
{
    static const Image backs = [] {
        Image image{124, 96, std::vector<std::uint32_t>(124 * 96)};
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 124; ++x)
                image.pixels[y * 124 + x] = x < 62 ? 0xFF0000AAu : 0xFFAA0000u;
        return image;
    }();
    return backs;
}

}  // namespace tobrix::test
