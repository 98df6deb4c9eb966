/*
 * Builds cache file names by feeding a gesture's values, and for a render the room's as well, into
 * one running hash that is then printed as hexadecimal. The add overloads split each value into
 * bytes for addByte, so both the values and the order of the calls decide the name. Dry names and
 * render names take separate paths, and both render methods end in makeRenderFileNameForKey. Each
 * name starts from a fresh hash, so no call affects a later one.
 */
#include "core/rooms/names/FileNameGenerator.h"

#include "core/model/DefaultNodeLists.h"
#include "core/model/Gesture.h"
#include "core/model/GestureRenderOptions.h"
#include "core/model/RoomModel.h"
#include "core/rendering/TrajectoryRenderPositions.h"

#include <cstdio>
#include <cstring>

namespace qv::orvela::core
{

namespace
{

// The byte fed first into a render name, which keeps render names apart from dry names.
constexpr std::uint8_t kRenderNameTag = 2;

class Fnv1a
{
public:
    void addByte(std::uint8_t byte)
    {
        // The XOR must come before the multiplication: swapped, every name would change. The
        // product wraps modulo 2^64, which is well defined for unsigned integers.
        state ^= byte;
        state *= 0x100000001b3ull;
    }

    void add(const std::string& text)
    {
        for (const char c : text)
            addByte(static_cast<std::uint8_t>(c));
    }

    void add(std::uint32_t bits)
    {
        // Shifting takes the lowest byte first whatever the machine's byte order, so key 60 is fed
        // as 3C 00 00 00 everywhere.
        for (int shift = 0; shift < 32; shift += 8)
            addByte(static_cast<std::uint8_t>(bits >> shift));
    }

    void add(int value) { add(static_cast<std::uint32_t>(value)); }

    void add(float value)
    {
        // The bits are copied, not converted, so fractions count: 1.5 becomes 3FC00000 and is fed
        // as 00 00 C0 3F.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        add(bits);
    }

    void add(bool value) { addByte(value ? 1 : 0); }

    std::string fileName() const
    {
        // Sixteen digits and the terminating null. Zero padding keeps the length fixed: a state of
        // 1a gives 000000000000001a.wav.
        char text[17];
        std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(state));
        return std::string(text) + ".wav";
    }

private:
    std::uint64_t state = 0xcbf29ce484222325ull;
};

void addTrim(Fnv1a& hash, const Gesture& gesture)
{
    hash.add(gesture.getTrim().trimStart->get());
    hash.add(gesture.getTrim().trimEnd->get());
    hash.add(gesture.getTrim().fadeIn->get());
    hash.add(gesture.getTrim().fadeOut->get());
}

void addTrajectory(Fnv1a& hash, const std::vector<TrajectoryNode>& nodes)
{
    for (const TrajectoryNode& node : nodes)
    {
        for (const Vec3& p : {node.position, node.handleIn, node.handleOut})
        {
            hash.add(p.x);
            hash.add(p.y);
            hash.add(p.z);
        }
        hash.add(node.handleInCustomised);
        hash.add(node.handleOutCustomised);
    }
}

// Node equality is IEEE comparison, so a NaN always counts as different from the default.
void addMotionUnlessDefault(Fnv1a& hash, const std::vector<MotionNode>& nodes)
{
    // A list that differs in one node is hashed whole. Changing the default list would let the new
    // default take names that renders of the old one already bear.
    if (nodes == makeDefaultMotion())
        return;
    for (const MotionNode& node : nodes)
    {
        hash.add(node.time);
        hash.add(node.position);
    }
}

void addWidthUnlessDefault(Fnv1a& hash, const std::vector<WidthNode>& nodes)
{
    if (nodes == makeDefaultStereoWidth())
        return;
    for (const WidthNode& node : nodes)
    {
        hash.add(node.time);
        hash.add(node.width);
    }
}

void addRenderOptionsUnlessDefault(Fnv1a& hash, const RenderOptions& options)
{
    // One option off its default brings in all six, so each value keeps its place in the sequence.
    if (options == RenderOptions{})
        return;
    hash.add(options.direct);
    hash.add(options.firstOrder);
    hash.add(options.secondOrder);
    hash.add(options.thirdOrder);
    hash.add(options.fourthOrder);
    hash.add(options.doppler);
}

} // namespace

std::string FileNameGenerator::makeDryFileName(const std::string& soundfile, int key, float trimStart, float trimEnd,
                                               float fadeIn, float fadeOut)
{
    Fnv1a hash;
    // The order of these calls is part of the name: swapping two would leave the dry files on disk
    // unfound.
    hash.add(soundfile);
    hash.add(key);
    hash.add(trimStart);
    hash.add(trimEnd);
    hash.add(fadeIn);
    hash.add(fadeOut);
    return hash.fileName();
}

std::string FileNameGenerator::makeRenderFileName(const Gesture& gesture, const RoomModel& room)
{
    return makeRenderFileNameForKey(gesture, room, gesture.getKey().get());
}

std::string FileNameGenerator::makeRenderFileNameForKey(const Gesture& gesture, const RoomModel& room, int key)
{
    Fnv1a hash;
    hash.addByte(kRenderNameTag);
    hash.add(gesture.getSoundfile().get());
    // The key comes from the parameter, not the gesture, so a name can be worked out before the
    // key changes.
    hash.add(key);
    addTrim(hash, gesture);
    hash.add(room.getWidth().get());
    hash.add(room.getHeight().get());
    hash.add(room.getDepth().get());
    addTrajectory(hash, gesture.getTrajectory().get());
    addMotionUnlessDefault(hash, gesture.getMotion().get());
    addWidthUnlessDefault(hash, gesture.getStereoWidth().get());
    const float absorption = room.getAbsorption().get();
    // Negative zero compares equal to zero, so it adds nothing either.
    if (absorption != 0.0f)
        hash.add(absorption);
    addRenderOptionsUnlessDefault(hash, readRenderOptions(gesture.getRenderOptions()));
    // Renders of the rooms whose tail grew beyond the first tail every room had were cut off
    // before their farthest echoes had sounded: a new name makes those render again, while every
    // other room keeps the renders it has.
    const std::size_t tailBlocks =
        renderTailBlocks(room.getWidth().get(), room.getHeight().get(), room.getDepth().get());
    // The cast picks the int overload; a 64-bit size would be ambiguous between the numeric ones.
    if (tailBlocks != kRenderTailBlocks)
        hash.add(static_cast<int>(tailBlocks));
    return hash.fileName();
}

} // namespace qv::orvela::core
