#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "platform/AtomicFileWriter.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <set>
#include <string>

namespace qv::orvela
{

/** The rooms folder on the framework's file classes: the per-user application data folder
    followed by "Kestrune/Orvela" (on Linux $XDG_CONFIG_HOME or ~/.config). The root is found
    anew by every call and created only by the operations that write. Every room identifier and
    file name is checked before it becomes a path, every file is written through a temporary
    file, a rename and a sync of its folder, and every file or folder is created or deleted only
    in a room's own folders, never behind a link (RoomFolderBounds). Holds no state; many
    instances may exist. */
class AppDataDirectoryAdapter : public core::IAppDataDirectory
{
public:
    /** An adapter on the real file system. */
    AppDataDirectoryAdapter() = default;

    /** An adapter whose writes fail where faults says so; for tests of failed writes. */
    explicit AppDataDirectoryAdapter(AtomicFileWriter::FaultHook faults);

    /** Replaces the room's room.json with text unless a text made later (with a later ticket of
        RoomFileWriteOrder) is already written; true then too. Any thread. */
    bool writeRoomFile(const std::string& roomId, const std::string& text, std::uint64_t ticket);

    /** The root folder below which the room folders lie. */
    static juce::File getAppDataRoot();
    /** The file beside the root that is there while a first start has not finished setting up
        the first room. */
    static juce::File getFirstStartRecord();

    bool exists() override;
    bool beginFirstStart() override;
    bool recordFirstRoom(const std::string& roomId) override;
    core::FirstStartRecord readFirstStart() override;
    bool finishFirstStart() override;
    bool createRoomFolder(const std::string& roomId) override;
    bool deleteRoomFolder(const std::string& roomId) override;
    bool canDeleteRoomFolder(const std::string& roomId) override;
    bool renameRoomFolder(const std::string& fromId, const std::string& toId) override;
    std::vector<std::string> listRoomFolders() override;
    bool isLinkedRoomFolder(const std::string& roomId) override;
    bool writeTextFile(const std::string& roomId, const std::string& fileName, const std::string& text) override;
    bool isSpecialFile(const std::string& roomId, const std::string& fileName) override;
    std::optional<std::string> readTextFile(const std::string& roomId, const std::string& fileName) override;
    bool importSample(const std::string& roomId, const std::string& sourcePath, const std::string& name,
                      const core::ICancellation& cancelled) override;
    bool deleteSample(const std::string& roomId, const std::string& name) override;
    bool hasReadableSample(const std::string& roomId, const std::string& name) override;
    std::string getSamplePath(const std::string& roomId, const std::string& name) override;
    std::string getDryPath(const std::string& roomId, const std::string& name) override;
    bool importDry(const std::string& roomId, const std::string& sourcePath, const std::string& name) override;
    bool deleteDry(const std::string& roomId, const std::string& name) override;
    std::string getRenderPath(const std::string& roomId, const std::string& name) override;
    bool importRender(const std::string& roomId, const std::string& sourcePath, const std::string& name) override;
    bool deleteRender(const std::string& roomId, const std::string& name) override;
    std::vector<std::string> listRenders(const std::string& roomId) override;
    std::vector<std::string> listSamples(const std::string& roomId) override;
    std::vector<std::string> listDry(const std::string& roomId) override;
    bool removeTemporaryFiles(const std::string& roomId, const std::set<std::string>& beingWritten) override;
    bool canWriteRoom(const std::string& roomId) override;
    bool canWriteFolder(const std::string& roomId, core::RoomTreeFolder folder) override;
    bool canReadFile(const std::string& path) override;

    /** True when the room's entry in the rooms folder is a link that leads nowhere: the folder it
        names is gone (or was never there). */
    bool isRoomFolderLinkBroken(const std::string& roomId);

private:
    std::optional<juce::File> roomFolder(const std::string& roomId) const;
    std::optional<juce::File> roomOrDeletingFolder(const std::string& name) const;
    std::optional<juce::File> fileIn(const std::string& roomId, const char* folder, const std::string& name) const;
    std::string pathIn(const std::string& roomId, const char* folder, const std::string& name) const;
    bool deleteIn(const std::string& roomId, const char* folder, const std::string& name) const;
    bool importCacheFile(const std::string& roomId, const char* folder, const std::string& sourcePath,
                         const std::string& name) const;

    AtomicFileWriter writer;
};

} // namespace qv::orvela
