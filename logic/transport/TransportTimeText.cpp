#include "logic/transport/TransportTimeText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace qv::orvela::core
{

namespace
{

// Hundredths of a second, rounded half up in single precision like the readout always was.
std::int32_t toHundredths(float seconds)
{
    const float clamped = std::isnan(seconds) ? 0.0f : std::fmax(seconds, 0.0f);
    const float hundredths = clamped * 100.0f + 0.5f;
    // Converting a float past the int range is undefined; such a time shows the largest value.
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    if (!(hundredths < limit))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(hundredths);
}

} // namespace

std::string formatTransportTime(float seconds)
{
    const std::int32_t c = toHundredths(seconds);
    const std::int32_t minutes = c / 6000;
    const std::int32_t wholeSeconds = c / 100 - 60 * minutes;
    const std::int32_t hundredths = c % 100;
    // Integers only: no decimal separator or digit grouping of the locale can creep in.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", static_cast<int>(minutes), static_cast<int>(wholeSeconds),
                  static_cast<int>(hundredths));
    return text;
}

} // namespace qv::orvela::core
