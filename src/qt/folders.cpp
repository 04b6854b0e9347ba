/*
 * Works out the folders for the program's files and for the user's from the disk and the
 * environment. data_folder picks between the program's folder and the installed tree, and
 * choose_folders compares that result with the program's folder to tell a portable copy. The
 * folders returned as std::string end in '/', so that file names are simply appended, and an empty
 * text stands for no folder.
 */
#include "qt/folders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include <QDir>

#include "storage/home_folders.h"

#ifndef TOBRIX_DATA_FROM_BIN
#define TOBRIX_DATA_FROM_BIN "../share/tobrix"
#endif

namespace tobrix {
namespace {

constexpr const char* marker_file = "back.gif";
constexpr const char* own_subfolder = "tobrix/";

bool holds_program_files(const std::string& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder + marker_file, error);
}

// access() also sees a read-only mount, which the permission bits do not show.
bool writable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

std::string with_slash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string program_folder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return exe.parent_path().string() + "/";
}

std::string data_folder(const std::string& program_folder)
{
    if (holds_program_files(program_folder)) return program_folder;
    // With the default path, /usr/bin/ gives /usr/share/tobrix/. lexically_normal() only rewrites
    // the text and does not ask the disk.
    return with_slash(
        std::filesystem::path(program_folder + TOBRIX_DATA_FROM_BIN).lexically_normal().string());
}

std::string own_folder()
{
    const std::string config = home_folders(this_environment()).config;
    // Appending to an empty text would give the relative path tobrix/ in the working directory.
    return config.empty() ? "" : config + own_subfolder;
}

std::string history_folder()
{
    const std::string data = home_folders(this_environment()).data;
    return data.empty() ? "" : data + own_subfolder;
}

Folders choose_folders(const std::string& program_folder, const std::string& data_dir,
                       const std::string& own_folder)
{
    const bool portable = data_dir == program_folder && writable(program_folder);
    return {data_dir, portable ? program_folder : own_folder, own_folder};
}

QString icon_folder(const std::string& data_folder)
{
    const QDir data(QString::fromStdString(data_folder));
    const QString built = data.filePath(QStringLiteral("icons/hicolor"));
    // For /usr/share/tobrix/ the second path becomes /usr/share/icons/hicolor.
    return QDir(built).exists() ? built : QDir::cleanPath(data.filePath(QStringLiteral("../icons/hicolor")));
}

}  // namespace tobrix
