#include "storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tobrix {
namespace {

// How long a waiting copy sleeps between two tries: a write holds the lock for about a
// millisecond, so the first tries come soon, the later ones no more often than the sleep allows.
constexpr std::chrono::microseconds first_retry{100};
constexpr std::chrono::microseconds longest_retry{2000};

}  // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds patience)
{
    // Non-blocking: a pipe under the name would otherwise wait for a reader for ever.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::microseconds retry = first_retry;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks cannot lock against anybody.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            break;
        }
        std::this_thread::sleep_for(retry);
        retry = std::min(2 * retry, longest_retry);
    }
}

// Closing the file lets go of the lock; the lock file stays, so that the next copy locks the
// same file (a removed one would let two copies lock two different files).
FileLock::~FileLock()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tobrix
