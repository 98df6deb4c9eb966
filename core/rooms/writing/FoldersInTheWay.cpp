/*
 * Finds which of a room's folders refuse writing and words them for a notice. The list from
 * findFoldersInTheWay feeds both text functions, so the names and the advice agree in number.
 */
#include "core/rooms/writing/FoldersInTheWay.h"

#include <cstddef>

namespace qv::orvela::core
{
namespace
{

std::string nameFolder(RoomTreeFolder folder)
{
    switch (folder)
    {
    case RoomTreeFolder::Rooms:
        return "the rooms folder";
    case RoomTreeFolder::Room:
        return "the room's folder";
    case RoomTreeFolder::Samples:
        return "the room's \"samples\" folder";
    case RoomTreeFolder::Dry:
        return "the room's \"dry\" folder";
    case RoomTreeFolder::Renders:
        return "the room's \"binauralized\" folder";
    }
    // Reached only for a value outside the cases above.
    return "the room's folder";
}

} // namespace

std::vector<RoomTreeFolder> findFoldersInTheWay(IAppDataDirectory& directory, const std::string& roomId,
                                                const std::vector<RoomTreeFolder>& needed)
{
    std::vector<RoomTreeFolder> inTheWay;
    // Goes on after the first hit, so one notice can name every folder to mend.
    for (const RoomTreeFolder folder : needed)
        if (!directory.canWriteFolder(roomId, folder))
            inTheWay.push_back(folder);
    return inTheWay;
}

std::string nameFolders(const std::vector<RoomTreeFolder>& folders)
{
    std::string names;
    for (std::size_t i = 0; i < folders.size(); ++i)
    {
        // With three folders, the second follows ", " and the third " and ".
        if (i > 0)
            names += i + 1 == folders.size() ? " and " : ", ";
        names += nameFolder(folders[i]);
    }
    return names;
}

std::string makeWritableAdvice(const std::vector<RoomTreeFolder>& folders)
{
    // An empty list also gives the singular form.
    return folders.size() > 1 ? "Make those folders writable" : "Make that folder writable";
}

} // namespace qv::orvela::core
