// Tobrix: a collection of card games.
#include <QApplication>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/qt_startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tobrix::install_german_translations(app);
    tobrix::QtPlatform platform;
    const auto window = tobrix::open_program(
        platform, (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString());
    if (!window) return 1;
    return app.exec();
}
