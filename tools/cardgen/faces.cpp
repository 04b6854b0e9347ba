#include "faces.h"

#include "suits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace cardgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kOutline{40, 36, 34};

// The index lives in this box; the games that overlap cards show little more.
constexpr int kIndexX0 = 2, kIndexY0 = 2, kIndexX1 = 16, kIndexY1 = 32;
constexpr double kIndexCentreX = 0.5 * (kIndexX0 + kIndexX1);
constexpr double kIndexMaxW = 12.0;

void set_index_font(cairo_t* cr)
{
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14.0);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

void draw_index(cairo_t* cr, const FaceDesign& d, int rank, Suit suit)
{
    const Rgb ink = d.suit_ink[static_cast<int>(suit)];
    set_colour(cr, ink);
    set_index_font(cr);

    // Scale the font so that capitals have the wanted height, and share one
    // baseline for all ranks.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "K", &cap);
    const double size = 14.0 * d.rank_cap / -cap.y_bearing;
    cairo_set_font_size(cr, size);

    const std::string& label = d.ranks[rank - 1];
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    if (ext.width > kIndexMaxW) {
        // Two-digit ranks are squeezed sideways rather than shrunk, so they
        // keep the height of the other indices.
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, size * kIndexMaxW / ext.width, size);
        cairo_set_font_matrix(cr, &m);
        cairo_text_extents(cr, label.c_str(), &ext);
    }
    const double baseline = kIndexY0 + 1 + d.rank_cap;
    const double x = std::round(kIndexCentreX - (ext.x_bearing + ext.width / 2));
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, label.c_str());

    const double sy = baseline + 2.5 + d.index_suit_h / 2;
    fill_suit(cr, suit, kIndexCentreX, sy, d.index_suit_w, d.index_suit_h);
}

// Turns the index box by 180° into the opposite corner, pixel for pixel, so
// both corners are identical however the rasteriser rounds. `percent` is the
// size the card is drawn at.
void mirror_index(cairo_surface_t* card, int percent)
{
    const auto at = [percent](int v) { return v * percent / 100; };
    const int card_w = at(kCardW), card_h = at(kCardH);
    cairo_surface_flush(card);
    unsigned char* data = cairo_image_surface_get_data(card);
    const int stride = cairo_image_surface_get_stride(card);
    auto px = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    };
    for (int y = at(kIndexY0); y < at(kIndexY1); ++y)
        for (int x = at(kIndexX0); x < at(kIndexX1); ++x)
            px(card_w - 1 - x, card_h - 1 - y) = px(x, y);
    cairo_surface_mark_dirty(card);
}

// Pip centres of the number cards in three columns; pips below the middle
// are turned, as on printed cards.
struct Pip {
    double x, y;
};

std::vector<Pip> pip_layout(const FaceDesign& d, int rank)
{
    const double C = 31.0, L = C - d.pip_dx, R = C + d.pip_dx;
    const double M = 48.0, T = d.pip_top, B = 2 * M - T;
    const double Q1 = T + (B - T) / 3, Q2 = T + 2 * (B - T) / 3;
    std::vector<Pip> p;
    auto pair = [&](double y) {
        p.push_back({L, y});
        p.push_back({R, y});
    };
    switch (rank) {
    case 2: p = {{C, T}, {C, B}}; break;
    case 3: p = {{C, T}, {C, M}, {C, B}}; break;
    case 4:
        pair(T);
        pair(B);
        break;
    case 5:
        pair(T);
        pair(B);
        p.push_back({C, M});
        break;
    case 6:
        pair(T);
        pair(M);
        pair(B);
        break;
    case 7:
        pair(T);
        pair(M);
        pair(B);
        p.push_back({C, (T + M) / 2});
        break;
    case 8:
        pair(T);
        pair(M);
        pair(B);
        p.push_back({C, (T + M) / 2});
        p.push_back({C, (M + B) / 2});
        break;
    case 9:
        pair(T);
        pair(Q1);
        pair(Q2);
        pair(B);
        p.push_back({C, M});
        break;
    case 10:
        pair(T);
        pair(Q1);
        pair(Q2);
        pair(B);
        p.push_back({C, (T + Q1) / 2});
        p.push_back({C, (Q2 + B) / 2});
        break;
    default: break;
    }
    return p;
}

void draw_pips(cairo_t* cr, const FaceDesign& d, int rank, Suit suit)
{
    set_colour(cr, d.suit_ink[static_cast<int>(suit)]);
    for (const Pip& p : pip_layout(d, rank))
        fill_suit(cr, suit, p.x, p.y, d.pip_w, d.pip_h, p.y > 48.5);
}

