#pragma once

#include "core/model/RoomData.h"

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** The text of room.json to and from a RoomData snapshot. The one place that knows the file's
    keys. */
class IJsonConverter
{
public:
    virtual ~IJsonConverter() = default;

    /** The file text of the snapshot, every member written. */
    virtual std::string toJson(const RoomData& data) = 0;

    /** The snapshot of the text; empty only when the text is not JSON. Every value that is
        missing, of the wrong type or not finite is left absent or at its default; values outside
        their editor's range are refused or brought into it, and what was left out is counted in
        RoomData::refused. */
    virtual std::optional<RoomData> fromJson(const std::string& text) = 0;
};

} // namespace qv::orvela::core
