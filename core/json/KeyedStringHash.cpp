/*
 * Computes a keyed 64-bit hash of a byte string by mixing it into four 64-bit state words. The key
 * is either passed in or drawn once per process and shared by every default-made hasher, so their
 * results agree within a run but should not be stored for another. The text goes in as eight-byte
 * words, then a final word with the leftover bytes and the length, then four closing rounds.
 */
#include "core/json/KeyedStringHash.h"

#include <array>
#include <chrono>
#include <random>

namespace qv::orvela::core
{

namespace
{

// bits must be 1 to 63; 0 would make the right shift 64 wide, which is undefined.
std::uint64_t rotateLeft(std::uint64_t value, int bits) noexcept
{
    return (value << bits) | (value >> (64 - bits));
}

struct SipState
{
    std::uint64_t v0, v1, v2, v3;

    void round() noexcept
    {
        v0 += v1;
        v1 = rotateLeft(v1, 13);
        v1 ^= v0;
        v0 = rotateLeft(v0, 32);
        v2 += v3;
        v3 = rotateLeft(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotateLeft(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotateLeft(v1, 17);
        v1 ^= v2;
        v2 = rotateLeft(v2, 32);
    }

    void compress(std::uint64_t word) noexcept
    {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    }
};

// Little-endian whatever the machine, so that a key means the same hash everywhere.
std::uint64_t readWord(const unsigned char* bytes, std::size_t count) noexcept
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i)
        word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return word;
}

// A process without a random device (a sandbox without /dev/urandom) must still read its files:
// the clock and the place of the stack, which address-space randomisation moves, stand in.
std::array<std::uint64_t, 2> drawProcessKey() noexcept
{
    try
    {
        std::random_device device;
        std::array<std::uint64_t, 2> key{};
        for (auto& half : key)
            half = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        return key;
    }
    catch (...)
    {
        int onTheStack = 0;
        const auto place = reinterpret_cast<std::uintptr_t>(&onTheStack);
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        // The two-argument constructor is needed here: the default one would call processKey again
        // while its static is still being initialised.
        const KeyedStringHash mixer(now, static_cast<std::uint64_t>(place));
        return {mixer("orvela key 0"), mixer("orvela key 1")};
    }
}

const std::array<std::uint64_t, 2>& processKey() noexcept
{
    // Drawn on first use, and only once even when several threads arrive together.
    static const std::array<std::uint64_t, 2> key = drawProcessKey();
    return key;
}

} // namespace

KeyedStringHash::KeyedStringHash() noexcept : k0(processKey()[0]), k1(processKey()[1]) {}

std::uint64_t KeyedStringHash::operator()(std::string_view text) const noexcept
{
    SipState state{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
                   k1 ^ 0x7465646279746573ull};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t whole = text.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8)
        state.compress(readWord(bytes + i, 8));
    // For 19 bytes whole is 16, so the last 3 bytes fill the low end and 19 goes into the top
    // byte. At most 7 bytes are left over, so the two never overlap; the top byte keeps the length
    // modulo 256.
    const std::uint64_t last =
        readWord(bytes + whole, text.size() - whole) | (static_cast<std::uint64_t>(text.size()) << 56);
    state.compress(last);
    state.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

} // namespace qv::orvela::core
