/*
 * Turns the command-line words of the subcommands into numbers and strings, and answers with a
 * text that is empty on success and else names the first problem met. The game parser fills in the
 * presets first, then walks the words as pairs of flag and value, so a flag given twice keeps its
 * last value. It stores values as it goes: after a problem the result may be half filled, so the
 * caller has to look at the returned text before using it.
 */
#include "options.h"

#include <algorithm>
#include <charconv>

#include "cards/card.h"
#include "notation.h"

namespace tobrix::sim {
namespace {

// Fits a 32-bit long, so the casts to long further down lose nothing.
constexpr std::uint64_t most_games = 1'000'000'000;
constexpr long most_jobs = 256;

template <class T>
bool parse_number(const std::string& text, T& value)
{
    // std::from_chars stops at the first character it cannot use, so the end is compared too:
    // "12x" reads 12 and is refused for the x left over, and an empty text gives an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string one_of(std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::string_view value : values)
        text += (text.empty() ? "" : " or ") + std::string(value);
    return text;
}

std::string range_problem(std::string_view flag, long lowest, long highest, const std::string& value)
{
    return std::string(flag) + " wants a number from " + std::to_string(lowest) + " to " +
           std::to_string(highest) + ", not \"" + excerpt(value) + "\"";
}

// "" when `value` is a number of jobs, else what is wrong.
std::string parse_jobs_value(const std::string& value, int& jobs)
{
    long n = 0;
    if (!parse_number(value, n) || n < 1 || n > most_jobs)
        return range_problem("--jobs", 1, most_jobs, value);
    jobs = static_cast<int>(n);
    return "";
}

}  // namespace

std::string parse_jobs_option(const Args& args, int& jobs)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--jobs") return "unknown option \"" + excerpt(args[i]) + "\"";
        if (i + 1 == args.size()) return "missing value after --jobs";
        if (std::string problem = parse_jobs_value(args[++i], jobs); !problem.empty()) return problem;
    }
    return "";
}

std::string parse_game_options(const Args& args, std::initializer_list<Choice> choices,
                               std::initializer_list<Number> numbers, GameOptions& options,
                               Recording recording)
{
    options.seed = startup_seed();
    // The first value is the preset, so a Choice needs at least one. Setting every flag here and
    // in the next loop is what lets choice() and number() look flags up without a test.
    for (const Choice& c : choices)
        options.choices[std::string(c.flag)] = std::string(*c.values.begin());
    for (const Number& n : numbers)
        options.numbers[std::string(n.flag)] = n.preset;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 == args.size()) return "missing value after " + excerpt(flag);
        const std::string& value = args[++i];
        const auto choice =
            std::find_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.flag == flag; });
        const auto number =
            std::find_if(numbers.begin(), numbers.end(), [&](const Number& n) { return n.flag == flag; });
        if (flag == "--games") {
            std::uint64_t games = 0;
            if (!parse_number(value, games) || games == 0 || games > most_games)
                return range_problem(flag, 1, static_cast<long>(most_games), value);
            options.games = static_cast<long>(games);
        } else if (flag == "--seed") {
            if (!parse_number(value, options.seed))
                return "--seed wants a number, not \"" + excerpt(value) + "\"";
        } else if (flag == "--record" && recording == Recording::allowed) {
            // Reached only when recording is allowed; otherwise --record runs on to the unknown
            // option at the end.
            options.record = value;
        } else if (flag == "--jobs") {
            if (std::string problem = parse_jobs_value(value, options.jobs); !problem.empty()) return problem;
        } else if (choice != choices.end()) {
            if (std::find(choice->values.begin(), choice->values.end(), value) == choice->values.end())
                return flag + " is " + one_of(choice->values) + ", not \"" + excerpt(value) + "\"";
            options.choices[flag] = value;
        } else if (number != numbers.end()) {
            long n = 0;
            if (!parse_number(value, n) || n < number->lowest || n > number->highest)
                return range_problem(flag, number->lowest, number->highest, value);
            options.numbers[flag] = n;
        } else {
            return "unknown option \"" + excerpt(flag) + "\"";
        }
    }
    // A typed 0 is refused above, so 0 here means that the flag was missing.
    if (options.games == 0) return "--games N is required";
    return "";
}

}  // namespace tobrix::sim
