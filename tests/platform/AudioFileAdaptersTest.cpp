/*
 * Checks that sound files on disk turn into clips and back without unwanted change, through a
 * decoder and an encoder working in a temporary folder. Inputs come from two writers: one uses the
 * framework's own formats, the other lays out 32-bit integer headers by hand. Both are fed by
 * generated sines, so the expected samples are known exactly. The tests then compare whole-file
 * decoding, block reading, whole-clip encoding and block encoding with each other, and look at the
 * folder afterwards to see what a refused or failed call left behind.
 */
#include "TemporaryHome.h"
#include "fakes/StopWhen.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using namespace qv::orvela;
using qv::orvela::core::AudioClip;

namespace
{

// A different sine in each channel, a little below full scale.
std::vector<std::vector<float>> sines(int channels, int frames, double rate)
{
    // Channel 0 is 440 Hz, channel 1 is 660 Hz and so on, so swapped or duplicated channels cannot
    // compare equal. With frames at 0 the channels exist but are empty.
    std::vector<std::vector<float>> out(static_cast<std::size_t>(channels),
                                        std::vector<float>(static_cast<std::size_t>(frames)));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            out[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                0.9f *
                static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * (440.0 + 220.0 * c) * i / rate));
    return out;
}

bool writeFixture(juce::AudioFormat& format, const juce::File& file, const std::vector<std::vector<float>>& channels,
                  double rate, int bits)
{
    // The length is taken from the first channel, so the others must be at least as long.
    const int frames = channels.empty() ? 0 : static_cast<int>(channels[0].size());
    juce::AudioBuffer<float> buffer(static_cast<int>(channels.size()), frames);
    for (std::size_t c = 0; c < channels.size(); ++c)
        buffer.copyFrom(static_cast<int>(c), 0, channels[c].data(), frames);
    file.deleteFile(); // a file output stream appends to an existing file
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    // The writer takes over the raw stream pointer only when creation succeeds. Until the null
    // check below has passed, the unique_ptr must keep the stream, or a refused format would leak
    // it; releasing it afterwards prevents a double delete.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, static_cast<unsigned int>(channels.size()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    // The writer is destroyed on return, which closes the stream, so the caller can read the file
    // at once.
    return writer->writeFromAudioSampleBuffer(buffer, 0, frames);
}

// 32-bit integer PCM, which the framework reads but does not write: the file is built byte by
// byte, as WAV (little-endian) or AIFF (big-endian, rate as an 80-bit extended float).
bool writeInt32Fixture(const juce::File& file, bool aiff, const std::vector<std::vector<float>>& channels, double rate)
{
    // At least one channel is required, because channels[0] gives the frame count.
    const auto numChannels = static_cast<std::uint32_t>(channels.size());
    const auto frames = static_cast<std::uint32_t>(channels[0].size());
    const std::uint32_t dataBytes = frames * numChannels * 4;
    juce::MemoryOutputStream out;
    // Both helpers pick the byte order from the aiff flag, so the header and sample code below can
    // be written once per field.
    auto u32 = [&](std::uint32_t v)
    { aiff ? out.writeIntBigEndian(static_cast<int>(v)) : out.writeInt(static_cast<int>(v)); };
    auto u16 = [&](std::uint16_t v)
    { aiff ? out.writeShortBigEndian(static_cast<short>(v)) : out.writeShort(static_cast<short>(v)); };
    if (aiff)
    {
        out.write("FORM", 4);
        // The form size counts what follows it: 4 for the type AIFF, 26 for the COMM chunk (8
        // header, 18 body), 16 for the SSND header with its two extra fields, then the samples.
        u32(4 + 26 + 16 + dataBytes);
        out.write("AIFFCOMM", 8);
        u32(18);
        u16(static_cast<std::uint16_t>(numChannels));
        u32(frames);
        u16(32);
        // An 80-bit float has an exponent biased by 16383 and a 64-bit mantissa whose top bit is
        // the leading 1. For 48000 the highest set bit is 15, so the exponent is 16398 and the
        // mantissa is 48000 shifted left by 48. The rate must be a whole number of at least 1,
        // since the search ends only at a set bit.
        const auto r = static_cast<std::uint64_t>(rate);
        int log2 = 63;
        while ((r >> log2) == 0)
            --log2;
        u16(static_cast<std::uint16_t>(16383 + log2));
        out.writeInt64BigEndian(static_cast<juce::int64>(r << (63 - log2)));
        out.write("SSND", 4);
        // The extra 8 bytes are the offset and block size fields, both zero, which stand before
        // the samples.
        u32(8 + dataBytes);
        u32(0);
        u32(0);
    }
    else
    {
        out.write("RIFF", 4);
        // 36 is 4 for the type WAVE, 24 for the fmt chunk with its header and 8 for the data chunk
        // header. The samples therefore start at byte 44, and the data size sits at byte 40.
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        // Format tag 1 means integer PCM; it is what sets this file apart from a 32-bit float WAV.
        u16(1);
        u16(static_cast<std::uint16_t>(numChannels));
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * numChannels * 4);
        u16(static_cast<std::uint16_t>(numChannels * 4));
        u16(32);
        out.write("data", 4);
        u32(dataBytes);
    }
    // Samples are interleaved, one per channel for each frame. Scaling is done in double because
    // 2147483647 has no exact float; an input of 1.0 gives the largest int32, and anything beyond
    // full scale would not fit.
    for (std::uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
            u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(channel[i] * 2147483647.0))));
    return file.replaceWithData(out.getData(), out.getDataSize());
}

