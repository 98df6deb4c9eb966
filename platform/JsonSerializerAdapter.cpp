/*
 * Passes both directions of the JSON conversion straight to the core's free functions, adding no
 * state, checks or error handling.
 */
#include "platform/JsonSerializerAdapter.h"

#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"

namespace qv::orvela
{

std::string JsonSerializerAdapter::serialize(const core::JsonValue& value)
{
    return core::writeJsonText(value);
}

std::optional<core::JsonValue> JsonSerializerAdapter::parse(const std::string& text)
{
    return core::parseJsonText(text);
}

} // namespace qv::orvela
