#include "core/json/JsonConverter.h"

#include "core/editing/Names.h"
#include "core/units/ProgramConstants.h"
#include "core/units/Utf8Prefix.h"
#include "core/units/ValueLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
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
// Each object is reserved at its number of members: a full room makes tens of thousands of them.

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
    object.reserve(3);
    add(object, "x", number(p.x));
    add(object, "y", number(p.y));
    add(object, "z", number(p.z));
    return makeJsonObject(std::move(object));
}

JsonValue trajectoryNode(const TrajectoryNode& node)
{
    JsonObject object;
    object.reserve(5);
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
    object.reserve(2);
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
    object.reserve(6);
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
    object.reserve(12 + kMixKeys.size());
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
    add(object, "motion",
        nodeList(data.motion, [](const MotionNode& n) { return pair("time", n.time, "position", n.position); }));
    add(object, "stereoWidth",
        nodeList(data.stereoWidth, [](const WidthNode& n) { return pair("time", n.time, "width", n.width); }));
    add(object, "renderOptions", renderOptions(data.renderOptions));
    return makeJsonObject(std::move(object));
}

JsonValue sample(const SampleData& data)
{
    JsonObject object;
    object.reserve(4);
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

// Refuses a number outside the range (the model keeps its value): the rule of the Doppler amount.
std::optional<float> readFloatIn(const JsonValue* value, ValueRange range)
{
    const auto read = readFloat(value);
    if (read && range.contains(*read))
        return read;
    return std::nullopt;
}

void readBoolInto(const JsonValue* object, const char* key, bool& target)
{
    if (const bool* flag = asJsonBool(findJsonMember(object, key)))
        target = *flag;
}

bool isTrue(const JsonValue* value)
{
    const bool* flag = asJsonBool(value);
    return flag != nullptr && *flag;
}

// Reads the values whose editors have a range (gains, trims, positions, curves) and brings each
// into that range, counting every value it had to move: a shared or hand-edited room can hold
// any number, and the engine must only ever get what an editor could have set.
class ClampingReader
{
public:
    explicit ClampingReader(RoomReadRefusals& refusals) : refused(refusals) {}

    std::optional<float> read(const JsonValue* value, ValueRange range)
    {
        const auto number = readFloat(value);
        if (!number)
            return std::nullopt;
        const float clamped = range.clamp(*number);
        if (clamped != *number)
            ++refused.clampedValues;
        return clamped;
    }

    void readInto(const JsonValue* object, const char* key, ValueRange range, float& target)
    {
        if (const auto value = read(findJsonMember(object, key), range))
            target = *value;
    }

    // The trim points and fades. The trim editor keeps a range only when it ends after it
    // starts; a range of no length makes no dry file, and the gesture's key would stay silent,
    // so such a range falls back to the whole sound, as a gesture has before it is trimmed.
    void readTrim(const JsonValue& element, GestureData& data)
    {
        readInto(&element, "trimStart", kTrimFraction, data.trimStart);
        readInto(&element, "trimEnd", kTrimFraction, data.trimEnd);
        readInto(&element, "fadeIn", kTrimFraction, data.fadeIn);
        readInto(&element, "fadeOut", kTrimFraction, data.fadeOut);
        if (data.trimStart >= data.trimEnd)
        {
            data.trimStart = kTrimFraction.lowest;
            data.trimEnd = kTrimFraction.highest;
            ++refused.clampedValues;
        }
        // The dry file's name hashes these bits: a -0 read back from a file must name the same
        // file as the +0 the trim editor stores.
        for (float* trim : {&data.trimStart, &data.trimEnd, &data.fadeIn, &data.fadeOut})
            *trim += 0.0f;
    }

    // A text of at most maxBytes bytes: a longer one, which no editor makes, is cut at the start
    // of a character. Every text the reader takes is bounded, so that a room it read is always
    // written back within the largest file it reads, escapes and all.
    std::string readText(const std::string& text, std::size_t maxBytes)
    {
        if (text.size() <= maxBytes)
            return text;
        ++refused.cutTexts;
        return utf8Prefix(text, maxBytes);
    }

    // The blanks around a name go without a trace, and a run of control characters becomes a
    // blank; a name cut to its limit counts as cut text.
    std::string readGestureName(const std::string& text)
    {
        std::string name = makeGestureName(text);
        if (name.size() < tidyName(replaceControlCharacters(text), kMaxRoomTextBytes).size())
            ++refused.cutTexts;
        return name;
    }

    void readTextInto(const JsonValue* object, const char* key, std::string& target)
    {
        if (const std::string* text = asJsonString(findJsonMember(object, key)))
            target = readText(*text, kMaxRoomTextBytes);
    }

    int readChannels(const JsonValue* value)
    {
        const int* channels = asJsonInt(value);
        if (channels == nullptr)
            return kMinSampleChannels;
        const int clamped = std::clamp(*channels, kMinSampleChannels, kMaxSampleChannels);
        if (clamped != *channels)
            ++refused.clampedValues;
        return clamped;
    }

    std::optional<Vec3> readPoint(const JsonValue* value, ValueRange range)
    {
        const auto x = read(findJsonMember(value, "x"), range);
        const auto y = read(findJsonMember(value, "y"), range);
        const auto z = read(findJsonMember(value, "z"), range);
        if (!x || !y || !z)
            return std::nullopt;
        return Vec3{*x, *y, *z};
    }

    std::optional<TrajectoryNode> readTrajectoryNode(const JsonValue& element)
    {
        const auto position = readPoint(findJsonMember(&element, "position"), kPathPosition);
        const auto handleIn = readPoint(findJsonMember(&element, "handleIn"), kPathHandle);
        const auto handleOut = readPoint(findJsonMember(&element, "handleOut"), kPathHandle);
        if (!position || !handleIn || !handleOut)
            return std::nullopt;
        return TrajectoryNode{*position, *handleIn, *handleOut, isTrue(findJsonMember(&element, "handleInCustomised")),
                              isTrue(findJsonMember(&element, "handleOutCustomised"))};
    }

    template <typename Node>
    std::optional<Node> readPair(const JsonValue& element, const char* firstKey, const char* secondKey,
                                 ValueRange secondRange)
    {
        const auto first = read(findJsonMember(&element, firstKey), kCurveTime);
        const auto second = read(findJsonMember(&element, secondKey), secondRange);
        if (!first || !second)
            return std::nullopt;
        return Node{*first, *second};
    }

    void countRefusedCurve() { ++refused.curves; }

private:
    RoomReadRefusals& refused;
};

// All or nothing: one invalid element empties the list, so the gesture keeps its default curve
// instead of a partial one. A list longer than its editor makes keeps its first `limit` nodes.
// Returns false only when a list was left out or cut that way; a member that is not an array is
// not taken either.
template <typename Node, typename ReadNode>
bool readNodeList(const JsonValue* value, std::size_t limit, std::vector<Node>& target, ReadNode readNode)
{
    const JsonArray* elements = asJsonArray(value);
    if (elements == nullptr)
        return true;
    const std::size_t taken = std::min(elements->size(), limit);
    std::vector<Node> nodes;
    nodes.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i)
    {
        auto node = readNode((*elements)[i]);
        if (!node)
        {
            target.clear();
            return false;
        }
        nodes.push_back(*node);
    }
    target = std::move(nodes);
    return taken == elements->size();
}

