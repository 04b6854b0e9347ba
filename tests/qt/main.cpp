// One QApplication for all Qt tests, on the offscreen platform, with the program's German
// Qt texts.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt/qt_startup.h"

namespace {

QtMessageHandler qt_handler = nullptr;

// The offscreen platform says this for every fixed-size window; it is no finding.
void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (qt_handler) qt_handler(type, context, text);
}

}  // namespace

int main(int argc, char* argv[])
{
    qt_handler = qInstallMessageHandler(quiet_handler);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tobrix's options file and history land in folders of this run, never in the user's own.
    QTemporaryDir config, data;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    tobrix::install_german_translations(app);
    return RUN_ALL_TESTS();
}
