// libFuzzer target: the first 80 bytes are a saved game, loaded as the user loads one
// (Ctrl+O); the rest become events for the shell, whose rules must hold after each.
#include <algorithm>
#include <fstream>

#include "fuzz_events.h"
#include "shell/input.h"
#include "storage/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tobrix;
    test::HeadlessPlatform p;
    fuzz::fresh_program(p);
    // A shorter input is a record that ends in zeros.
    const std::size_t head = std::min(size, record_size);
    SettingsRecord record{};
    std::copy(data, data + head, record.begin());
    const std::string game = test::program_dir() + "fuzz.tbx";
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    p.dialog_answers.assign(1, game);
    Win_1_KeyDown('O', mod_ctrl);
    p.settle();
    fuzz::check_shell(p);
    fuzz::play_events(p, data + head, size - head);
    return 0;
}
