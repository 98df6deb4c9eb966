#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/RegularFileInput.h"
#include "tests/fakes/ClipFileTrimmer.h"

#include "core/editing/ClipTrimmer.h"
#include "core/model/RoomModel.h"
#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/loading/RoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomNameRegistry.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/rooms/writing/RoomCreator.h"
#include "core/units/ProgramConstants.h"
#include "core/values/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qv::orvela;

namespace
{

namespace fs = std::filesystem;

const std::string kSound = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav";

// What may stand where the program expects a file: each must be refused at once, never read.
enum class Kind
{
    pipe,
    socket,
    folder,
    deviceLink,
};

// word: how the text that tells why a room can't be opened names the kind.
const struct
{
    const char* name;
    const char* fileName;
    Kind kind;
    const char* word;
} kKinds[] = {{"named pipe", "pipe", Kind::pipe, "a pipe"},
              {"socket", "socket", Kind::socket, "a socket"},
              {"folder", "folder", Kind::folder, "a folder"},
              {"link to /dev/zero", "zero", Kind::deviceLink, "a device"}};

// Makes the special entry at path; a socket is bound and then left without a listener, as a
// program that died leaves it. A device link leads to device.
bool makeSpecial(Kind kind, const juce::File& file, const char* device = "/dev/zero")
{
    const std::string path = file.getFullPathName().toStdString();
    switch (kind)
    {
    case Kind::pipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case Kind::socket:
    {
        // A socket's address holds little more than a hundred bytes, less than a path into a room
        // folder may take: it is bound by its name inside its folder.
        const std::string name = file.getFileName().toStdString();
        const auto here = fs::current_path();
        fs::current_path(file.getParentDirectory().getFullPathName().toStdString());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        fs::current_path(here);
        return bound;
    }
    case Kind::folder:
        return file.createDirectory().wasOk();
    case Kind::deviceLink:
        return ::symlink(device, path.c_str()) == 0;
    }
    return false;
}

bool isSpecialStill(const juce::File& file)
{
    std::error_code error;
    const auto type = fs::symlink_status(file.getFullPathName().toStdString(), error).type();
    return type == fs::file_type::fifo || type == fs::file_type::socket || type == fs::file_type::directory ||
           type == fs::file_type::symlink;
}

// Runs work on its own thread and tells whether it ended within a few seconds. A reader stuck in
// open() on a named pipe (the fault these tests catch) is let go by opening every pipe below
// folder for writing, so that a failing test ends instead of hanging the run; one stuck reading
// /dev/zero is not, and the test fails by the watchdog's time-out.
bool endsPromptly(const std::function<void()>& work, const juce::File& folder)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    for (const auto& entry : fs::recursive_directory_iterator(folder.getFullPathName().toStdString()))
        if (entry.is_fifo())
            for (int i = 0; i < 100 && done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++i)
            {
                const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
    done.wait();
    return false;
}

// Tells whether anything opened an entry (or, through a link, what it leads to) while it watched.
// The kernel reports each open of a watched entry, one closed again at once too, and no mere stat.
// Opening a device is what does harm (a serial line resets the board behind it, a tape rewinds on
// close), but a device is shared with the rest of the machine: a named pipe of the test's own
// stands in for it, and a folder for the other entries that are no file.
class OpenWatch
{
public:
    explicit OpenWatch(const juce::File& entry)
        : descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch(::inotify_add_watch(descriptor, entry.getFullPathName().toRawUTF8(), IN_OPEN))
    {
    }
    ~OpenWatch() { ::close(descriptor); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool isWatching() const { return descriptor >= 0 && watch >= 0; }

    /** Whether an open was reported since the last call. */
    bool sawAnOpen()
    {
        alignas(inotify_event) char events[4096];
        bool saw = false;
        while (::read(descriptor, events, sizeof(events)) > 0)
            saw = true;
        return saw;
    }

private:
    int descriptor;
    int watch;
};

core::AudioClip sine()
{
    std::vector<float> samples(4800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f);
    return core::AudioClip({samples}, 48000.0);
}

class SpecialFiles : public ::testing::Test
{
protected:
    static juce::File root() { return AppDataDirectoryAdapter::getAppDataRoot(); }
    static juce::File room(const std::string& id) { return root().getChildFile(id); }

    std::string makeRoomFolder()
    {
        const std::string id = core::makeUuid();
        EXPECT_TRUE(room(id).createDirectory().wasOk());
        return id;
    }

