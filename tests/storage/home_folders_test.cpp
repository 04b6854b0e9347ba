#include <gtest/gtest.h>

#include "storage/home_folders.h"

namespace tobrix {
namespace {

TEST(HomeFolders, RelativeOrMissingFoldersGiveWayAsTheXdgRulesSay)
{
    struct Case {
        HomeEnvironment environment;
        HomeFolders folders;
    };
    const Case cases[] = {
        {{"/home/du", "", "", ""}, {"/home/du/.config/", "/home/du/.local/share/"}},
        {{"/home/du/", "/etc/xdg/du", "/daten/", ""}, {"/etc/xdg/du/", "/daten/"}},
        // Relative variables are ignored, wherever Tobrix was started.
        {{"/home/du", "konfig", "./daten", ""}, {"/home/du/.config/", "/home/du/.local/share/"}},
        // Without a usable HOME the password database's home counts.
        {{"", "", "", "/home/du"}, {"/home/du/.config/", "/home/du/.local/share/"}},
        {{"du", "", "", "/home/du"}, {"/home/du/.config/", "/home/du/.local/share/"}},
        {{"", "", "/daten", "/home/du"}, {"/home/du/.config/", "/daten/"}},
        {{"/", "", "", "/root"}, {"/.config/", "/.local/share/"}},
        // No absolute home anywhere: no folder, rather than one under the current folder.
        {{"", "", "", ""}, {"", ""}},
        {{"du", "konfig", "", "du"}, {"", ""}},
        {{"", "/konfig", "", ""}, {"/konfig/", ""}},
    };
    for (const Case& c : cases) {
        const HomeFolders folders = home_folders(c.environment);
        EXPECT_EQ(folders.config, c.folders.config) << c.environment.home << " " << c.environment.config_home;
        EXPECT_EQ(folders.data, c.folders.data) << c.environment.home << " " << c.environment.data_home;
    }
}

}  // namespace
}  // namespace tobrix
