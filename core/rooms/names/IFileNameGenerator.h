#pragma once

#include <string>

namespace qv::orvela::core
{

class Gesture;
class RoomModel;

/** Names a gesture's dry file and its render after a 64-bit hash of everything their content
    depends on: the same inputs give the same name in every instance, so an unchanged gesture
    finds its files again and a changed one gets new names. */
class IFileNameGenerator
{
public:
    virtual ~IFileNameGenerator() = default;

    /** The dry file name of a gesture with this sound file, key and trim: 16 lowercase
        hexadecimal digits and ".wav". */
    virtual std::string makeDryFileName(const std::string& soundfile, int key, float trimStart, float trimEnd,
                                        float fadeIn, float fadeOut) = 0;

    /** The render file name of the gesture in the room, from their current values. */
    virtual std::string makeRenderFileName(const Gesture& gesture, const RoomModel& room) = 0;

    /** The render file name the gesture would have on key, its other values and the room's as
        they are: the name a key change moves its render to. */
    virtual std::string makeRenderFileNameForKey(const Gesture& gesture, const RoomModel& room, int key) = 0;
};

} // namespace qv::orvela::core
