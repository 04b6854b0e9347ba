#include "storage/files.h"

#include <filesystem>

#include "app/paint.h"
#include "app/record.h"
#include "cards/render.h"

namespace tobrix {
namespace {

// The chosen name counts only when it names an existing file.
bool usable_file_name(const std::string& name)
{
    if (name.empty() || name.back() == '/') return false;
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

}  // namespace

void load_file(int kind, const std::string& type_word)
{
    const std::string filter = type_word + "-Dateien|*." + type_word;
    const std::string name =
        platform().open_file_dialog(rec.texts[static_cast<std::size_t>(11 + kind)], filter, rec.program_dir);
    if (!usable_file_name(name)) return;
    if (kind == 4) load_card_set(name);
    repaint();
}

// Writing the settings record arrives with the saved games.
void save_game() {}

}  // namespace tobrix
