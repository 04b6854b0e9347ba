// The fan patience "Solitare": one-click moves to the foundations and onto the piles, redeals.
#pragma once

namespace tobrix {

void solitaire_paint();

// The steps of the Solitaire commands (the codes of the same names are in app/command.h).
namespace solitaire {
void cmd_new_solitaire();
void cmd_redeal();
void cmd_solitaire_move();
}  // namespace solitaire

}  // namespace tobrix
