// Processor time of one pause in the real program: the Qt platform and window are started as
// the program starts them, the start table settles, then pause(ms) runs while getrusage
// measures. Prints the processor time as % of the wall time. Needs a display.
//
// usage: tobrix_pause_bench [ms]   (default 2000; reads its images from its own folder)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "base/repaint.h"
#include "cpu_time.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_startup.h"

namespace {

using tobrix::test::cpu_seconds;

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int ms = args.size() > 1 ? args[1].toInt() : 2000;
    tobrix::install_german_translations(app);
    tobrix::QtPlatform platform;
    const auto window = tobrix::open_program(
        platform, (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString());
    if (!window) return 1;

    // The window's mapping and first paint are start-up, not pause.
    const std::int64_t settled = platform.clock_ms() + 1000;
    while (platform.clock_ms() < settled)
        platform.wait_events(settled);

    const double cpu_before = cpu_seconds();
    const auto wall_before = std::chrono::steady_clock::now();
    tobrix::pause(ms);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    const double cpu = cpu_seconds() - cpu_before;
    std::printf("%.2f %.3f %.3f\n", 100.0 * cpu / wall, cpu, wall);
    return 0;
}
