/*
 * Reads a gesture's current values into the name generator, for one gesture or for a whole room.
 * The room-wide sets tell a clean-up which files to keep.
 */
#include "core/rooms/names/GestureFileNames.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

namespace qv::orvela::core
{

std::string makeDryFileNameOf(IFileNameGenerator& names, const Gesture& gesture, int key)
{
    const GestureTrim& trim = gesture.getTrim();
    return names.makeDryFileName(gesture.getSoundfile().get(), key, trim.trimStart->get(), trim.trimEnd->get(),
                                 trim.fadeIn->get(), trim.fadeOut->get());
}

std::string makeDryFileNameOf(IFileNameGenerator& names, const Gesture& gesture)
{
    return makeDryFileNameOf(names, gesture, gesture.getKey().get());
}

// Gestures with the same sound, key and trim share one name, so the set can be smaller than the
// list of gestures.
std::set<std::string> collectDryFileNames(IFileNameGenerator& names, const RoomModel& room)
{
    std::set<std::string> dryNames;
    for (const auto& gesture : room.getGestures())
        if (!gesture->getSoundfile().get().empty())
            dryNames.insert(makeDryFileNameOf(names, *gesture));
    return dryNames;
}

// RoomLoader deletes cache renders whose names are not in this set, so it must be collected after
// the room's values are loaded.
std::set<std::string> collectRenderFileNames(IFileNameGenerator& names, const RoomModel& room)
{
    std::set<std::string> renderNames;
    for (const auto& gesture : room.getGestures())
        if (!gesture->getSoundfile().get().empty())
            renderNames.insert(names.makeRenderFileName(*gesture, room));
    return renderNames;
}

} // namespace qv::orvela::core
