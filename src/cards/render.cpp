/*
 * Draws card faces, backs and the deck pile by copying cells out of images, and manages up to
 * three card designs. The drawing reads the current design from the shared record at each call, so
 * a change of design or back shows once the table is repainted. Loading a set appends it and then
 * selects it.
 */
#include "cards/render.h"

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"

namespace tobrix {
namespace {

// The cell of card code c in a card-face image: 13 columns by 4 rows in reading order.
int cell_x(int card) { return card_width * (card % 13); }
// Code 17 lies in column 4 of row 1, at x 248 and y 96 of the image.
int cell_y(int card) { return card_height * (card / 13); }

}  // namespace

void draw_card(int card, int x, int y, int h)
{
    blit(rec.card_designs[rec.card_design], cell_x(card), cell_y(card), card_width, h, x, y);
}

namespace {

constexpr const char* option_deck_back = "Karten/rueckseite_des_kartendecks";

}  // namespace

bool design_has_back() { return rec.card_designs[rec.card_design].height >= 5 * card_height; }

// The option may stay on while a design without a fifth row is current; draw_back then uses
// back_image.
bool deck_back_shown() { return rec.deck_back != 0 && design_has_back(); }

void toggle_deck_back()
{
    rec.deck_back = rec.deck_back == 0 ? 1 : 0;
    platform().write_option(option_deck_back, rec.deck_back);
    repaint();
}

// Any stored value other than 1 counts as off.
void restore_deck_back() { rec.deck_back = platform().read_option(option_deck_back, 0) == 1 ? 1 : 0; }

void draw_back(int x, int y, int h)
{
    if (deck_back_shown())
        blit(rec.card_designs[rec.card_design], 0, 4 * card_height, card_width, h, x, y);
    else
        blit(rec.back_image, card_width * rec.back_design, 0, card_width, h, x, y);
}

void draw_deck(int direction)
{
    // Each back covers part of the one before; the last lies at x 552 and y 152 or 168.
    for (int i = 0; i < 5; ++i)
        draw_back(560 - 2 * i, 160 + 2 * i * direction, card_height);
}

void select_design(int n)
{
    if (n >= rec.design_count || n < 0) return;
    rec.card_design = n;
    // Unchecking comes first, so choosing the current design again leaves its mark set.
    platform().check_menu(rec.checked_design_item, false);
    platform().check_menu(menu::design_1 + n, true);
    rec.checked_design_item = menu::design_1 + n;
    repaint();
}

void draw_card_viewer()
{
    draw_edge(0, 0, table_width, 388, edge_etched);
    // The strip below the viewer would otherwise keep pieces of the table under it.
    const std::uint32_t colour = rec.colour;
    erase_box(0, 388, table_width - 1, table_height - 1);
    set_colour(colour);
    const Image& design = rec.card_designs[rec.card_design];
    // At 49 pixels a column, 13 cards end at x 638, and the four rows end at y 385, within the
    // frame.
    for (int c = 0; c < 52; ++c)
        blit(design, cell_x(c), cell_y(c), 49, card_height, 2 + 49 * (c % 13), 2 + 96 * (c / 13));
}

bool load_card_set(const std::string& path)
{
    if (rec.design_count >= 3) return false;
    platform().busy_pointer(true);
    Image image;
    std::string error;
    bool loaded = platform().load_image(path, image, error);
    platform().busy_pointer(false);
    if (!loaded) {
        platform().message(msg::with_args(msg::card_set_unreadable, {path, error}));
        return false;
    }
    // The record changes only after a successful load, so a failed one leaves the designs as they
    // were.
    rec.card_designs[rec.design_count] = std::move(image);
    rec.design_count += 1;
    // The count is already raised: the second design enables entry 19, menu::design_2.
    platform().enable_menu(17 + rec.design_count, true);
    if (rec.design_count == 3) platform().enable_menu(menu::load_cards, false);
    select_design(rec.design_count - 1);
    return true;
}

}  // namespace tobrix
