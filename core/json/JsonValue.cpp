/*
 * Builds and reads the nodes of a JSON tree held in a variant. Each maker names the alternative it
 * fills, and the typed readers share one helper that gives a pointer into the node or null, so a
 * caller tests for a type and reads it in one step. Member lookup sits on top of the object reader
 * and copies nothing.
 */
#include "core/json/JsonValue.h"

namespace qv::orvela::core
{

namespace
{

// The result points into the caller's node, so it is valid only until that node is destroyed or
// given another alternative.
template <typename T>
const T* holds(const JsonValue* value)
{
    return value != nullptr ? std::get_if<T>(&value->value) : nullptr;
}

} // namespace

JsonValue makeJsonString(std::string&& text)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<std::string>, std::move(text))};
}

JsonValue makeJsonInt(int value)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<int>, value)};
}

JsonValue makeJsonDouble(double value)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<double>, value)};
}

JsonValue makeJsonBool(bool value)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<bool>, value)};
}

JsonValue makeJsonArray(JsonArray&& elements)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<JsonArray>, std::move(elements))};
}

JsonValue makeJsonObject(JsonObject&& members)
{
    return JsonValue{JsonValue::Variant(std::in_place_type<JsonObject>, std::move(members))};
}

const std::string* asJsonString(const JsonValue* value)
{
    return holds<std::string>(value);
}
const int* asJsonInt(const JsonValue* value)
{
    return holds<int>(value);
}
const double* asJsonDouble(const JsonValue* value)
{
    return holds<double>(value);
}
const bool* asJsonBool(const JsonValue* value)
{
    return holds<bool>(value);
}
const JsonArray* asJsonArray(const JsonValue* value)
{
    return holds<JsonArray>(value);
}
const JsonObject* asJsonObject(const JsonValue* value)
{
    return holds<JsonObject>(value);
}

// The scan is linear and stops at the first match: with members a=1, a=2 it finds 1.
const JsonValue* findJsonMember(const JsonValue* object, const std::string& key)
{
    const JsonObject* members = asJsonObject(object);
    if (members == nullptr)
        return nullptr;
    for (const auto& member : *members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

} // namespace qv::orvela::core