// The test framework builds a new fixture object for each test. The folder is declared before the
// adapters, so it is destroyed after them.
class AudioFileAdapters : public ::testing::Test
{
protected:
    juce::File file(const char* name) const { return home.getFolder().getChildFile(name); }
    std::string path(const char* name) const { return file(name).getFullPathName().toStdString(); }

    test::TemporaryHome home;
    AudioDecoderAdapter decoder;
    AudioEncoderAdapter encoder;
};

} // namespace

TEST_F(AudioFileAdapters, DecodesWavAndAiffAtEveryImportRateDepthAndChannelCount)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    const struct
    {
        // Null selects the hand-built 32-bit integer file instead of a framework writer.
        juce::AudioFormat* format;
        const char* extension;
        int bits;
        // The allowance is two quantisation steps at 16 and 24 bits, such as 2/32768 = 1/16384.
        // Float files must match exactly, while 32-bit integers get 1e-7 because a float just
        // below 1 has steps of about 6e-8.
        float tolerance;
    } kinds[] = {
        {&wav, ".wav", 16, 1.0f / 16384.0f},   {&wav, ".WAV", 24, 1.0f / 4194304.0f},  {&wav, ".wav", 32, 0.0f},
        {&aiff, ".aiff", 16, 1.0f / 16384.0f}, {&aiff, ".aif", 24, 1.0f / 4194304.0f}, {nullptr, ".wav", 32, 1.0e-7f},
        {nullptr, ".aif", 32, 1.0e-7f},
    };
    for (const auto& kind : kinds)
        for (const double rate : {44100.0, 48000.0, 96000.0})
            for (const int channels : {1, 2})
            {
                // The rate is not part of the name, so the three rates rewrite one file. The
                // prefixes keep int32-1.wav apart from the float file in-32-1.wav.
                const std::string name = std::string(kind.format == nullptr ? "int" : "in-") +
                                         std::to_string(kind.bits) + "-" + std::to_string(channels) + kind.extension;
                const auto source = sines(channels, 1000, rate);
                // The last letter tells the two integer kinds apart: .aif ends in f, .wav does
                // not.
                const bool written = kind.format != nullptr
                                         ? writeFixture(*kind.format, file(name.c_str()), source, rate, kind.bits)
                                         : writeInt32Fixture(file(name.c_str()), name.back() == 'f', source, rate);
                ASSERT_TRUE(written) << name;

                const auto clip = decoder.decode(path(name.c_str()));
                ASSERT_TRUE(clip.has_value()) << name << " at " << rate;
                EXPECT_EQ(clip->getSampleRate(), rate);
                // These are assertions rather than expectations because the loops below index the
                // clip by the source's sizes.
                ASSERT_EQ(clip->getNumChannels(), static_cast<std::size_t>(channels));
                ASSERT_EQ(clip->getNumFrames(), 1000u);
                for (std::size_t c = 0; c < source.size(); ++c)
                    for (std::size_t i = 0; i < source[c].size(); ++i)
                        ASSERT_NEAR(clip->getChannel(c)[i], source[c][i], kind.tolerance) << name << " frame " << i;
            }
}

