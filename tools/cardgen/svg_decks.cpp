/*
 * Builds an SVG picture of 52 cards as one string and writes it in two forms: gzip-compressed with
 * a back and rank-first ids, and as plain text without a back and with suit-first ids. The card
 * code alone decides a card's place, label and fill, so both decks show the same faces.
 */
#include "svg_decks.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace cardgen {
namespace {

// Indexed by code % 4, so the order here must match symbols and the test for red ink in deck_svg.
constexpr std::array<const char*, 4> suits = {"club", "diamond", "heart", "spade"};
constexpr std::array<const char*, 13> ranks = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                               "8", "9", "10", "jack", "queen", "king"};
constexpr std::array<const char*, 13> labels = {"A", "2", "3",  "4", "5", "6", "7",
                                                "8", "9", "10", "J", "Q", "K"};
constexpr std::array<const char*, 4> symbols = {"&#x2663;", "&#x2666;", "&#x2665;", "&#x2660;"};

std::string hex_colour(unsigned rgb)
{
    // Room for the hash sign, six digits and the terminating zero; the mask below keeps the number
    // to six digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}

// The deck: cards of 124 x 192 units laid out in a grid by a transform on each group, as the
// desktops' decks do, so that the program must take the parents' transforms into account.
std::string deck_svg(bool suit_first, bool with_back)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1820\" height=\"1000\" viewBox=\"0 "
                      "0 1820 1000\">\n";
    for (int code = 0; code < 52; ++code) {
        // Code 51 gives suit 3 and rank 12, so its id is king_spade or spade_king. Its place comes
        // from other divisions, 51 % 13 = 12 and 51 / 13 = 3, which put it at x 1680, y 600.
        const int suit = code % 4, rank = code / 4;
        const std::string id = suit_first ? std::string(suits[suit]) + "_" + ranks[rank]
                                          : std::string(ranks[rank]) + "_" + suits[suit];
        const std::string ink = suit == 1 || suit == 2 ? "#B00000" : "#000000";
        svg += "<g transform=\"translate(" + std::to_string(140 * (code % 13)) + "," +
               std::to_string(200 * (code / 13)) + ")\">\n  <g id=\"" + id + "\">\n" +
               "    <rect x=\"0\" y=\"0\" width=\"124\" height=\"192\" rx=\"8\" fill=\"" +
               hex_colour(deck_test_colour(code)) + "\" stroke=\"#303030\" stroke-width=\"2\"/>\n" +
               "    <text x=\"8\" y=\"30\" font-family=\"DejaVu Sans\" font-size=\"26\" fill=\"" + ink +
               "\">" + labels[rank] + symbols[suit] + "</text>\n" + "  </g>\n</g>\n";
    }
    if (with_back)
        svg += "<g id=\"back\" transform=\"translate(0,800)\"><rect width=\"124\" height=\"192\" rx=\"8\" "
               "fill=\"#204080\" stroke=\"#303030\" stroke-width=\"2\"/><circle cx=\"62\" cy=\"96\" r=\"40\" "
               "fill=\"#F0C040\"/></g>\n";
    return svg + "</svg>\n";
}

void write_text(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(file.string() + ": write failed");
}

void write_gzip(const std::filesystem::path& file, const std::string& text)
{
    gzFile out = gzopen(file.string().c_str(), "wb9");
    if (!out) throw std::runtime_error(file.string() + ": cannot open for writing");
    const int written = gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    // gzclose comes first in the test so that it runs even after a short write; it also flushes
    // what zlib still holds, so an error may show up only here.
    if (gzclose(out) != Z_OK || written != static_cast<int>(text.size()))
        throw std::runtime_error(file.string() + ": write failed");
}

}  // namespace

// Each code adds 4 to all three channels. Code 51 adds 204 and gives 0xDCECFC, so no channel
// carries into the next and all 52 fills differ.
unsigned deck_test_colour(int code) { return 0x102030u + 0x040404u * static_cast<unsigned>(code); }

void write_test_decks(const std::filesystem::path& dir)
{
    const std::filesystem::path folder = dir / "carddecks" / "svg-tobrix-test";
    // Creates dir as well if it is missing, which the last write below relies on.
    std::filesystem::create_directories(folder);
    write_gzip(folder / "tobrix-test.svgz", deck_svg(false, true));
    write_text(folder / "index.desktop",
               "[KDE Backdeck]\nName=Tobrix test deck\nName[de]=Tobrix-Testdeck\nSVG=tobrix-test.svgz\n");
    write_text(dir / "tobrix-suit-first.svg", deck_svg(true, false));
}

}  // namespace cardgen
