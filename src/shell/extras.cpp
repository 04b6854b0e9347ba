/*
 * Keeps three on/off options in step across the record, their menu check marks and the stored
 * options, with one description per option driving both toggling and restoring.
 */
#include "shell/extras.h"

#include "base/platform.h"
#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

struct Option {
    const char* key;
    int Record::*value;
    int entry;
};

constexpr Option strong_computer = {"Cribbage/starker_gegner", &Record::strong_computer,
                                    menu::strong_computer};
constexpr Option solvable_only = {"Solitare/nur_loesbare", &Record::solvable_only, menu::solvable_only};
constexpr Option ask_before_abort = {"Spiel/vor_abbruch_fragen", &Record::ask_before_abort,
                                     menu::ask_before_abort};

// Changes the record and the check mark but stores nothing, so restoring at start-up writes no
// option back.
void set(const Option& option, int value)
{
    rec.*option.value = value;
    platform().check_menu(option.entry, value != 0);
}

void toggle(const Option& option)
{
    set(option, rec.*option.value == 0 ? 1 : 0);
    platform().write_option(option.key, rec.*option.value);
}

}  // namespace

void toggle_strong_computer() { toggle(strong_computer); }
void toggle_solvable_only() { toggle(solvable_only); }
void toggle_ask_before_abort() { toggle(ask_before_abort); }

void restore_extras()
{
    // Only a stored 1 counts as on; a missing option or another number, such as 2, becomes 0.
    for (const Option& option : {strong_computer, solvable_only, ask_before_abort})
        set(option, platform().read_option(option.key, 0) == 1 ? 1 : 0);
}

}  // namespace tobrix
