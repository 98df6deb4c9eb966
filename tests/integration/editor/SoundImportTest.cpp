/*
 * Runs the real sound importer, with its directory, decoder, trimmer and converter adapters,
 * against a room folder on disk, and checks both the files left there and what the gesture holds.
 * The fixture sets up one room with one gesture; a test writes an input file, imports it, then
 * lists the room folder and reads the headers back. The tests cover conversion to 48 kHz, plain
 * copying, refusal of bad input and a stop in mid-import. The last one bypasses importSoundfile
 * and calls the importer's plan and writeFiles itself, so that it can pass in its own stop
 * condition.
 */
#include "SoundFileFixtures.h"

#include "core/editing/ISoundfileImporter.h"
#include "core/editing/SoundfileImporter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "fakes/StopWhen.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>

using namespace qv::orvela;
using namespace qv::orvela::test;

namespace
{

const std::string kImportRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

// A canonical 44-byte PCM WAV header with whatever values a test wants to lie with, then data.
juce::MemoryBlock wavBytes(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                           std::uint32_t claimedDataBytes, std::size_t actualDataBytes)
{
    juce::MemoryOutputStream out;
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
    // chunk header, 36 in all, plus the data. The sum is unsigned and wraps: a claim of 0xFFFFFFF0
    // is written as 20.
    out.writeInt(static_cast<int>(36 + claimedDataBytes));
    out.write("WAVEfmt ", 8);
    // The format chunk's body is 16 bytes long, and format code 1 below means integer PCM.
    out.writeInt(16);
    out.writeShort(1);
    // The cast keeps the low 16 bits, so 65535 channels reach the file as 0xFFFF.
    out.writeShort(static_cast<short>(channels));
    out.writeInt(static_cast<int>(rate));
    out.writeInt(static_cast<int>(rate * channels * bits / 8));
    // Bytes per frame, also cut to 16 bits: 65535 channels of 16 bits make 131070, which is stored
    // as 65534.
    out.writeShort(static_cast<short>(channels * bits / 8));
    out.writeShort(static_cast<short>(bits));
    out.write("data", 4);
    out.writeInt(static_cast<int>(claimedDataBytes));
    // The length written here is independent of the claimed one, so a header can promise almost 4
    // GiB with no data behind it.
    for (std::size_t i = 0; i < actualDataBytes; ++i)
        out.writeByte(static_cast<char>(i * 37));
    return out.getMemoryBlock();
}

class SoundImport : public ::testing::Test
{
protected:
    SoundImport()
    {
        // Members are built before this body runs, so home already exists when the room folder is
        // created. The folder name and the model's room id must be the same, because roomFolder()
        // looks for the imported files under that id.
        AppDataDirectoryAdapter().createRoomFolder(kImportRoom);
        model.getRoomId().set(kImportRoom);
        // gesture() takes index 0, so the model needs this entry before a test uses it.
        model.addGesture("Bee", 60);
        core::Factory factory;
        importer = factory.createSoundfileImporter(std::make_unique<AppDataDirectoryAdapter>(),
                                                   std::make_unique<AudioDecoderAdapter>(), makeAudioTrimmerAdapter(),
                                                   std::make_unique<AudioFileConverterAdapter>(), model);
    }

    juce::File input(const char* name) const { return home.getFolder().getChildFile(name); }
    juce::File roomFolder() const { return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(kImportRoom); }
    core::Gesture& gesture() { return model.getGesture(0); }
    // Follows the gesture's current sound name, so the same call points to another file after the
    // next import.
    juce::File sampleFile()
    {
        return roomFolder().getChildFile("samples").getChildFile(gesture().getSoundfile().get());
    }

