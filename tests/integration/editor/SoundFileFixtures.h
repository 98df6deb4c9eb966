/*
 * Makes sound files with known content and reports what ended up on disk, so import tests can
 * compare the two. Samples from sines go through writeSoundFile into a WAV or AIFF file, and
 * readInfo and folderContents look at the result afterwards. The helpers keep no state between
 * calls and signal failure through their return values, so callers have to check them.
 */
#pragma once

#include "tests/platform/TemporaryHome.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** Sines of a different pitch per channel, so swapped or dropped channels show. */
inline std::vector<std::vector<float>> sines(int channels, int frames, double rate)
{
    // Channel c carries 440 x (c + 1) Hz at half of full scale: 440 Hz on the first channel, 880
    // Hz on the second.
    std::vector<std::vector<float>> result(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            result[static_cast<std::size_t>(c)].push_back(
                0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * (c + 1) * i / rate)));
    return result;
}

/** Writes channels into file in the given format and bit depth. */
inline bool writeSoundFile(juce::AudioFormat& format, const juce::File& file,
                           const std::vector<std::vector<float>>& channels, double rate, int bits)
{
    // FileOutputStream appends to an existing file, so an old one has to go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, static_cast<unsigned int>(channels.size()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer owns the stream from here on; without the release both would delete it. On the
    // failure path above, the unique_ptr still frees it.
    stream.release();
    // The first channel sets the length, so the others must hold at least as many samples.
    const int frames = channels.empty() ? 0 : static_cast<int>(channels[0].size());
    juce::AudioBuffer<float> buffer(static_cast<int>(channels.size()), frames);
    for (std::size_t c = 0; c < channels.size(); ++c)
        buffer.copyFrom(static_cast<int>(c), 0, channels[c].data(), frames);
    return writer->writeFromAudioSampleBuffer(buffer, 0, frames);
}

/** What a sound file's header says, read back through the framework. */
struct SoundFileInfo
{
    std::string formatName;
    double rate = 0.0;
    int channels = 0;
    int bits = 0;
    bool floatingPoint = false;
    juce::int64 frames = 0;
};

inline SoundFileInfo readInfo(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    // A file that no basic format can open gives the defaults: an empty name and zeros.
    if (reader == nullptr)
        return {};
    return {reader->getFormatName().toStdString(), reader->sampleRate,
            static_cast<int>(reader->numChannels), static_cast<int>(reader->bitsPerSample),
            reader->usesFloatingPointData,         reader->lengthInSamples};
}

/** The names of everything in a folder, hidden files included, sorted. */
inline std::vector<std::string> folderContents(const juce::File& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*"))
        names.push_back(entry.getFileName().toStdString());
    // The directory search promises no order, and callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

} // namespace qv::orvela::test