TEST_F(AudioFileAdapters, RefusesWhatIsNotAMonoOrStereoSoundOfAtLeastOneFrame)
{
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeFixture(wav, file("three.wav"), sines(3, 100, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeFixture(wav, file("empty.wav"), sines(1, 0, 48000.0), 48000.0, 16));
    // Valid WAV bytes under an AIFF extension: the content alone does not get a file accepted.
    ASSERT_TRUE(writeFixture(wav, file("wav-named.aif"), sines(1, 100, 48000.0), 48000.0, 16));
    // Starts with the RIFF tag but has no WAVE type after it. The last name in the list below,
    // missing.wav, is deliberately not created.
    ASSERT_TRUE(file("garbage.wav").replaceWithText(juce::String::repeatedString("RIFF garbage ", 1000)));
    ASSERT_TRUE(file("notes.txt").replaceWithText("hello"));
    for (const char* name : {"three.wav", "empty.wav", "wav-named.aif", "garbage.wav", "notes.txt", "missing.wav"})
    {
        EXPECT_FALSE(decoder.decode(path(name)).has_value()) << name;
        EXPECT_EQ(decoder.open(path(name)), nullptr) << name << ": reading in blocks refuses it too";
    }
}

TEST_F(AudioFileAdapters, AHeaderClaimingMoreAudioThanTheFileHoldsDecodesWhatIsThere)
{
    // 32-bit integer WAV whose data chunk claims 2^31 - 8 bytes but holds 100 mono frames.
    ASSERT_TRUE(writeInt32Fixture(file("lying.wav"), false, sines(1, 100, 48000.0), 48000.0));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(file("lying.wav").loadFileAsData(bytes));
    const std::uint32_t claimed = 0x7FFFFFF8u;
    // Overwrites the little-endian data size at byte 40 with F8 FF FF 7F; the rest of the file
    // stays as written.
    for (int i = 0; i < 4; ++i)
        static_cast<std::uint8_t*>(bytes.getData())[40 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
    ASSERT_TRUE(file("lying.wav").replaceWithData(bytes.getData(), bytes.getSize()));

    const auto clip = decoder.decode(path("lying.wav"));
    ASSERT_TRUE(clip.has_value());
    // The file is 44 + 400 = 444 bytes, so 100 to 111 frames pass, while the header claims
    // 536870910.
    EXPECT_GE(clip->getNumFrames(), 100u);
    EXPECT_LE(clip->getNumFrames(), bytes.getSize() / 4) << "bounded by what the file's bytes can hold";
}

TEST_F(AudioFileAdapters, EncodedFilesDecodeToTheSameSamples)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const int channels : {1, 2})
        {
            auto samples = sines(channels, 4097, rate);
            samples[0][1] = -1.5f; // floats beyond full scale survive
            // This value is below the smallest normal float, so flushing such numbers to zero on
            // either side would show up here.
            samples[0][2] = 1.0e-40f;
            // The clip gets its own copy, which leaves samples intact for the comparison.
            const AudioClip clip(std::vector<std::vector<float>>(samples), rate);
            ASSERT_TRUE(encoder.encode(clip, path("out.wav")));
            const auto decoded = decoder.decode(path("out.wav"));
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->getSampleRate(), rate);
            ASSERT_EQ(decoded->getNumChannels(), static_cast<std::size_t>(channels));
            for (std::size_t c = 0; c < samples.size(); ++c)
                EXPECT_EQ(decoded->getChannel(c), samples[c]);
        }
    // All six rounds wrote to out.wav, so it should be the sole file.
    EXPECT_EQ(home.getFolder().getNumberOfChildFiles(juce::File::findFiles), 1) << "no temporary file left";
}

