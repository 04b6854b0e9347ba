// The built program's command line and its way out without a display, as a shell sees them.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/texts.h"
#include "program_fixture.h"

namespace tobrix::qt_test {
namespace {

struct Finished {
    int exit_code = -1;
    std::string out, err;
};

Finished run_tobrix(const QStringList& arguments,
                    const std::function<void(QProcessEnvironment&)>& environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (environment) environment(env);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TOBRIX_PROGRAM), arguments);
    Finished run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.exit_code = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string usage_hint() { return "„tobrix --help“ zeigt, was Tobrix versteht.\n"; }

TEST(CommandLine, HelpVersionAndRefusedArguments)
{
    struct Case {
        QStringList arguments;
        int exit_code;
        std::string out, err;
    };
    const std::string version = "tobrix " + std::string(builtin_texts[text::version]) + "\n";
    const Case cases[] = {
        {{QStringLiteral("--version")}, 0, version, ""},
        {{QStringLiteral("-v")}, 0, version, ""},
        {{QStringLiteral("--help")}, 0, std::string(msg::cli_help), ""},
        {{QStringLiteral("-h")}, 0, std::string(msg::cli_help), ""},
        {{QStringLiteral("--farbe")}, 2, "", "tobrix: unbekannte Option „--farbe“.\n" + usage_hint()},
        {{QStringLiteral("-x"), QStringLiteral("--help")},
         2,
         "",
         "tobrix: unbekannte Option „-x“.\n" + usage_hint()},
        {{QStringLiteral("--version=2")}, 2, "", "tobrix: falscher Aufruf.\n" + usage_hint()},
        {{QStringLiteral("spiel.tbx")},
         2,
         "",
         "tobrix: unerwartetes Argument „spiel.tbx“: Tobrix nimmt keine Dateien an.\n" + usage_hint()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Finished run = run_tobrix(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_NE(std::string(msg::cli_help).find("Aufruf: tobrix"), std::string::npos);
}

TEST(CommandLine, WithoutADisplayOneGermanLineAndExitStatusOne)
{
    const std::string line = std::string(msg::no_display) + "\n";
    const Finished unset = run_tobrix({}, [](QProcessEnvironment& env) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
    });
    EXPECT_EQ(unset.exit_code, 1);
    EXPECT_EQ(unset.err, line);

    // A display that is named but not there: the toolkit would abort.
    const Finished unreachable = run_tobrix({}, [](QProcessEnvironment& env) {
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    });
    EXPECT_EQ(unreachable.exit_code, 1);
    EXPECT_EQ(unreachable.err, line);
}

}  // namespace
}  // namespace tobrix::qt_test
