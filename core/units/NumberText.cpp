#include "core/units/NumberText.h"

namespace qv::orvela::core
{

std::string formatNumber(double value, std::chars_format format, int decimals)
{
    // Room for the largest double written out in full with its decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, format, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string formatFixed(double value, int decimals)
{
    return formatNumber(value, std::chars_format::fixed, decimals);
}

} // namespace qv::orvela::core