    // A room with one gesture on kSound, whose sound is a real file unless told otherwise.
    std::string makeRoomWithGesture(const std::string& name = "Booth")
    {
        const std::string id = makeRoomFolder();
        core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
        model.getName().set(name);
        model.addSample({"bee.wav", 48000.0f, kSound, 1});
        model.addGesture("Bee", 60);
        model.getGesture(0).getSoundfile().set(kSound);
        EXPECT_TRUE(room(id).getChildFile("room.json").replaceWithText(model.toJson()));
        EXPECT_TRUE(room(id).getChildFile("samples").createDirectory().wasOk());
        EXPECT_TRUE(room(id).getChildFile("dry").createDirectory().wasOk());
        return id;
    }

    std::string dryNameOfGesture() const
    {
        return core::FileNameGenerator().makeDryFileName(kSound, 60, 0.0f, 1.0f, 0.0f, 0.0f);
    }

    static void load(core::RoomModel& model, const std::string& id)
    {
        const core::Value<bool> roomInUse{false};
        core::RoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<core::FileNameGenerator>(),
                         std::make_unique<AudioDecoderAdapter>(), model, roomInUse,
                         std::make_unique<qv::orvela::testing::ClipFileTrimmer>(std::make_unique<core::ClipTrimmer>()),
                         std::make_unique<core::ClipTrimmer>())
            .loadRoom(id);
    }

    static std::vector<core::RoomListEntry> listRooms()
    {
        return core::RoomCatalog(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>())
            .listRooms();
    }

    test::TemporaryHome home;
};

} // namespace

TEST_F(SpecialFiles, OnlyARegularFileOrALinkToOneIsOpenedAndNothingElseWaits)
{
    const juce::File folder = home.getFolder().getChildFile("files");
    ASSERT_TRUE(folder.createDirectory().wasOk());
    for (const auto& c : kKinds)
    {
        SCOPED_TRACE(c.name);
        const juce::File file = folder.getChildFile(c.fileName);
        ASSERT_TRUE(makeSpecial(c.kind, file));
        bool opened = true;
        EXPECT_TRUE(endsPromptly([&] { opened = RegularFileInput::open(file) != nullptr; }, folder));
        EXPECT_FALSE(opened);
    }
    const juce::File text = folder.getChildFile("text.txt");
    ASSERT_TRUE(text.replaceWithText("hello"));
    const juce::File link = folder.getChildFile("link.txt");
    ASSERT_TRUE(text.createSymbolicLink(link, false));
    const auto in = RegularFileInput::open(link);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getTotalLength(), 5);
    EXPECT_EQ(in->readEntireStreamAsString(), "hello");
}

