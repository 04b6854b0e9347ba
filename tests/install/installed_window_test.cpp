// The installed program in a real X server, started as a user with a fresh home would: its
// images from share/tobrix, the user's files in ~/.config/tobrix/.
#include "installed_tree.h"
#include "real_window.h"

namespace window_test {
namespace {

class InstalledWindow : public RealWindow {
protected:
    QString program_path() const override { return install_test::installed(QStringLiteral("bin/tobrix")); }

    void adjust_environment(QProcessEnvironment& env) const override
    {
        env.insert(QStringLiteral("HOME"), home());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QLatin1String(name));
    }

    QString home() const { return work_dir_->filePath(QStringLiteral("home")); }
    QString user_file(const char* name) const
    {
        return home() + QStringLiteral("/.config/tobrix/") + QLatin1String(name);
    }
};

TEST_F(InstalledWindow, FindsItsFilesInShareAndKeepsTheUsersInItsOwnFolder)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+i");
    EXPECT_EQ(wait_for({not_showing("the info text", uniform("empty table", 102, 30, 450, 380, white))}), "");
    press("space");
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");

    press("ctrl+z");
    ASSERT_EQ(wait_for({deck_pile(backs_, 0)}), "");
    // A bare name lands in the folder the dialog opened in.
    choose_file("ctrl+s", "Spiel speichern...", QStringLiteral("TobrixCnf.tbx"));
    EXPECT_EQ(file_when_written(user_file("TobrixCnf.tbx")).toHex(' ').toStdString(),
              default_record(320, 0).toHex(' ').toStdString());

    stop_program();
    start_program();
    EXPECT_EQ(wait_for(start_table(backs_, 0)), "") << "the second start did not take the saved back";
}

TEST_F(InstalledWindow, AKilledProgramKeepsTheCountsOfTheGameItStarted)
{
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+r");
    const QByteArray header = "Tobrix-Statistik 1\n";
    QStringList counters;
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline && counters.value(1 + 18) != QLatin1String("1")) {
        std::this_thread::sleep_for(20ms);
        QFile file(user_file("statistik"));
        if (file.open(QIODevice::ReadOnly))
            counters = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    stop_program();  // killed, as a crash ends it

    QFile file(user_file("statistik"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    counters = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(counters.size(), 1 + 26 + 1);
    EXPECT_EQ(counters[0] + QLatin1Char('\n'), QString::fromUtf8(header));
    EXPECT_EQ(counters[1 + 18], QStringLiteral("1")) << "Solitaire games";
    EXPECT_EQ(counters[1 + 21], QStringLiteral("1")) << "not won";
}

}  // namespace
}  // namespace window_test
