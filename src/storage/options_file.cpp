#include "storage/options_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/regular_file.h"
#include "storage/settings_record.h"

namespace tobrix {
namespace {

// Far more than the options ever take; a bigger file is no options file of ours.
constexpr std::size_t most_bytes = 64 * 1024;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A value that would not read back as written (spaces at its ends, quotes, a line break, a
// comment sign) is written in quotes with backslash escapes.
bool needs_quotes(std::string_view value)
{
    if (value.empty()) return false;
    return value != trimmed(value) || value.front() == '"' || value.front() == ';' || value.front() == '#' ||
           value.find_first_of("\\\n\r") != std::string_view::npos;
}

std::string in_quotes(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + '"';
}

std::string out_of_quotes(std::string_view value)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 2 < value.size()) {
            c = value[++i];
            c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        out += c;
    }
    return out;
}

// Moves `from` to `to` unless something is there already.
int rename_unless_taken(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: look first, then rename.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The options of the text's lines as they are read.
Options read_lines(const std::string& text)
{
    Options options;
    std::string group;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = std::string(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        const std::string full =
            group.empty() || group == "General" ? std::string(key) : group + "/" + std::string(key);
        options[full] = out_of_quotes(trimmed(line.substr(equals + 1)));
    }
    return options;
}

}  // namespace

std::string options_text(const Options& options)
{
    std::string text;
    std::string_view group;
    for (const auto& [key, value] : options) {
        const std::size_t slash = key.rfind('/');
        const std::string_view key_group =
            slash == std::string::npos ? "General" : std::string_view(key).substr(0, slash);
        if (text.empty() || key_group != group) {
            if (!text.empty()) text += '\n';
            text += "[" + std::string(key_group) + "]\n";
            group = key_group;
        }
        text += (slash == std::string::npos ? key : key.substr(slash + 1)) + "=" +
                (needs_quotes(value) ? in_quotes(value) : value) + "\n";
    }
    return text;
}

std::optional<Options> parse_options(const std::string& text)
{
    if (text.find('\0') != std::string::npos) return std::nullopt;
    Options options = read_lines(text);
    // An option that would be written back as another one is no option of ours either: a key
    // with an empty part ("/a", "a/"), or one of the group "General" given in full.
    std::erase_if(options,
                  [](const auto& option) { return read_lines(options_text({option})) != Options{option}; });
    return options;
}

Options read_options(const std::string& path)
{
    const FileStart file = read_regular_file(path, most_bytes);
    if (file.error != 0 || !file.regular || file.longer) return {};
    return parse_options(file.bytes).value_or(Options{});
}

int write_option_to(const std::string& path, const std::string& key, const std::string& value)
{
    const FileStart file = read_regular_file(path, most_bytes);
    Options options;
    if (file.error == 0 && file.regular) {
        const std::optional<Options> parsed = file.longer ? std::nullopt : parse_options(file.bytes);
        if (parsed) {
            options = *parsed;
            const auto found = options.find(key);
            if (found != options.end() && found->second == value) return 0;
        } else if (const int error = keep_aside(path); error != 0) {
            return error;
        }
    } else if (file.error == 0) {
        // A folder, a pipe or a device under the name is somebody's; the option is not kept.
        return EEXIST;
    } else if (file.error != ENOENT) {
        // A file that is there but cannot be read is not overwritten.
        return file.error;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    options[key] = value;
    return replace_file(path, options_text(options));
}

int keep_aside(const std::string& path, std::string* aside, const std::string& mark)
{
    const std::string first = path + mark;
    for (int n = 1; n <= 100; ++n) {
        const std::string name = n == 1 ? first : first + "-" + std::to_string(n);
        const int error = rename_unless_taken(path, name);
        if (error == 0 && aside) *aside = name;
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

}  // namespace tobrix
