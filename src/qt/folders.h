// Where Tobrix finds the files it ships and where it keeps the user's: beside the program when
// its folder holds them (the build folder, a portable copy), in the installed tree otherwise.
#pragma once

#include <string>

#include <QString>

#include "shell/startup.h"

namespace tobrix {

// The folder of the running program, ending in '/'. Known before QApplication exists.
std::string program_folder();

// The folder of the images and the info text: the program's own when it holds back.gif,
// otherwise the installed data folder beside bin/ (../share/tobrix/).
std::string data_folder(const std::string& program_folder);

// $XDG_CONFIG_HOME/tobrix/ (by default ~/.config/tobrix/, see home_folders): Tobrix's own
// files, and the user's when the program's folder cannot hold them; "" when the user has no
// home folder at all, and then Tobrix keeps no files of its own.
std::string own_folder();

// $XDG_DATA_HOME/tobrix/ (by default ~/.local/share/tobrix/): the history of every game, which is
// data, not configuration; "" when no home folder is known.
std::string history_folder();

// The three folders of the start-up, from the program's folder and its data folder (as
// data_folder found it). The user's files stay beside the program while its folder holds the
// program's files and can be written.
Folders choose_folders(const std::string& program_folder, const std::string& data_dir,
                       const std::string& own_folder);

// The hicolor icons of the program: in the data folder of a build, beside it when installed.
QString icon_folder(const std::string& data_folder);

}  // namespace tobrix
