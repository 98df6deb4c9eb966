#pragma once

// What the trim editor's tests share: sound files made in code, and an open room on disk whose
// one gesture has an imported sound, as the editor's importer leaves it.
#include "core/editing/ISoundfileImporter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/integration/editor/SoundFileFixtures.h"
#include "uicore/GuiTestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::test
{
/** A stereo ramp: frame i holds i / frames on the left and -i / frames on the right, so any frame
    of a cut or a preview tells where in the sound it came from. */
inline std::vector<std::vector<float>> stereoRamp(int frames)
{
    std::vector<std::vector<float>> channels(2, std::vector<float>(static_cast<std::size_t>(frames)));
    for (int i = 0; i < frames; ++i)
    {
        channels[0][static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
        channels[1][static_cast<std::size_t>(i)] = -static_cast<float>(i) / static_cast<float>(frames);
    }
    return channels;
}

/** Writes a 32-bit float WAV at 48 kHz; returns its path. */
inline std::string writeFloatWav(const juce::File& file, const std::vector<std::vector<float>>& channels)
{
    juce::WavAudioFormat wav;
    writeSoundFile(wav, file, channels, 48000.0, 32);
    return pathOf(file);
}

/** Writes a mono 8-bit WAV at 48 kHz of frames frames, silent but for tail (values in -1..1 as
    8-bit steps) at its very end, straight to disk: long files cost no more than their bytes. */
inline std::string writeLongQuietWav(const juce::File& file, std::int64_t frames, const std::vector<float>& tail)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    const auto dataBytes = static_cast<std::uint32_t>(frames);
    out.write("RIFF", 4);
    out.writeInt(static_cast<int>(36 + dataBytes));
    out.write("WAVEfmt ", 8);
    out.writeInt(16);
    out.writeShort(1);   // PCM
    out.writeShort(1);   // mono
    out.writeInt(48000); // rate
    out.writeInt(48000); // bytes per second
    out.writeShort(1);   // block align
    out.writeShort(8);   // bits
    out.write("data", 4);
    out.writeInt(static_cast<int>(dataBytes));
    std::vector<char> silence(1 << 20, static_cast<char>(128));
    std::int64_t left = frames - static_cast<std::int64_t>(tail.size());
    while (left > 0)
    {
        const auto n = std::min<std::int64_t>(left, static_cast<std::int64_t>(silence.size()));
        out.write(silence.data(), static_cast<std::size_t>(n));
        left -= n;
    }
    for (const float value : tail)
        out.writeByte(static_cast<char>(128 + juce::roundToInt(value * 128.0f)));
    out.flush();
    return pathOf(file);
}

/** Whether a waveform view paints a sound: in the middle of its top half, across the middle of
    its width, where a rising sound is drawn but does not yet reach the top, some pixels differ
    from those of the row just inside its top edge. */
inline bool paintsSound(juce::Component& view)
{
    const auto image = qv::test::paintComponent(view);
    int differing = 0;
    for (int x = image.getWidth() / 2; x < image.getWidth() * 3 / 4; ++x)
        if (!qv::test::coloursNear(image.getPixelAt(x, image.getHeight() / 4), image.getPixelAt(x, 1), 8))
            ++differing;
    return differing > 5;
}

/** An open room on disk (in a temporary home) with one gesture, "Ramp" on key 60, whose sound was
    imported from a stereo ramp of rampFrames frames and which is selected. */
class TrimRoom
{
public:
    static constexpr int rampFrames = 48000;

    TrimRoom()
    {
        core::Factory factory;
        auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
        created = creator->createRoom("Trim room");
        room.addGesture("Ramp", 60);
        const auto source = writeFloatWav(home.getFolder().getChildFile("ramp.wav"), stereoRamp(rampFrames));
        auto importer = factory.createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            makeAudioTrimmerAdapter(), std::make_unique<AudioFileConverterAdapter>(), room);
        imported = importer->importSoundfile(gesture(), source, 48000.0f, 2);
        room.getSelectedIndex().set(0);
    }

    /** Whether the room and the gesture's sound were set up. */
    bool isReady() { return created && imported && gesture().getDryClip() != nullptr; }

    core::Gesture& gesture() { return room.getGesture(0); }
    std::string roomId() { return room.getRoomId().get().value_or(""); }
    juce::File roomFolder() { return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId()); }
    juce::File dryFolder() { return roomFolder().getChildFile("dry"); }
    std::string samplePath()
    {
        return AppDataDirectoryAdapter().getSamplePath(roomId(), gesture().getSoundfile().get());
    }

    TemporaryHome home;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};

private:
    bool created = false;
    bool imported = false;
};
} // namespace qv::orvela::test
