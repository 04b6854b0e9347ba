#include "storage/settings_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/messages.h"
#include "base/record.h"
#include "base/regular_file.h"

namespace tobrix {
namespace {

constexpr int record_format = 275;
constexpr int game_stored = 1;
constexpr int no_game_stored = 6;

void put_word(SettingsRecord& bytes, const RecordField& f, int value)
{
    bytes[f.offset] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    bytes[f.offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

int word(const SettingsRecord& bytes, const RecordField& f)
{
    return bytes[f.offset] << 8 | bytes[f.offset + 1];
}

bool cribbage_game_running() { return cribbage_on_table(rec.game_state) && rec.winner == 0; }

// One code point of UTF-8 text from position i on; a broken sequence counts as one byte
// that no single-byte encoding can hold.
char32_t next_code_point(const std::string& text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0) return 0xFFFD;
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

// The name in ISO 8859-1, one byte a character; what it cannot hold becomes "?".
void put_name(SettingsRecord& bytes)
{
    const std::size_t end = field::player_name.offset + field::player_name.size;
    std::size_t at = field::player_name.offset;
    for (std::size_t i = 0; i < rec.player_name.size() && at < end;) {
        const char32_t code = next_code_point(rec.player_name, i);
        bytes[at++] = code <= 0xFF ? static_cast<std::uint8_t>(code) : '?';
    }
    while (at < end)
        bytes[at++] = ' ';
}

std::string name_from(const SettingsRecord& bytes)
{
    std::string name;
    for (std::size_t at = field::player_name.offset; at < field::player_name.offset + field::player_name.size;
         ++at) {
        const std::uint8_t c = bytes[at];
        if (c < 0x80) {
            name += static_cast<char>(c);
        } else {
            name += static_cast<char>(0xC0 | (c >> 6));
            name += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return name;
}

std::string folder_of(const std::string& file_name)
{
    const std::size_t slash = file_name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file_name.substr(0, slash);
}

int fail(int fd, const std::string& temporary)
{
    const int error = errno;
    if (fd >= 0) file_calls().close(fd);
    if (!temporary.empty()) file_calls().unlink(temporary.c_str());
    return error;
}

// A temporary is "<file>.~<pid>" (or "-1" and on after it, should that be taken), so that a
// later write can tell one left by a run that was killed from one still being written.
constexpr std::string_view temporary_mark = ".~";
constexpr int temporary_names = 10;
// No write takes this long; a temporary this old was left behind, whoever made it.
constexpr std::time_t stale_after_seconds = 60;

// The process a temporary's name gives, or 0 when it names none (as the "~0" to "~99" that
// earlier versions of Tobrix left).
pid_t writer_of(std::string_view suffix)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (error != std::errc() || end == suffix.data()) return -1;
    if (end != suffix.data() + suffix.size() && *end != '-') return -1;
    return pid;
}

bool is_stale(pid_t writer, std::time_t modified)
{
    if (writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH) return true;
    return std::time(nullptr) - modified > stale_after_seconds;
}

// A run killed between making its temporary and the rename leaves the temporary behind; the
// next write of the same file removes it, so that leftovers never pile up.
void remove_stale_temporaries(const std::string& file_name)
{
    const std::string folder = folder_of(file_name);
    const std::string prefix = file_name.substr(file_name.rfind('/') + 1) + std::string(temporary_mark);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const pid_t writer = writer_of(name.substr(prefix.size()));
        struct stat info {};
        if (writer < 0 || ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        if (is_stale(writer, info.st_mtime)) file_calls().unlink((folder + "/" + std::string(name)).c_str());
    }
    ::closedir(dir);
}

// A name beside the file that nothing else uses; O_EXCL never touches a file that is there.
int create_temporary(const std::string& file_name, std::string& temporary)
{
    remove_stale_temporaries(file_name);
    const std::string own = file_name + std::string(temporary_mark) + std::to_string(::getpid());
    for (int n = 0; n < temporary_names; ++n) {
        temporary = n == 0 ? own : own + "-" + std::to_string(n);
        const int fd =
            file_calls().open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int write_all(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = file_calls().write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The rename itself must reach the disk too; a folder that cannot be synced loses nothing.
void sync_folder(const std::string& file_name)
{
    const int fd = file_calls().open(folder_of(file_name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    file_calls().fsync(fd);
    file_calls().close(fd);
}

// A link is followed, so that the file it points to gets the record and the link stays.
std::string file_behind_links(const std::string& file_name)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file_name, error)) return file_name;
    const std::filesystem::path target = std::filesystem::canonical(file_name, error);
    return error ? file_name : target.string();
}

// A folder that is not writable may hold a file that is, as a user's own file in a shared
// program folder: it is written where it is, over its old bytes, and flushed. Returns 0 or an
// errno value, -1 when there is no regular file to write to (a pipe would not even block).
int write_in_place(const std::string& file_name, std::string_view bytes)
{
    const int fd = file_calls().open(file_name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0) return -1;
    struct stat info {};
    if (file_calls().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file_calls().close(fd);
        return -1;
    }
    if (write_all(fd, bytes) != 0 || file_calls().ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
        file_calls().fsync(fd) != 0)
        return fail(fd, "");
    if (file_calls().close(fd) != 0) return fail(-1, "");
    return 0;
}

int posix_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

int replace_file(const std::string& file_name, std::string_view bytes)
{
    std::string temporary;
    const int fd = create_temporary(file_name, temporary);
    if (fd < 0) {
        const int error = errno;
        // Names all taken are no reason to give up the safe write for one a crash could cut off.
        if (error == EEXIST) return error;
        const int in_place = write_in_place(file_name, bytes);
        return in_place < 0 ? error : in_place;
    }
    // The new file keeps who may read the old one.
    struct stat old {};
    if (::stat(file_name.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (write_all(fd, bytes) != 0 || file_calls().fsync(fd) != 0) return fail(fd, temporary);
    if (file_calls().close(fd) != 0) return fail(-1, temporary);
    if (file_calls().rename(temporary.c_str(), file_name.c_str()) != 0) return fail(-1, temporary);
    sync_folder(file_name);
    return 0;
}

SettingsRecord make_record()
{
    SettingsRecord bytes{};
    put_word(bytes, field::format, record_format);
    put_word(bytes, field::game_marker, no_game_stored);
    put_word(bytes, field::back_design, 2 * (rec.back_design & 1));
    put_word(bytes, field::redeal_limit, rec.redeal_limit & 1);
    put_word(bytes, field::pause_ms, rec.pause_ms);
    put_word(bytes, field::first_dealer_mode, rec.first_dealer_mode);
    put_word(bytes, field::target_score, rec.target_score);
    put_word(bytes, field::poker_highscore, rec.poker_highscore);
    if (cribbage_game_running()) {
        put_word(bytes, field::game_marker, game_stored);
        put_word(bytes, field::computer_score, rec.scores[2]);
        put_word(bytes, field::player_score, rec.scores[3]);
        put_word(bytes, field::dealer, rec.dealer);
    }
    put_name(bytes);
    return bytes;
}

std::optional<StoredGame> take_record(const SettingsRecord& bytes)
{
    rec.back_design = (word(bytes, field::back_design) >> 1) & 1;
    rec.redeal_limit = word(bytes, field::redeal_limit) & 1;
    rec.pause_ms = word(bytes, field::pause_ms);
    rec.first_dealer_mode = word(bytes, field::first_dealer_mode);
    rec.target_score = word(bytes, field::target_score);
    rec.poker_highscore = word(bytes, field::poker_highscore);
    rec.player_name = name_from(bytes);
    if (word(bytes, field::game_marker) != game_stored) return std::nullopt;
    return StoredGame{word(bytes, field::computer_score), word(bytes, field::player_score),
                      word(bytes, field::dealer)};
}

std::string write_record(const std::string& file_name)
{
    const SettingsRecord bytes = make_record();
    const int error = replace_file(file_behind_links(file_name),
                                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return error == 0 ? "" : file_error_reason(error);
}

RecordRead read_record(const std::string& file_name)
{
    // A pipe or a device under the file's name is no record, and cannot stop the program.
    const FileStart file = read_regular_file(file_name, record_size);
    if (file.error != 0) return {file.error == ENOENT ? "" : file_error_reason(file.error), std::nullopt};
    if (!file.regular || file.longer || file.bytes.size() != record_size) return {};
    SettingsRecord bytes{};
    std::copy(file.bytes.begin(), file.bytes.end(), bytes.begin());
    return {"", take_record(bytes)};
}

FileCalls system_file_calls()
{
    return {posix_open, ::write, ::fsync, ::close, ::rename, ::unlink, ::fstat, ::ftruncate};
}

FileCalls& file_calls()
{
    static FileCalls calls = system_file_calls();
    return calls;
}

std::string file_error_reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return std::string(msg::no_permission);
    case EROFS: return std::string(msg::read_only_disk);
    case ENOSPC:
    case EDQUOT: return std::string(msg::disk_full);
    case EISDIR: return std::string(msg::name_is_folder);
    case ENOENT:
    case ENOTDIR: return std::string(msg::no_folder);
    case ENAMETOOLONG: return std::string(msg::name_too_long);
    case EIO: return std::string(msg::disk_error);
    case EEXIST: return std::string(msg::no_temporary_file);
    default: return msg::with_args(msg::system_error, {std::strerror(error)});
    }
}

}  // namespace tobrix
