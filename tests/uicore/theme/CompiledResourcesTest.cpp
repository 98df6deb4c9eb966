/*
 * Checks the sounds, manual pages and other data compiled into the program, through the two group
 * look-ups and the generated table beneath them. The parameterised tests fetch each demo sound by
 * name, compare its header with its byte count, then decode it to judge format, loudness and clean
 * ends. The remaining tests cover the look-ups themselves: known names give the generated bytes,
 * unknown names give null and size zero, and no two names share data.
 */
#include "uicore/theme/CompiledResources.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace
{
using qv::uicore::getManualResource;
using qv::uicore::getSampleResource;

// Opens a reader straight on the caller's bytes. The `false` tells the stream not to copy them, so
// they must outlive the reader, which compiled-in data does. The reader takes over the released
// stream, and the `true` has the stream deleted if opening fails. The result is then null, so
// callers check it first.
std::unique_ptr<juce::AudioFormatReader> readWav(const char* data, int size)
{
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::MemoryInputStream>(data, static_cast<size_t>(size), false);
    return std::unique_ptr<juce::AudioFormatReader>(wav.createReaderFor(stream.release(), true));
}

// Goes through unsigned bytes because a plain char may be negative and would spread its sign bits
// over the result. The top byte is widened before its shift, since a value of 128 or more moved up
// by 24 does not fit a signed int.
std::uint32_t readLittleEndian32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// One expected sound: the look-up name, the channel count and the exact length, which the test
// turns into frames at 48 kHz.
struct DemoSoundCase
{
    const char* resourceName;
    int channels;
    double seconds;
};

class DemoSoundResource : public ::testing::TestWithParam<DemoSoundCase>
{
};

TEST_P(DemoSoundResource, Is16BitPcmAt48kHzWithTheRightChannelsAndLength)
{
    const auto& expected = GetParam();
    // Starts at a size no look-up should report, so an untouched value fails the check below.
    int size = -1;
    const char* data = getSampleResource(expected.resourceName, size);
    ASSERT_NE(data, nullptr);

    // The byte count the look-up reports must be the whole file: RIFF size + 8.
    ASSERT_GT(size, 44);
    EXPECT_EQ(std::memcmp(data, "RIFF", 4), 0);
    EXPECT_EQ(readLittleEndian32(data + 4) + 8, static_cast<std::uint32_t>(size));

    const auto reader = readWav(data, size);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->sampleRate, 48000.0);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    EXPECT_FALSE(reader->usesFloatingPointData);
    EXPECT_EQ(reader->numChannels, static_cast<unsigned>(expected.channels));
    EXPECT_EQ(reader->lengthInSamples, static_cast<juce::int64>(expected.seconds * 48000.0));
    // The file must be a 44-byte header and 2 bytes per sample, with no further chunks. Six
    // seconds of mono are 288000 frames, so 44 + 576000 = 576044 bytes.
    EXPECT_EQ(static_cast<juce::int64>(size), 44 + reader->lengthInSamples * expected.channels * 2);
}

TEST_P(DemoSoundResource, IsClearlyAudibleWithoutClipping)
{
    const auto& expected = GetParam();
    int size = 0;
    const char* data = getSampleResource(expected.resourceName, size);
    ASSERT_NE(data, nullptr);
    const auto reader = readWav(data, size);
    ASSERT_NE(reader, nullptr);

    juce::AudioBuffer<float> buffer(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    // The reader converts the 16-bit samples to floats, so the limits below are fractions of full
    // scale. Both flags are set so that a stereo file fills both channels.
    reader->read(&buffer, 0, buffer.getNumSamples(), 0, true, true);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float peak = buffer.getMagnitude(c, 0, buffer.getNumSamples());
        // Well below full scale on purpose: a demo path passing half a metre from the head adds
        // about 6 dB, and the five demos are meant to play together without clipping.
        EXPECT_GT(peak, 0.2f) << "channel " << c;
        EXPECT_LT(peak, 0.99f) << "channel " << c;
        // The average level catches a sound that passes the peak check with one spike and is
        // otherwise almost silent.
        EXPECT_GT(buffer.getRMSLevel(c, 0, buffer.getNumSamples()), 0.01f) << "channel " << c;
        // Starts and ends at silence, so playing it does not click.
        EXPECT_LT(std::abs(buffer.getSample(c, 0)), 0.01f);
        EXPECT_LT(std::abs(buffer.getSample(c, buffer.getNumSamples() - 1)), 0.01f);
    }
    if (buffer.getNumChannels() == 2)
    {
        // A stereo sound that is really two different channels, not one copied.
        double difference = 0.0;
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            difference += std::abs(buffer.getSample(0, i) - buffer.getSample(1, i));
        EXPECT_GT(difference / buffer.getNumSamples(), 0.005);
    }
}

