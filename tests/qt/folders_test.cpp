// Where the Qt program finds its files and keeps the user's, and Tobrix's own options file.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/record.h"
#include "program_fixture.h"
#include "qt/folders.h"
#include "qt/qt_startup.h"

namespace tobrix::qt_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* own = "/home/someone/.config/tobrix/";

// An installed tree: prefix/bin/ holds the program, prefix/share/tobrix/ its files.
struct InstalledTree {
    QTemporaryDir prefix;
    ProgramFolder data;
    std::string bin = prefix.filePath(QStringLiteral("bin")).toStdString() + "/";
    std::string share = prefix.filePath(QStringLiteral("share/tobrix")).toStdString() + "/";

    InstalledTree()
    {
        fs::create_directories(bin);
        fs::create_directories(fs::path(share).parent_path().parent_path());
        fs::create_directory_symlink(fs::path(data.path()).parent_path(), fs::path(share).parent_path());
    }
};

TEST(Folders, AFolderHoldingTheProgramsFilesKeepsEverythingBesideIt)
{
    ProgramFolder folder;
    folder.write_all_images();
    const Folders chosen = choose_folders(folder.path(), data_folder(folder.path()), own);
    EXPECT_EQ(chosen.program, folder.path());
    EXPECT_EQ(chosen.user, folder.path());
    EXPECT_EQ(chosen.own, own);
}

TEST(Folders, AnInstalledProgramReadsShareAndKeepsTheUsersFilesInItsOwnFolder)
{
    InstalledTree tree;
    tree.data.write_all_images();
    const Folders chosen = choose_folders(tree.bin, data_folder(tree.bin), own);
    EXPECT_EQ(chosen.program, tree.share);
    EXPECT_EQ(chosen.user, own);
    EXPECT_EQ(chosen.own, own);

    StartedProgram program(chosen);
    ASSERT_TRUE(program.started());
    EXPECT_EQ(rec.design_count, 2);
    EXPECT_EQ(rec.user_dir, own);
}

TEST(Folders, AMissingDataFolderGivesTheMessageForMissingImages)
{
    InstalledTree tree;
    ModalAnswers answers;
    answers.then_message();
    StartedProgram program(choose_folders(tree.bin, data_folder(tree.bin), own));
    EXPECT_FALSE(program.started());
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].toStdString(), msg::no_back);
}

TEST(Folders, TheWindowsIconComesFromTheBuildOrTheInstalledTree)
{
    const std::string build = fs::path(TOBRIX_PROGRAM).parent_path().string() + "/";
    const QList<QSize> sizes = program_icon(build).availableSizes();
    EXPECT_EQ(sizes.size(), 4);
    for (const int size : {16, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(icon_folder("/opt/tobrix/share/tobrix/"), QStringLiteral("/opt/tobrix/share/icons/hicolor"));
}

TEST(Folders, TobrixsOwnFolderIsUnderXdgConfigHome)
{
    EXPECT_EQ(own_folder(), qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/tobrix/");
    EXPECT_EQ(QtPlatform::optionsFile().toStdString(), own_folder() + "tobrix.conf");
}

// Sets an environment variable, or unsets it for nullptr, for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// With HOME unset the files once landed in /.config/tobrix/, and a relative folder put them
// under whatever folder Tobrix was started from.
TEST(Folders, ARelativeOrMissingHomeGivesTheHomeOfThePasswordDatabase)
{
    const std::string home = ::getpwuid(::getuid())->pw_dir;
    const std::string expected = fs::path(home + "/.config/tobrix/").lexically_normal().string();
    struct Case {
        const char* config_home;
        const char* home;
    };
    const Case cases[] = {{nullptr, nullptr}, {"", ""}, {"konfig", nullptr}, {"konfig", "zuhause"}};
    for (const Case& c : cases) {
        ScopedVariable config("XDG_CONFIG_HOME", c.config_home);
        ScopedVariable unset_home("HOME", c.home);
        EXPECT_EQ(own_folder(), expected) << (c.config_home ? c.config_home : "-") << (c.home ? c.home : "-");
        EXPECT_EQ(QtPlatform::optionsFile().toStdString(), expected + "tobrix.conf");
    }
}

// The history is data: under XDG_DATA_HOME, or ~/.local/share when that holds no absolute path.
TEST(Folders, TheHistoryIsUnderTheDataHome)
{
    ScopedVariable home("HOME", "/home/someone");
    {
        ScopedVariable data("XDG_DATA_HOME", "/srv/daten");
        EXPECT_EQ(history_folder(), "/srv/daten/tobrix/");
    }
    ScopedVariable data("XDG_DATA_HOME", "daten");
    EXPECT_EQ(history_folder(), "/home/someone/.local/share/tobrix/");
}

TEST(OptionsFile, AnUnreadableOrMalformedFileGivesTheDefaults)
{
    QtPlatform platform;
    const QString file = QtPlatform::optionsFile();
    fs::create_directories(own_folder());
    for (const QByteArray& content : {QByteArray("\x00\xff[[[=\n\x01Ratgeber/offen=\"1\n", 25),
                                      QByteArray("[Ratgeber]\noffen=ja\n"), QByteArray(100000, '[')}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        EXPECT_EQ(platform.read_option("Ratgeber/offen", 7), 7) << content.left(20).toStdString();
    }
    // A folder in the file's place cannot be read or written; nothing breaks.
    QFile::remove(file);
    fs::create_directory(file.toStdString());
    EXPECT_EQ(platform.read_option("Ratgeber/offen", 7), 7);
    platform.write_option("Ratgeber/offen", 1);
    fs::remove(file.toStdString());

    platform.write_option("Ratgeber/offen", 1);
    EXPECT_EQ(platform.read_option("Ratgeber/offen", 7), 1);
    QFile::remove(file);
}

// A pipe under the file's name, or a folder where a lock file of the toolkit's would go, once
// made the first read or write wait for ever.
TEST(OptionsFile, NothingUnderItsNameHangsTheProgram)
{
    QtPlatform platform;
    const std::string file = QtPlatform::optionsFile().toStdString();
    fs::create_directories(own_folder());
    fs::create_directory(file + ".lock");
    platform.write_option("Ratgeber/offen", 1);
    EXPECT_EQ(platform.read_option("Ratgeber/offen", 7), 1);
    platform.write_text_option("Karten/ordner", "/home/du/Karten");
    EXPECT_EQ(platform.read_text_option("Karten/ordner", ""), "/home/du/Karten");
    EXPECT_EQ(platform.read_option("Karten/ordner", 7), 7);
    fs::remove(file);
    fs::remove(file + ".lock");

    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(platform.read_option("Ratgeber/offen", 7), 7);
    platform.write_option("Ratgeber/offen", 1);
    EXPECT_TRUE(fs::is_fifo(file));
    fs::remove(file);
}

}  // namespace
}  // namespace tobrix::qt_test