    std::vector<std::string> roomFiles() const
    {
        std::vector<std::string> names;
        // The search goes into subfolders and includes hidden files, so a forgotten temporary
        // would show up in the list.
        for (const auto& f : roomFolder().findChildFiles(juce::File::findFiles, true, "*"))
            names.push_back(f.getRelativePathFrom(roomFolder()).toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declaration order matters: members are destroyed in reverse, so the importer goes before the
    // model it was created with, and home goes last.
    TemporaryHome home;
    core::RoomModel model{std::make_unique<JsonSerializerAdapter>()};
    std::unique_ptr<core::ISoundfileImporter> importer;
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
};

// The form of a random (version 4) UUID in lower case: the third group starts with 4 and the
// fourth with 8, 9, a or b. regex_match needs the whole string to fit, so a path or extra suffix
// fails.
const std::regex kSampleName("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.wav");
// Matched against paths relative to the room folder, hence the dry/ prefix.
const std::regex kDryName("dry/[0-9a-f]{16}\\.wav");

} // namespace

TEST_F(SoundImport, OtherRatesEndAs48kFloatSamplesWithADryFile)
{
    struct Case
    {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        int channels;
        int frames;
        juce::int64 expectedFrames;
    };
    // The length in seconds must survive conversion: 44100 frames at 44.1 kHz last 1 s and become
    // 48000, while 48000 frames at 96 kHz last 0.5 s and become 24000.
    const std::vector<Case> cases{
        {&aiff, "stereo.aiff", 44100.0, 2, 44100, 48000},
        {&wav, "mono.wav", 96000.0, 1, 48000, 24000},
    };
    // Both cases import into the same gesture, so the second one also shows that a new import
    // replaces the files of the one before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(*c.format, input(c.name), sines(c.channels, c.frames, c.rate), c.rate, 24));
        ASSERT_TRUE(
            importer->importSoundfile(gesture(), pathOf(input(c.name)), static_cast<float>(c.rate), c.channels));

        EXPECT_TRUE(std::regex_match(gesture().getSoundfile().get(), kSampleName));
        // The sample and the dry file must have the same format. If the dry folder held no WAV
        // file, index 0 would give a default File, and the checks below would fail on a rate of 0.
        for (const auto& info :
             {readInfo(sampleFile()),
              readInfo(roomFolder().getChildFile("dry").findChildFiles(juce::File::findFiles, false, "*.wav")[0])})
        {
            EXPECT_EQ(info.rate, 48000.0);
            EXPECT_EQ(info.channels, c.channels);
            EXPECT_EQ(info.bits, 32);
            EXPECT_TRUE(info.floatingPoint);
            EXPECT_EQ(info.frames, c.expectedFrames);
        }
        // The previous import's files are gone: one sample, one dry file (and the room.json that
        // names the new sound, written before the old files went).
        auto files = roomFiles();
        files.erase(std::remove(files.begin(), files.end(), "room.json"), files.end());
        // An assertion rather than an expectation, since the next lines index both entries.
        // Sorting puts dry/ ahead of samples/.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_TRUE(std::regex_match(files[0], kDryName));
        EXPECT_EQ(files[1], "samples/" + gesture().getSoundfile().get());
        ASSERT_NE(gesture().getDryClip(), nullptr);
        // The duration is in seconds of the source, 1.0 and 0.5 here; the tolerance of 0.0001 s is
        // about five frames at 48 kHz.
        EXPECT_NEAR(gesture().getDryDuration().get(), static_cast<float>(c.frames / c.rate), 1.0e-4f);
    }
}

TEST_F(SoundImport, A48kFileIsCopiedByteForByte)
{
    ASSERT_TRUE(writeSoundFile(wav, input("bee.wav"), sines(2, 4800, 48000.0), 48000.0, 16));
    ASSERT_TRUE(importer->importSoundfile(gesture(), pathOf(input("bee.wav")), 48000.0f, 2));
    EXPECT_TRUE(sampleFile().hasIdenticalContentTo(input("bee.wav")));
    // The pattern takes in files of any name, so a leftover temporary beside the dry file would
    // fail the count.
    const auto dry = roomFolder().getChildFile("dry").findChildFiles(juce::File::findFiles, false, "*");
    ASSERT_EQ(dry.size(), 1);
    // Without conversion the dry file keeps the source's 16 bits, where the converted sounds above
    // become 32-bit float.
    EXPECT_EQ(readInfo(dry[0]).bits, 16);
    EXPECT_EQ(readInfo(dry[0]).frames, 4800);
}

TEST_F(SoundImport, UnsupportedFilesAreRefusedAndWriteNothing)
{
    ASSERT_TRUE(writeSoundFile(wav, input("full.wav"), sines(1, 1000, 48000.0), 48000.0, 16));
    juce::MemoryBlock full;
    ASSERT_TRUE(input("full.wav").loadFileAsData(full));
    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        // What the caller says about the file, which may differ from its header: slow.wav holds
        // 22050 Hz but is announced as 48000. The two truncated cases share the same 30 bytes,
        // less than a 44-byte WAV header, and differ in the announced rate so that both the
        // copying and the converting route meet them. In three.wav claim and header agree, so the
        // channel count itself is refused, and sound.mp3 holds a readable WAV under another
        // extension.
        float claimedRate;
        int claimedChannels;
    } cases[] = {
        {"empty.wav", {}, 48000.0f, 1},
        {"truncated.wav", juce::MemoryBlock(full.getData(), 30), 48000.0f, 1},
        {"truncated-convert.wav", juce::MemoryBlock(full.getData(), 30), 44100.0f, 1},
        {"many-channels.wav", wavBytes(65535, 48000, 16, 4000, 4000), 48000.0f, 2},
        {"huge-rate.wav", wavBytes(1, 0xFFFFFFF0u, 16, 4000, 4000), 48000.0f, 1},
        {"huge-data.wav", wavBytes(1, 48000, 16, 0xFFFFFFF0u, 0), 48000.0f, 1},
        {"slow.wav", wavBytes(1, 22050, 16, 4000, 4000), 48000.0f, 1},
        {"stereo-claimed-mono.wav", wavBytes(2, 48000, 16, 4000, 4000), 48000.0f, 1},
        {"three.wav", wavBytes(3, 48000, 16, 6000, 6000), 48000.0f, 3},
        {"sound.mp3", full, 48000.0f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(input(c.name).replaceWithData(c.bytes.getData(), c.bytes.getSize()));
        EXPECT_FALSE(importer->importSoundfile(gesture(), pathOf(input(c.name)), c.claimedRate, c.claimedChannels));
        // The room folder must stay empty, without even a room.json, so a file left by one case
        // would also fail the cases after it.
        EXPECT_EQ(roomFiles(), std::vector<std::string>{});
        EXPECT_EQ(gesture().getSoundfile().get(), "");
        EXPECT_TRUE(model.getSamplePool().getSamples().empty());
    }
}

// A quit stops an import wherever it is: each long step asks between its blocks, and once told to
// stop the import deletes what it wrote, hidden temporaries and finished files alike, and the
// gesture keeps the sound it had.
TEST_F(SoundImport, AStopMidwayThroughAnyStepEndsTheImportAndLeavesNoFile)
{
    // A completed import first, so that the gesture has a sound and files that the stopped imports
    // could damage.
    ASSERT_TRUE(writeSoundFile(wav, input("first.wav"), sines(1, 4800, 48000.0), 48000.0, 16));
    ASSERT_TRUE(importer->importSoundfile(gesture(), pathOf(input("first.wav")), 48000.0f, 1));
    const std::string firstSound = gesture().getSoundfile().get();
    const auto samplesBefore = folderContents(roomFolder().getChildFile("samples"));
    const auto dryBefore = folderContents(roomFolder().getChildFile("dry"));
    ASSERT_EQ(samplesBefore.size(), 1u);
    ASSERT_EQ(dryBefore.size(), 1u);

    // Each step's moment: part of its file written (a whole one would be the step's end), or, for
    // the decode, which writes nothing, the third ask after the dry file is in place (its last
    // asks come only once the decode is over).
    enum class Moment
    {
        PartWritten,
        DecodeUnderWay
    };
    constexpr int kSeconds = 20; // long enough that every step takes several blocks
    // Header plus 16-bit stereo data: 44 + 48000 x 20 x 2 x 2 = 3840044 bytes. A WAV header is at
    // least 44 bytes, so a file smaller than this is certainly unfinished.
    const juce::int64 wholeSource = 44 + 48000 * kSeconds * 2 * 2;
    const struct
    {
        const char* step;
        double rate;
        const char* folder;
        Moment moment;
        // Upper bound for a part-written file. The converted sound is counted at 48 kHz in 4-byte
        // floats, 7680000 bytes without its header, whatever the source rate; the decode case does
        // not use the value.
        juce::int64 wholeFile;
    } cases[] = {
        {"copying a 48 kHz sound", 48000.0, "samples", Moment::PartWritten, wholeSource},
        {"converting a 44.1 kHz sound", 44100.0, "samples", Moment::PartWritten, 48000 * kSeconds * 2 * 4},
        {"writing the dry file", 48000.0, "dry", Moment::PartWritten, wholeSource},
        {"decoding the dry file", 48000.0, "dry", Moment::DecodeUnderWay, 0},
    };
    // The separate steps are called on the concrete class; a factory that returned another type
    // would make this cast throw.
    auto& staged = dynamic_cast<core::SoundfileImporter&>(*importer);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        const juce::File source = input("long.wav");
        ASSERT_TRUE(writeSoundFile(wav, source, sines(2, static_cast<int>(c.rate) * kSeconds, c.rate), c.rate, 16));
        const auto plan = staged.plan(gesture(), pathOf(source), static_cast<float>(c.rate), 2);
        ASSERT_TRUE(plan.has_value());
        const juce::File folder = roomFolder().getChildFile(c.folder);
        // Taken again for each case, so that newFileSize can tell this import's file from those of
        // the first sound.
        const auto filesBefore = folderContents(folder);
        // The size of the step's new file, hidden while it is being written; -1 while there is none.
        const auto newFileSize = [&](bool hidden)
        {
            for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*"))
                if (file.getFileName().startsWithChar('.') == hidden &&
                    std::count(filesBefore.begin(), filesBefore.end(), file.getFileName().toStdString()) == 0)
                    return file.getSize();
            return juce::int64{-1};
        };
        int asksWithDry = 0;
        const test::StopWhen stop(
            [&]
            {
                // The count goes up only on asks made while a finished, unhidden dry file exists,
                // because && skips the increment until then. The condition is true on the third
                // such ask.
                if (c.moment == Moment::DecodeUnderWay)
                    return newFileSize(false) >= 0 && ++asksWithDry == 3;
                const auto written = newFileSize(true);
                // This rules out both -1, no file yet, and 0, a file created but still empty.
                return written > 0 && written < c.wholeFile;
            });

        const auto written = staged.writeFiles(*plan, stop);

        EXPECT_TRUE(stop.hasStopped()) << "the import never asked whether to stop in the middle of this step";
        EXPECT_EQ(written.dryClip, nullptr);
        EXPECT_EQ(written.problem, core::SoundfileProblem::NotWritten);
        // Both folders are compared whichever step was stopped, since earlier steps may have
        // finished their files: in the decode case a complete dry file is already in place and has
        // to be removed.
        EXPECT_EQ(folderContents(roomFolder().getChildFile("samples")), samplesBefore);
        EXPECT_EQ(folderContents(roomFolder().getChildFile("dry")), dryBefore);
        EXPECT_EQ(gesture().getSoundfile().get(), firstSound);
    }
}
