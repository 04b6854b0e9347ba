// The installed program in a real X server, started as a user with a fresh home would: its
// images from share/tobrix, the user's files in ~/.config/tobrix/.
#include <optional>
#include <string>

#include "base/record.h"
#include "installed_tree.h"
#include "real_window.h"
#include "storage/statistics_file.h"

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
    // The statistics file of all runs as it is now; "" while there is none.
    std::string statistics_text() const
    {
        QFile file(user_file("statistik"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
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
    namespace stat = tobrix::stat;
    ASSERT_EQ(wait_for(start_table(backs_, 1)), "");
    press("ctrl+r");
    std::optional<tobrix::Counters> counters;
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline && !(counters && (*counters)[stat::solitaire_games] == 1)) {
        std::this_thread::sleep_for(20ms);
        counters = tobrix::parse_statistics(statistics_text());
    }
    stop_program();  // killed, as a crash ends it

    const std::string text = statistics_text();
    EXPECT_TRUE(text.starts_with("Tobrix-Statistik 1\n")) << text;
    counters = tobrix::parse_statistics(text);
    ASSERT_TRUE(counters) << "the header and the 26 counters, one a line:\n" << text;
    EXPECT_EQ((*counters)[stat::solitaire_games], 1) << "Solitaire games";
    EXPECT_EQ((*counters)[stat::not_won], 1) << "not won";
}

}  // namespace
}  // namespace window_test
