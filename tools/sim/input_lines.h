// Standard input line by line, read in large blocks so that millions of lines stream, and no
// line longer than any input needs, so that endless input cannot take all memory.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "sim.h"

namespace tobrix::sim {

constexpr std::size_t longest_input_line = 64 * 1024;

// Calls take(line, number) for every line of standard input, numbered from 1, without its line
// break; a last line without one counts too. Stops at the first line for which take returns a
// status other than 0 and returns that status; 0 when every line was taken. A line longer than
// longest_input_line bytes is not taken: it ends the input with "<command>: line N is longer
// than 65536 bytes" and status 2.
template <class Take>
int for_each_input_line(std::string_view command, Take take)
{
    static std::array<char, 1 << 16> block;
    std::string carry;  // a line cut by the end of a block
    long number = 0;
    const auto too_long = [&] {
        return bad_input(std::string(command) + ": line " + std::to_string(number + 1) + " is longer than " +
                         std::to_string(longest_input_line) + " bytes");
    };
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), stdin)) > 0) {
        const std::string_view data(block.data(), got);
        std::size_t start = 0;
        for (std::size_t end = data.find('\n'); end != std::string_view::npos; end = data.find('\n', start)) {
            const std::string_view piece = data.substr(start, end - start);
            start = end + 1;
            if (carry.size() + piece.size() > longest_input_line) return too_long();
            int status = 0;
            if (carry.empty()) {
                status = take(piece, ++number);
            } else {
                carry.append(piece);
                status = take(std::string_view(carry), ++number);
                carry.clear();
            }
            if (status != 0) return status;
        }
        if (carry.size() + (got - start) > longest_input_line) return too_long();
        carry.append(data.substr(start));
    }
    return carry.empty() ? 0 : take(std::string_view(carry), ++number);
}

}  // namespace tobrix::sim
