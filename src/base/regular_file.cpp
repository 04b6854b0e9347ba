#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tobrix {
namespace {

// Reads until `bytes` is full or the file ends.
int read_into(int fd, std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return 0;
}

}  // namespace

FileStart read_regular_file(const std::string& path, std::size_t limit)
{
    FileStart file;
    // Non-blocking: opening a pipe without a writer would otherwise wait for one for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.error = errno;
    } else if (S_ISREG(info.st_mode)) {
        file.regular = true;
        // One byte more than the file's size tells a file that is longer, even one still growing.
        const std::size_t wanted = std::min(static_cast<std::size_t>(info.st_size), limit);
        file.bytes.resize(wanted + 1);
        file.error = read_into(fd, file.bytes);
        file.longer = file.bytes.size() > wanted;
        if (file.longer) file.bytes.resize(wanted);
    }
    ::close(fd);
    return file;
}

}  // namespace tobrix
