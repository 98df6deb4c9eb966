#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>

namespace qv::orvela
{

/** Keeps every file the program creates, replaces or deletes below the rooms root inside a room's
    own folders. A room folder may come from anyone (an archive of another user's), links included,
    so a link in place of a room folder, or of one of its "samples", "dry" and "binauralized"
    folders, leads out of the rooms and what lies behind it belongs to someone else: the program
    reads through it but never changes anything there. Folders outside the rooms root are not
    rooms, and are the caller's to choose. Holds nothing; any thread. */
class RoomFolderBounds
{
public:
    /** The folders of a room, in the room's folder. */
    static constexpr const char* kSamplesFolder = "samples";
    static constexpr const char* kDryFolder = "dry";
    static constexpr const char* kRendersFolder = "binauralized";

    /** True when files may be created, replaced or deleted directly in folder: a folder that is
        not below the rooms root, or a room's own folder (a room folder, or its "samples", "dry"
        or "binauralized" folder) that is really there with no link on the way from the root.
        False for every other place below the root, which the program never writes. */
    static bool mayChangeFilesIn(const juce::File& folder);

    /** True when the room's folder, and the named one of its folders when folder is not null,
        are really there as folders, neither of them a link. */
    static bool isOwnFolder(const juce::File& roomFolder, const char* folder);

    /** True when the entry itself (never what a link points to) is missing. */
    static bool isMissing(const juce::File& entry);

    /** What lies at path itself: a link is reported as a link, never as what it points to. */
    static std::filesystem::file_type entryType(const std::filesystem::path& path);

    /** The file's path for the standard library's file system calls. */
    static std::filesystem::path toPath(const juce::File& file);
};

} // namespace qv::orvela
