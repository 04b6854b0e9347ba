// An exclusive lock on a lock file beside a file that several running copies of Tobrix read,
// combine and replace, so that no copy's write falls between another's read and its rename.
#pragma once

#include <chrono>
#include <string>

namespace tobrix {

class FileLock {
public:
    // Takes the lock "<path>.lock", waiting at most `patience` for another copy to let go.
    FileLock(const std::string& path, std::chrono::milliseconds patience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Another copy held the lock longer than the patience: the file must not be written now.
    // Where no lock file can be made (a folder that cannot be written, anything but a regular
    // file under its name), nobody else can hold one either, and the file may be written.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace tobrix
