#include "shell/startup.h"

#include <algorithm>
#include <string_view>

#include "base/controls.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/regular_file.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cards/render.h"
#include "shell/advisor.h"
#include "shell/command.h"
#include "shell/extras.h"
#include "shell/files.h"
#include "shell/game_review.h"
#include "shell/paint.h"
#include "shell/recorder.h"
#include "storage/history_file.h"

#ifndef TOBRIX_DEVELOPER
#define TOBRIX_DEVELOPER 0
#endif

namespace tobrix {
namespace {

constexpr std::size_t info_limit = 1 << 20;
constexpr std::size_t caption_limit = 100;
// A longer line is broken, at its last blank where it has one: the view lays a line out in a
// time that grows with the square of its length (a line of 5 MB took minutes).
constexpr std::size_t line_limit = 1000;
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

unsigned char byte(char ch) { return static_cast<unsigned char>(ch); }
bool continuation(char ch) { return (byte(ch) & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character that starts at i, or 0.
std::size_t utf8_length(const std::string& s, std::size_t i)
{
    const unsigned char c = byte(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    if (n == 0 || s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!continuation(s[i + k])) return 0;
    return n;
}

std::string latin1_to_utf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Keeps tabs and line breaks; other control characters (a binary file) would only garble the view.
std::string without_controls(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') out += ch;
    }
    return out;
}

// UTF-8, each bad byte shown as the replacement character, when its characters beyond ASCII
// outnumber the bad bytes; otherwise Latin-1, which leaves hardly a character valid in UTF-8.
std::string decoded(const std::string& bytes)
{
    std::size_t wide = 0, bad = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes, i);
        bad += n == 0;
        wide += n > 1;
        i += std::max<std::size_t>(n, 1);
    }
    if (bad == 0) return bytes;
    if (wide <= bad) return latin1_to_utf8(bytes);
    std::string text;
    text.reserve(bytes.size() + 2 * bad);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes, i);
        if (n == 0)
            text += replacement_character;
        else
            text.append(bytes, i, n);
        i += std::max<std::size_t>(n, 1);
    }
    return text;
}

std::string with_short_lines(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + s.size() / line_limit);
    std::size_t characters = 0;                  // in the line being written
    std::size_t last_blank = std::string::npos;  // where in `out` that line has its last blank
    std::size_t after_blank = 0;                 // characters after it
    for (char ch : s) {
        if (ch == '\n' || ch == '\r') {
            out += ch;
            characters = 0;
            last_blank = std::string::npos;
            continue;
        }
        if (!continuation(ch)) {
            if (characters == line_limit) {
                if (last_blank != std::string::npos) {
                    out[last_blank] = '\n';
                    characters = after_blank;
                } else {
                    out += '\n';
                    characters = 0;
                }
                last_blank = std::string::npos;
            }
            ++characters;
            ++after_blank;
        }
        if (ch == ' ' || ch == '\t') {
            last_blank = out.size();
            after_blank = 0;
        }
        out += ch;
    }
    return out;
}

// Cuts at a character boundary of the UTF-8 text.
std::string utf8_prefix(const std::string& s, std::size_t bytes)
{
    if (s.size() <= bytes) return s;
    while (bytes > 0 && continuation(s[bytes]))
        --bytes;
    return s.substr(0, bytes);
}

bool load_image_file(const std::string& name, Image& image)
{
    std::string error;
    return platform().load_image(rec.program_dir + name, image, error);
}

void load_info_file()
{
    const FileStart file = read_regular_file(rec.program_dir + rec.texts[text::info_file], info_limit);
    if (!file.regular || file.error != 0) {
        rec.no_info_file = 1;
        platform().enable_menu(menu::info, false);
        return;
    }
    InfoText info = read_info_text(file.bytes);
    if (file.longer) info.text += msg::info_truncated;
    platform().set_info(info.caption, info.text);
}

}  // namespace

InfoText read_info_text(const std::string& bytes)
{
    std::string text = with_short_lines(without_controls(decoded(bytes)));
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string caption = utf8_prefix(text.substr(0, text.find_first_of("\r\n")), caption_limit);
    if (caption.find_first_not_of(" \t") == std::string::npos) caption = msg::info_caption_fallback;
    return {caption, text};
}

bool startup_begin(const std::string& program_dir) { return startup_begin(Folders{program_dir, "", ""}); }

bool startup_begin(const Folders& folders)
{
    // The record starts with the default settings and the start values.
    rec = Record{};
    forget_ended_deal();
    rec.program_dir = folders.program;
    rec.user_dir = folders.user.empty() ? folders.program : folders.user;
    rec.own_dir = folders.own;
    rec.history_file = folders.history.empty() ? "" : folders.history + history_file_name;
    start_history();
    set_paint_routine(paint_table_and_advice);
    set_step_routine(refresh_advice);
    seed_random(startup_seed());

    for (std::size_t i = 0; i < rec.texts.size(); ++i)
        rec.texts[i] = builtin_texts[i];
    for (std::size_t i = 0; i < rec.score_texts.size(); ++i)
        rec.score_texts[i] = builtin_score_texts[i];

    if (!load_image_file(backs_file, rec.back_image)) {
        platform().message(std::string(msg::no_back));
        return false;
    }
    for (const char* name : design_files) {
        if (load_image_file(name, rec.card_designs[rec.design_count])) rec.design_count += 1;
    }
    if (rec.design_count == 0) {
        platform().message(std::string(msg::no_cards));
        return false;
    }
    return true;
}

void startup_finish()
{
    show_controls_of(gs_idle);
    platform().enable_menu(menu::design_3, false);
    if (rec.design_count == 1) platform().enable_menu(menu::design_2, false);
    platform().check_menu(menu::design_1, true);
    rec.checked_design_item = menu::design_1;

    rec.stats[stat::fewest_moves] = stat::no_moves_yet;
    read_statistics_file();

    load_info_file();
    // Settings only: a game stored in the configuration file does not start by itself.
    read_settings_file(rec.user_dir + rec.texts[text::config_file]);

    rec.developer_lock = TOBRIX_DEVELOPER ? 0 : 1;
    restore_extras();
    restore_deck_back();
    restore_advisor();
}

void Win_1_Close()
{
    // No adviser's work may outlive the window it reports to.
    end_advisor();
    stop_advice();
    reset_reviews();
    // The points of a round left unfinished.
    keep_statistics_file(true);
    close_history();
    end_pauses();
    for (int slot = rec.design_count - 1; slot >= 0; --slot)
        rec.card_designs[slot] = Image{};
    rec.back_image = Image{};
}

}  // namespace tobrix
