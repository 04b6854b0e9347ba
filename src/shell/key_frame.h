// Play by keyboard in Poker Square and Solitaire: the arrow keys move a frame over the free
// cells or over the piles' top cards, and Enter places the waiting card in the framed cell or
// clicks the framed card. The frame shows only once an arrow key has been pressed in the game
// on the table, so a player who never presses one sees the table exactly as without it.
#pragma once

namespace tobrix {

// An arrow key (key::left .. key::down): the first shows the frame where it is, the next move
// it. False outside Poker Square and Solitaire.
bool key_frame_arrow(int key_code);
// Enter while the frame is shown: places the waiting card in the framed cell, or clicks the
// framed card. False when the frame is not shown, or no card waits in Poker Square: Enter then
// keeps its own meaning.
bool key_frame_enter();
// A click on the table, before its command: the frame goes to the clicked cell or pile.
void key_frame_follow_click(int x, int y);

// Around the game's paint: a shown frame has the whole table painted, so that its old place is
// drawn anew, and is drawn over it where it is now.
void key_frame_before_paint();
void draw_key_frame();

}  // namespace tobrix
