#pragma once

#include "core/rooms/names/IFileNameGenerator.h"

#include <set>
#include <string>

namespace qv::orvela::core
{

class Gesture;
class RoomModel;

/** The name of the gesture's dry file on key, from its sound and trim as they are. */
std::string makeDryFileNameOf(IFileNameGenerator& names, const Gesture& gesture, int key);

/** The name of the gesture's dry file, from its sound, key and trim as they are. */
std::string makeDryFileNameOf(IFileNameGenerator& names, const Gesture& gesture);

/** The dry file names of every gesture of the room that has a sound: the dry files the room
    needs. */
std::set<std::string> collectDryFileNames(IFileNameGenerator& names, const RoomModel& room);

/** The render file names of every gesture of the room that has a sound: the renders the room
    needs. */
std::set<std::string> collectRenderFileNames(IFileNameGenerator& names, const RoomModel& room);

} // namespace qv::orvela::core
