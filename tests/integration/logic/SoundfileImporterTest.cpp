/*
 * Tests importing sounds into a room's gestures, first in one call through the importer, then in
 * the background through the queue. The fakes for directory, decoder, trimmer and converter share
 * one Disk in memory, whose flags make single operations fail. A queued import has three stages:
 * startImport checks and queues it, runJob does the file work, and a clock tick hands the result
 * to the model or reports a failure to the listener. Queue tests change the disk, the room or the
 * gesture between these stages, then check that files, pool, gesture and stored room.json still
 * agree.
 */
#include "core/editing/SoundfileImporter.h"
#include "core/editing/CancellationFlag.h"
#include "core/editing/ISoundfileImportQueue.h"
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/ports/IWorkerThread.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/writing/RoomFilesInWriting.h"
#include "core/values/Value.h"
#include "fakes/CoreJsonSerializer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeRoomLock.h"
#include "logic/factory/Factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>

using namespace qv::orvela::core;

namespace
{

// Disk::samplePath and Disk::dryPath are fixed to this room, so the fakes put samples and dry
// files here whatever room identifier they are handed.
const std::string kImportRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
const std::string kBoothRoom = "8d2e4f60-1a3b-4c5d-8e7f-9a0b1c2d3e4f";

// The file of another room, with a gesture on the key of the import room's "Bee".
std::string boothText()
{
    RoomModel booth{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    booth.getName().set("Booth");
    booth.addGesture("Clap", 60);
    return booth.toJson();
}

// Returns the first gesture on the key, or null when there is none. The room keeps ownership, so
// the pointer is good only while that room lives and keeps the gesture.
const Gesture* findByKey(const RoomModel& room, int key)
{
    for (const auto& gesture : room.getGestures())
        if (gesture->getKey().get() == key)
            return gesture.get();
    return nullptr;
}

// Files in memory, by path: what the fakes below read and write instead of a disk.
struct Disk
{
    // Sorted by path, so the lists made from it can be compared directly: a room's "/dry/" paths
    // come before its "/samples/" paths.
    std::map<std::string, AudioClip> files;
    // Makes importSample and importDry return false before they write anything.
    bool failCopy = false;
    bool failConvert = false;
    // Makes the trimmer fail after it has announced "trim" but before its temporary file exists.
    bool failTrim = false;
    // Makes the decoder refuse paths that contain "/dry/" while samples and sources still decode,
    // so a dry file can be written and yet not be read back.
    bool failDryDecode = false;
    // Looked at by writeTextFile and canWriteRoom alone. Copying a sound into the room still
    // works, so a test of a room that turned read-only during the copy sets failCopy as well.
    bool readOnlyRoom = false;
    /** Files there, whose header passed for a sound, but that read as none. */
    std::set<std::string> noSound;
    /** Text files (room.json) by room identifier and name. */
    std::map<std::pair<std::string, std::string>, std::string> texts;
    /** Called in the midst of the file work, with "copy" while a sound is copied, "trim" before a
        dry file is begun and "dry" while it is written: what another thread may do meanwhile. */
    std::function<void(const std::string&)> during;

    // Does nothing while no hook is set. The hook runs in the middle of the caller's work and may
    // change this same disk.
    void step(const std::string& name)
    {
        if (during)
            during(name);
    }

    // A write goes through a hidden temporary file beside its target, renamed over it at the end:
    // false when the temporary was taken away meanwhile.
    template <typename Produce>
    bool writeThrough(const std::string& target, const std::string& stepName, const Produce& produce)
    {
        // For "/rooms/R/dry/a.wav" the temporary is "/rooms/R/dry/.a.wav_temp": a dot before the
        // name and "_temp" after it, the form that removeTemporaryFiles looks for.
        const auto slash = target.rfind('/');
        const std::string temporary = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + "_temp";
        // The temporary is on the disk before the hook runs, so a cleanup started from the hook
        // sees it and could take it away.
        files.insert_or_assign(temporary, produce());
        step(stepName);
        // Looked up again instead of kept from the insertion, because the hook may have erased the
        // entry.
        const auto written = files.find(temporary);
        if (written == files.end())
            return false;
        // Replaces a target that already exists. Inserting into a std::map leaves its iterators
        // valid, so the temporary can still be erased through the one found before.
        files.insert_or_assign(target, written->second);
        files.erase(written);
        return true;
    }

    // The names in one of the import room's folders, hidden ones included.
    std::vector<std::string> namesIn(const std::string& roomId, const std::string& folder) const
    {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix. What follows it is the bare name, for example "a.wav" or ".a.wav_temp".
        const std::string prefix = "/rooms/" + roomId + "/" + folder + "/";
        std::vector<std::string> names;
        for (const auto& [path, clip] : files)
            if (path.rfind(prefix, 0) == 0)
                names.push_back(path.substr(prefix.size()));
        return names;
    }

    static std::string samplePath(const std::string& name) { return "/rooms/" + kImportRoom + "/samples/" + name; }
    static std::string dryPath(const std::string& name) { return "/rooms/" + kImportRoom + "/dry/" + name; }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> result;
        for (const auto& [path, clip] : files)
            result.push_back(path);
        return result;
    }
};

// Works on the shared disk for samples, dry files, text files, the cleanup and the two access
// checks; the rest gives fixed answers. It holds a reference, so the disk must outlive it, and
// several of these can look at the same disk, as the queue and the room loader do in one test.
class FakeDirectory : public IAppDataDirectory
{
public:
    explicit FakeDirectory(Disk& d) : disk(d) {}
    bool exists() override { return true; }
    bool beginFirstStart() override { return true; }
    bool recordFirstRoom(const std::string&) override { return true; }
    FirstStartRecord readFirstStart() override { return {}; }
    bool finishFirstStart() override { return true; }
    bool createRoomFolder(const std::string&) override { return true; }
    bool deleteRoomFolder(const std::string&) override { return true; }
    bool canDeleteRoomFolder(const std::string&) override { return true; }
    bool renameRoomFolder(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> listRoomFolders() override { return {kImportRoom}; }
    bool isLinkedRoomFolder(const std::string&) override { return false; }
    bool isSpecialFile(const std::string&, const std::string&) override { return false; }
    // A read-only room refuses the text and keeps the one it had.
    bool writeTextFile(const std::string& roomId, const std::string& name, const std::string& text) override
    {
        if (disk.readOnlyRoom)
            return false;
        disk.texts[{roomId, name}] = text;
        return true;
    }
    std::optional<std::string> readTextFile(const std::string& roomId, const std::string& name) override
    {
        const auto found = disk.texts.find({roomId, name});
        return found == disk.texts.end() ? std::nullopt : std::optional(found->second);
    }
    // Refuses a name that is already taken, so an import must come with a new name each time. The
    // copy goes through a temporary and announces "copy" on the way.
    bool importSample(const std::string&, const std::string& source, const std::string& name,
                      const ICancellation&) override
    {
        const auto found = disk.files.find(source);
        if (disk.failCopy || found == disk.files.end() || disk.files.count(Disk::samplePath(name)) > 0)
            return false;
        const AudioClip copy = found->second;
        return disk.writeThrough(Disk::samplePath(name), "copy", [&copy] { return copy; });
    }
    // Reports success even when there was no such file, as deleteDry does.
    bool deleteSample(const std::string&, const std::string& name) override
    {
        disk.files.erase(Disk::samplePath(name));
        return true;
    }
    bool hasReadableSample(const std::string&, const std::string& name) override
    {
        return disk.files.count(Disk::samplePath(name)) != 0;
    }
    std::string getSamplePath(const std::string&, const std::string& name) override { return Disk::samplePath(name); }
    std::string getDryPath(const std::string&, const std::string& name) override { return Disk::dryPath(name); }
    // Copies from any path on the disk straight to the dry file, replacing one that is there. It
    // uses no temporary and announces no step.
    bool importDry(const std::string&, const std::string& source, const std::string& name) override
    {
        const auto found = disk.files.find(source);
        if (disk.failCopy || found == disk.files.end())
            return false;
        disk.files.insert_or_assign(Disk::dryPath(name), found->second);
        return true;
    }
    bool deleteDry(const std::string&, const std::string& name) override
    {
        disk.files.erase(Disk::dryPath(name));
        return true;
    }
    std::string getRenderPath(const std::string&, const std::string&) override { return {}; }
    bool importRender(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteRender(const std::string&, const std::string&) override { return true; }
    std::vector<std::string> listRenders(const std::string&) override { return {}; }
    std::vector<std::string> listSamples(const std::string& roomId) override { return disk.namesIn(roomId, "samples"); }
    std::vector<std::string> listDry(const std::string& roomId) override { return disk.namesIn(roomId, "dry"); }
    // Deletes hidden temporaries in both folders unless their target is still being written. From
    // ".a.wav_temp", 11 characters, the leading dot and the five of "_temp" are cut, leaving
    // "a.wav", which is looked up in beingWritten. A name must be longer than 6 characters so that
    // something is left after the cut.
    bool removeTemporaryFiles(const std::string& roomId, const std::set<std::string>& beingWritten) override
    {
        // namesIn returns a list of its own, so erasing from the disk inside the loop doesn't
        // disturb it.
        for (const char* folder : {"samples", "dry"})
            for (const std::string& name : disk.namesIn(roomId, folder))
                if (name.size() > 6 && name[0] == '.' && name.compare(name.size() - 5, 5, "_temp") == 0 &&
                    beingWritten.count(name.substr(1, name.size() - 6)) == 0)
                    disk.files.erase("/rooms/" + roomId + "/" + folder + "/" + name);
        return true;
    }
    bool canWriteRoom(const std::string&) override { return !disk.readOnlyRoom; }
    bool canReadFile(const std::string& path) override { return disk.files.count(path) != 0; }

private:
    Disk& disk;
};

class FakeDecoder : public IAudioDecoder
{
public:
    explicit FakeDecoder(Disk& d) : disk(d) {}
    // Returns the stored clip as it is, with its own rate and channels, which is how a file that
    // differs from what the caller claimed comes to light.
    std::optional<AudioClip> decode(const std::string& path) override
    {
        const auto found = disk.files.find(path);
        if (found == disk.files.end() || disk.noSound.count(path) != 0 ||
            (disk.failDryDecode && path.find("/dry/") != std::string::npos))
            return std::nullopt;
        return found->second;
    }

private:
    Disk& disk;
};

// Copies the source's samples; the rate stays what the source file really has.
class FakeTrimmer : public IAudioTrimmer
{
public:
    explicit FakeTrimmer(Disk& d) : disk(d) {}
    bool trim(const std::string& source, const std::string& target, float, float, float, float,
              const ICancellation&) override
    {
        // Announced before the source is looked up, so whatever the hook does to the source still
        // counts for this call.
        disk.step("trim");
        const auto found = disk.files.find(source);
        if (disk.failTrim || found == disk.files.end())
            return false;
        const AudioClip trimmed = found->second;
        return disk.writeThrough(target, "dry", [&trimmed] { return trimmed; });
    }

private:
    Disk& disk;
};

// Keeps the samples and labels them 48000 Hz without resampling; the tests look at the rate, not
// at the sound. It writes the target directly, with no temporary and no step.
class FakeConverter : public IAudioFileConverter
{
public:
    explicit FakeConverter(Disk& d) : disk(d) {}
    bool convert(const std::string& source, const std::string& target, const ICancellation&) override
    {
        const auto found = disk.files.find(source);
        if (disk.failConvert || found == disk.files.end())
            return false;
        std::vector<std::vector<float>> channels;
        for (std::size_t c = 0; c < found->second.getNumChannels(); ++c)
            channels.push_back(found->second.getChannel(c));
        disk.files.insert_or_assign(target, AudioClip(std::move(channels), 48000.0));
        // Counts finished conversions only: a failed one has returned before this.
        ++conversions;
        return true;
    }
    int conversions = 0;

private:
    Disk& disk;
};

// 480 frames at a constant 0.25, the same length whatever the rate.
AudioClip tone(std::size_t channels, double rate)
{
    return AudioClip(std::vector<std::vector<float>>(channels, std::vector<float>(480, 0.25f)), rate);
}

// Names the dry file the gesture should have now. The name depends on the sound, the key and the
// four trim values, so a test that wants the old file must ask before it changes any of these.
std::string dryNameOf(const Gesture& gesture)
{
    const GestureTrim& trim = gesture.getTrim();
    return FileNameGenerator().makeDryFileName(gesture.getSoundfile().get(), gesture.getKey().get(),
                                               trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(),
                                               trim.fadeOut->get());
}

class SoundfileImport : public ::testing::Test
{
protected:
    SoundfileImport()
    {
        model.getRoomId().set(kImportRoom);
        model.addGesture("Bee", 60);
        model.addGesture("Wind", 62);
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        disk.files.insert_or_assign("/in/wind.aif", tone(1, 44100.0));
        auto converterToUse = std::make_unique<FakeConverter>(disk);
        // The plain pointer is taken before the importer becomes the owner, so that a test can
        // still read the count of conversions. It is valid as long as the importer is.
        converter = converterToUse.get();
        Factory factory;
        importer =
            factory.createSoundfileImporter(std::make_unique<FakeDirectory>(disk), std::make_unique<FakeDecoder>(disk),
                                            std::make_unique<FakeTrimmer>(disk), std::move(converterToUse), model);
    }

    Gesture& bee() { return model.getGesture(0); }
    Gesture& wind() { return model.getGesture(1); }

    // Puts a gesture on a sound as an earlier import would have left it.
    void giveSound(Gesture& gesture, const std::string& sample)
    {
        disk.files.insert_or_assign(Disk::samplePath(sample), tone(1, 48000.0));
        model.addSample({"old.wav", 48000.0f, sample, 1});
        gesture.getSoundfile().set(sample);
        // Set before the dry file is stored, because the trim is part of the file's name. The 0.25
        // also shows later whether an import has reset the trim.
        gesture.getTrim().trimStart->set(0.25f);
        disk.files.insert_or_assign(Disk::dryPath(dryNameOf(gesture)), tone(1, 48000.0));
    }

    // Disk and model stand before the importer, which works on both through references: members
    // are destroyed in reverse order, so the importer goes first.
    Disk disk;
    RoomModel model{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    FakeConverter* converter = nullptr;
    std::unique_ptr<ISoundfileImporter> importer;
};

// The form of a random UUID in lower case: the third group starts with 4, the fourth with 8, 9, a
// or b.
const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

} // namespace

TEST(SoundfileImporter, AcceptsOnlyMonoOrStereoWavAndAiffAtTheThreeRates)
{
    struct Case
    {
        std::string path;
        float rate;
        int channels;
        bool accepted;
    };
    // The refused rows mark the edges: ".wav" with no name before it, an extension on the folder
    // instead of the file, a second extension after the first, no channels at all, and 48000.5 Hz,
    // which must not be rounded to a rate that is allowed.
    const std::vector<Case> cases{
        {"/a/bee.wav", 48000.0f, 2, true},  {"C:\\a\\bee.WAV", 44100.0f, 1, true},  {"/a/bee.AiFf", 96000.0f, 1, true},
        {"/a/bee.aif", 48000.0f, 2, true},  {"/a/bee.wav", 22050.0f, 1, false},     {"/a/bee.wav", 48000.0f, 3, false},
        {"/a/bee.wav", 48000.0f, 0, false}, {"/a/bee.mp3", 48000.0f, 1, false},     {"/a/.wav", 48000.0f, 1, false},
        {"/a.wav/bee", 48000.0f, 1, false}, {"/a/bee.wav.txt", 48000.0f, 1, false}, {"/a/bee.wav", 48000.5f, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSupportedSoundfile(c.path, c.rate, c.channels), c.accepted) << c.path << " " << c.rate;
}

TEST_F(SoundfileImport, StoresA48kFileUnderANewUuidWithItsOwnExtension)
{
    ASSERT_TRUE(importer->importSoundfile(bee(), "/in/bee.WAV", 48000.0f, 2));

    const std::string sample = bee().getSoundfile().get();
    // 36 characters of UUID and the four of ".WAV", whose upper case is kept from the source.
    ASSERT_EQ(sample.size(), 36u + 4u);
    EXPECT_TRUE(std::regex_match(sample.substr(0, 36), kUuid));
    EXPECT_EQ(sample.substr(36), ".WAV");
    // The source is at 48000 Hz already, so it is copied and not converted.
    EXPECT_EQ(converter->conversions, 0);
    EXPECT_EQ(disk.files.count(Disk::samplePath(sample)), 1u);
    EXPECT_EQ(disk.files.count(Disk::dryPath(dryNameOf(bee()))), 1u);
    ASSERT_NE(model.findSample(sample), nullptr);
    EXPECT_EQ(*model.findSample(sample), (SampleData{"bee.WAV", 48000.0f, sample, 2}));
    ASSERT_NE(bee().getDryClip(), nullptr);
    EXPECT_EQ(bee().getDryClip()->getNumChannels(), 2u);
}

TEST_F(SoundfileImport, ConvertsOtherRatesToWav)
{
    ASSERT_TRUE(importer->importSoundfile(wind(), "/in/wind.aif", 44100.0f, 1));
    const std::string sample = wind().getSoundfile().get();
    EXPECT_TRUE(std::regex_match(sample.substr(0, 36), kUuid));
    // The stored file takes the extension of its new format, while the pool goes on showing the
    // user's name "wind.aif".
    EXPECT_EQ(sample.substr(36), ".wav");
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_EQ(model.findSample(sample)->name, "wind.aif");
    EXPECT_EQ(wind().getDryClip()->getSampleRate(), 48000.0);
}

TEST_F(SoundfileImport, ResetsTheTrimAndNamesTheDryFileAfterWhatTheGestureHolds)
{
    giveSound(bee(), "old.wav");
    // Together with the 0.25 from giveSound, this moves the trim values off their defaults, so
    // that the reset shows in each of them.
    bee().getTrim().trimEnd->set(0.5f);
    bee().getTrim().fadeIn->set(0.1f);
    bee().getTrim().fadeOut->set(-0.0f); // over 0.0 this keeps 0.0
    bee().getTrim().fadeOut->set(0.2f);
    bee().getTrim().fadeOut->set(-0.0f); // now stored as -0.0, as a loaded room may hold it

    ASSERT_TRUE(importer->importSoundfile(bee(), "/in/bee.WAV", 48000.0f, 2));
    EXPECT_EQ(bee().getTrim().trimStart->get(), 0.0f);
    EXPECT_EQ(bee().getTrim().trimEnd->get(), 1.0f);
    EXPECT_EQ(bee().getTrim().fadeIn->get(), 0.0f);
    // Passes for -0.0 too, as both zeros compare equal. Which of them the gesture holds matters
    // only for the file name, checked next.
    EXPECT_EQ(bee().getTrim().fadeOut->get(), 0.0f);
    // The file written is the one the gesture's current values name, whatever the sign of zero.
    EXPECT_EQ(disk.files.count(Disk::dryPath(dryNameOf(bee()))), 1u);
}

// Each case breaks one thing about an import into a gesture that already has a sound, and expects
// the paths on disk, the pool, the sound, the trim and the clip to be unchanged.
TEST_F(SoundfileImport, RefusalsAndFailuresLeaveGestureFilesAndPoolAsTheyWere)
{
    struct Case
    {
        const char* what;
        std::string path;
        float rate;
        int channels;
        void (*arrange)(Disk&, RoomModel&);
    };
    const std::vector<Case> cases{
        {"22050 Hz", "/in/bee.WAV", 22050.0f, 2, [](Disk&, RoomModel&) {}},
        {"three channels", "/in/bee.WAV", 48000.0f, 3, [](Disk&, RoomModel&) {}},
        {"mp3", "/in/bee.mp3", 48000.0f, 2, [](Disk&, RoomModel&) {}},
        {"no room open", "/in/bee.WAV", 48000.0f, 2, [](Disk&, RoomModel& m) { m.getRoomId().set(std::nullopt); }},
        {"copy fails", "/in/bee.WAV", 48000.0f, 2, [](Disk& d, RoomModel&) { d.failCopy = true; }},
        {"conversion fails", "/in/wind.aif", 44100.0f, 1, [](Disk& d, RoomModel&) { d.failConvert = true; }},
        {"missing file", "/in/gone.wav", 44100.0f, 1, [](Disk&, RoomModel&) {}},
        {"dry write fails", "/in/bee.WAV", 48000.0f, 2, [](Disk& d, RoomModel&) { d.failTrim = true; }},
        {"dry undecodable", "/in/bee.WAV", 48000.0f, 2, [](Disk& d, RoomModel&) { d.failDryDecode = true; }},
        {"file is not at the rate claimed", "/in/wind.wav", 48000.0f, 1,
         [](Disk& d, RoomModel&) { d.files.insert_or_assign("/in/wind.wav", tone(1, 22050.0)); }},
        {"file has other channels than claimed", "/in/bee.WAV", 48000.0f, 1, [](Disk&, RoomModel&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case works on a copy. Swapping exchanges the contents and leaves the object in
        // place, so the references in the fakes still point to the disk in use; the swap at the
        // end brings the untouched contents back.
        Disk fresh = disk;
        std::swap(disk, fresh);
        // Opens the room again after the case that cleared the identifier.
        model.getRoomId().set(kImportRoom);
        giveSound(bee(), "old.wav");
        c.arrange(disk, model);
        // Taken after arrange, so that what the case itself puts on the disk isn't mistaken for
        // something the import left.
        const auto filesBefore = disk.paths();
        const auto samplesBefore = model.getSamplePool().getSamples();
        const auto oldClip = bee().getDryClip();

        EXPECT_FALSE(importer->importSoundfile(bee(), c.path, c.rate, c.channels));
        EXPECT_EQ(disk.paths(), filesBefore);
        EXPECT_EQ(model.getSamplePool().getSamples(), samplesBefore);
        EXPECT_EQ(bee().getSoundfile().get(), "old.wav");
        EXPECT_EQ(bee().getTrim().trimStart->get(), 0.25f);
        EXPECT_EQ(bee().getDryClip(), oldClip);
        std::swap(disk, fresh);
    }
}

// A sample may be shared, so it stays while another gesture names it. The dry file is made for one
// gesture's key and trim, so it goes even though the sample stays.
TEST_F(SoundfileImport, KeepsAnOldSampleAnotherGestureStillUsesButDeletesTheOldDryFile)
{
    giveSound(bee(), "shared.wav");
    wind().getSoundfile().set("shared.wav");
    // Asked before the import, which changes the sound and trim that the name is made from.
    const std::string oldDry = Disk::dryPath(dryNameOf(bee()));

    ASSERT_TRUE(importer->importSoundfile(bee(), "/in/bee.WAV", 48000.0f, 2));
    EXPECT_EQ(disk.files.count(Disk::samplePath("shared.wav")), 1u);
    EXPECT_NE(model.findSample("shared.wav"), nullptr);
    EXPECT_EQ(disk.files.count(oldDry), 0u);
}

// The second import gets a name of its own and then replaces the first like any other sound, so
// neither a second pool entry nor an unused file is left.
TEST_F(SoundfileImport, ImportingTheSameFileTwiceReplacesTheFirstCopy)
{
    ASSERT_TRUE(importer->importSoundfile(bee(), "/in/bee.WAV", 48000.0f, 2));
    const std::string first = bee().getSoundfile().get();
    const std::string firstDry = Disk::dryPath(dryNameOf(bee()));
    ASSERT_TRUE(importer->importSoundfile(bee(), "/in/bee.WAV", 48000.0f, 2));
    const std::string second = bee().getSoundfile().get();

    EXPECT_NE(first, second);
    EXPECT_EQ(disk.files.count(Disk::samplePath(first)), 0u);
    EXPECT_EQ(disk.files.count(firstDry), 0u);
    EXPECT_EQ(model.findSample(first), nullptr);
    EXPECT_EQ(model.getSamplePool().getSamples().size(), 1u);
    EXPECT_THAT(disk.paths(), testing::Contains(Disk::samplePath(second)));
}

// ---- SoundfileImportQueue ------------------------------------------------------------------------

namespace
{

// A worker whose job runs when the test says, on the test's thread, as if the real thread had
// just finished it.
class SteppedWorker : public IWorkerThread
{
public:
    // Just keeps the job. Nothing runs until runJob, which lets a test act while an import is
    // under way.
    bool start(std::function<void()> newJob) override
    {
        job = std::move(newJob);
        ++starts;
        return true;
    }
    bool isRunning() override { return static_cast<bool>(job); }
    // Can't interrupt a waiting job: it reports false and leaves the job in place.
    bool stop() override { return !job; }

    // A job must be waiting, since calling an empty std::function throws. The member is emptied
    // before the call, so a job started from within the running one would not be overwritten
    // afterwards.
    void runJob()
    {
        auto running = std::move(job);
        job = nullptr;
        running();
    }

    std::function<void()> job;
    int starts = 0;
};

// Records what the queue tells its listener. One failure adds one entry to each of the four
// vectors, so the same index belongs to the same failure.
class ImportLog : public ISoundfileImportQueue::Listener
{
public:
    void importsChanged() override { ++changes; }
    void importFailed(const std::string& path, SoundfileProblem problem,
                      const std::optional<SoundfileImportRoom>& leftRoom) override
    {
        leftRooms.push_back(leftRoom ? leftRoom->roomId : std::string());
        gestures.push_back(leftRoom ? leftRoom->gesture : std::string());
        failures.push_back(path);
        problems.push_back(problem);
    }
    int changes = 0;
    std::vector<std::string> failures;
    std::vector<SoundfileProblem> problems;
    /** The room each failure names as left; empty for one that ended in the open room. */
    std::vector<std::string> leftRooms;
    /** The gesture each failure names with its room; empty for one that ended in the open room. */
    std::vector<std::string> gestures;
};

class SoundfileImportQueueTest : public ::testing::Test
{
protected:
    // The queue becomes the owner of the worker and clock; plain pointers are kept so that tests
    // can run the job and tick. They are valid only while the queue is.
    SoundfileImportQueueTest()
    {
        model.getRoomId().set(kImportRoom);
        model.addGesture("Bee", 60);
        model.addGesture("Wind", 62);
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        disk.files.insert_or_assign("/in/wind.aif", tone(1, 44100.0));
        auto ownedWorker = std::make_unique<SteppedWorker>();
        worker = ownedWorker.get();
        auto ownedClock = std::make_unique<qv::orvela::test::FakeClock>();
        clock = ownedClock.get();
        queue = Factory().createSoundfileImportQueue(
            std::make_unique<FakeDirectory>(disk), std::make_unique<FakeDecoder>(disk),
            std::make_unique<FakeTrimmer>(disk), std::make_unique<FakeConverter>(disk), std::move(ownedWorker),
            std::move(ownedClock), std::make_unique<qv::orvela::testing::FakeRoomLock>(claims),
            std::make_unique<qv::orvela::test::CoreJsonSerializer>(), model, roomInUse);
        queue->addListener(&log);
    }
    ~SoundfileImportQueueTest() override
    {
        // One test destroys the queue itself, which leaves nothing to unregister from.
        if (queue != nullptr)
            queue->removeListener(&log);
    }

    Gesture& bee() { return model.getGesture(0); }
    Gesture& wind() { return model.getGesture(1); }

    // The paths of everything in the room's folders.
    std::vector<std::string> roomFiles() const
    {
        // Leaves out the sources under "/in/", so an empty list means that no sample, dry file or
        // temporary is left in a room.
        std::vector<std::string> files;
        for (const auto& path : disk.paths())
            if (path.rfind("/rooms/", 0) == 0)
                files.push_back(path);
        return files;
    }

    // Opens another room in the model as the room menu does: its gestures first, then its
    // identifier. The room left was saved before.
    void openRoom(const std::string& roomId, const std::string& text)
    {
        // A failed assertion returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(model.loadJson(text).has_value());
        model.getRoomId().set(roomId);
    }

    // The stored room.json of the import's room, read into a model of its own.
    std::unique_ptr<RoomModel> storedRoom() const
    {
        // On a missing or broken file the test is marked as failed and a model is returned all the
        // same, so callers can look into it without a null check.
        auto stored = std::make_unique<RoomModel>(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
        const auto found = disk.texts.find({kImportRoom, "room.json"});
        if (found == disk.texts.end() || !stored->loadJson(found->second))
            ADD_FAILURE() << "no readable room.json";
        return stored;
    }

    // The queue works through references to the disk, claims, model and roomInUse, so it is
    // declared last and destroyed first.
    Disk disk;
    qv::orvela::testing::FakeRoomClaims claims;
    RoomModel model{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    /** True while another instance holds the open room, which this one then only watches. */
    Value<bool> roomInUse{false};
    SteppedWorker* worker = nullptr;
    qv::orvela::test::FakeClock* clock = nullptr;
    ImportLog log;
    std::unique_ptr<ISoundfileImportQueue> queue;
};

} // namespace

// A 115 MB file froze the window for seconds: the file work runs on the worker, and the gesture
// takes the new sound on the message thread once it is done.
TEST_F(SoundfileImportQueueTest, WritesTheFilesInTheBackgroundAndThenGivesTheGestureItsSound)
{
    EXPECT_EQ(clock->getListenerCount(), 0u) << "no clock while nothing imports";
    // The start is one change told to the listener and the end a second one; ticks in between add
    // none. The clock has a listener just for as long as an import is pending.
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
    EXPECT_EQ(queue->getImportingFile(&bee()), "bee.WAV");
    EXPECT_EQ(queue->getImportingFile(&wind()), "");
    EXPECT_EQ(log.changes, 1);
    EXPECT_TRUE(roomFiles().empty()) << "nothing written on the message thread";
    EXPECT_EQ(clock->getListenerCount(), 1u);

    clock->tick(3);
    EXPECT_TRUE(bee().getSoundfile().get().empty()) << "the job has not run";

    // The job writes the sample and dry file but leaves the model alone. The next tick gives the
    // gesture its sound and clip.
    worker->runJob();
    EXPECT_EQ(roomFiles().size(), 2u) << "sample and dry file";
    EXPECT_TRUE(bee().getSoundfile().get().empty()) << "the model is touched on the message thread only";

    clock->tick();
    EXPECT_FALSE(bee().getSoundfile().get().empty());
    ASSERT_NE(bee().getDryClip(), nullptr);
    EXPECT_EQ(queue->getImportingFile(&bee()), "");
    EXPECT_EQ(log.changes, 2);
    EXPECT_TRUE(log.failures.empty());
    EXPECT_EQ(clock->getListenerCount(), 0u);
}

TEST_F(SoundfileImportQueueTest, ImportsOneAfterAnotherInTheOrderChosen)
{
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
    ASSERT_EQ(queue->startImport(wind(), "/in/wind.aif", 44100.0f, 1), std::nullopt);
    EXPECT_EQ(worker->starts, 1) << "the second waits";
    // A waiting import is shown on its gesture just like the running one.
    EXPECT_EQ(queue->getImportingFile(&wind()), "wind.aif");

    worker->runJob();
    // This one tick both hands over the first import and starts the job of the second.
    clock->tick();
    EXPECT_FALSE(bee().getSoundfile().get().empty());
    EXPECT_TRUE(wind().getSoundfile().get().empty());
    EXPECT_EQ(worker->starts, 2);

    worker->runJob();
    clock->tick();
    EXPECT_FALSE(wind().getSoundfile().get().empty());
    EXPECT_EQ(model.getSamplePool().getSamples().size(), 2u);
    EXPECT_EQ(roomFiles().size(), 4u);
}

TEST_F(SoundfileImportQueueTest, RefusesAtOnceWhatCannotBeImported)
{
    // The file is there and would decode, so only its type can be the reason for the refusal.
    disk.files.insert_or_assign("/in/song.mp3", tone(2, 48000.0));
    EXPECT_EQ(queue->startImport(bee(), "/in/song.mp3", 48000.0f, 2), SoundfileProblem::Unsupported);
    EXPECT_EQ(queue->startImport(bee(), "/in/bee.WAV", 22050.0f, 2), SoundfileProblem::Unsupported);
    // The view reads 0 Hz and 0 channels from a file it can't open: not a file to replace, but one
    // to make readable.
    EXPECT_EQ(queue->startImport(bee(), "/in/locked.wav", 0.0f, 0), SoundfileProblem::Unreadable);
    disk.readOnlyRoom = true;
    EXPECT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), SoundfileProblem::RoomNotWritable);
    EXPECT_EQ(queue->startImport(bee(), "/in/song.mp3", 48000.0f, 2), SoundfileProblem::Unsupported)
        << "a file no room takes is named first";
    disk.readOnlyRoom = false;
    // With no room open the answer is the same as for a read-only room: there is nowhere to write.
    model.getRoomId().set(std::nullopt);
    EXPECT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), SoundfileProblem::RoomNotWritable);
    // A refused start leaves no trace: no job, no change told and nothing shown on the gesture.
    EXPECT_EQ(worker->starts, 0);
    EXPECT_EQ(log.changes, 0);
    EXPECT_EQ(queue->getImportingFile(&bee()), "");
}

TEST_F(SoundfileImportQueueTest, AFailureOnTheWayIsReportedWithItsCauseAndLeavesNothing)
{
    struct Case
    {
        const char* what;
        // Applied after startImport has accepted the file and before the job runs, so the trouble
        // comes up during the file work.
        void (*arrange)(Disk&);
        SoundfileProblem problem;
    };
    // The reported problem must be the cause and not just the step that failed. "The disk fills
    // up" and "reads as no sound" both fail in the trimmer; what tells them apart is whether the
    // source still decodes, giving NotWritten for the one and Unsupported for the other.
    const std::vector<Case> cases{
        {"the disk fills up", [](Disk& d) { d.failTrim = true; }, SoundfileProblem::NotWritten},
        {"the room turns read-only", [](Disk& d) { d.failCopy = d.readOnlyRoom = true; },
         SoundfileProblem::RoomNotWritable},
        {"the file goes", [](Disk& d) { d.files.erase("/in/bee.WAV"); }, SoundfileProblem::Unreadable},
        {"the file reads as no sound",
         [](Disk& d)
         {
             d.failTrim = true;
             d.noSound.insert("/in/bee.WAV");
         },
         SoundfileProblem::Unsupported},
        {"the file is not what its header says",
         [](Disk& d) { d.files.insert_or_assign("/in/bee.WAV", tone(1, 48000.0)); }, SoundfileProblem::Unsupported},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Assigns new contents to the same object, so the fakes inside the queue see the emptied
        // disk.
        disk = Disk{};
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
        c.arrange(disk);
        worker->runJob();
        clock->tick();
        EXPECT_EQ(log.failures, std::vector<std::string>{"/in/bee.WAV"});
        EXPECT_EQ(log.problems, std::vector<SoundfileProblem>{c.problem});
        EXPECT_EQ(log.leftRooms, std::vector<std::string>{""}) << "its room is the open one";
        EXPECT_TRUE(bee().getSoundfile().get().empty());
        EXPECT_TRUE(roomFiles().empty());
        EXPECT_EQ(queue->getImportingFile(&bee()), "");
        // The checks above compare whole vectors, so each case must begin with empty ones.
        log.failures.clear();
        log.problems.clear();
        log.leftRooms.clear();
    }
}

// The room stays usable during an import: its gesture may be deleted, or the room left.
TEST_F(SoundfileImportQueueTest, AnImportWhoseGestureGoesIsDroppedWithItsFiles)
{
    // Kept because removing bee moves wind to index 0, where wind() no longer finds it. After the
    // reset the gesture is gone, and the pointer serves only to be compared, never to be followed.
    Gesture* windGesture = &wind();
    ASSERT_EQ(queue->startImport(wind(), "/in/wind.aif", 44100.0f, 1), std::nullopt); // runs
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);   // waits
    const int changes = log.changes;

    model.removeGesture(0); // bee, whose import waits: it goes without running
    EXPECT_EQ(log.changes, changes + 1);
    EXPECT_EQ(queue->getImportingFile(windGesture), "wind.aif");

    model.reset(); // another room replaces every gesture while wind's import runs
    EXPECT_EQ(queue->getImportingFile(windGesture), "");
    worker->runJob();
    // Dropping an import doesn't keep its running job from writing; the files go at the next tick.
    EXPECT_FALSE(roomFiles().empty());
    clock->tick();
    EXPECT_TRUE(roomFiles().empty()) << "what the dropped import wrote is deleted";
    EXPECT_TRUE(log.failures.empty()) << "nothing to tell about a gesture that is gone";
    // Bee's import was taken out while it waited, so it never reached the worker.
    EXPECT_EQ(worker->starts, 1);
    EXPECT_EQ(model.getSamplePool().getSamples().size(), 0u);
    EXPECT_EQ(clock->getListenerCount(), 0u);
}

// The room menu saves the room it leaves, then opens another, while a long import runs: the import
// ends in the room it was chosen for, named by that room's stored file, and the sound it replaces
// goes only once the file no longer names it.
TEST_F(SoundfileImportQueueTest, AnImportWhoseRoomIsLeftEndsInThatRoomsStoredFile)
{
    model.getName().set("Hall");
    disk.files.insert_or_assign(Disk::samplePath("old.wav"), tone(1, 48000.0));
    model.addSample({"old.wav", 48000.0f, "old.wav", 1});
    bee().getSoundfile().set("old.wav");
    // Gives the old dry file a name of its own and lets the stored room show later that the trim
    // was reset to 0.
    bee().getTrim().trimStart->set(0.25f);
    const std::string oldDry = dryNameOf(bee());
    disk.files.insert_or_assign(Disk::dryPath(oldDry), tone(1, 48000.0));
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);   // runs
    ASSERT_EQ(queue->startImport(wind(), "/in/wind.aif", 44100.0f, 1), std::nullopt); // waits
    // Saved while both imports are pending, so the stored file still names "old.wav" and gives
    // Wind no sound.
    disk.texts[{kImportRoom, "room.json"}] = model.toJson();

    openRoom(kBoothRoom, boothText());
    // This tick lets the queue notice that the room was left before it is asked about its imports.
    clock->tick();
    EXPECT_EQ(queue->getImportingFile(&model.getGesture(0)), "") << "not Booth's gesture on the same key";
    const auto inProgress = queue->getImportsInProgress();
    // Both the running and the waiting import are listed, in the order chosen, with the name of
    // the room they belong to and not that of the open one.
    ASSERT_EQ(inProgress.size(), 2u) << "what a quit would stop";
    EXPECT_EQ(inProgress[0].file, "bee.WAV");
    EXPECT_EQ(inProgress[0].gesture, "Bee");
    EXPECT_EQ(inProgress[0].room, "Hall");
    EXPECT_EQ(inProgress[1].gesture, "Wind");

    worker->runJob();
    // Ends Bee's import in the stored room.json, though its room isn't open, and starts Wind's.
    clock->tick();
    EXPECT_EQ(worker->starts, 2) << "the waiting import runs too";
    worker->runJob();
    clock->tick();

    EXPECT_TRUE(log.failures.empty());
    const auto stored = storedRoom();
    const Gesture* storedBee = findByKey(*stored, 60);
    const Gesture* storedWind = findByKey(*stored, 62);
    ASSERT_NE(storedBee, nullptr);
    ASSERT_NE(storedWind, nullptr);
    const std::string beeSample = storedBee->getSoundfile().get();
    EXPECT_NE(beeSample, "old.wav");
    EXPECT_EQ(storedBee->getTrim().trimStart->get(), 0.0f);
    ASSERT_NE(stored->findSample(beeSample), nullptr);
    EXPECT_EQ(stored->findSample(beeSample)->name, "bee.WAV");
    EXPECT_EQ(stored->findSample("old.wav"), nullptr);
    EXPECT_FALSE(storedWind->getSoundfile().get().empty());
    EXPECT_EQ(disk.files.count(Disk::samplePath(beeSample)), 1u);
    EXPECT_EQ(disk.files.count(Disk::dryPath(dryNameOf(*storedBee))), 1u);
    EXPECT_EQ(disk.files.count(Disk::dryPath(dryNameOf(*storedWind))), 1u);
    EXPECT_EQ(disk.files.count(Disk::samplePath("old.wav")), 0u) << "replaced, and named nowhere";
    EXPECT_EQ(disk.files.count(Disk::dryPath(oldDry)), 0u);
    // Two samples and two dry files; the old pair and any temporaries are gone.
    EXPECT_EQ(roomFiles().size(), 4u);

    EXPECT_TRUE(model.getGesture(0).getSoundfile().get().empty()) << "the open room is not touched";
    EXPECT_TRUE(model.getSamplePool().getSamples().empty());
    // The two imports claim the room one after the other, each for its own write, and give it back
    // before the next.
    EXPECT_EQ(claims.log,
              (std::vector<std::string>{"tryLock " + kImportRoom, "unlock", "tryLock " + kImportRoom, "unlock"}))
        << "each write under the room's claim";
    EXPECT_FALSE(claims.held.has_value());
    EXPECT_EQ(clock->getListenerCount(), 0u);
}

// When the room left can no longer take the sound, the user is told, the room's file stays as it
// was and the new files go.
TEST_F(SoundfileImportQueueTest, AnImportWhoseLeftRoomCannotTakeItIsToldAndLeavesNothing)
{
    const std::string hall = model.toJson();
    // The same room without its first gesture, Bee, made in a separate model so that the open one
    // keeps both.
    const std::string windOnly = [&hall]
    {
        RoomModel copy{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
        copy.loadJson(hall);
        copy.removeGesture(0);
        return copy.toJson();
    }();
    struct Case
    {
        const char* what;
        // A std::function and not a plain function pointer, because one of the cases captures
        // windOnly.
        std::function<void(Disk&, qv::orvela::testing::FakeRoomClaims&)> arrange;
        SoundfileProblem problem;
    };
    const std::vector<Case> cases{
        {"the room is open in another instance",
         [](Disk&, qv::orvela::testing::FakeRoomClaims& c) { c.heldElsewhere.insert(kImportRoom); },
         SoundfileProblem::RoomInUse},
        {"its gesture is gone from the room's file",
         [&windOnly](Disk& d, auto&) {
             d.texts[{kImportRoom, "room.json"}] = windOnly;
         },
         SoundfileProblem::RoomLeft},
        {"the room's file is damaged",
         [](Disk& d, auto&) {
             d.texts[{kImportRoom, "room.json"}] = "{\"name\": \"Ha";
         },
         SoundfileProblem::RoomLeft},
        {"the room's file is gone", [](Disk& d, auto&) { d.texts.clear(); }, SoundfileProblem::RoomLeft},
        {"the room's folder turned read-only", [](Disk& d, auto&) { d.readOnlyRoom = true; },
         SoundfileProblem::RoomNotWritable},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        disk = Disk{};
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        disk.texts[{kImportRoom, "room.json"}] = hall;
        claims = {};
        // The pass before left Booth open, so the import's room is opened again before bee() is
        // used.
        openRoom(kImportRoom, hall);
        ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
        openRoom(kBoothRoom, boothText());
        clock->tick();
        // Applied once the queue has seen the room being left, so the trouble is met when the
        // result is to be stored.
        c.arrange(disk, claims);
        const auto before = disk.texts;
        worker->runJob();
        clock->tick();
        EXPECT_EQ(log.failures, std::vector<std::string>{"/in/bee.WAV"});
        EXPECT_EQ(log.problems, std::vector<SoundfileProblem>{c.problem});
        EXPECT_EQ(log.leftRooms, std::vector<std::string>{kImportRoom}) << "the notice is about that room";
        EXPECT_TRUE(roomFiles().empty());
        // Compared with the texts after arrange: a damaged or missing room.json must be neither
        // repaired nor created by the import.
        EXPECT_EQ(disk.texts, before);
        EXPECT_FALSE(claims.held.has_value());
        EXPECT_TRUE(queue->getImportsInProgress().empty());
        log.failures.clear();
        log.problems.clear();
        log.leftRooms.clear();
    }
}

// The room the import goes into may be open again before it ends: left and chosen again, or read
// again in place (a late claim). The import then ends in the gesture on its key there.
TEST_F(SoundfileImportQueueTest, AnImportGoesBackToItsGestureWhenItsRoomIsOpenAgain)
{
    const std::string hall = model.toJson();
    // In the second pass the room never changes, but loading it again still replaces its gestures,
    // so the import has lost the object it was started on.
    for (const bool leftFirst : {true, false})
    {
        SCOPED_TRACE(leftFirst ? "left and opened again" : "read again in place");
        openRoom(kImportRoom, hall);
        ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
        if (leftFirst)
        {
            openRoom(kBoothRoom, boothText());
            clock->tick();
        }
        openRoom(kImportRoom, hall);
        // The gesture is a new object, so the queue doesn't connect it with the import until the
        // next tick.
        EXPECT_EQ(queue->getImportingFile(&bee()), "");
        clock->tick();
        EXPECT_EQ(queue->getImportingFile(&bee()), "bee.WAV") << "its card shows the import again";

        worker->runJob();
        clock->tick();
        EXPECT_FALSE(bee().getSoundfile().get().empty());
        EXPECT_NE(bee().getDryClip(), nullptr);
        EXPECT_EQ(disk.files.count(Disk::samplePath(bee().getSoundfile().get())), 1u);
        EXPECT_TRUE(log.failures.empty());
        EXPECT_TRUE(claims.log.empty()) << "the open room's own claim serves";
    }
}

// An import ends only in a room this instance holds, and only in the gesture it was chosen for.
// Meanwhile another window may take the room or change the gesture, or this one delete the room:
// the import then touches nothing of the room, and tells the user truly why (or, for a room the
// user deleted, nothing at all).
TEST_F(SoundfileImportQueueTest, AnImportEndsOnlyInAHeldRoomAndInTheGestureItWasChosenFor)
{
    // Bee has the sound of an earlier import, which a refused import must leave in place.
    const auto giveOldSound = [this]
    {
        // Puts the old sound into the open model and its sample and dry file onto the disk. It is
        // called again for each case because the disk starts empty there.
        model.getName().set("Hall");
        disk.files.insert_or_assign(Disk::samplePath("old.wav"), tone(1, 48000.0));
        model.addSample({"old.wav", 48000.0f, "old.wav", 1});
        bee().getSoundfile().set("old.wav");
        disk.files.insert_or_assign(Disk::dryPath(dryNameOf(bee())), tone(1, 48000.0));
    };
    giveOldSound();
    const std::string hall = model.toJson();
    // Hall as another window may have saved it meanwhile, its files on disk.
    const auto changedHall = [this, &hall](const std::function<void(RoomModel&)>& change)
    {
        // Applies the change to a copy of Hall, stores files for each sound the copy names, then
        // saves it as the room's file. The text is returned as well, so that a case can open the
        // changed room.
        RoomModel other{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
        other.loadJson(hall);
        change(other);
        for (const auto& gesture : other.getGestures())
            if (!gesture->getSoundfile().get().empty())
            {
                disk.files.insert_or_assign(Disk::samplePath(gesture->getSoundfile().get()), tone(1, 48000.0));
                disk.files.insert_or_assign(Disk::dryPath(dryNameOf(*gesture)), tone(1, 48000.0));
            }
        disk.texts[{kImportRoom, "room.json"}] = other.toJson();
        return other.toJson();
    };
    const auto drumOnBeesKey = [](RoomModel& other)
    {
        // Bee moves from 60 to 61 and Drum takes 60, so an import that looked for its gesture by
        // key alone would overwrite Drum's sound.
        other.getGesture(0).getKey().set(61);
        other.addGesture("Drum", 60);
        other.addSample({"drum.wav", 48000.0f, "drum.wav", 1});
        other.getGesture(other.getGestureCount() - 1).getSoundfile().set("drum.wav");
    };
    const auto leaveHall = [this]
    {
        openRoom(kBoothRoom, boothText());
        clock->tick();
    };
    struct Case
    {
        const char* what;
        std::function<void()> meanwhile; // while the import writes
        // The problem the listener should get, or nothing when the import must end without a word.
        std::optional<SoundfileProblem> told;
    };
    const std::vector<Case> cases{
        {"left, then opened here again while another window holds it",
         [&]
         {
             leaveHall();
             claims.heldElsewhere.insert(kImportRoom);
             openRoom(kImportRoom, hall);
             roomInUse.set(true); // the failed claim: this window only watches the room
             clock->tick();
         },
         SoundfileProblem::RoomInUse},
        {"left, and another window moved the gesture and put Drum on its key",
         [&]
         {
             leaveHall();
             changedHall(drumOnBeesKey);
         },
         SoundfileProblem::GestureChanged},
        {"left, and another window renamed the gesture",
         [&]
         {
             leaveHall();
             changedHall([](RoomModel& other) { other.getGesture(0).getName().set("Bees"); });
         },
         SoundfileProblem::GestureChanged},
        {"left, changed as above in another window, and opened here again",
         [&]
         {
             leaveHall();
             openRoom(kImportRoom, changedHall(drumOnBeesKey));
             clock->tick();
         },
         SoundfileProblem::GestureChanged},
        {"deleted here",
         [&]
         {
             // As the room menu deletes the open room: its folder, then its identifier, then its gestures.
             for (const auto& path : roomFiles())
                 disk.files.erase(path);
             disk.texts.clear();
             model.getRoomId().set(std::nullopt);
             model.reset();
             // Asked before the tick, so the deleted room must drop out of this list at once and
             // not when the queue next looks.
             EXPECT_TRUE(queue->getImportsInProgress().empty()) << "a quit would still ask about it";
             clock->tick();
         },
         std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        disk = Disk{};
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        claims = {};
        roomInUse.set(false);
        log = ImportLog{};
        // Opened before giveOldSound, which works on whatever gesture the open model has first.
        openRoom(kImportRoom, hall);
        giveOldSound();
        disk.texts[{kImportRoom, "room.json"}] = hall;
        ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
        c.meanwhile();
        // Taken after the case's own changes, so any difference later is the import's doing. The
        // sounds are noted from the open room, which may be Hall, Booth or none.
        const auto filesBefore = roomFiles();
        const auto textsBefore = disk.texts;
        std::vector<std::string> openSounds;
        for (const auto& gesture : model.getGestures())
            openSounds.push_back(gesture->getSoundfile().get());

        worker->runJob();
        clock->tick();
        if (c.told)
        {
            EXPECT_EQ(log.problems, std::vector<SoundfileProblem>{*c.told});
            EXPECT_EQ(log.leftRooms, std::vector<std::string>{kImportRoom}) << "the notice names the room";
            // The name is the one from when the import was chosen, even in the case where the
            // gesture is called "Bees" by now.
            EXPECT_EQ(log.gestures, std::vector<std::string>{"Bee"}) << "and the gesture";
        }
        else
        {
            EXPECT_TRUE(log.failures.empty()) << "nothing to tell about a room the user deleted";
        }
        EXPECT_EQ(roomFiles(), filesBefore) << "the import's files went, and no sound it would replace";
        EXPECT_EQ(disk.texts, textsBefore) << "no room.json written";
        std::vector<std::string> openSoundsAfter;
        for (const auto& gesture : model.getGestures())
            openSoundsAfter.push_back(gesture->getSoundfile().get());
        EXPECT_EQ(openSoundsAfter, openSounds) << "no gesture of the open room touched";
        EXPECT_TRUE(queue->getImportsInProgress().empty());
        EXPECT_FALSE(claims.held.has_value());
    }
}

// A dry file's name hashes the gesture's key: a key changed meanwhile must find its file.
TEST_F(SoundfileImportQueueTest, TheDryFileFollowsAKeyChangedDuringTheImport)
{
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
    worker->runJob();
    // Changed after the files were written and before they are collected: the dry file on disk is
    // named for key 60, while the gesture now asks for the name made with 64.
    bee().getKey().set(64);
    clock->tick();
    ASSERT_FALSE(bee().getSoundfile().get().empty());
    EXPECT_EQ(disk.files.count(Disk::dryPath(dryNameOf(bee()))), 1u);
    // The sample and one dry file; a copy under the new name must not leave the old one behind.
    EXPECT_EQ(roomFiles().size(), 2u) << "the dry file of the old key went";
}

// Opening a room cleans up the sounds and dry files its room.json does not name, and the hidden
// files of writes a kill cut short. An import still running into the room, which was left and
// opened again meanwhile, has files of both kinds: they must stay, and the import end in the room
// as if it had never been left. What a crash left there still goes.
TEST_F(SoundfileImportQueueTest, AnImportEndsInItsRoomWhenTheRoomIsOpenedAgainWhileItWrites)
{
    struct Case
    {
        const char* when;
        // Matches the names the disk gives to its during hook; an empty one is never announced, so
        // that case opens the room after the job.
        std::string step; // of the file work, when the room opens again; none: after it
    };
    const std::vector<Case> cases{
        {"while the sound is copied", "copy"},
        {"between the sound and its dry file", "trim"},
        {"while the dry file is written", "dry"},
        {"once the files are written, before they are collected", ""},
    };
    const std::string hall = model.toJson();
    // Leftovers of each kind the cleanup looks for: a sample and a dry file that room.json doesn't
    // name, and a hidden temporary, ".0b7a3c1e_temp".
    const std::string crashedSample = "0b7a3c1e-5d2f-4a6b-8c9d-0e1f2a3b4c5d.wav";
    const std::string crashedDry = "0123456789abcdef.wav";
    const std::string crashedWrite = "." + crashedSample.substr(0, 8) + "_temp";
    // The loader gets this value, which stays false throughout, and not the fixture's member of
    // the same name.
    Value<bool> roomInUse{false};
    // Has fakes of its own over the same disk and model, so its cleanup really can delete what the
    // queue's job is writing.
    auto loader = Factory().createRoomLoader(std::make_unique<FakeDirectory>(disk), std::make_unique<FakeDecoder>(disk),
                                             std::make_unique<FakeTrimmer>(disk), model, roomInUse);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.when);
        disk = Disk{};
        disk.files.insert_or_assign("/in/bee.WAV", tone(2, 48000.0));
        disk.texts[{kImportRoom, "room.json"}] = hall;
        for (const std::string& path :
             {Disk::samplePath(crashedSample), Disk::dryPath(crashedDry), Disk::samplePath(crashedWrite)})
            disk.files.insert_or_assign(path, tone(1, 48000.0));
        openRoom(kImportRoom, hall);
        ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
        openRoom(kBoothRoom, boothText());
        clock->tick();

        const auto openAgain = [&]
        {
            // Opens the room and lets the queue tick. From the hook this happens in the middle of
            // the job, between two of its file operations.
            loader->loadRoom(kImportRoom);
            clock->tick();
        };
        disk.during = [&](const std::string& step)
        {
            if (step == c.step)
                openAgain();
        };
        worker->runJob();
        // Cleared before going on, because the hook refers to locals of this pass and later file
        // work must not call it.
        disk.during = nullptr;
        if (c.step.empty())
            openAgain();
        // Also proves that the hook fired: had the step never been announced, Booth would still be
        // open.
        ASSERT_EQ(model.getRoomId().get(), std::optional(kImportRoom));
        clock->tick();

        EXPECT_TRUE(log.failures.empty()) << "told " << (log.problems.empty() ? -1 : int(log.problems[0]));
        const std::string sample = bee().getSoundfile().get();
        EXPECT_FALSE(sample.empty()) << "the gesture got no sound";
        EXPECT_NE(bee().getDryClip(), nullptr);
        const SampleData* pooled = model.findSample(sample);
        EXPECT_TRUE(pooled != nullptr && pooled->name == "bee.WAV");
        // The dry file is named first because paths are sorted and "/dry/" comes before
        // "/samples/".
        EXPECT_EQ(roomFiles(), (std::vector<std::string>{Disk::dryPath(dryNameOf(bee())), Disk::samplePath(sample)}))
            << "the import's two files, and nothing of the crash";
        // The list of files being written must be empty again, or later cleanups of this room
        // would go on sparing those names.
        EXPECT_TRUE(RoomFilesInWriting::forThisProcess().namesIn(kImportRoom).empty());
        EXPECT_TRUE(claims.log.empty()) << "the open room's own claim serves";
        log.failures.clear();
        log.problems.clear();
    }
    // With nothing being written, the next opening cleans up as ever.
    disk.files.insert_or_assign(Disk::samplePath(crashedSample), tone(1, 48000.0));
    // The same loader and the same leftover sample as before, now with no import running that
    // could hold anything back.
    loader->loadRoom(kImportRoom);
    EXPECT_EQ(disk.files.count(Disk::samplePath(crashedSample)), 0u);
}

TEST_F(SoundfileImportQueueTest, AJobFinishedButNotCollectedIsCleanedUpWhenTheQueueGoes)
{
    ASSERT_EQ(queue->startImport(bee(), "/in/bee.WAV", 48000.0f, 2), std::nullopt);
    worker->runJob();
    ASSERT_EQ(roomFiles().size(), 2u);
    // Done by hand, as the queue is destroyed here and the fixture's destructor then finds none.
    queue->removeListener(&log);
    // The result was never collected by a tick, so the queue itself has to delete both files as it
    // goes; the gesture never learns of them.
    queue.reset();
    EXPECT_TRUE(roomFiles().empty());
    EXPECT_TRUE(bee().getSoundfile().get().empty());
}

TEST_F(SoundfileImport, WriteFilesStopsBetweenItsStepsWhenCancelled)
{
    // The two stages used here aren't reached through the interface, so the reference is cast;
    // std::bad_cast ends the test if the factory built another class.
    auto& staged = dynamic_cast<SoundfileImporter&>(*importer);
    // Fixes the new names without writing, so the test knows which files must not be there
    // afterwards.
    const auto plan = staged.plan(bee(), "/in/bee.WAV", 48000.0f, 2);
    ASSERT_TRUE(plan.has_value());
    CancellationFlag cancelled;
    // Cancelled before the first step. The fakes ignore the cancellation they are passed, so
    // stopping and leaving no file behind is up to writeFiles itself. A null dryClip is how it
    // says that there is nothing to hand over.
    cancelled.cancel();
    EXPECT_EQ(staged.writeFiles(*plan, cancelled).dryClip, nullptr);
    EXPECT_EQ(disk.files.count(Disk::samplePath(plan->newSample)), 0u);
    EXPECT_EQ(disk.files.count(Disk::dryPath(plan->newDry)), 0u);
    EXPECT_TRUE(bee().getSoundfile().get().empty());
}
