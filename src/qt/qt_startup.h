// Start-up of the Qt program: German texts in Qt's own dialogs, then the core's start-up
// around the creation of the main window.
#pragma once

#include <memory>
#include <string>

#include <QIcon>

#include "shell/startup.h"

class QCoreApplication;

namespace tobrix {

class MainWindow;
class QtPlatform;

// Loads Qt's German catalogue, so file dialogs and message boxes say "Öffnen", "Abbrechen".
// Returns false when no catalogue was found (the program still runs, in Qt's English).
bool install_german_translations(QCoreApplication& app);

// The window's icon from the data folder's icons, in the sizes a window shows.
QIcon program_icon(const std::string& data_folder);

// Installs the platform and runs the start-up with the program's folders. Returns the shown
// main window, or nullptr when the program must end: the reason has been shown in a message box.
std::unique_ptr<MainWindow> open_program(QtPlatform& platform, const Folders& folders);
// Everything in the program's folder (ending in '/'), and no statistics of all runs.
std::unique_ptr<MainWindow> open_program(QtPlatform& platform, const std::string& program_dir);

}  // namespace tobrix
