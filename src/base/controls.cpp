#include "base/controls.h"

#include <array>

#include "base/platform.h"
#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

struct Controls {
    std::array<bool, 5> buttons;  // cribbage, poker, solitaire, redeal, abort
    bool clear_highscore;
    bool redeal;
    bool abort;
};

// A game leaves its own button on, so that the next game of its kind can start, and the
// buttons of the other games off.
constexpr Controls idle = {{true, true, true, false, false}, false, false, false};
constexpr Controls cribbage = {{true, false, false, false, true}, false, false, true};
constexpr Controls poker = {{false, true, false, false, true}, true, false, true};
constexpr Controls solitaire = {{false, false, true, true, true}, false, true, true};

const Controls& controls_of(int game_state)
{
    if (cribbage_on_table(game_state)) return cribbage;
    if (game_state == gs_poker) return poker;
    if (game_state == gs_solitaire) return solitaire;
    return idle;
}

void show_menus(const Controls& c)
{
    platform().enable_menu(menu::clear_highscore, c.clear_highscore);
    platform().enable_menu(menu::redeal, c.redeal);
    platform().enable_menu(menu::abort, c.abort);
}

void show_buttons_of(const Controls& c)
{
    for (int b = 0; b < 5; ++b)
        platform().enable_button(b, c.buttons[b]);
}

}  // namespace

void show_controls_of(int game_state)
{
    show_buttons_of(controls_of(game_state));
    show_menus(controls_of(game_state));
}

void show_start_controls(int game_state)
{
    if (rec.game_state == gs_idle) show_buttons_of(controls_of(game_state));
    show_menus(controls_of(game_state));
}

}  // namespace tobrix
