/*
 * Gathers the environment and the password database into plain values in one step and picks both
 * folders from those values in another, so the choice itself is path arithmetic that never touches
 * the disk.
 */
#include "storage/home_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tobrix {
namespace {

bool absolute(const std::string& folder) { return !folder.empty() && folder.front() == '/'; }

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be built from the null pointer getenv gives for an unset variable.
    return value ? value : "";
}

// The home folder of the user this process runs as; getpwuid_r, since other threads may look
// up users too.
std::string password_home()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves `found` null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return "";
    // The text lies in `buffer`, so it is copied out before that goes.
    return found->pw_dir;
}

// `folder` itself when it is absolute, else `beneath` under the home folder.
std::string chosen(const std::string& folder, const std::string& home, const char* beneath)
{
    std::filesystem::path path;
    if (absolute(folder))
        path = folder;
    else if (!home.empty())
        path = std::filesystem::path(home) / beneath;
    else
        return "";
    // "/home/a/../b//.config" becomes "/home/b/.config/"; links are not resolved.
    std::string text = path.lexically_normal().string();
    if (text.back() != '/') text += '/';
    return text;
}

}  // namespace

HomeEnvironment this_environment()
{
    HomeEnvironment environment{variable("HOME"), variable("XDG_CONFIG_HOME"), variable("XDG_DATA_HOME"), ""};
    if (!absolute(environment.home)) environment.password_home = password_home();
    return environment;
}

HomeFolders home_folders(const HomeEnvironment& environment)
{
    const std::string home = absolute(environment.home)            ? environment.home
                             : absolute(environment.password_home) ? environment.password_home
                                                                   : "";
    // Each folder is chosen alone: without a home, an absolute data_home still counts while config
    // may be "".
    return {chosen(environment.config_home, home, ".config"),
            chosen(environment.data_home, home, ".local/share")};
}

}  // namespace tobrix
