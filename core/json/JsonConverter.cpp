#include "core/json/JsonConverter.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace qv::orvela::core
{

namespace
{

// The mix values, in the index order of GestureData::getMix.
const std::array<const char*, GestureData::kMixSize> kMixKeys = {"gain", "low", "mid", "high", "send"};

// Initial values of the room model, written when a snapshot lacks a value.
constexpr float kDefaultSize = 12.0f;
constexpr float kDefaultAbsorption = 0.2f;
constexpr float kDefaultHfDamping = 0.4f;
constexpr float kDefaultScattering = 0.5f;
constexpr float kDefaultRt60 = 1.5f;

// ---- writing ----

void add(JsonObject& object, const char* key, JsonValue value)
{
    object.emplace_back(key, std::move(value));
}

JsonValue number(float value)
{
    return makeJsonDouble(static_cast<double>(value));
}

JsonValue point(const Vec3& p)
{
    JsonObject object;
    add(object, "x", number(p.x));
    add(object, "y", number(p.y));
    add(object, "z", number(p.z));
    return makeJsonObject(std::move(object));
}

JsonValue trajectoryNode(const TrajectoryNode& node)
{
    JsonObject object;
    add(object, "position", point(node.position));
    add(object, "handleIn", point(node.handleIn));
    add(object, "handleOut", point(node.handleOut));
    add(object, "handleInCustomised", makeJsonBool(node.handleInCustomised));
    add(object, "handleOutCustomised", makeJsonBool(node.handleOutCustomised));
    return makeJsonObject(std::move(object));
}

JsonValue pair(const char* firstKey, float first, const char* secondKey, float second)
{
    JsonObject object;
    add(object, firstKey, number(first));
    add(object, secondKey, number(second));
    return makeJsonObject(std::move(object));
}

template <typename Node, typename ToJson>
JsonValue nodeList(const std::vector<Node>& nodes, ToJson toJson)
{
    JsonArray elements;
    elements.reserve(nodes.size());
    for (const auto& node : nodes)
        elements.push_back(toJson(node));
    return makeJsonArray(std::move(elements));
}

JsonValue renderOptions(const RenderOptions& options)
{
    JsonObject object;
    add(object, "direct", makeJsonBool(options.direct));
    add(object, "firstOrderReflections", makeJsonBool(options.firstOrder));
    add(object, "secondOrderReflections", makeJsonBool(options.secondOrder));
    add(object, "thirdOrderReflections", makeJsonBool(options.thirdOrder));
    add(object, "fourthOrderReflections", makeJsonBool(options.fourthOrder));
    add(object, "doppler", number(options.doppler));
    return makeJsonObject(std::move(object));
}

JsonValue gesture(const GestureData& data)
{
    JsonObject object;
    add(object, "name", makeJsonString(std::string(data.name)));
    add(object, "midiNote", makeJsonInt(data.midiNote));
    add(object, "soundfile", makeJsonString(std::string(data.soundfile)));
    add(object, "color", makeJsonString(std::string(data.colour)));
    add(object, "trimStart", number(data.trimStart));
    add(object, "trimEnd", number(data.trimEnd));
    add(object, "fadeIn", number(data.fadeIn));
    add(object, "fadeOut", number(data.fadeOut));
    for (std::size_t i = 0; i < kMixKeys.size(); ++i)
        add(object, kMixKeys[i], number(data.getMix(i)));
    add(object, "trajectory", nodeList(data.trajectory, trajectoryNode));
    add(object, "motion", nodeList(data.motion, [](const MotionNode& n) { return pair("time", n.time, "position", n.position); }));
    add(object, "stereoWidth", nodeList(data.stereoWidth, [](const WidthNode& n) { return pair("time", n.time, "width", n.width); }));
    add(object, "renderOptions", renderOptions(data.renderOptions));
    return makeJsonObject(std::move(object));
}

JsonValue sample(const SampleData& data)
{
    JsonObject object;
    add(object, "uuid", makeJsonString(std::string(data.uuid)));
    add(object, "name", makeJsonString(std::string(data.name)));
    add(object, "sampleRate", number(data.sampleRate));
    add(object, "numChannels", makeJsonInt(data.numChannels));
    return makeJsonObject(std::move(object));
}

JsonValue root(const RoomData& data)
{
    JsonObject size;
    add(size, "width", number(data.width.value_or(kDefaultSize)));
    add(size, "height", number(data.height.value_or(kDefaultSize)));
    add(size, "depth", number(data.depth.value_or(kDefaultSize)));
    JsonObject acoustics;
    add(acoustics, "absorption", number(data.absorption.value_or(kDefaultAbsorption)));
    add(acoustics, "hfDamping", number(data.hfDamping.value_or(kDefaultHfDamping)));
    add(acoustics, "scattering", number(data.scattering.value_or(kDefaultScattering)));
    add(acoustics, "rt60", number(data.rt60.value_or(kDefaultRt60)));

    JsonObject object;
    add(object, "name", makeJsonString(data.name.value_or(std::string())));
    add(object, "size", makeJsonObject(std::move(size)));
    add(object, "masterGain", number(data.masterGain.value_or(0.0f)));
    add(object, "acoustics", makeJsonObject(std::move(acoustics)));
    add(object, "samples", nodeList(data.samples, sample));
    add(object, "gestures", nodeList(data.gestures.value_or(std::vector<GestureData>()), gesture));
    return makeJsonObject(std::move(object));
}

// ---- reading ----

// A number of the file as a float: an int or a double whose float value is finite. A value
// that overflows a float is refused rather than passed on as an infinite gain or coordinate.
std::optional<float> readFloat(const JsonValue* value)
{
    if (const int* integer = asJsonInt(value))
        return static_cast<float>(*integer);
    if (const double* real = asJsonDouble(value))
    {
        const float narrowed = static_cast<float>(*real);
        if (std::isfinite(narrowed))
            return narrowed;
    }
    return std::nullopt;
}

std::optional<float> readFloatIn(const JsonValue* value, float lowest, float highest)
{
    const auto read = readFloat(value);
    if (read && *read >= lowest && *read <= highest)
        return read;
    return std::nullopt;
}

void readFloatInto(const JsonValue* object, const char* key, float& target)
{
    if (const auto read = readFloat(findJsonMember(object, key)))
        target = *read;
}

void readBoolInto(const JsonValue* object, const char* key, bool& target)
{
    if (const bool* flag = asJsonBool(findJsonMember(object, key)))
        target = *flag;
}

void readStringInto(const JsonValue* object, const char* key, std::string& target)
{
    if (const std::string* text = asJsonString(findJsonMember(object, key)))
        target = *text;
}

std::optional<Vec3> readPoint(const JsonValue* value)
{
    const auto x = readFloat(findJsonMember(value, "x"));
    const auto y = readFloat(findJsonMember(value, "y"));
    const auto z = readFloat(findJsonMember(value, "z"));
    if (!x || !y || !z)
        return std::nullopt;
    return Vec3{*x, *y, *z};
}

bool isTrue(const JsonValue* value)
{
    const bool* flag = asJsonBool(value);
    return flag != nullptr && *flag;
}

std::optional<TrajectoryNode> readTrajectoryNode(const JsonValue& element)
{
    const auto position = readPoint(findJsonMember(&element, "position"));
    const auto handleIn = readPoint(findJsonMember(&element, "handleIn"));
    const auto handleOut = readPoint(findJsonMember(&element, "handleOut"));
    if (!position || !handleIn || !handleOut)
        return std::nullopt;
    return TrajectoryNode{*position, *handleIn, *handleOut, isTrue(findJsonMember(&element, "handleInCustomised")),
                          isTrue(findJsonMember(&element, "handleOutCustomised"))};
}

template <typename Node>
std::optional<Node> readPair(const JsonValue& element, const char* firstKey, const char* secondKey)
{
    const auto first = readFloat(findJsonMember(&element, firstKey));
    const auto second = readFloat(findJsonMember(&element, secondKey));
    if (!first || !second)
        return std::nullopt;
    return Node{*first, *second};
}

// All or nothing: one invalid element empties the list, so the gesture keeps its default curve
// instead of a partial one. Returns false when the member is not an array (member not taken).
template <typename Node, typename ReadNode>
bool readNodeList(const JsonValue* value, std::vector<Node>& target, ReadNode readNode)
{
    const JsonArray* elements = asJsonArray(value);
    if (elements == nullptr)
        return false;
    std::vector<Node> nodes;
    nodes.reserve(elements->size());
    for (const JsonValue& element : *elements)
    {
        auto node = readNode(element);
        if (!node)
        {
            target.clear();
            return true;
        }
        nodes.push_back(*node);
    }
    target = std::move(nodes);
    return true;
}

void readRenderOptions(const JsonValue* object, RenderOptions& options)
{
    readBoolInto(object, "direct", options.direct);
    readBoolInto(object, "firstOrderReflections", options.firstOrder);
    readBoolInto(object, "secondOrderReflections", options.secondOrder);
    readBoolInto(object, "thirdOrderReflections", options.thirdOrder);
    readBoolInto(object, "fourthOrderReflections", options.fourthOrder);
    if (const auto doppler = readFloatIn(findJsonMember(object, "doppler"), 0.0f, 100.0f))
        options.doppler = *doppler;
}

std::optional<GestureData> readGesture(const JsonValue& element)
{
    const std::string* name = asJsonString(findJsonMember(&element, "name"));
    const int* note = asJsonInt(findJsonMember(&element, "midiNote"));
    if (name == nullptr || note == nullptr || *note < 0 || *note > 127)
        return std::nullopt;
    GestureData data;
    data.name = *name;
    data.midiNote = *note;
    readStringInto(&element, "soundfile", data.soundfile);
    readStringInto(&element, "color", data.colour);
    readFloatInto(&element, "trimStart", data.trimStart);
    readFloatInto(&element, "trimEnd", data.trimEnd);
    readFloatInto(&element, "fadeIn", data.fadeIn);
    readFloatInto(&element, "fadeOut", data.fadeOut);
    // The dry file's name hashes these bits: a -0 read back from a file must name the same file
    // as the +0 the trim editor stores.
    for (float* trim : {&data.trimStart, &data.trimEnd, &data.fadeIn, &data.fadeOut})
        *trim += 0.0f;
    for (std::size_t i = 0; i < kMixKeys.size(); ++i)
        if (const auto value = readFloat(findJsonMember(&element, kMixKeys[i])))
            data.setMix(i, *value);
    readNodeList(findJsonMember(&element, "trajectory"), data.trajectory, readTrajectoryNode);
    readNodeList(findJsonMember(&element, "motion"), data.motion,
                 [](const JsonValue& e) { return readPair<MotionNode>(e, "time", "position"); });
    readNodeList(findJsonMember(&element, "stereoWidth"), data.stereoWidth,
                 [](const JsonValue& e) { return readPair<WidthNode>(e, "time", "width"); });
    readRenderOptions(findJsonMember(&element, "renderOptions"), data.renderOptions);
    return data;
}

std::optional<SampleData> readSample(const JsonValue& element)
{
    const std::string* uuid = asJsonString(findJsonMember(&element, "uuid"));
    const std::string* name = asJsonString(findJsonMember(&element, "name"));
    if (uuid == nullptr || name == nullptr)
        return std::nullopt;
    SampleData data;
    data.uuid = *uuid;
    data.name = *name;
    data.sampleRate = readFloat(findJsonMember(&element, "sampleRate")).value_or(0.0f);
    if (const int* channels = asJsonInt(findJsonMember(&element, "numChannels")))
        data.numChannels = *channels;
    return data;
}

template <typename Record, typename ReadRecord>
std::vector<Record> readRecords(const JsonArray& elements, ReadRecord readRecord)
{
    std::vector<Record> records;
    for (const JsonValue& element : elements)
        if (auto record = readRecord(element))
            records.push_back(std::move(*record));
    return records;
}

void readRoomValues(const JsonValue& tree, RoomData& data)
{
    if (const std::string* name = asJsonString(findJsonMember(&tree, "name")))
        data.name = *name;
    const JsonValue* size = findJsonMember(&tree, "size");
    data.width = readFloatIn(findJsonMember(size, "width"), 1.0f, 30.0f);
    data.height = readFloatIn(findJsonMember(size, "height"), 1.0f, 30.0f);
    data.depth = readFloatIn(findJsonMember(size, "depth"), 1.0f, 30.0f);
    data.masterGain = readFloat(findJsonMember(&tree, "masterGain"));
    const JsonValue* acoustics = findJsonMember(&tree, "acoustics");
    data.absorption = readFloatIn(findJsonMember(acoustics, "absorption"), 0.0f, 1.0f);
    data.hfDamping = readFloatIn(findJsonMember(acoustics, "hfDamping"), 0.0f, 1.0f);
    data.scattering = readFloatIn(findJsonMember(acoustics, "scattering"), 0.0f, 1.0f);
    data.rt60 = readFloatIn(findJsonMember(acoustics, "rt60"), 0.1f, 10.0f);
}

} // namespace

JsonConverter::JsonConverter(std::unique_ptr<IJsonSerializer> jsonSerializer) : serializer(std::move(jsonSerializer))
{
}

std::string JsonConverter::toJson(const RoomData& data)
{
    return serializer->serialize(root(data));
}

std::optional<RoomData> JsonConverter::fromJson(const std::string& text)
{
    const auto tree = serializer->parse(text);
    if (!tree)
        return std::nullopt;
    RoomData data;
    readRoomValues(*tree, data);
    if (const JsonArray* samples = asJsonArray(findJsonMember(&*tree, "samples")))
        data.samples = readRecords<SampleData>(*samples, readSample);
    if (const JsonArray* gestures = asJsonArray(findJsonMember(&*tree, "gestures")))
        data.gestures = readRecords<GestureData>(*gestures, readGesture);
    return data;
}

} // namespace qv::orvela::core
