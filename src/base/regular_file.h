// Reading a file that somebody else may have put under the expected name: a pipe or a device
// never blocks the program, and no more is read than the caller can use.
#pragma once

#include <cstddef>
#include <string>

namespace tobrix {

struct FileStart {
    int error = 0;         // errno of opening or reading; 0 when the bytes were read
    bool regular = false;  // the name is a regular file (a link is followed)
    bool longer = false;   // the file holds more than the bytes read
    std::string bytes;     // its first bytes, at most the limit
};

// Reads at most `limit` bytes of the regular file `path`; anything else under that name
// (a folder, a pipe, a device) is refused unread.
FileStart read_regular_file(const std::string& path, std::size_t limit);

}  // namespace tobrix
