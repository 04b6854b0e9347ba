// Checks the generated card images as the program will read them: sizes,
// the 13 × 4 cell grid, which card sits in which cell, and the corner index.
//
//   tobrix-cardgen-check DIR     exit 0 if all images in DIR pass
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> px;
    Rgb at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

int failures = 0;

void expect(bool ok, const std::string& what)
{
    if (!ok) {
        ++failures;
        if (failures <= 40) std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

bool read_gif(const std::string& path, Picture& pic)
{
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) return false;
    bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
    if (ok) {
        const SavedImage& img = gif->SavedImages[0];
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        ok = map && img.ImageDesc.Left == 0 && img.ImageDesc.Top == 0 && img.ImageDesc.Width == gif->SWidth &&
             img.ImageDesc.Height == gif->SHeight && !img.ImageDesc.Interlace;
        if (ok) {
            pic.width = gif->SWidth;
            pic.height = gif->SHeight;
            for (int i = 0; i < pic.width * pic.height; ++i) {
                const GifColorType c = map->Colors[img.RasterBits[i]];
                pic.px.push_back({c.Red, c.Green, c.Blue});
            }
        }
    }
    DGifCloseFile(gif, &err);
    return ok;
}

uint32_t le(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Only the form the generator writes: uncompressed 24-bit, bottom-up.
bool read_bmp(const std::string& path, Picture& pic)
{
    std::ifstream f(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (s.size() < 54 || s.compare(0, 2, "BM") != 0) return false;
    const uint32_t offset = le(s, 10, 4);
    const auto w = static_cast<int32_t>(le(s, 18, 4));
    const auto h = static_cast<int32_t>(le(s, 22, 4));
    const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    expect(le(s, 2, 4) == s.size(), path + ": size field matches the file");
    expect(offset == 54 && le(s, 14, 4) == 40, path + ": plain BITMAPINFOHEADER");
    expect(le(s, 26, 2) == 1 && le(s, 28, 2) == 24 && le(s, 30, 4) == 0, path + ": 24 bits, uncompressed");
    if (w <= 0 || h <= 0 || s.size() != offset + row * h) return false;
    pic.width = w;
    pic.height = h;
    pic.px.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = offset + row * (h - 1 - y) + 3 * static_cast<size_t>(x);
            pic.px[static_cast<size_t>(y) * w + x] = {static_cast<unsigned char>(s[at + 2]),
                                                      static_cast<unsigned char>(s[at + 1]),
                                                      static_cast<unsigned char>(s[at])};
        }
    return true;
}

bool ink(Rgb c) { return std::min({c.r, c.g, c.b}) < 100; }
bool white(Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }
bool dark(Rgb c) { return c.r + c.g + c.b < 3 * 140; }

enum class Hue { black, red, orange, green, blue, other };

Hue hue(Rgb c)
{
    if (std::max({c.r, c.g, c.b}) < 80) return Hue::black;
    if (c.r > 150 && c.g < 70 && c.b < 80) return Hue::red;
    if (c.r > 180 && c.g > 80 && c.g < 170 && c.b < 60) return Hue::orange;
    if (c.g > c.r + 60 && c.g > c.b + 40) return Hue::green;
    if (c.b > c.r + 80 && c.b > c.g + 60) return Hue::blue;
    return Hue::other;
}

// The ink of a box: the hue of its most saturated-or-darkest pixels.
Hue box_hue(const Picture& p, int x0, int y0, int x1, int y1)
{
    int counts[6] = {};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ink(p.at(x, y))) ++counts[static_cast<int>(hue(p.at(x, y)))];
    int best = 0;
    for (int i = 1; i < 5; ++i)
        if (counts[i] > counts[best]) best = i;
    return static_cast<Hue>(best);
}

// Separate ink shapes in a box (4-neighbourhood).
int blobs(const Picture& p, int x0, int y0, int x1, int y1)
{
    const int w = x1 - x0, h = y1 - y0;
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    int n = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !ink(p.at(x0 + x, y0 + y))) continue;
            ++n;
            stack.push_back({x, y});
            seen[y * w + x] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    if (seen[ny[k] * w + nx[k]] || !ink(p.at(x0 + nx[k], y0 + ny[k]))) continue;
                    seen[ny[k] * w + nx[k]] = 1;
                    stack.push_back({nx[k], ny[k]});
                }
            }
        }
    return n;
}

// Outline of one 62 × 96 card at (x0, y0): dark edges, cut-off white corners.
void check_outline(const Picture& p, int x0, int y0, const std::string& name)
{
    expect(dark(p.at(x0 + 31, y0)) && dark(p.at(x0 + 31, y0 + 95)) && dark(p.at(x0, y0 + 48)) &&
               dark(p.at(x0 + 61, y0 + 48)),
           name + ": dark border on all four edges");
    expect(white(p.at(x0, y0)) && white(p.at(x0 + 61, y0)) && white(p.at(x0, y0 + 95)) &&
               white(p.at(x0 + 61, y0 + 95)),
           name + ": rounded corners");
}

