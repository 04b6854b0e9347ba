// Where a user's configuration and data live, by the XDG base directory rules: a variable
// that holds no absolute path is ignored, and a home folder that is unset or relative gives
// way to the one the password database names. Then the files never land in "/.config" or
// under whatever folder Tobrix happened to be started from.
#pragma once

#include <string>

namespace tobrix {

// What the folders are chosen from; "" for a variable that is unset.
struct HomeEnvironment {
    std::string home;           // $HOME
    std::string config_home;    // $XDG_CONFIG_HOME
    std::string data_home;      // $XDG_DATA_HOME
    std::string password_home;  // the user's home folder in the password database
};
// The environment of this process; the password database is asked only when $HOME is no
// absolute path.
HomeEnvironment this_environment();

// Both end in '/'; "" when no absolute folder is known at all.
struct HomeFolders {
    std::string config;  // $XDG_CONFIG_HOME, by default ~/.config/
    std::string data;    // $XDG_DATA_HOME, by default ~/.local/share/
};
HomeFolders home_folders(const HomeEnvironment& environment);

}  // namespace tobrix
