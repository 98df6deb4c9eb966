#include "core/rooms/RoomLoader.h"

#include "core/factory/IFactory.h"
#include "core/json/JsonTextParser.h"
#include "core/model/RoomModel.h"
#include "core/rooms/RoomFileName.h"
#include "core/rooms/RoomPathNames.h"

#include <set>
#include <utility>

namespace qv::orvela::core
{
namespace
{

// Only a JSON object can be a room. Anything else (an empty or truncated file, a file another
// program wrote) must not be loaded: the model would keep the previous room's content under the
// new identifier, the purge would delete this room's renders by the previous room's gestures,
// and the next save would write the previous room into this room's folder.
bool isRoomFileText(const std::string& text)
{
    const auto tree = parseJsonText(text);
    return tree && asJsonObject(&*tree) != nullptr;
}

} // namespace

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> audioDecoder,
                       RoomModel& room, IFactory& factory)
    : RoomLoader(std::move(appData), factory.createFileNameGenerator(), std::move(audioDecoder), room)
{
}

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IFileNameGenerator> generator,
                       std::unique_ptr<IAudioDecoder> audioDecoder, RoomModel& room)
    : directory(std::move(appData)), fileNames(std::move(generator)), decoder(std::move(audioDecoder)), model(&room)
{
}

void RoomLoader::loadRoom(const std::string& roomId)
{
    const auto text = directory->readTextFile(roomId, kRoomFileName);
    if (!text || !isRoomFileText(*text))
        return;
    model->loadJson(*text);
    model->getRoomId().set(roomId);
    loadDryClips(roomId);
    purgeStaleRenders(roomId);
}

void RoomLoader::loadDryClips(const std::string& roomId)
{
    for (const auto& gesture : model->getGestures())
    {
        const std::string soundfile = gesture->getSoundfile().get();
        if (soundfile.empty())
            continue;
        const GestureTrim& trim = gesture->getTrim();
        const std::string dryName =
            fileNames->makeDryFileName(soundfile, gesture->getKey().get(), trim.trimStart->get(), trim.trimEnd->get(),
                                       trim.fadeIn->get(), trim.fadeOut->get());
        const std::string path = directory->getDryPath(roomId, dryName);
        if (path.empty())
            continue;
        // A dry file that is missing or unreadable leaves the gesture as it is: it is made
        // again when the sound is imported or trimmed again.
        if (auto clip = makeSharedClip(decoder->decode(path)))
            gesture->setDryClip(std::move(clip));
    }
}

void RoomLoader::purgeStaleRenders(const std::string& roomId)
{
    std::set<std::string> inUse;
    for (const auto& gesture : model->getGestures())
        if (!gesture->getSoundfile().get().empty())
            inUse.insert(fileNames->makeRenderFileName(*gesture, *model));
    // Only names of the render cache's own form are the program's: a user's file that happens to
    // lie in the folder (it may be a link to a folder of the user's) is never touched.
    for (const std::string& render : directory->listRenders(roomId))
        if (isCacheFileName(render) && inUse.count(render) == 0)
            directory->deleteRender(roomId, render);
}

} // namespace qv::orvela::core