void check_faces(const std::string& file, const Picture& p, const Hue (&suit_hue)[4])
{
    expect(p.width == 806 && p.height == 384, file + ": 806 x 384");
    if (p.width != 806 || p.height != 384) return;
    for (int c = 0; c < 52; ++c) {
        const int x0 = 62 * (c % 13), y0 = 96 * (c / 13), rank = c / 4 + 1, suit = c % 4;
        const std::string name = file + " card " + std::to_string(c);
        check_outline(p, x0, y0, name);

        // The index must be readable where the games cut cards off.
        // Count ink in the box and in a one- or two-pixel moat right and below it.
        int index_ink = 0, outside = 0;
        for (int y = 2; y < 34; ++y)
            for (int x = 2; x < 17; ++x) {
                if (!ink(p.at(x0 + x, y0 + y))) continue;
                (x < 16 && y < 32 ? index_ink : outside) += 1;
            }
        expect(index_ink > 25, name + ": index in the corner box");
        expect(outside == 0 || rank > 10, name + ": nothing but the index beside it");
        expect(box_hue(p, x0 + 2, y0 + 2, x0 + 16, y0 + 32) == suit_hue[suit],
               name + ": index in the suit's colour");
        bool turned = true;
        for (int y = 2; y < 32; ++y)
            for (int x = 2; x < 16; ++x) {
                const Rgb a = p.at(x0 + x, y0 + y), b = p.at(x0 + 61 - x, y0 + 95 - y);
                turned = turned && a.r == b.r && a.g == b.g && a.b == b.b;
            }
        expect(turned, name + ": bottom index is the top one turned");

        // Number cards: one shape per pip; court cards: a framed picture.
        const bool framed = dark(p.at(x0 + 16, y0 + 30)) && dark(p.at(x0 + 16, y0 + 66)) &&
                            dark(p.at(x0 + 45, y0 + 30)) && dark(p.at(x0 + 45, y0 + 66));
        expect(framed == (rank > 10), name + ": picture frame only on court cards");
        if (rank <= 10) {
            const int shapes = blobs(p, x0 + 16, y0 + 4, x0 + 46, y0 + 92);
            expect(shapes == rank,
                   name + ": " + std::to_string(rank) + " pips, found " + std::to_string(shapes));
        }
    }
    // No card drawn twice: catches a rank or suit mapped onto its neighbour's cell.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b) {
            bool same = true;
            for (int y = 0; y < 96 && same; ++y)
                for (int x = 0; x < 62 && same; ++x) {
                    const Rgb u = p.at(62 * (a % 13) + x, 96 * (a / 13) + y);
                    const Rgb v = p.at(62 * (b % 13) + x, 96 * (b / 13) + y);
                    same = u.r == v.r && u.g == v.g && u.b == v.b;
                }
            expect(!same, file + ": cards " + std::to_string(a) + " and " + std::to_string(b) + " differ");
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    Picture backs;
    if (!read_gif(dir + "/back.gif", backs)) {
        expect(false, "back.gif: readable GIF");
    } else {
        expect(backs.width == 124 && backs.height == 96, "back.gif: 124 x 96");
        if (backs.width == 124 && backs.height == 96) {
            check_outline(backs, 0, 0, "back 0");
            check_outline(backs, 62, 0, "back 1");
            int differ = 0;
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 62; ++x) {
                    const Rgb a = backs.at(x, y), b = backs.at(62 + x, y);
                    differ += (a.r != b.r || a.g != b.g || a.b != b.b);
                }
            expect(differ > 62 * 96 / 2, "back.gif: the two backs differ");
        }
    }

    // Suit order of the card code: clubs, diamonds, hearts, spades.
    const Hue classic[4] = {Hue::black, Hue::red, Hue::red, Hue::black};
    const Hue four[4] = {Hue::black, Hue::orange, Hue::red, Hue::green};
    const Hue large[4] = {Hue::green, Hue::blue, Hue::red, Hue::black};
    struct Sheet {
        std::string file;
        const Hue (&hues)[4];
        bool bmp;
    };
    const Sheet sheets[] = {{"Tobrix.gif", classic, false},
                            {"TobrixMB.gif", four, false},
                            {"cardsets/Tobrix-Gross.bmp", large, true}};
    for (const Sheet& s : sheets) {
        Picture p;
        const std::string path = dir + "/" + s.file;
        if (!(s.bmp ? read_bmp(path, p) : read_gif(path, p))) {
            expect(false, s.file + ": readable image");
            continue;
        }
        check_faces(s.file, p, s.hues);
    }

    if (failures) {
        std::fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    std::puts("card images OK");
    return 0;
}
