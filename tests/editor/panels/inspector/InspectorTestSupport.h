#pragma once

// What the inspector's tests share: stand-ins for the render queue's readout and the engine's
// output meter, sound files written in code, and an open room on disk with one gesture.
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/ports/IOutputLevel.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/Value.h"
#include "editor/panels/inspector/InspectorComponent.h"
#include "editor/panels/trim/DecodedSoundStore.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/platform/TemporaryHome.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** The render queue as the test sets it; announce() tells the listeners. */
class FakeRenderQueueReadout : public core::IRenderQueueReadout
{
public:
    std::optional<core::RenderQueueItem> getRunning() const override { return running; }
    std::vector<core::RenderQueueItem> getPending() const override { return pending; }
    void addListener(Listener* listener) override
    {
        if (listener != nullptr)
            listeners.insert(listener);
    }
    void removeListener(Listener* listener) override { listeners.erase(listener); }

    void announce()
    {
        for (auto* listener : std::set<Listener*>(listeners))
            listener->queueChanged();
    }

    std::optional<core::RenderQueueItem> running;
    std::vector<core::RenderQueueItem> pending;
    std::set<Listener*> listeners;
};

/** The engine's output meter: linear peaks per channel as the test sets them. */
class FakeOutputLevel : public core::IOutputLevel
{
public:
    float getLevel(std::size_t channel) const override { return channel < peaks.size() ? peaks[channel] : 0.0f; }
    std::array<float, 2> peaks{0.0f, 0.0f};
};

/** A 32-bit float WAV at 48 kHz holding exactly these channels; false when it cannot be written. */
inline bool writeChannelsWav(const juce::File& file, const std::vector<std::vector<float>>& channels,
                             double rate = 48000.0, int bits = 32)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned int>(channels.size()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    const int frames = channels.empty() ? 0 : static_cast<int>(channels[0].size());
    juce::AudioBuffer<float> buffer(static_cast<int>(channels.size()), frames);
    for (std::size_t c = 0; c < channels.size(); ++c)
        buffer.copyFrom(static_cast<int>(c), 0, channels[c].data(), frames);
    return writer->writeFromAudioSampleBuffer(buffer, 0, frames);
}

/** A tone whose loudness swells and fades, different per channel, so outlines have a shape. */
inline std::vector<std::vector<float>> swellingTone(int channels, int frames)
{
    std::vector<std::vector<float>> result(static_cast<std::size_t>(channels), std::vector<float>(frames));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(i) / frames;
            const double envelope = 0.9 * std::abs(std::sin(3.14159265358979 * (2 + c) * t));
            result[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                static_cast<float>(envelope * std::sin(0.05 * (c + 1) * i));
        }
    return result;
}

/** An open room in a private application data folder with one gesture, "Bee" on key 60, and
    everything an inspector column needs beside it. */
struct InspectorRig
{
    static constexpr const char* roomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

    InspectorRig()
    {
        AppDataDirectoryAdapter().createRoomFolder(roomId);
        room.getRoomId().set(std::string(roomId));
        room.addGesture("Bee", 60);
    }

    core::Gesture& gesture() { return room.getGesture(0); }

    /** The path of a sample of that name in the open room's samples folder. */
    juce::File sampleFile(const std::string& name)
    {
        return juce::File(AppDataDirectoryAdapter().getSamplePath(roomId, name));
    }

    /** Writes the channels as an imported sample and enters it in the room's pool under the
        imported name `shownName`; returns its file name. Does not give it to any gesture. */
    std::string addSample(const std::string& uuidName, const std::string& shownName,
                          const std::vector<std::vector<float>>& channels)
    {
        writeChannelsWav(sampleFile(uuidName), channels);
        room.addSample({shownName, 48000.0f, uuidName, static_cast<int>(channels.size())});
        return uuidName;
    }

    /** A column for the gesture at the editor's size, 277 by 571. */
    std::unique_ptr<InspectorComponent> makeInspector()
    {
        auto inspector = std::make_unique<InspectorComponent>(gesture(), room, room.getRoomId(), trimEditor,
                                                              jobProgress, queue, output);
        inspector->setBounds(0, 0, 277, 571);
        return inspector;
    }

    TemporaryHome home;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    testing::FakeShowable trimEditor;
    core::Value<float> jobProgress{0.0f};
    FakeRenderQueueReadout queue;
    FakeOutputLevel output;
};

} // namespace qv::orvela::test
