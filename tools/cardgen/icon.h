// The program's icon: two fanned cards, the ace of spades behind the ace of hearts.
#pragma once

#include <filesystem>
#include <string>

namespace cardgen {

// The PNG sizes of the hicolor theme the icon is written in (the build's TOBRIX_ICON_SIZES).
constexpr int kIconSizes[] = {TOBRIX_ICON_SIZES};

// Writes dir/NxN/apps/NAME.png for every size and dir/scalable/apps/NAME.svg.
void write_icons(const std::filesystem::path& dir, const std::string& name);

}  // namespace cardgen