void readRenderOptions(const JsonValue* object, RenderOptions& options)
{
    readBoolInto(object, "direct", options.direct);
    readBoolInto(object, "firstOrderReflections", options.firstOrder);
    readBoolInto(object, "secondOrderReflections", options.secondOrder);
    readBoolInto(object, "thirdOrderReflections", options.thirdOrder);
    readBoolInto(object, "fourthOrderReflections", options.fourthOrder);
    if (const auto doppler = readFloatIn(findJsonMember(object, "doppler"), kDopplerPercent))
        options.doppler = *doppler;
}

void readCurves(const JsonValue& element, GestureData& data, ClampingReader& reader)
{
    const bool whole[] = {
        readNodeList(findJsonMember(&element, "trajectory"), kMaxPathNodes, data.trajectory,
                     [&reader](const JsonValue& e) { return reader.readTrajectoryNode(e); }),
        readNodeList(findJsonMember(&element, "motion"), kMaxCurveNodes, data.motion,
                     [&reader](const JsonValue& e)
                     { return reader.readPair<MotionNode>(e, "time", "position", kMotionPosition); }),
        readNodeList(findJsonMember(&element, "stereoWidth"), kMaxCurveNodes, data.stereoWidth,
                     [&reader](const JsonValue& e)
                     { return reader.readPair<WidthNode>(e, "time", "width", kStereoWidthDegrees); }),
    };
    for (const bool kept : whole)
        if (!kept)
            reader.countRefusedCurve();
}

