#include "dialogs/dialogs.h"

#include <algorithm>

#include "base/record.h"
#include "base/repaint.h"

namespace tobrix {
namespace {

constexpr int number_ceiling = 1000000;
constexpr int word_limit = 65535;

// The shared modal wait: the platform's form blocks the main window; its close handler
// ends the wait. Closing is an event, which ends each wait at once, so the deadline is only
// a safety net and the wait does not poll.
constexpr int dialog_wait_ms = 60000;

void wait_for_dialog()
{
    while (rec.dialog_closed == 0)
        platform().wait_events(platform().clock_ms() + dialog_wait_ms);
    rec.dialog_closed = 0;
}

int winning_score(const std::string& entry)
{
    int t = std::clamp(leading_number(entry), min_target_score, max_target_score);
    if (cribbage_on_table(rec.game_state))
        t = std::max({t, rec.scores[0] + target_lead, rec.scores[1] + target_lead});
    return std::min(t, word_limit);
}

}  // namespace

int leading_number(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t");
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), number_ceiling);
    return value;
}

std::string ten_characters(const std::string& name)
{
    const std::string padded = name + std::string(name_length, ' ');
    std::size_t end = 0;
    for (std::size_t count = 0; count < name_length && end < padded.size(); ++count) {
        ++end;
        while (end < padded.size() && (static_cast<unsigned char>(padded[end]) & 0xC0) == 0x80)
            ++end;
    }
    return padded.substr(0, end);
}

PreferencesForm preferences_filled()
{
    PreferencesForm form;
    form.pref_back = rec.back_design;
    form.pref_2xne = rec.redeal_limit;
    form.pref_paus = std::to_string(rec.pause_ms);
    form.pref_name = rec.player_name;
    form.pref_gewn = std::to_string(rec.target_score);
    if (rec.first_dealer_mode >= 0 && rec.first_dealer_mode < 4) form.pref_beg[rec.first_dealer_mode] = 1;
    return form;
}

void form_ein()
{
    platform().open_preferences_form(preferences_filled());
    wait_for_dialog();
}

void pref_ok_Click(const PreferencesForm& form)
{
    rec.target_score = winning_score(form.pref_gewn);
    rec.redeal_limit = form.pref_2xne != 0 ? 1 : 0;
    rec.pause_ms = std::clamp(leading_number(form.pref_paus), min_pause_ms, max_pause_ms);
    rec.player_name = ten_characters(form.pref_name);
    const auto selected = std::find(form.pref_beg.begin(), form.pref_beg.end(), 1);
    if (selected != form.pref_beg.end())
        rec.first_dealer_mode = static_cast<int>(selected - form.pref_beg.begin());
    const int back = form.pref_back != 0 ? 1 : 0;
    if (back != rec.back_design) {
        rec.back_design = back;
        repaint();
    }
    platform().close_form();
}

void pref_cc_Click() { platform().close_form(); }

void show_about()
{
    platform().open_about_form();
    wait_for_dialog();
}

void about_ok_Click() { platform().close_form(); }

void frm1_Close() { rec.dialog_closed = -1; }
void frm2_Close() { rec.dialog_closed = -1; }

}  // namespace tobrix
