#pragma once

#include "core/ports/FirstStartRecord.h"

#include <string>

namespace qv::orvela::core
{

// The text form of the first-start record (core/ports/FirstStartRecord.h): the program's own, so
// that a record in any other form is never taken for one that names a room.

/** The record's text for a first start that has begun (roomId empty) or set up the room roomId. */
std::string makeFirstStartRecordText(const std::string& roomId);

/** The record that text holds: Begun or RoomSetUp for a text that makeFirstStartRecordText made
    (RoomSetUp only with a valid room identifier), Unknown for anything else. */
FirstStartRecord readFirstStartRecordText(const std::string& text);

} // namespace qv::orvela::core
