// Makes the room that the DAW test plays, the way the editor would leave it on disk: a new room
// in the application data folder under $HOME, with one gesture on a key whose sound is a short
// click-like burst, imported (samples/) and trimmed (dry/) under the names the program gives
// them, on a path that stands still at one point of the room. Prints the room's identifier.
// The render is left to the plug-in.
//
// Usage: orvela_session_room <key> <x> <y> <z> <send dB>   (x, y, z normalised to -1..1)
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/model/TrajectoryNode.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;

// 60 ms of a 1.5 kHz tone that reaches full level in half a millisecond and dies away: sharp
// enough to time, smooth enough that any click in the output is the engine's.
std::vector<float> clickLikeBurst()
{
    constexpr double rate = 48000.0;
    std::vector<float> samples(static_cast<std::size_t>(0.06 * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double attack = t < 0.0005 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.0005) : 1.0;
        const double release =
            i + 240 > samples.size()
                ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(samples.size() - i) / 240.0)
                : 1.0;
        samples[i] = static_cast<float>(0.5 * attack * release * std::exp(-t / 0.015) *
                                        std::sin(2.0 * std::numbers::pi * 1500.0 * t));
    }
    return samples;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "orvela_session_room: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return fail("usage: orvela_session_room <key> <x> <y> <z> <send dB>");
    const int key = std::atoi(argv[1]);
    const core::Vec3 point{std::strtof(argv[2], nullptr), std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr)};
    const float sendDb = std::strtof(argv[5], nullptr);

    core::Factory factory;
    core::RoomModel room(std::make_unique<JsonSerializerAdapter>(), factory);
    const auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
    if (!creator->createRoom("Session Room"))
        return fail("could not create a room under " +
                    AppDataDirectoryAdapter::getAppDataRoot().getFullPathName().toStdString());
    const std::string roomId = room.getRoomId().get().value_or("");

    room.addGesture("Left click", key);
    core::Gesture& gesture = room.getGesture(room.getGestureCount() - 1);
    gesture.getTrajectory().set({core::TrajectoryNode{point, point, point, false, false}});
    gesture.getMix().send->set(sendDb);

    const core::AudioClip sound({clickLikeBurst()}, 48000.0);
    const std::string sampleName = core::makeUuid() + ".wav";
    AppDataDirectoryAdapter directory;
    AudioEncoderAdapter encoder;
    if (!encoder.encode(sound, directory.getSamplePath(roomId, sampleName)))
        return fail("could not write the sound");
    room.addSample({"click.wav", 48000.0f, sampleName, 1});
    gesture.getSoundfile().set(sampleName);
    const auto& trim = gesture.getTrim();
    const std::string dryName = core::FileNameGenerator().makeDryFileName(
        sampleName, key, trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get());
    if (!encoder.encode(sound, directory.getDryPath(roomId, dryName)))
        return fail("could not write the trimmed sound");
    if (!directory.writeTextFile(roomId, "room.json", room.toJson()))
        return fail("could not write room.json");
    std::printf("%s\n", roomId.c_str());
    return 0;
}
