#include "base/advice.h"

#include <cmath>
#include <cstdio>

namespace tobrix {

std::string german_number(double value, int decimals)
{
    const double shown = std::round(std::abs(value) * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, shown);
    std::string text = digits;
    if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    // A value that rounds to zero is shown without a sign.
    return value < 0 && shown > 0 ? "\u2212" + text : text;
}

std::string german_difference(double value, int decimals)
{
    const std::string text = german_number(value, decimals);
    return value > 0 && text.find_first_not_of("0,") != std::string::npos ? "+" + text : text;
}

}  // namespace tobrix
