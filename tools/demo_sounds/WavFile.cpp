/*
 * Encodes float channels as a complete WAV image in memory, then writes that to a temporary file
 * and renames it onto the target. The shape checks in writeWav16 must come before encode, which
 * takes the frame count from the first channel and indexes every channel with it.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace demo_sounds
{
namespace
{
// Low byte first, whatever the host's byte order; bits above the lowest 16 are dropped.
void put16(std::vector<char>& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::vector<char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putText(std::vector<char>& out, const char* fourCC)
{
    out.insert(out.end(), fourCC, fourCC + 4);
}

std::vector<char> encode(const std::vector<Channel>& channels)
{
    const auto numChannels = static_cast<std::uint32_t>(channels.size());
    const auto frames = static_cast<std::uint32_t>(channels.front().size());
    const std::uint32_t blockAlign = numChannels * 2;
    // Two channels of 384000 frames give 384000 * 4 = 1536000 bytes.
    const std::uint32_t dataBytes = frames * blockAlign;

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 of the 44 header bytes.
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, numChannels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
        {
            // Without the clamp, a sample beyond full scale would not fit in 16 bits.
            const double clamped = std::clamp(static_cast<double>(channel[i]), -1.0, 1.0);
            const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
            put16(out, static_cast<std::uint16_t>(value));
        }
    return out;
}
} // namespace

bool writeWav16(const std::string& path, const std::vector<Channel>& channels)
{
    if (channels.empty() || channels.front().empty())
        return false;
    for (const auto& channel : channels)
        if (channel.size() != channels.front().size())
            return false;

    const auto bytes = encode(channels);
    const std::string temporary = path + ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so a late write error shows in the check below,
        // as a failed open does.
        file.flush();
        if (!file)
        {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream, so the rename moves a finished file.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
} // namespace demo_sounds
