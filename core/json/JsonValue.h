#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qv::orvela::core
{

struct JsonValue;

/** The elements of a JSON array, in order. */
using JsonArray = std::vector<JsonValue>;

/** The members of a JSON object in insertion order; the order is part of the value because it
    is the order in which members are written. Nothing prevents a key from occurring twice. */
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

/** A JSON tree the core can build and read without any framework: room.json and the room
    listings go through it. Holds exactly one alternative; its index is the order below
    (0 text, 1 int, 2 double, 3 bool, 4 array, 5 object). There is no null: JSON null reads as
    an empty text. Copies are deep. */
struct JsonValue
{
    /** The alternatives, in index order. */
    using Variant = std::variant<std::string, int, double, bool, JsonArray, JsonObject>;

    /** The held alternative; default-constructed it is the empty text. */
    Variant value;

    /** Deep equality: same alternative and equal content, members compared in order; doubles by
        IEEE comparison. */
    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.value == b.value; }
};

/** A text value; the UTF-8 bytes are taken over. */
JsonValue makeJsonString(std::string&& text);
/** A 32-bit integer value. */
JsonValue makeJsonInt(int value);
/** A double value; a value that is not finite is written as null. */
JsonValue makeJsonDouble(double value);
/** A boolean value. */
JsonValue makeJsonBool(bool value);
/** An array value; the elements are taken over. */
JsonValue makeJsonArray(JsonArray&& elements);
/** An object value; the members are taken over in their order. */
JsonValue makeJsonObject(JsonObject&& members);

/** The text held by value; null when value is null or holds another alternative. */
const std::string* asJsonString(const JsonValue* value);
/** The int held by value; null otherwise (a double is not converted). */
const int* asJsonInt(const JsonValue* value);
/** The double held by value; null otherwise (an int is not converted). */
const double* asJsonDouble(const JsonValue* value);
/** The boolean held by value; null otherwise. */
const bool* asJsonBool(const JsonValue* value);
/** The array held by value; null otherwise. */
const JsonArray* asJsonArray(const JsonValue* value);
/** The object held by value; null otherwise. */
const JsonObject* asJsonObject(const JsonValue* value);

/** The value of the first member whose key equals key byte for byte; null when object is null,
    is not an object or has no such member. */
const JsonValue* findJsonMember(const JsonValue* object, const std::string& key);

} // namespace qv::orvela::core