// The resource name becomes the test name, which works because these names hold just letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(CompiledResources, DemoSoundResource,
                         ::testing::Values(DemoSoundCase{"bee_wav", 1, 6.0}, DemoSoundCase{"bouncingball_wav", 1, 5.0},
                                           DemoSoundCase{"helicopter_wav", 1, 6.0},
                                           DemoSoundCase{"oceanwaves_wav", 2, 8.0},
                                           DemoSoundCase{"windchimes_wav", 2, 8.0}),
                         [](const auto& info) { return std::string(info.param.resourceName); });

// Both sides are char pointers, so EXPECT_EQ compares addresses: the look-up must hand out the
// generated array itself, not a copy.
TEST(CompiledResources, SampleLookupAnswersTheSameBytesAsTheGeneratedData)
{
    int size = 0;
    EXPECT_EQ(getSampleResource("bee_wav", size), BinaryData::bee_wav);
    EXPECT_EQ(size, BinaryData::bee_wavSize);
    EXPECT_EQ(getSampleResource("windchimes_wav", size), BinaryData::windchimes_wav);
    EXPECT_EQ(size, BinaryData::windchimes_wavSize);
}

TEST(CompiledResources, NamesOutsideTheGroupGiveNullAndSizeZero)
{
    // Near misses of a real name (file name with a dot, other case, missing suffix, trailing
    // space), followed by names that belong to other groups.
    const char* const unknownSampleNames[] = {
        nullptr, "", "bee.wav", "Bee_wav", "bee", "bee_wav ", "index_html", "x_svg", "RobotoCondensed_ttf",
    };
    for (const char* name : unknownSampleNames)
    {
        // A non-zero start value shows that the look-up itself writes the zero.
        int size = 1234;
        EXPECT_EQ(getSampleResource(name, size), nullptr) << (name ? name : "(null)");
        EXPECT_EQ(size, 0) << (name ? name : "(null)");
    }
    const char* const unknownManualNames[] = {nullptr, "", "index.html", "edit-view.png", "bee_wav", "play_svg"};
    for (const char* name : unknownManualNames)
    {
        int size = 1234;
        EXPECT_EQ(getManualResource(name, size), nullptr) << (name ? name : "(null)");
        EXPECT_EQ(size, 0) << (name ? name : "(null)");
    }
}

// A manual page may be absent from a build, so null is accepted here, but pointer and size must
// agree.
TEST(CompiledResources, ManualNamesResolveToTheirDataOrToNothingWhenNotBuiltIn)
{
    for (const char* name : qv::uicore::manualResourceNames)
    {
        int size = 1234;
        const char* data = getManualResource(name, size);
        if (data == nullptr)
            EXPECT_EQ(size, 0) << name;
        else
            EXPECT_GT(size, 0) << name;
    }
}

TEST(CompiledResources, EveryCompiledInNameFindsItsOwnData)
{
    // The generated look-up compares name hashes; two names with one hash would hand one of
    // them the other's bytes.
    std::set<const char*> seen;
    // Asks the generated look-up directly, so the check covers all groups at once. The set holds
    // addresses, and an insert fails when an earlier name already returned the same data.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const char* data = BinaryData::getNamedResource(BinaryData::namedResourceList[i], size);
        ASSERT_NE(data, nullptr) << BinaryData::namedResourceList[i];
        EXPECT_GT(size, 0) << BinaryData::namedResourceList[i];
        EXPECT_TRUE(seen.insert(data).second) << BinaryData::namedResourceList[i];
    }
}
} // namespace
