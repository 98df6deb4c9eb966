#pragma once

#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/ports/IJsonSerializer.h"

namespace qv::orvela::test
{

/** The room file text through the core's own writer and parser, for tests that need a room
    model without the framework adapter. */
class CoreJsonSerializer : public core::IJsonSerializer
{
public:
    std::string serialize(const core::JsonValue& value) override { return core::writeJsonText(value); }
    std::optional<core::JsonValue> parse(const std::string& text) override { return core::parseJsonText(text); }
};

} // namespace qv::orvela::test
