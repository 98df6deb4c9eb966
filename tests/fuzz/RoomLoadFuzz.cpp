// Any bytes as a room's room.json, through the whole load: text to tree, tree to the room model,
// the model written as text again. The model must hold only what an editor could have made (the
// reader finds nothing to refuse or move in what the model writes), and a saved room must load
// back to the very same file.
#include "core/json/JsonConverter.h"
#include "core/model/RoomModel.h"
#include "fakes/CoreJsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

std::string loadAndSave(const std::string& text)
{
    qv::orvela::core::RoomModel room(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    room.loadJson(text);
    return room.toJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string saved = loadAndSave(std::string(reinterpret_cast<const char*>(data), size));

    qv::orvela::core::JsonConverter converter(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    const auto reread = converter.fromJson(saved);
    if (!reread || !reread->refused.none() || !reread->gestures || reread->gestures->size() > 128)
        __builtin_trap();

    if (loadAndSave(saved) != saved)
        __builtin_trap();
    return 0;
}