void draw_ace(cairo_t* cr, const FaceDesign& d, Suit suit)
{
    const Rgb ink = d.suit_ink[static_cast<int>(suit)];
    if (suit == Suit::spades) {
        // The ace of spades carries the traditional ornament: a large pip in a ring.
        set_colour(cr, mix(ink, kWhite, 0.55));
        cairo_set_line_width(cr, 0.8);
        cairo_arc(cr, 31, 48, 19.5, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, 31, 48, 17.5, 0, 2 * kPi);
        cairo_stroke(cr);
        set_colour(cr, ink);
        fill_suit(cr, suit, 31, 48, 24, 27);
    } else {
        set_colour(cr, ink);
        fill_suit(cr, suit, 31, 48, 22, 25);
    }
}

//
// A double-ended portrait: the upper half is drawn, then drawn again turned
// by 180° about the card's centre. The halves meet on a slanted line through
// the centre, which the turn maps onto itself.

constexpr double kFrameX0 = 16.5, kFrameX1 = 45.5, kFrameY0 = 6.5, kFrameY1 = 89.5;
constexpr double kSlant = -0.22;  // slope of the dividing line

double divide_y(double x) { return 48.0 + kSlant * (x - 31.0); }

void fill_stroke(cairo_t* cr, Rgb fill, double line = 0.7)
{
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, kOutline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void dot(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

struct Court {
    const FaceDesign& d;
    Suit suit;
    Rgb robe, trim, hair;
};

void draw_robe(cairo_t* cr, const Court& c)
{
    // Shoulders and robe, past the dividing line; the clip cuts them there.
    cairo_move_to(cr, 18.6, 56);
    cairo_line_to(cr, 18.6, 37.5);
    cairo_curve_to(cr, 18.9, 32.8, 22.2, 30.2, 27, 29.8);
    cairo_line_to(cr, 35, 29.8);
    cairo_curve_to(cr, 39.8, 30.2, 43.1, 32.8, 43.4, 37.5);
    cairo_line_to(cr, 43.4, 56);
    cairo_close_path(cr);
    fill_stroke(cr, c.robe);

    // Front panel with gold edges and buttons.
    cairo_rectangle(cr, 28.4, 32, 5.2, 24);
    fill_stroke(cr, c.trim, 0.5);
    set_colour(cr, c.d.gold);
    for (double y = 38.5; y < 52; y += 4)
        dot(cr, 31, y, 0.9);

    // A suit emblem on the robe, white so it reads on any robe colour.
    set_colour(cr, kWhite);
    fill_suit(cr, c.suit, 22.8, 42.5, 5.0, 5.5);
}

void draw_collar(cairo_t* cr, const Court& c, Rgb fill, bool ermine)
{
    cairo_move_to(cr, 21.5, 30.4);
    cairo_curve_to(cr, 25, 33.6, 37, 33.6, 40.5, 30.4);
    cairo_line_to(cr, 42.8, 32.6);
    cairo_curve_to(cr, 38, 38.6, 24, 38.6, 19.2, 32.6);
    cairo_close_path(cr);
    fill_stroke(cr, fill, 0.6);
    if (ermine) {
        set_colour(cr, kOutline);
        for (double x : {22.5, 26.5, 31.0, 35.5, 39.5}) {
            const double y = (x == 31.0) ? 35.3 : (x < 24 || x > 38) ? 33.4 : 34.8;
            dot(cr, x, y, 0.55);
        }
    } else {
        set_colour(cr, c.trim);
        for (double x : {24.5, 31.0, 37.5})
            dot(cr, x, (x == 31.0) ? 35.2 : 34.4, 0.75);
    }
}

void draw_face(cairo_t* cr, const Court& c)
{
    cairo_rectangle(cr, 29.2, 25.5, 3.6, 5);
    fill_stroke(cr, c.d.skin, 0.5);
    ellipse(cr, 31, 21.8, 4.7, 5.4);
    fill_stroke(cr, c.d.skin);
    set_colour(cr, kOutline);
    dot(cr, 29.3, 21.4, 0.6);
    dot(cr, 32.7, 21.4, 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, 30.1, 24.6);
    cairo_line_to(cr, 31.9, 24.6);
    cairo_stroke(cr);
}

// A hand at the robe's side and the staff it holds.
void hand_with_staff(cairo_t* cr, const Court& c, double top)
{
    set_colour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 40.5, top);
    cairo_line_to(cr, 40.5, 47);
    cairo_stroke(cr);
    ellipse(cr, 40.5, 39.5, 1.9, 1.7);
    fill_stroke(cr, c.d.skin, 0.5);
}

void draw_king(cairo_t* cr, const Court& c)
{
    hand_with_staff(cr, c, 12.0);
    // Sceptre head: a gold orb with a cross.
    cairo_arc(cr, 40.5, 11.5, 1.8, 0, 2 * kPi);
    fill_stroke(cr, c.d.gold, 0.5);
    draw_collar(cr, c, kWhite, true);
    draw_face(cr, c);
    // Beard and moustache.
    cairo_move_to(cr, 26.4, 22.5);
    cairo_curve_to(cr, 26.6, 27.5, 28.4, 31.0, 31.0, 32.0);
    cairo_curve_to(cr, 33.6, 31.0, 35.4, 27.5, 35.6, 22.5);
    cairo_curve_to(cr, 34.8, 25.4, 33.6, 26.0, 31.0, 26.0);
    cairo_curve_to(cr, 28.4, 26.0, 27.2, 25.4, 26.4, 22.5);
    cairo_close_path(cr);
    fill_stroke(cr, c.hair, 0.5);
    // Crown: three points with pearls and a jewel in the band.
    cairo_move_to(cr, 26.0, 18.6);
    cairo_line_to(cr, 25.0, 11.5);
    cairo_line_to(cr, 28.2, 14.4);
    cairo_line_to(cr, 31.0, 9.5);
    cairo_line_to(cr, 33.8, 14.4);
    cairo_line_to(cr, 37.0, 11.5);
    cairo_line_to(cr, 36.0, 18.6);
    cairo_close_path(cr);
    fill_stroke(cr, c.d.gold);
    set_colour(cr, c.trim);
    dot(cr, 31, 16.4, 1.0);
    set_colour(cr, kWhite);
    for (double x : {25.0, 31.0, 37.0})
        dot(cr, x, x == 31.0 ? 9.5 : 11.5, 0.7);
}

void draw_queen(cairo_t* cr, const Court& c)
{
    hand_with_staff(cr, c, 15.0);
    // A flower on a long stem instead of a sceptre.
    set_colour(cr, c.trim);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        dot(cr, 40.5 + 1.5 * std::cos(a), 13.0 + 1.5 * std::sin(a), 1.1);
    }
    set_colour(cr, c.d.gold);
    dot(cr, 40.5, 13.0, 0.8);
    // Long hair falling behind the face onto the shoulders.
    cairo_move_to(cr, 31, 15.6);
    cairo_curve_to(cr, 25.2, 15.6, 25.0, 20.5, 25.2, 24.5);
    cairo_curve_to(cr, 25.3, 28.0, 24.5, 30.5, 23.2, 32.2);
    cairo_line_to(cr, 38.8, 32.2);
    cairo_curve_to(cr, 37.5, 30.5, 36.7, 28.0, 36.8, 24.5);
    cairo_curve_to(cr, 37.0, 20.5, 36.8, 15.6, 31, 15.6);
    cairo_close_path(cr);
    fill_stroke(cr, c.hair, 0.5);
    draw_collar(cr, c, c.d.gold, false);
    draw_face(cr, c);
    // Fringe, then the tiara with a raised centre and a jewel.
    cairo_move_to(cr, 26.4, 20.0);
    cairo_curve_to(cr, 27.0, 16.8, 35.0, 16.8, 35.6, 20.0);
    cairo_curve_to(cr, 33.0, 18.8, 29.0, 18.8, 26.4, 20.0);
    cairo_close_path(cr);
    fill_stroke(cr, c.hair, 0.4);
    cairo_move_to(cr, 26.5, 18.2);
    cairo_curve_to(cr, 27.6, 16.4, 28.8, 15.9, 29.6, 15.7);
    cairo_line_to(cr, 31.0, 11.8);
    cairo_line_to(cr, 32.4, 15.7);
    cairo_curve_to(cr, 33.2, 15.9, 34.4, 16.4, 35.5, 18.2);
    cairo_curve_to(cr, 33.5, 17.2, 28.5, 17.2, 26.5, 18.2);
    cairo_close_path(cr);
    fill_stroke(cr, c.d.gold, 0.5);
    set_colour(cr, c.trim);
    dot(cr, 31, 15.5, 0.8);
}