// A device must never be opened, not even for a moment: opening a serial line toggles its control
// lines, which resets many boards behind it, and a tape rewinds when it is closed. Every reader of
// files that come from outside asks what an entry is before it opens it.
TEST_F(SpecialFiles, NoReaderOfOutsideFilesOpensAnEntryThatIsNoRegularFile)
{
    const std::string id = makeRoomFolder();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const struct
    {
        const char* name;
        std::function<void(const juce::File&)> read;
    } readers[] = {
        {"the stream", [](const juce::File& file) { RegularFileInput::open(file); }},
        {"a dropped sound's check", [&](const juce::File& file) { RegularFileInput::createReader(formats, file); }},
        {"the sound decoder",
         [](const juce::File& file) { AudioDecoderAdapter().decode(file.getFullPathName().toStdString()); }},
        {"a copy's source", [](const juce::File& file)
         { AtomicFileWriter().copyWithoutOverwriting(file, file.getSiblingFile("copy.wav")); }},
        {"a room's text file", [&id](const juce::File& file)
         { AppDataDirectoryAdapter().readTextFile(id, file.getFileName().toStdString()); }},
    };
    const juce::File pipe = room(id).getChildFile("pipe.wav");
    ASSERT_TRUE(makeSpecial(Kind::pipe, pipe));
    const juce::File link = room(id).getChildFile("link.wav");
    ASSERT_TRUE(pipe.createSymbolicLink(link, false));
    const juce::File folder = room(id).getChildFile("folder.wav");
    ASSERT_TRUE(makeSpecial(Kind::folder, folder));
    for (const juce::File& entry : {pipe, link, folder})
        for (const auto& reader : readers)
        {
            SCOPED_TRACE(entry.getFileName().toStdString() + " by " + reader.name);
            OpenWatch watch(entry);
            ASSERT_TRUE(watch.isWatching());
            EXPECT_TRUE(endsPromptly([&] { reader.read(entry); }, root()));
            EXPECT_FALSE(watch.sawAnOpen()) << "opened before it was refused";
            // The watch does see an open.
            const int fd = ::open(entry.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ::close(fd);
            EXPECT_TRUE(watch.sawAnOpen());
            EXPECT_FALSE(entry.getSiblingFile("copy.wav").exists());
        }
}

// The standalone used to wait for ever before its window when the room of its last session had
// a named pipe for room.json, and the room menu froze when any room had one.
TEST_F(SpecialFiles, ARoomFileThatIsNoRegularFileIsListedAsOneThatCantBeOpenedAndIsNeverOpened)
{
    const std::string good = makeRoomWithGesture("Good Room");
    for (const auto& c : kKinds)
    {
        SCOPED_TRACE(c.name);
        const std::string id = makeRoomFolder();
        const juce::File roomFile = room(id).getChildFile("room.json");
        ASSERT_TRUE(makeSpecial(c.kind, roomFile));

        AppDataDirectoryAdapter directory;
        std::optional<std::string> text = std::string("unread");
        std::vector<core::RoomListEntry> rooms;
        core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
        EXPECT_TRUE(endsPromptly(
            [&]
            {
                text = directory.readTextFile(id, "room.json");
                rooms = listRooms();
                load(model, id);
            },
            root()));
        EXPECT_EQ(text, c.kind == Kind::folder ? std::nullopt : std::optional<std::string>(""));
        EXPECT_TRUE(directory.isSpecialFile(id, "room.json"));
        EXPECT_NE(std::find(rooms.begin(), rooms.end(), core::RoomListEntry(id, id, core::kRoomFileNotAFileText)),
                  rooms.end());
        // The user is told what stands in room.json's place.
        EXPECT_NE(core::kRoomFileNotAFileText.find(c.word), std::string::npos) << core::kRoomFileNotAFileText;
        EXPECT_NE(std::find(rooms.begin(), rooms.end(), core::RoomListEntry(good, "Good Room", {})), rooms.end());
        EXPECT_FALSE(model.getRoomId().get().has_value()) << "a room without a readable room.json was opened";
        EXPECT_TRUE(isSpecialStill(roomFile)) << "the entry in room.json's place was removed";
    }
    // A link to a regular room.json still reads.
    const std::string linked = makeRoomFolder();
    ASSERT_TRUE(room(good).getChildFile("room.json").createSymbolicLink(room(linked).getChildFile("room.json"), false));
    AppDataDirectoryAdapter directory;
    EXPECT_FALSE(directory.isSpecialFile(linked, "room.json"));
    EXPECT_EQ(directory.readTextFile(linked, "room.json"),
              room(good).getChildFile("room.json").loadFileAsString().toStdString());
}

// A room whose room.json can't be read now keeps its name: it is listed under it, and a new room
// never takes it, or putting room.json back would leave two rooms of one name (and saving either
// would say the name is in use). The program keeps the name beside room.json from the moment it
// names the room, lists it or opens it; rooms made before it did so get the copy then.
TEST_F(SpecialFiles, ARoomWhoseFileCantBeReadKeepsItsNameTaken)
{
    const struct
    {
        const char* how;
        std::function<std::string()> makeRoom;
    } seen[] = {
        {"made by the program",
         []
         {
             core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
             core::RoomCreator creator(
                 std::make_unique<AppDataDirectoryAdapter>(),
                 std::make_unique<core::RoomPresetCatalog>(std::make_unique<core::RoomSizePresetCatalog>(),
                                                           std::make_unique<core::RoomPresetMaterialCatalog>(),
                                                           std::make_unique<core::WallMaterialCatalog>()),
                 model);
             EXPECT_TRUE(creator.createRoom(core::kFirstRoomName));
             return model.getRoomId().get().value_or("");
         }},
        {"written before, then listed",
         [this]
         {
             const std::string id = makeRoomWithGesture(core::kFirstRoomName);
             listRooms();
             return id;
         }},
        {"written before, then opened",
         [this]
         {
             const std::string id = makeRoomWithGesture(core::kFirstRoomName);
             core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
             load(model, id);
             return id;
         }},
    };
    for (const auto& way : seen)
        for (const auto& c : kKinds)
        {
            SCOPED_TRACE(std::string(way.how) + ", room.json a " + c.name);
            root().deleteRecursively();
            const std::string id = way.makeRoom();
            ASSERT_FALSE(id.empty());
            const juce::File roomFile = room(id).getChildFile("room.json");
            const juce::File keptAside = home.getFolder().getChildFile("room.json");
            ASSERT_TRUE(roomFile.moveFileTo(keptAside));
            ASSERT_TRUE(makeSpecial(c.kind, roomFile));

            std::vector<core::RoomListEntry> rooms;
            std::string newName;
            core::RoomNameRegistry names(std::make_unique<core::RoomCatalog>(
                std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>()));
            EXPECT_TRUE(endsPromptly(
                [&]
                {
                    rooms = listRooms();
                    newName = names.makeUniqueName(core::kFirstRoomName);
                },
                root()));
            EXPECT_EQ(rooms, std::vector<core::RoomListEntry>{
                                 core::RoomListEntry(id, core::kFirstRoomName, core::kRoomFileNotAFileText)});
            EXPECT_EQ(newName, core::kFirstRoomName + " (2)");
            EXPECT_TRUE(names.isNameTaken(core::kFirstRoomName, std::nullopt));
            EXPECT_FALSE(names.isNameTaken(core::kFirstRoomName, id)) << "the room itself may keep its name";
            EXPECT_TRUE(isSpecialStill(roomFile));
            fs::remove_all(roomFile.getFullPathName().toStdString());
            ASSERT_TRUE(keptAside.moveFileTo(roomFile));
        }

    // A damaged room.json, and a copy of the name that is itself no file: the room is listed
    // under its identifier, and nothing waits.
    root().deleteRecursively();
    const std::string id = makeRoomWithGesture(core::kFirstRoomName);
    listRooms();
    ASSERT_TRUE(room(id).getChildFile("room.json").replaceWithText("{\"name\": \"My First"));
    EXPECT_EQ(listRooms(), std::vector<core::RoomListEntry>{
                               core::RoomListEntry(id, core::kFirstRoomName, core::kRoomFileDamagedText)});
    const juce::File copy = room(id).getChildFile(core::kRoomNameFileName);
    ASSERT_TRUE(copy.deleteFile());
    ASSERT_TRUE(makeSpecial(Kind::pipe, copy));
    std::vector<core::RoomListEntry> rooms;
    EXPECT_TRUE(endsPromptly([&] { rooms = listRooms(); }, root()));
    EXPECT_EQ(rooms, std::vector<core::RoomListEntry>{core::RoomListEntry(id, id, core::kRoomFileDamagedText)});
    // Deleting the room takes the copy of its name with it, and leaves what is not the room's.
    ASSERT_TRUE(copy.deleteFile());
    ASSERT_TRUE(copy.replaceWithText("Kept"));
    EXPECT_TRUE(AppDataDirectoryAdapter().deleteRoomFolder(id));
    EXPECT_FALSE(room(id).exists());
}

// A copy of a room.json with entries the program can't read is kept under the first free
// backup name; one taken by a pipe or folder is skipped, and stays.
TEST_F(SpecialFiles, AKeptCopyIsNeverReadFromNorWrittenOverASpecialFile)
{
    for (const auto& c : kKinds)
    {
        SCOPED_TRACE(c.name);
        const std::string id = makeRoomFolder();
        const std::string text = R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": -1}]})";
        ASSERT_TRUE(room(id).getChildFile("room.json").replaceWithText(text));
        const juce::File first = room(id).getChildFile("room-backup-1.json");
        ASSERT_TRUE(makeSpecial(c.kind, first));
        core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
        EXPECT_TRUE(endsPromptly([&] { load(model, id); }, root()));
        EXPECT_EQ(model.getRoomId().get(), id);
        EXPECT_EQ(model.getUnreadFileCopy().get(), std::optional<std::string>("room-backup-2.json"));
        EXPECT_EQ(room(id).getChildFile("room-backup-2.json").loadFileAsString().removeCharacters("\r").toStdString(),
                  text);
        EXPECT_TRUE(isSpecialStill(first));
    }
}

// A sample or dry file that is no regular file is a missing sound: the room opens, the gesture
// plays from whatever real file is left, and the special entry stays where it is.
TEST_F(SpecialFiles, ASoundThatIsNoRegularFileIsAMissingSound)
{
    const auto expected = core::ClipTrimmer().trim(sine(), 0.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(expected.has_value());
    for (const bool specialSample : {true, false})
        for (const auto& c : kKinds)
        {
            SCOPED_TRACE(std::string(specialSample ? "sample: " : "dry file: ") + c.name);
            const std::string id = makeRoomWithGesture();
            const juce::File sample = room(id).getChildFile("samples").getChildFile(kSound);
            const juce::File dry = room(id).getChildFile("dry").getChildFile(dryNameOfGesture());
            if (specialSample)
            {
                ASSERT_TRUE(makeSpecial(c.kind, sample)); // and no dry file
            }
            else
            {
                ASSERT_TRUE(AudioEncoderAdapter().encode(sine(), sample.getFullPathName().toStdString()));
                ASSERT_TRUE(makeSpecial(c.kind, dry));
            }
            const juce::File special = specialSample ? sample : dry;
            std::optional<core::AudioClip> decoded = sine();
            bool readable = specialSample;
            core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
            EXPECT_TRUE(endsPromptly(
                [&]
                {
                    decoded = AudioDecoderAdapter().decode(special.getFullPathName().toStdString());
                    readable = AppDataDirectoryAdapter().hasReadableSample(id, kSound);
                    load(model, id);
                },
                root()));
            EXPECT_FALSE(decoded.has_value());
            // What the gesture list asks before it tells the user of a missing sound.
            EXPECT_EQ(readable, !specialSample);
            ASSERT_EQ(model.getRoomId().get(), id);
            ASSERT_EQ(model.getGestureCount(), 1u);
            const auto& clip = model.getGesture(0).getDryClip();
            if (specialSample)
            {
                EXPECT_EQ(clip, nullptr);
            }
            else
            {
                ASSERT_NE(clip, nullptr) << "the gesture plays from a clip cut from its sound";
                EXPECT_EQ(clip->getNumFrames(), expected->getNumFrames());
            }
            EXPECT_TRUE(isSpecialStill(special)) << "the entry in the sound's place was removed";
        }
}

// A source chosen for an import, or a target that is no file of ours, is refused at once. The
// device is /dev/null here: a copy that wrongly read /dev/zero would fill the disk.
TEST_F(SpecialFiles, AWriterNeitherCopiesFromNorReplacesASpecialFile)
{
    const juce::File folder = home.getFolder().getChildFile("files");
    ASSERT_TRUE(folder.createDirectory().wasOk());
    const AtomicFileWriter writer;
    for (const auto& c : kKinds)
    {
        SCOPED_TRACE(c.name);
        const juce::File special = folder.getChildFile(c.fileName);
        ASSERT_TRUE(makeSpecial(c.kind, special, "/dev/null"));
        const juce::File copy = folder.getChildFile(std::string(c.fileName) + ".copy");
        bool copied = true;
        EXPECT_TRUE(endsPromptly([&] { copied = writer.copyWithoutOverwriting(special, copy); }, folder));
        EXPECT_FALSE(copied);
        EXPECT_FALSE(copy.exists());
        EXPECT_FALSE(writer.writeText(special, "text"));
        EXPECT_TRUE(isSpecialStill(special));
    }
}

// A pipe, socket, folder or device link may appear at the target while the writer fills its
// temporary file, after the writer looked: the rename must not make it vanish, and the temporary
// file goes.
TEST_F(SpecialFiles, AWriterLeavesASpecialFileThatAppearsWhileItWritesInPlace)
{
    const AtomicFileWriter writer;
    for (const auto& c : kKinds)
    {
        SCOPED_TRACE(c.name);
        const juce::File folder = home.getFolder().getChildFile(std::string("write-") + c.fileName);
        ASSERT_TRUE(folder.createDirectory().wasOk());
        const juce::File target = folder.getChildFile("room.json");
        bool made = false;
        EXPECT_FALSE(writer.write(target,
                                  [&](juce::OutputStream& out)
                                  {
                                      made = makeSpecial(c.kind, target, "/dev/null");
                                      return out.writeText("{}", false, false, nullptr);
                                  }));
        ASSERT_TRUE(made);
        EXPECT_TRUE(isSpecialStill(target)) << "the entry that appeared was replaced";
        const auto entries =
            std::distance(fs::directory_iterator(folder.getFullPathName().toStdString()), fs::directory_iterator());
        EXPECT_EQ(entries, 1) << "the temporary file was left behind";
    }
}
