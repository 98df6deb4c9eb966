#pragma once

#include "core/json/JsonValue.h"

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Turns a JSON tree into the text of room.json and text back into a tree. The core builds and
    reads rooms only on the tree; the text form belongs to the implementation. */
class IJsonSerializer
{
public:
    virtual ~IJsonSerializer() = default;

    /** The JSON text of the tree: two-space indentation, CR LF line ends, UTF-8. */
    virtual std::string serialize(const JsonValue& value) = 0;

    /** The tree of the text; empty when the text is not accepted. A blank text gives an empty
        text value, not an empty result. */
    virtual std::optional<JsonValue> parse(const std::string& text) = 0;
};

} // namespace qv::orvela::core
