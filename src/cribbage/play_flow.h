// A cribbage game from the deal to the winner: the commands' steps, laying a card, the
// computer's turns and the show.
#pragma once

namespace tobrix {

// The modes of lay_card: drawn at once with its pause, or left to the next repaint.
constexpr int lay_quietly = 0;
constexpr int lay_animated = 1;
void lay_card(int animate);
// At most one computer play, or the show; runs inside the play table's repaint.
void continue_play();

// The steps of the cribbage commands (the codes of the same names are in shell/command.h).
namespace cribbage {
void cmd_new_cribbage();
void cmd_crib_pick();
void cmd_crib_unpick();
void cmd_crib_confirm();
void cmd_play_card();
void cmd_next_hand();
}  // namespace cribbage

}  // namespace tobrix
