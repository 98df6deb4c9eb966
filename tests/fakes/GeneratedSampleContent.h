#pragma once

#include "core/model/AudioClip.h"
#include "core/views/ExtractedSample.h"
#include "core/views/ISampleContent.h"
#include "platform/AudioEncoderAdapter.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** Demo sound content for tests that need real files: each of the five demo names is written
    anew on every request as a generated 48 kHz WAV (mono or stereo, as the built-in sounds are)
    into "Orvela Samples" in the temporary folder. An unknown name gives an empty path. Needs the
    framework (file system and encoder). */
class GeneratedSampleContent : public core::ISampleContent
{
public:
    /** Length of every generated sound. */
    static constexpr std::size_t framesPerSound = 24000;

    core::ExtractedSample extractSample(const std::string& fileName) override
    {
        requests.push_back(fileName);
        const int channels = channelCountOf(fileName);
        if (channels == 0)
            return {};
        const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Orvela Samples");
        if (!folder.createDirectory())
            return {};
        const auto target = folder.getChildFile(fileName).getFullPathName().toStdString();
        AudioEncoderAdapter encoder;
        if (!encoder.encode(makeSound(channels, requests.size()), target))
            return {};
        return {target, 48000.0f, channels};
    }

    /** Every requested file name, in order. */
    const std::vector<std::string>& getRequests() const { return requests; }

private:
    static int channelCountOf(const std::string& fileName)
    {
        if (fileName == "bee.wav" || fileName == "bouncing-ball.wav" || fileName == "helicopter.wav")
            return 1;
        if (fileName == "ocean-waves.wav" || fileName == "wind-chimes.wav")
            return 2;
        return 0;
    }

    // A decaying tone whose pitch differs per request, so two sounds never share a file hash.
    static core::AudioClip makeSound(int channels, std::size_t variant)
    {
        const double hz = 220.0 + 55.0 * static_cast<double>(variant);
        std::vector<std::vector<float>> samples(static_cast<std::size_t>(channels), std::vector<float>(framesPerSound));
        for (std::size_t c = 0; c < samples.size(); ++c)
            for (std::size_t i = 0; i < framesPerSound; ++i)
            {
                const double t = static_cast<double>(i) / 48000.0;
                samples[c][i] = static_cast<float>(0.5 * std::exp(-3.0 * t) *
                                                   std::sin(2.0 * 3.14159265358979 * hz * (1.0 + 0.01 * c) * t));
            }
        return core::AudioClip(std::move(samples), 48000.0);
    }

    std::vector<std::string> requests;
};

} // namespace qv::orvela::testing
