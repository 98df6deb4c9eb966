#include "platform/AppDataDirectoryAdapter.h"

#include "core/rooms/RoomPathNames.h"

namespace qv::orvela
{

namespace
{

const char* const kSamplesFolder = "samples";
const char* const kDryFolder = "dry";
const char* const kRendersFolder = "binauralized";

juce::File childOf(const juce::File& folder, const std::string& name)
{
    return folder.getChildFile(juce::String::fromUTF8(name.c_str(), static_cast<int>(name.size())));
}

// A line feed not preceded by a carriage return becomes CR LF; CR LF pairs and lone carriage
// returns stay as they are.
std::string withWindowsLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::vector<std::string> childNames(const juce::File& folder, int whatToFind)
{
    std::vector<std::string> names;
    if (!folder.isDirectory())
        return names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", whatToFind))
        names.push_back(entry.getFile().getFileName().toStdString());
    return names;
}

bool deleteFile(const juce::File& file)
{
    return !file.existsAsFile() ? !file.exists() : file.deleteFile();
}

} // namespace

AppDataDirectoryAdapter::AppDataDirectoryAdapter(AtomicFileWriter::FaultHook faults) : writer(std::move(faults)) {}

juce::File AppDataDirectoryAdapter::getAppDataRoot()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Kestrune")
        .getChildFile("Orvela");
}

std::optional<juce::File> AppDataDirectoryAdapter::roomFolder(const std::string& roomId) const
{
    if (!core::isValidRoomId(roomId))
        return std::nullopt;
    return childOf(getAppDataRoot(), roomId);
}

std::optional<juce::File> AppDataDirectoryAdapter::fileIn(const std::string& roomId, const char* folder,
                                                         const std::string& name) const
{
    const auto room = roomFolder(roomId);
    if (!room || !core::isPlainFileName(name))
        return std::nullopt;
    return childOf(folder != nullptr ? room->getChildFile(folder) : *room, name);
}

bool AppDataDirectoryAdapter::exists()
{
    return getAppDataRoot().isDirectory();
}

bool AppDataDirectoryAdapter::createRoomFolder(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    return room && room->createDirectory().wasOk() && room->isDirectory();
}

bool AppDataDirectoryAdapter::deleteRoomFolder(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return false;
    if (!room->exists() && !room->isSymbolicLink())
        return true;
    return room->deleteRecursively(false);
}

bool AppDataDirectoryAdapter::renameRoomFolder(const std::string& fromId, const std::string& toId)
{
    const auto from = roomFolder(fromId);
    const auto to = roomFolder(toId);
    if (!from || !to || !from->isDirectory() || to->exists() || to->isSymbolicLink())
        return false;
    return from->moveFileTo(*to);
}

std::vector<std::string> AppDataDirectoryAdapter::listRoomFolders()
{
    return childNames(getAppDataRoot(), juce::File::findDirectories);
}

bool AppDataDirectoryAdapter::writeTextFile(const std::string& roomId, const std::string& fileName,
                                            const std::string& text)
{
    const auto target = fileIn(roomId, nullptr, fileName);
    return target && writer.writeText(*target, withWindowsLineEnds(text));
}

std::optional<std::string> AppDataDirectoryAdapter::readTextFile(const std::string& roomId, const std::string& fileName)
{
    const auto file = fileIn(roomId, nullptr, fileName);
    if (!file || !file->existsAsFile())
        return std::nullopt;
    return file->loadFileAsString().toStdString();
}

bool AppDataDirectoryAdapter::importSample(const std::string& roomId, const std::string& sourcePath,
                                           const std::string& name)
{
    const auto target = fileIn(roomId, kSamplesFolder, name);
    if (!target || !target->getParentDirectory().createDirectory().wasOk())
        return false;
    return writer.copyWithoutOverwriting(juce::File(juce::String::fromUTF8(sourcePath.c_str())), *target);
}

bool AppDataDirectoryAdapter::deleteSample(const std::string& roomId, const std::string& name)
{
    return deleteIn(roomId, kSamplesFolder, name);
}

std::string AppDataDirectoryAdapter::pathIn(const std::string& roomId, const char* folder, const std::string& name) const
{
    const auto file = fileIn(roomId, folder, name);
    if (!file)
        return {};
    file->getParentDirectory().createDirectory();
    return file->getFullPathName().toStdString();
}

bool AppDataDirectoryAdapter::deleteIn(const std::string& roomId, const char* folder, const std::string& name) const
{
    const auto file = fileIn(roomId, folder, name);
    return file && deleteFile(*file);
}

std::string AppDataDirectoryAdapter::getSamplePath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kSamplesFolder, name);
}

std::string AppDataDirectoryAdapter::getDryPath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kDryFolder, name);
}

bool AppDataDirectoryAdapter::importDry(const std::string& roomId, const std::string& sourcePath, const std::string& name)
{
    const auto target = fileIn(roomId, kDryFolder, name);
    if (!target || !target->getParentDirectory().createDirectory().wasOk())
        return false;
    // A dry file's name is the hash of everything its content depends on: a file of that name
    // already holds this content, and is kept rather than overwritten.
    if (target->existsAsFile())
        return true;
    return writer.copyWithoutOverwriting(juce::File(juce::String::fromUTF8(sourcePath.c_str())), *target);
}

bool AppDataDirectoryAdapter::deleteDry(const std::string& roomId, const std::string& name)
{
    return deleteIn(roomId, kDryFolder, name);
}

std::string AppDataDirectoryAdapter::getRenderPath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kRendersFolder, name);
}

bool AppDataDirectoryAdapter::deleteRender(const std::string& roomId, const std::string& name)
{
    return deleteIn(roomId, kRendersFolder, name);
}

std::vector<std::string> AppDataDirectoryAdapter::listRenders(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return {};
    return childNames(room->getChildFile(kRendersFolder), juce::File::findFiles);
}

} // namespace qv::orvela