TEST_F(AudioFileAdapters, AFailedEncodeKeepsThePreviousFile)
{
    const AudioClip previous(sines(1, 100, 48000.0), 48000.0);
    ASSERT_TRUE(encoder.encode(previous, path("render.wav")));
    // Differs from the previous clip in channel count and length, so a partly replaced file could
    // not pass for the old one.
    const AudioClip replacement(sines(2, 5000, 48000.0), 48000.0);

    for (const auto step : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write, AtomicFileWriter::Step::Flush,
                            AtomicFileWriter::Step::Replace})
    {
        // The callback is told which step is about to run, and returning true makes that step
        // fail.
        AudioEncoderAdapter failing([step](AtomicFileWriter::Step s) { return s == step; });
        EXPECT_FALSE(failing.encode(replacement, path("render.wav")));
        const auto kept = decoder.decode(path("render.wav"));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->getChannel(0), previous.getChannel(0));
        EXPECT_EQ(home.getFolder().getNumberOfChildFiles(juce::File::findFiles), 1)
            << "temporary file left after step " << static_cast<int>(step);
    }

    // A clip without frames is refused, and the file already at that path must still decode.
    EXPECT_FALSE(encoder.encode(AudioClip({{}}, 48000.0), path("render.wav")));
    EXPECT_TRUE(decoder.decode(path("render.wav")).has_value());
    EXPECT_FALSE(encoder.encode(previous, path("no-such-folder/render.wav")));
    // Encoding does not create the missing folder.
    EXPECT_FALSE(file("no-such-folder").exists());
}

TEST_F(AudioFileAdapters, ReadingInBlocksGivesTheDecodedSamplesAndTheHeadersDepth)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    const struct
    {
        juce::AudioFormat* format;
        const char* name;
        int bits;
        int channels;
    } kinds[] = {{&wav, "blocks-16.wav", 16, 2}, {&aiff, "blocks-24.aif", 24, 1}, {&wav, "blocks-32.wav", 32, 2}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(
            writeFixture(*kind.format, file(kind.name), sines(kind.channels, 5003, 44100.0), 44100.0, kind.bits));
        const auto whole = decoder.decode(path(kind.name));
        ASSERT_TRUE(whole.has_value());
        const auto reader = decoder.open(path(kind.name));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getNumFrames(), 5003u);
        EXPECT_EQ(reader->getNumChannels(), static_cast<std::size_t>(kind.channels));
        EXPECT_EQ(reader->getSampleRate(), 44100.0);
        EXPECT_EQ(reader->getBitsPerSample(), static_cast<unsigned int>(kind.bits));

        // Ragged blocks, read out of order, and a last one that runs past the end.
        std::vector<std::vector<float>> blocks(whole->getNumChannels(), std::vector<float>(5010, 99.0f));
        // The buffers hold 5010 frames, 7 more than the file, and start filled with 99, a value no
        // sine reaches, so a slot that was not written is noticed.
        std::vector<float*> pointers;
        for (auto& channel : blocks)
            pointers.push_back(channel.data());
        // Together the ranges cover frames 0 to 5009 once each: 1 to 4095, then 0, then 4096 to
        // 5009.
        for (const auto& [start, frames] :
             std::vector<std::pair<std::size_t, std::size_t>>{{1, 4095}, {0, 1}, {4096, 914}})
        {
            // The reader fills from the start of the pointers it is given, so each one is moved to
            // the block's own position.
            std::vector<float*> at;
            for (float* p : pointers)
                at.push_back(p + start);
            // The last block asks for 7 frames too many and must still succeed.
            ASSERT_TRUE(reader->read(at.data(), start, frames));
        }
        for (std::size_t c = 0; c < blocks.size(); ++c)
        {
            EXPECT_TRUE(std::equal(whole->getChannel(c).begin(), whole->getChannel(c).end(), blocks[c].begin()));
            EXPECT_EQ(std::vector<float>(blocks[c].begin() + 5003, blocks[c].end()), std::vector<float>(7, 0.0f))
                << "past the end is silence";
        }
    }
}