void draw_jack(cairo_t* cr, const Court& c)
{
    hand_with_staff(cr, c, 14.0);
    // Halberd-like staff head: a gold leaf.
    cairo_move_to(cr, 40.5, 8.5);
    cairo_curve_to(cr, 42.4, 11, 42.4, 13.2, 40.5, 15.5);
    cairo_curve_to(cr, 38.6, 13.2, 38.6, 11, 40.5, 8.5);
    cairo_close_path(cr);
    fill_stroke(cr, c.d.gold, 0.5);
    // Short hair to the jaw.
    cairo_move_to(cr, 26.0, 26.0);
    cairo_curve_to(cr, 25.2, 21.5, 25.8, 16.8, 31.0, 16.6);
    cairo_curve_to(cr, 36.2, 16.8, 36.8, 21.5, 36.0, 26.0);
    cairo_close_path(cr);
    fill_stroke(cr, c.hair, 0.5);
    draw_collar(cr, c, c.d.gold, false);
    draw_face(cr, c);
    // Feather rising from the cap.
    cairo_move_to(cr, 33.0, 15.5);
    cairo_curve_to(cr, 33.0, 11.0, 30.5, 8.5, 26.0, 8.0);
    cairo_curve_to(cr, 28.0, 10.0, 29.8, 13.0, 30.4, 16.0);
    cairo_close_path(cr);
    fill_stroke(cr, c.trim, 0.5);
    // Flat cap with a gold band.
    cairo_move_to(cr, 24.6, 18.2);
    cairo_curve_to(cr, 24.6, 13.2, 37.4, 13.2, 37.4, 18.2);
    cairo_close_path(cr);
    fill_stroke(cr, c.robe);
    cairo_rectangle(cr, 25.0, 17.2, 12.0, 1.8);
    fill_stroke(cr, c.d.gold, 0.5);
}

