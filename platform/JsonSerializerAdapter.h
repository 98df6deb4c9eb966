#pragma once

#include "core/ports/IJsonSerializer.h"

namespace qv::orvela
{

/** The JSON text of room files: the core's own writer and reader, so the text comes out the
    same on every platform and framework version (non-ASCII text kept as UTF-8, fixed number
    forms, CR LF line ends). Holds no state; create one wherever it is needed. */
class JsonSerializerAdapter : public core::IJsonSerializer
{
public:
    std::string serialize(const core::JsonValue& value) override;
    std::optional<core::JsonValue> parse(const std::string& text) override;
};

} // namespace qv::orvela
