#include "event_script.h"

#include <iterator>

#include "base/record.h"
#include "base/texts.h"
#include "dialogs/dialogs.h"
#include "shell/input.h"

namespace tobrix::test {

void send_event(HeadlessPlatform& p, const std::function<int(int)>& next)
{
    static const int keys[] = {'C',        'D',
                               'E',        'G',
                               'I',        'K',
                               'M',        'N',
                               'O',        'R',
                               'S',        'T',
                               'U',        'V',
                               'W',        'X',
                               'Y',        'Z',
                               '1',        '5',
                               '7',        '9',
                               key::enter, key::esc,
                               key::space, key::backspace,
                               key::del,   key::f11,
                               key::f12,   key::numpad_0 + 3,
                               'A',        'Q'};
    p.dialog_answers.assign(1, next(2) ? program_dir() + "Set.bmp" : std::string());
    switch (next(5)) {
    case 0: Win_1_KeyDown(keys[next(static_cast<int>(std::size(keys)))], next(8)); break;
    case 1: Win_1_MouseDown(1, 0, next(700) - 30, next(480) - 30); break;
    case 2: Win_1_MenuEvent(next(34)); break;
    case 3: cmdbut_Click(next(5)); break;
    default: Win_1_MouseDblClick(1, 0, next(640), next(420)); break;
    }
    p.settle();
}

std::string shell_inconsistency(const HeadlessPlatform& p)
{
    const int overlays = rec.info_view + rec.stats_view + rec.card_view;
    const struct {
        bool holds;
        const char* rule;
    } rules[] = {
        {overlays <= 1, "at most one overlay view is open"},
        {p.buttons_visible == (overlays == 0), "the buttons show exactly while no overlay is open"},
        {p.info_visible == (rec.info_view == 1), "the info controls show with the info view"},
        {rec.game_state >= 1 && rec.game_state <= 6 && rec.game_state != 5, "the game state is known"},
        {rec.card_design >= 0 && rec.card_design < rec.design_count, "the current design is loaded"},
        {rec.checked_design_item == menu::design_1 + rec.card_design, "the check mark follows the design"},
        {p.menu_checked[menu::design_1] + p.menu_checked[menu::design_2] + p.menu_checked[menu::design_3] ==
             1,
         "one design entry is checked"},
        {rec.back_design == 0 || rec.back_design == 1, "the back is 0 or 1"},
        {rec.busy == 0 && rec.key_pile == 0, "no pause or pile key outlives its event"},
        {rec.pause_ms <= max_pause_ms, "the pause is at most the Preferences' longest"},
    };
    for (const auto& r : rules)
        if (!r.holds) return r.rule;
    return "";
}

}  // namespace tobrix::test