void draw_court_half(cairo_t* cr, const FaceDesign& d, int rank, Suit suit)
{
    const int s = static_cast<int>(suit);
    Court c{d, suit, d.robe[s], d.trim[s], d.hair};
    if (rank == 11) c.hair = mix(d.hair, d.gold, 0.5);
    if (rank == 13) c.hair = mix(d.hair, kWhite, 0.45);

    cairo_save(cr);
    cairo_move_to(cr, kFrameX0, kFrameY0);
    cairo_line_to(cr, kFrameX1, kFrameY0);
    cairo_line_to(cr, kFrameX1, divide_y(kFrameX1));
    cairo_line_to(cr, kFrameX0, divide_y(kFrameX0));
    cairo_close_path(cr);
    cairo_clip(cr);
    draw_robe(cr, c);
    switch (rank) {
    case 11: draw_jack(cr, c); break;
    case 12: draw_queen(cr, c); break;
    default: draw_king(cr, c); break;
    }
    // The suit in the picture's corner beside the index.
    set_colour(cr, d.suit_ink[s]);
    fill_suit(cr, suit, 20.6, 11.5, 5.6, 6.2);
    cairo_restore(cr);
}

void draw_court(cairo_t* cr, const FaceDesign& d, int rank, Suit suit)
{
    cairo_rectangle(cr, kFrameX0, kFrameY0, kFrameX1 - kFrameX0, kFrameY1 - kFrameY0);
    set_colour(cr, d.tint);
    cairo_fill(cr);

    draw_court_half(cr, d, rank, suit);
    cairo_save(cr);
    cairo_translate(cr, kCardW, kCardH);
    cairo_rotate(cr, kPi);
    draw_court_half(cr, d, rank, suit);
    cairo_restore(cr);

    set_colour(cr, d.frame);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, kFrameX0, divide_y(kFrameX0));
    cairo_line_to(cr, kFrameX1, divide_y(kFrameX1));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, kFrameX0, kFrameY0, kFrameX1 - kFrameX0, kFrameY1 - kFrameY0);
    cairo_stroke(cr);
}

// One card on a surface of its own: the corner copy needs the card's own pixels.
cairo_surface_t* render_card(const FaceDesign& d, int code, int percent)
{
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCardW * percent / 100, kCardH * percent / 100);
    cairo_t* cr = cairo_create(s);
    // The same drawing at any size: everything below is in the pixels of the 62 x 96 card.
    if (percent != 100) cairo_scale(cr, percent / 100.0, percent / 100.0);
    set_colour(cr, kWhite);
    cairo_paint(cr);

    const int rank = code / 4 + 1;
    const auto suit = static_cast<Suit>(code % 4);
    if (rank == 1)
        draw_ace(cr, d, suit);
    else if (rank <= 10)
        draw_pips(cr, d, rank, suit);
    else
        draw_court(cr, d, rank, suit);
    draw_index(cr, d, rank, suit);

    card_outline(cr, 0.5, 4.0);
    set_colour(cr, d.border);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    }
    mirror_index(s, percent);
    return s;
}

}  // namespace

