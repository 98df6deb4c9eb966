#pragma once

#include "core/json/IJsonConverter.h"
#include "core/ports/IJsonSerializer.h"

#include <memory>

namespace qv::orvela::core
{

/** Writes and reads room.json over a JSON serializer. The writer writes every member every time;
    the reader is lenient: it takes each value it can use and drops what is missing, of the wrong
    type or not finite as a float, so a damaged file loses only the damaged values. A Doppler
    amount outside its range is dropped too; every other number is brought into the range its
    editor allows (ValueLimits.h), and a trim range that does not end after it starts becomes the
    whole sound, as the trim editor would keep it. Nothing is taken past what the editors make
    (ValueLimits.h): gestures keep the model's rules, one per key, so at most 128; a path or curve
    keeps its first nodes up to its editor's limit, a text its first bytes; the pool takes the
    sounds the gestures use and others up to a room's number. So a room read is always written
    back within the largest file that is read. What was left out or moved is counted in
    RoomData::refused. Never throws. */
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
