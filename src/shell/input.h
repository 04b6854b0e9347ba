// Input routing: keys, menu choices, buttons, clicks and double-clicks become commands or
// one of a few direct actions.
#pragma once

namespace tobrix {

// Virtual-key codes: letters 'A'..'Z', digits '0'..'9' and these.
namespace key {
constexpr int backspace = 8;
constexpr int enter = 13;
constexpr int esc = 27;
constexpr int space = 32;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int del = 46;
constexpr int numpad_0 = 96;
constexpr int numpad_9 = 105;
constexpr int f11 = 122;
constexpr int f12 = 123;
}  // namespace key

// Modifier masks, added up.
constexpr int mod_shift = 1;
constexpr int mod_ctrl = 2;
constexpr int mod_alt = 4;

void Win_1_KeyDown(int key_code, int modifiers);
void cmdbut_KeyDown(int button, int key_code, int modifiers);
void Win_1_MenuEvent(int entry);
void Win_1_MouseDown(int button, int modifiers, double x, double y);
void Win_1_MouseDblClick(int button, int modifiers, double x, double y);
void cmdbut_Click(int button);
void cmdinfo_Click();

}  // namespace tobrix
