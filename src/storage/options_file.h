// Tobrix's own options, the file "tobrix.conf" in its own folder: one "key=value" line per
// option under "[Group]" headings, as the options were always written. The file is read
// through the reader that never blocks and never reads without end, and replaced whole, so
// that nothing under its name can hang the program or leave half an options file behind.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tobrix {

constexpr const char* options_file_name = "tobrix.conf";

// The options by their full key, "Group/key".
using Options = std::map<std::string, std::string>;

// The file's text and the options in it. Lines that are no option are skipped, as they always
// were, and so are options that would not be written back as they were read; nothing when the
// text is no options file at all (it holds a NUL byte).
std::string options_text(const Options& options);
std::optional<Options> parse_options(const std::string& text);

// The options in the file; none when it is missing, is no regular file or no options file.
Options read_options(const std::string& path);
// Sets one option in the file, keeping the others, another run's included. A file under that
// name that is no options file is first set aside (see keep_aside). Returns 0 or an errno.
int write_option_to(const std::string& path, const std::string& key, const std::string& value);

// Moves a file Tobrix cannot take out of the way to "<path>.beschädigt" (or ".beschädigt-2"
// and on, when that exists), so that writing a new one loses nothing. Returns 0 or an errno;
// `aside`, when given, gets the new name; `mark` replaces ".beschädigt".
int keep_aside(const std::string& path, std::string* aside = nullptr, const std::string& mark = ".beschädigt");

}  // namespace tobrix
