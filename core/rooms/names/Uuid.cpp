#include "core/rooms/names/Uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace qv::orvela::core
{

std::string makeUuid()
{
    // All 128 bits come straight from the operating system's random source: a generator seeded
    // with a single 32-bit value could only ever produce 2^32 distinct identifiers, and rooms
    // and sample files are named by these.
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4)
    {
        const auto word = static_cast<std::uint32_t>(source());
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }

    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 10xx

    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace qv::orvela::core
