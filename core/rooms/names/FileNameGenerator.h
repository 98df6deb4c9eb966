#pragma once

#include "core/rooms/names/IFileNameGenerator.h"

#include <cstdint>

namespace qv::orvela::core
{

/** Cache file names by 64-bit FNV-1a over the inputs' bytes: text as its UTF-8 bytes, int and
    float as 4 little-endian bytes (a float's bit pattern, so 0.0 and -0.0 differ), bool as one
    byte. Curves, absorption and render options equal to their defaults add no bytes, so files of
    rooms made before those settings existed keep their names. Holds no state. */
class FileNameGenerator : public IFileNameGenerator
{
public:
    std::string makeDryFileName(const std::string& soundfile, int key, float trimStart, float trimEnd, float fadeIn,
                                float fadeOut) override;
    std::string makeRenderFileName(const Gesture& gesture, const RoomModel& room) override;
    std::string makeRenderFileNameForKey(const Gesture& gesture, const RoomModel& room, int key) override;
};

} // namespace qv::orvela::core