TEST_F(AudioFileAdapters, EncodingInBlocksWritesTheFileTheClipGivesAndKeepsThePreviousOnFailure)
{
    const auto samples = sines(2, 40000, 48000.0);
    ASSERT_TRUE(encoder.encode(AudioClip(std::vector<std::vector<float>>(samples), 48000.0), path("clip.wav")));
    const auto produceRagged = [&samples](const WavBlockWriter& write)
    {
        // Block sizes run 1, 4, 13, 40 and so on up to 9841, and the tenth is cut from 29524 to
        // the 25243 frames left. The start must advance before the size grows, or samples would be
        // skipped.
        for (std::size_t start = 0, size = 1; start < samples[0].size(); start += size, size = size * 3 + 1)
        {
            const float* channels[] = {samples[0].data() + start, samples[1].data() + start};
            // A refused block ends production, and the false is passed back to the encoder.
            if (!write(channels, std::min(size, samples[0].size() - start)))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(encoder.encodeBlocks(path("blocks.wav"), 48000.0, 2, produceRagged));
    juce::MemoryBlock fromClip, fromBlocks;
    ASSERT_TRUE(file("clip.wav").loadFileAsData(fromClip));
    ASSERT_TRUE(file("blocks.wav").loadFileAsData(fromBlocks));
    // No frame count is passed to the block encoder, so the lengths in its header have to come
    // from what was produced.
    EXPECT_TRUE(fromClip == fromBlocks) << "the same bytes, header included";

    // A producer that fails part-way leaves the previous file and no temporary one.
    const auto failHalfWay = [&samples](const WavBlockWriter& write)
    {
        const float* channels[] = {samples[0].data(), samples[1].data()};
        // The write runs first, so half of the 40000 frames are handed over before the producer
        // reports failure.
        return write(channels, 20000) && false;
    };
    EXPECT_FALSE(encoder.encodeBlocks(path("clip.wav"), 48000.0, 2, failHalfWay));
    juce::MemoryBlock kept;
    ASSERT_TRUE(file("clip.wav").loadFileAsData(kept));
    EXPECT_TRUE(kept == fromClip);
    // Just clip.wav and blocks.wav.
    EXPECT_EQ(home.getFolder().getNumberOfChildFiles(juce::File::findFiles), 2);

    const auto nothing = [](const WavBlockWriter&) { return true; };
    // Zero channels or a zero rate fails even though the producer reports success, and no file
    // appears.
    EXPECT_FALSE(encoder.encodeBlocks(path("none.wav"), 48000.0, 0, nothing));
    EXPECT_FALSE(encoder.encodeBlocks(path("none.wav"), 0.0, 2, nothing));
    EXPECT_FALSE(file("none.wav").exists());
}

// A long decode asks between its blocks, so that a quit during the import of a long sound stops it
// there rather than after the whole file.
TEST_F(AudioFileAdapters, ADecodeToldToStopPartWayGivesNothing)
{
    juce::WavAudioFormat wav;
    constexpr int kFrames = 1 << 20; // several blocks of the whole-file read
    ASSERT_TRUE(writeFixture(wav, file("long.wav"), sines(1, kFrames, 48000.0), 48000.0, 16));

    const test::StopWhen never([] { return false; });
    const auto whole = decoder.decodeUnlessCancelled(path("long.wav"), never);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->getChannel(0), decoder.decode(path("long.wav"))->getChannel(0)) << "as decode gives it";

    int asks = 0;
    // Answers no at the first ask and yes at the second, by which time decoding is under way.
    const test::StopWhen atSecondAsk([&asks] { return ++asks == 2; });
    EXPECT_FALSE(decoder.decodeUnlessCancelled(path("long.wav"), atSecondAsk).has_value());
    // An empty result alone could have another cause; this confirms that the second ask took
    // place.
    EXPECT_TRUE(atSecondAsk.hasStopped()) << "asked only once, before the first block";
}