std::optional<GestureData> readGesture(const JsonValue& element, ClampingReader& reader)
{
    const std::string* name = asJsonString(findJsonMember(&element, "name"));
    const int* note = asJsonInt(findJsonMember(&element, "midiNote"));
    if (name == nullptr || note == nullptr || *note < 0 || *note > 127)
        return std::nullopt;
    GestureData data;
    // Brought to what the card's name field can make, like every value to its editor's range.
    data.name = reader.readGestureName(*name);
    data.midiNote = *note;
    reader.readTextInto(&element, "soundfile", data.soundfile);
    reader.readTextInto(&element, "color", data.colour);
    reader.readTrim(element, data);
    for (std::size_t i = 0; i < kMixKeys.size(); ++i)
        if (const auto value = reader.read(findJsonMember(&element, kMixKeys[i]), kMixRangesDb[i]))
            data.setMix(i, *value);
    readCurves(element, data, reader);
    readRenderOptions(findJsonMember(&element, "renderOptions"), data.renderOptions);
    return data;
}

// A room holds one gesture per key: a gesture whose key an earlier gesture of the file has is
// left out, as is every entry that is no gesture. So at most 128 gestures are ever taken, and a
// hostile file of many entries costs no more than the gestures it can hold.
std::vector<GestureData> readGestures(const JsonArray& elements, RoomReadRefusals& refused)
{
    ClampingReader reader(refused);
    std::array<bool, 128> keyTaken{};
    std::vector<GestureData> gestures;
    for (const JsonValue& element : elements)
    {
        const int* note = asJsonInt(findJsonMember(&element, "midiNote"));
        const bool keyFree =
            note != nullptr && *note >= 0 && *note <= 127 && !keyTaken[static_cast<std::size_t>(*note)];
        auto gesture = keyFree ? readGesture(element, reader) : std::nullopt;
        if (!gesture)
        {
            ++refused.gestures;
            continue;
        }
        keyTaken[static_cast<std::size_t>(gesture->midiNote)] = true;
        gestures.push_back(std::move(*gesture));
    }
    return gestures;
}

std::set<std::string> soundsOf(const std::optional<std::vector<GestureData>>& gestures)
{
    std::set<std::string> sounds;
    if (gestures)
        for (const GestureData& gesture : *gestures)
            sounds.insert(gesture.soundfile);
    return sounds;
}

