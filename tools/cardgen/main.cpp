// tobrix-cardgen: draws the card faces and backs and writes the images the
// program loads from its own folder.
//
//   tobrix-cardgen OUTDIR             writes back.gif, Tobrix.gif, TobrixMB.gif,
//                                     the same drawn larger for the larger tables
//                                     (back@200.png and so on), cardsets/Tobrix-Gross.bmp
//                                     and the program's icons in icons/hicolor/
//   tobrix-cardgen OUTDIR --preview   also writes PNG previews to OUTDIR/preview
//   tobrix-cardgen DIR --test-decks   writes only the SVG decks the tests load
#include "backs.h"
#include "faces.h"
#include "icon.h"
#include "palette.h"
#include "svg_decks.h"
#include "writers.h"

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace cardgen;

namespace {

// Candidates: 24 steps from each ink to white, four between two inks, 32
// greys. Returns the image as the GIF holds it, for the previews.
Image write_indexed(const fs::path& file, const Image& img, const std::vector<Rgb>& inks)
{
    Palette palette(inks, 24, 4, 32);
    palette.fit(img);
    write_gif(file.string(), img, palette);
    Image shown = img;
    for (Rgb& p : shown.pixels)
        p = palette.colours()[palette.nearest(p)];
    return shown;
}

// Copies rectangles out of a sheet the way the program does and writes the
// result enlarged, so single pixels can be judged.
struct Copy {
    int sx, sy, w, h, dx, dy;
};

void write_preview(const fs::path& file, const Image& sheet, int w, int h, const std::vector<Copy>& copies,
                   int zoom)
{
    cairo_surface_t* src = surface_from_image(sheet);
    cairo_surface_t* table = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
    cairo_t* cr = cairo_create(table);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, zoom, zoom);
    for (const Copy& c : copies) {
        cairo_save(cr);
        cairo_rectangle(cr, c.dx, c.dy, c.w, c.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, src, c.dx - c.sx, c.dy - c.sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(table, file.string().c_str());
    cairo_surface_destroy(table);
    cairo_surface_destroy(src);
}

void write_previews(const fs::path& dir, const std::string& name, const Image& sheet)
{
    auto cell = [](int c) { return std::pair{kCardW * (c % 13), kCardH * (c / 13)}; };
    write_preview(dir / (name + ".png"), sheet, sheet.width, sheet.height,
                  {{0, 0, sheet.width, sheet.height, 0, 0}}, sheet.width < kSheetW ? 4 : 2);
    if (sheet.width != kSheetW) return;
    // Card viewer: the left 49 columns of every card.
    std::vector<Copy> viewer;
    for (int c = 0; c < 52; ++c) {
        auto [x, y] = cell(c);
        viewer.push_back({x, y, 49, kCardH, 2 + 49 * (c % 13), 2 + 96 * (c / 13)});
    }
    write_preview(dir / (name + "-viewer.png"), sheet, 640, 388, viewer, 2);
    // Patience fans: cards 16 pixels apart, only the last one whole.
    std::vector<Copy> fans;
    for (int c = 0; c < 52; ++c) {
        auto [x, y] = cell(c);
        const int fan = c / 4, pos = c % 4;
        const int dx = 4 + (fan % 7) * 112 + 16 * pos, dy = 4 + (fan / 7) * 100;
        fans.push_back({x, y, pos == 3 ? kCardW : 16, kCardH, dx, dy});
    }
    write_preview(dir / (name + "-fans.png"), sheet, 784, 304, fans, 2);
    // Poker Square: the top 78 rows.
    std::vector<Copy> grid;
    for (int c = 0; c < 52; ++c) {
        auto [x, y] = cell(c);
        grid.push_back({x, y, kCardW, 78, 2 + 64 * (c % 13), 2 + 80 * (c / 13)});
    }
    write_preview(dir / (name + "-poker.png"), sheet, 836, 324, grid, 2);
    // A few cards large: an ace, a ten, one of each court and the narrow ranks.
    std::vector<Copy> close;
    const int picks[] = {3, 37, 38, 41, 46, 51, 25, 17};
    for (int i = 0; i < 8; ++i) {
        auto [x, y] = cell(picks[i]);
        close.push_back({x, y, kCardW, kCardH, 2 + 64 * (i % 4), 2 + 98 * (i / 4)});
    }
    write_preview(dir / (name + "-close.png"), sheet, 2 + 64 * 4, 2 + 98 * 2, close, 5);
    // The corner index of every rank, clubs and diamonds, as the fans show it.
    std::vector<Copy> corners;
    for (int code = 0; code < 52; ++code) {
        if (code % 4 > 1) continue;
        auto [x, y] = cell(code);
        corners.push_back({x, y, 17, 34, 1 + 18 * (code / 4), 1 + 35 * (code % 4)});
    }
    write_preview(dir / (name + "-index.png"), sheet, 1 + 18 * 13, 1 + 35 * 2, corners, 6);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string option = argc == 3 ? argv[2] : "";
    if (argc < 2 || argc > 3 || (argc == 3 && option != "--preview" && option != "--test-decks")) {
        std::fprintf(stderr, "usage: %s OUTDIR [--preview | --test-decks]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const bool preview = option == "--preview";
    try {
        if (option == "--test-decks") {
            write_test_decks(out);
            return 0;
        }
        fs::create_directories(out / "cardsets");

        const Image backs = write_indexed(out / "back.gif", render_backs(), back_inks());

        const FaceDesign classic = classic_design();
        const Image classic_faces =
            write_indexed(out / "Tobrix.gif", render_faces(classic), design_inks(classic));

        const FaceDesign four = four_colour_design();
        const Image four_faces = write_indexed(out / "TobrixMB.gif", render_faces(four), design_inks(four));

        // Larger tables draw their cards from these: the same drawing at the table's
        // resolution, not the small image enlarged. PNG, as no palette is needed.
        for (const int percent : {TOBRIX_IMAGE_SCALES}) {
            const std::string suffix = "@" + std::to_string(percent) + ".png";
            write_png((out / ("back" + suffix)).string(), render_backs(percent));
            write_png((out / ("Tobrix" + suffix)).string(), render_faces(classic, percent));
            write_png((out / ("TobrixMB" + suffix)).string(), render_faces(four, percent));
        }

        const Image large_faces = render_faces(large_index_design());
        write_bmp((out / "cardsets" / "Tobrix-Gross.bmp").string(), large_faces);

        write_icons(out / "icons" / "hicolor", TOBRIX_APP_ID);

        if (preview) {
            const fs::path dir = out / "preview";
            fs::create_directories(dir);
            write_previews(dir, "back", backs);
            write_previews(dir, "Tobrix", classic_faces);
            write_previews(dir, "TobrixMB", four_faces);
            write_previews(dir, "Tobrix-Gross", large_faces);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tobrix-cardgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
