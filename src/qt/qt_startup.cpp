#include "qt/qt_startup.h"

#include <array>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "qt/folders.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "shell/game_review.h"
#include "shell/startup.h"

namespace tobrix {

namespace {

// The window hands every size it has to the X server while it opens; title bars and task
// lists use these, and the desktop takes the large ones from the installed theme.
constexpr std::array<int, 4> window_icon_sizes = {16, 32, 48, 64};

}  // namespace

bool install_german_translations(QCoreApplication& app)
{
    // Dates and numbers in the dialogs follow the program's language, not the system's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    for (const char* catalogue : {"qtbase_de", "qt_de"}) {
        if (translator->load(QLatin1String(catalogue), folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

QIcon program_icon(const std::string& data_folder)
{
    const QDir icons(icon_folder(data_folder));
    QIcon icon;
    for (const int size : window_icon_sizes) {
        const QString file =
            icons.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(QLatin1String(TOBRIX_APP_ID)));
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

std::unique_ptr<MainWindow> open_program(QtPlatform& platform, const std::string& program_dir)
{
    return open_program(platform, Folders{program_dir, "", ""});
}

std::unique_ptr<MainWindow> open_program(QtPlatform& platform, const Folders& folders)
{
    set_platform(&platform);
    if (!startup_begin(folders)) return nullptr;
    // The player sees the offer of each game's review as it ends.
    judge_games_as_they_end(true);
    auto window = std::make_unique<MainWindow>();
    platform.setWindow(window.get());
    window->showWhereItWas();
    startup_finish();
    window->loadKeptDeck();
    return window;
}

}  // namespace tobrix