std::optional<SampleData> readSample(const JsonValue& element, ClampingReader& reader)
{
    const std::string* uuid = asJsonString(findJsonMember(&element, "uuid"));
    const std::string* name = asJsonString(findJsonMember(&element, "name"));
    if (uuid == nullptr || name == nullptr)
        return std::nullopt;
    SampleData data;
    data.uuid = reader.readText(*uuid, kMaxRoomTextBytes);
    data.name = reader.readText(*name, kMaxRoomTextBytes);
    // A rate no importable file has is as good as none: 0, as when the value is missing.
    data.sampleRate = readFloatIn(findJsonMember(&element, "sampleRate"), kImportSampleRateHz).value_or(0.0f);
    data.numChannels = reader.readChannels(findJsonMember(&element, "numChannels"));
    return data;
}

// A room's pool holds the sounds its gestures use, and the editors keep no other. Every sound a
// gesture names is taken (its first entry); any other while the pool has room for it, in file
// order; the rest is left out and counted, so a file of many sounds costs no more than a room.
std::vector<SampleData> readSamples(const JsonArray& elements, const std::set<std::string>& named,
                                    RoomReadRefusals& refused)
{
    ClampingReader reader(refused);
    std::vector<std::pair<SampleData, bool>> usable; // with whether a gesture names it
    std::set<std::string> namedTaken;
    std::size_t others = 0;
    for (const JsonValue& element : elements)
    {
        auto sample = readSample(element, reader);
        const bool isNamed = sample && named.count(sample->uuid) != 0 && namedTaken.insert(sample->uuid).second;
        // However many named sounds are still to come, no more than a room's number of others.
        if (!sample || (!isNamed && ++others > kMaxRoomSamples))
            ++refused.samples;
        else
            usable.emplace_back(std::move(*sample), isNamed);
    }
    std::vector<SampleData> samples;
    const std::size_t roomForOthers = kMaxRoomSamples - std::min(namedTaken.size(), kMaxRoomSamples);
    others = 0;
    for (auto& [sample, isNamed] : usable)
    {
        if (isNamed || ++others <= roomForOthers)
            samples.push_back(std::move(sample));
        else
            ++refused.samples;
    }
    return samples;
}

void readRoomValues(const JsonValue& tree, RoomData& data)
{
    ClampingReader reader(data.refused);
    if (const std::string* name = asJsonString(findJsonMember(&tree, "name")))
        data.name = makeRoomName(reader.readText(*name, kMaxRoomTextBytes));
    const JsonValue* size = findJsonMember(&tree, "size");
    data.width = reader.read(findJsonMember(size, "width"), kRoomSizeMetres);
    data.height = reader.read(findJsonMember(size, "height"), kRoomSizeMetres);
    data.depth = reader.read(findJsonMember(size, "depth"), kRoomSizeMetres);
    data.masterGain = reader.read(findJsonMember(&tree, "masterGain"), kMasterGainDb);
    const JsonValue* acoustics = findJsonMember(&tree, "acoustics");
    data.absorption = reader.read(findJsonMember(acoustics, "absorption"), kWallFraction);
    data.hfDamping = reader.read(findJsonMember(acoustics, "hfDamping"), kWallFraction);
    data.scattering = reader.read(findJsonMember(acoustics, "scattering"), kWallFraction);
    data.rt60 = reader.read(findJsonMember(acoustics, "rt60"), kRt60Seconds);
}

} // namespace

JsonConverter::JsonConverter(std::unique_ptr<IJsonSerializer> jsonSerializer) : serializer(std::move(jsonSerializer)) {}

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
    const JsonValue* gestures = findJsonMember(&*tree, "gestures");
    if (const JsonArray* elements = asJsonArray(gestures))
        data.gestures = readGestures(*elements, data.refused);
    else if (gestures != nullptr)
        ++data.refused.gestures;
    // The sounds after the gestures: the sounds that gestures use are always taken.
    const JsonValue* samples = findJsonMember(&*tree, "samples");
    if (const JsonArray* elements = asJsonArray(samples))
        data.samples = readSamples(*elements, soundsOf(data.gestures), data.refused);
    else if (samples != nullptr)
        ++data.refused.samples;
    return data;
}

} // namespace qv::orvela::core