void card_outline(cairo_t* cr, double inset, double radius)
{
    rounded_rect(cr, inset, inset, kCardW - inset, kCardH - inset, radius);
}

Image render_faces(const FaceDesign& d, int percent)
{
    const auto at = [percent](int v) { return v * percent / 100; };
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, at(kSheetW), at(kSheetH));
    cairo_t* cr = cairo_create(sheet);
    for (int code = 0; code < 52; ++code) {
        cairo_surface_t* card = render_card(d, code, percent);
        // Integer offsets: the card is copied pixel for pixel.
        cairo_set_source_surface(cr, card, at(kCardW * (code % 13)), at(kCardH * (code / 13)));
        cairo_paint(cr);
        cairo_surface_destroy(card);
    }
    cairo_destroy(cr);
    Image img = image_from_surface(sheet);
    cairo_surface_destroy(sheet);
    return img;
}

namespace {

const std::array<std::string, 13> kEnglishRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
const std::array<std::string, 13> kGermanRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                  "8", "9", "10", "B", "D", "K"};

FaceDesign base_design()
{
    FaceDesign d;
    d.ranks = kEnglishRanks;
    d.rank_cap = 10.0;
    d.index_suit_w = 9.0;
    d.index_suit_h = 10.0;
    d.pip_w = 9.5;
    d.pip_h = 10.5;
    d.pip_dx = 9.0;
    d.pip_top = 16.0;
    d.border = Rgb{70, 70, 76};
    d.frame = Rgb{40, 60, 130};
    d.gold = Rgb{236, 188, 50};
    d.skin = Rgb{252, 222, 190};
    d.hair = Rgb{120, 74, 36};
    d.tint = Rgb{252, 248, 232};
    return d;
}

constexpr Rgb kBlack{22, 22, 26};
constexpr Rgb kRed{204, 22, 34};
constexpr Rgb kBlue{40, 70, 160};
constexpr Rgb kGreen{16, 128, 52};

}  // namespace

FaceDesign classic_design()
{
    FaceDesign d = base_design();
    d.suit_ink = {kBlack, kRed, kRed, kBlack};
    // The traditional court colours: red and blue robes, never black.
    d.robe = {kBlue, kRed, kRed, kBlue};
    d.trim = {kRed, kBlue, d.gold, d.gold};
    return d;
}

FaceDesign four_colour_design()
{
    FaceDesign d = base_design();
    d.ranks = kGermanRanks;
    const Rgb orange{232, 120, 0};
    d.suit_ink = {kBlack, orange, kRed, kGreen};
    // Robes in the suit colour, so the colour code holds on the pictures too.
    d.robe = {Rgb{78, 78, 86}, orange, kRed, kGreen};
    d.trim = {kRed, kBlue, kBlue, kRed};
    return d;
}

FaceDesign large_index_design()
{
    FaceDesign d = base_design();
    d.ranks = kGermanRanks;
    // Spades black, hearts red, diamonds blue, clubs green.
    const Rgb blue{30, 80, 190};
    d.suit_ink = {kGreen, blue, kRed, kBlack};
    d.robe = {kGreen, blue, kRed, Rgb{78, 78, 86}};
    d.trim = {kRed, kRed, blue, kRed};
    d.rank_cap = 12.0;
    d.index_suit_w = 11.0;
    d.index_suit_h = 12.0;
    // Smaller pips, pulled in, to leave room for the big corners.
    d.pip_w = 8.5;
    d.pip_h = 9.5;
    d.pip_dx = 8.0;
    d.pip_top = 17.5;
    d.frame = kBlack;
    return d;
}

std::vector<Rgb> design_inks(const FaceDesign& d)
{
    std::vector<Rgb> inks;
    auto add = [&](Rgb c) {
        if (std::find(inks.begin(), inks.end(), c) == inks.end()) inks.push_back(c);
    };
    for (Rgb c : d.suit_ink)
        add(c);
    add(kOutline);
    add(d.border);
    add(d.frame);
    add(d.gold);
    add(d.skin);
    add(d.hair);
    add(mix(d.hair, d.gold, 0.5));
    add(mix(d.hair, kWhite, 0.45));
    for (Rgb c : d.robe)
        add(c);
    for (Rgb c : d.trim)
        add(c);
    add(d.tint);
    return inks;
}

}  // namespace cardgen
