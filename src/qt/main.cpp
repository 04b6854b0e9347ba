// Tobrix: a collection of card games.
#include <QApplication>

#include "qt/command_line.h"
#include "qt/folders.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_startup.h"

// Answers that need no window come first: a command-line reply or an absent display returns before
// any QApplication is built.
int main(int argc, char* argv[])
{
    if (const auto done = tobrix::answer_command_line(argc, argv)) return *done;
    if (!tobrix::display_named()) return tobrix::exit_no_display;
    const std::string program_dir = tobrix::program_folder();
    const std::string data_dir = tobrix::data_folder(program_dir);
    auto images = tobrix::prefetch_startup_images(data_dir);
    // The optional lets the guard end by reset() straight after the QApplication constructor,
    // which is the only step it spans, instead of at the end of main.
    std::optional<tobrix::DisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    // Desktops find the program's entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOBRIX_APP_ID));
    QApplication::setWindowIcon(tobrix::program_icon(data_dir));
    tobrix::install_german_translations(app);
    // The platform takes the prefetched images over by move, so `images` must not be used below.
    tobrix::QtPlatform platform(std::move(images));
    tobrix::Folders folders = tobrix::choose_folders(program_dir, data_dir, tobrix::own_folder());
    folders.history = tobrix::history_folder();
    const auto window = tobrix::open_program(platform, folders);
    if (!window) return 1;
    return app.exec();
}
