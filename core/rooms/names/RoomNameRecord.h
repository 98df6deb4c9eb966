#pragma once

#include "core/ports/IAppDataDirectory.h"

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** The room's name as its name record (kRoomNameFileName) holds it: empty when there is no record,
    or it is no regular file, or it holds no usable name (blank, or with a control character within
    it). Only reads. */
std::optional<std::string> readRecordedRoomName(IAppDataDirectory& directory, const std::string& roomId);

/** Makes the room's name record hold name as makeRoomName makes it, writing it only when it holds
    something else (so a record once written is not written again while the name stays); a blank
    name is not recorded. True when the record holds name afterwards. The record is a copy that
    helps only while room.json can't be read: callers go on whether or not it could be written. */
bool recordRoomName(IAppDataDirectory& directory, const std::string& roomId, const std::string& name);

} // namespace qv::orvela::core
