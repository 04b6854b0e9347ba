// Two small SVG card decks for the tests, one in each naming the free desktops use: a folder
// as the desktops install one (index.desktop beside a gzip-compressed deck with a back, its
// elements "1_club" .. "king_spade"), and a single file with elements "club_1" .. "spade_king".
// Each card is filled with a colour of its own, so a test can tell every face.
#pragma once

#include <filesystem>

namespace cardgen {

// The fill of card code c (0..51) in both decks, 0xRRGGBB.
unsigned deck_test_colour(int code);

void write_test_decks(const std::filesystem::path& dir);

}  // namespace cardgen
