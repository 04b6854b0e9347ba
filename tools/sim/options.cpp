#include "options.h"

#include <algorithm>
#include <charconv>

#include "cards/card.h"

namespace tobrix::sim {
namespace {

constexpr std::uint64_t most_games = 1'000'000'000;

bool parse_number(const std::string& text, std::uint64_t& value)
{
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

}  // namespace

std::string parse_game_options(const Args& args, const Choice& choice, GameOptions& options)
{
    options.seed = startup_seed();
    options.choice = choice.flag.empty() ? "" : std::string(*choice.values.begin());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 == args.size()) return "missing value after " + flag;
        const std::string& value = args[++i];
        std::uint64_t number = 0;
        if (flag == "--games") {
            if (!parse_number(value, number) || number == 0 || number > most_games)
                return "--games wants a number from 1 to " + std::to_string(most_games) + ", not \"" + value +
                       "\"";
            options.games = static_cast<long>(number);
        } else if (flag == "--seed") {
            if (!parse_number(value, number)) return "--seed wants a number, not \"" + value + "\"";
            options.seed = number;
        } else if (!choice.flag.empty() && flag == choice.flag) {
            if (std::find(choice.values.begin(), choice.values.end(), value) == choice.values.end())
                return flag + " is " + one_of(choice.values) + ", not \"" + value + "\"";
            options.choice = value;
        } else {
            return "unknown option \"" + flag + "\"";
        }
    }
    if (options.games == 0) return "--games N is required";
    return "";
}

}  // namespace tobrix::sim
