#pragma once

#include "core/json/IJsonConverter.h"
#include "core/ports/IJsonSerializer.h"

#include <memory>

namespace qv::orvela::core
{

/** Writes and reads room.json over a JSON serializer. The writer writes every member every time;
    the reader is lenient: it takes each value it can use and silently drops what is missing, of
    the wrong type, not finite as a float or out of range, so a damaged file loses only the
    damaged values. Never throws. */
class JsonConverter : public IJsonConverter
{
public:
    /** Takes over the serializer that does the text work. */
    explicit JsonConverter(std::unique_ptr<IJsonSerializer> serializer);

    std::string toJson(const RoomData& data) override;
    std::optional<RoomData> fromJson(const std::string& text) override;

private:
    std::unique_ptr<IJsonSerializer> serializer;
};

} // namespace qv::orvela::core
