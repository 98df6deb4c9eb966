#pragma once

#include <cstdint>
#include <string_view>

namespace qv::orvela::core
{

/** SipHash-2-4 of a text under a 128-bit key: a hash that text from outside cannot aim at, so
    that keys chosen to collide cannot turn a hash index of a parsed document quadratic. Made
    without a key it uses this process's key, drawn once from std::random_device; a key given
    explicitly serves tests that need repeatable values. Any thread. */
class KeyedStringHash
{
public:
    /** A hash under this process's random key. */
    KeyedStringHash() noexcept;

    /** A hash under the key whose bytes 0..7 are key0 and 8..15 are key1, each little-endian. */
    KeyedStringHash(std::uint64_t key0, std::uint64_t key1) noexcept : k0(key0), k1(key1) {}

    /** The 64-bit SipHash-2-4 of text's bytes. */
    std::uint64_t operator()(std::string_view text) const noexcept;

private:
    std::uint64_t k0;
    std::uint64_t k1;
};

} // namespace qv::orvela::core
