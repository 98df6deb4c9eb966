#pragma once

#include "audio/plugin/PluginProcessor.h"
#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/TemporaryHome.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** What every processor test needs: a private HOME and TMPDIR (so no room of the user's is ever
    touched) and the framework's message thread, on which the processor's clocks tick. The home
    is set up first and goes last. */
struct ProcessorEnvironment
{
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
};

/** Runs the message loop until done() is true or timeoutMs pass; returns done(). */
inline bool pumpMessagesUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<std::uint32_t>(timeoutMs);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return done();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

/** Runs the message loop for about ms milliseconds. */
inline void pumpMessagesFor(int ms)
{
    pumpMessagesUntil([] { return false; }, ms);
}

/** A stereo 48 kHz clip holding value on both channels for frames frames: a player of it adds a
    flat step to the mix, so its first audible frame is easy to find. */
inline std::unique_ptr<core::AudioClip> makeConstantClip(std::size_t frames, float value)
{
    std::vector<std::vector<float>> channels(2, std::vector<float>(frames, value));
    return std::make_unique<core::AudioClip>(std::move(channels), 48000.0);
}

/** A three-byte MIDI message. */
inline juce::MidiMessage midiBytes(int status, int data1, int data2)
{
    return juce::MidiMessage(status, data1, data2);
}

/** The index of the first sample of channel whose magnitude exceeds threshold, or -1. */
inline int firstFrameAbove(const juce::AudioBuffer<float>& buffer, int channel, float threshold)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (std::abs(buffer.getSample(channel, i)) > threshold)
            return i;
    return -1;
}

/** Creates a new room named name on disk and opens it in room, as the editor's room menu does;
    returns its identifier (empty when the room could not be created). */
inline std::string createRoom(core::RoomModel& room, const std::string& name)
{
    core::Factory factory;
    const auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
    if (!creator->createRoom(name))
        return {};
    return room.getRoomId().get().value_or("");
}

/** The folder of the room roomId in the application data folder. */
inline juce::File roomFolder(const std::string& roomId)
{
    return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId);
}

/** The text of a room's room.json, empty when there is none. */
inline std::string readRoomFile(const std::string& roomId)
{
    const auto file = roomFolder(roomId).getChildFile("room.json");
    return file.existsAsFile() ? file.loadFileAsString().toStdString() : std::string();
}

/** The state a processor hands its host, as text. */
inline std::string savedState(juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

} // namespace qv::orvela::test
