#include "core/editing/Names.h"
#include "core/json/JsonConverter.h"
#include "core/json/JsonTextParser.h"
#include "core/units/ProgramConstants.h"
#include "core/units/ValueLimits.h"
#include "fakes/CoreJsonSerializer.h"
#include "support/LargestRoom.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// Its own namespace keeps this file's helpers apart from those of the other test files compiled
// in the same batch.
namespace room_file_bounds_test
{

using namespace qv::orvela::core;
using qv::orvela::test::makeLargestRoom;

namespace
{

JsonConverter makeConverter()
{
    return JsonConverter(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
}

// A list of count copies of element, then the elements of tail.
std::string listOf(std::size_t count, const std::string& element, const std::string& tail = "")
{
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
        text.append(i == 0 ? "" : ", ").append(element);
    return text + (tail.empty() ? "" : ", " + tail) + "]";
}

std::string repeated(const std::string& text, std::size_t times)
{
    std::string result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::size_t countValues(const JsonValue& value)
{
    std::size_t count = 1;
    if (const JsonArray* elements = asJsonArray(&value))
        for (const JsonValue& element : *elements)
            count += countValues(element);
    if (const JsonObject* members = asJsonObject(&value))
        for (const auto& member : *members)
            count += countValues(member.second);
    return count;
}

const std::string kPathNode =
    "{\"position\": {\"x\": 0.5, \"y\": 0, \"z\": 0}, \"handleIn\": {\"x\": 0, \"y\": 0, \"z\": 0},"
    " \"handleOut\": {\"x\": 0, \"y\": 0, \"z\": 0}}";
const std::string kMotionNode = "{\"time\": 0.5, \"position\": 0.5}";
const std::string kWidthNode = "{\"time\": 0.5, \"width\": 90}";
const std::string kE = "\xC3\xA9"; // two bytes of UTF-8

} // namespace

// What no editor makes is not read: a path or curve keeps its first nodes up to its editor's
// limit, a text its first bytes (never half a character). Each cut path, curve or text is
// counted, so that the file is kept beside the room.
TEST(RoomFile, ReadsNoMoreNodesAndTextThanTheEditorsMake)
{
    const std::string brokenNode = "{\"time\": \"late\"}";
    const struct
    {
        std::string members;
        std::size_t (*size)(const GestureData&);
        std::size_t expected;
        RoomReadRefusals refused;
    } cases[] = {
        {"\"trajectory\": " + listOf(kMaxPathNodes, kPathNode),
         [](const GestureData& g) { return g.trajectory.size(); },
         kMaxPathNodes,
         {}},
        {"\"trajectory\": " + listOf(kMaxPathNodes + 1, kPathNode),
         [](const GestureData& g) { return g.trajectory.size(); },
         kMaxPathNodes,
         {0, 0, 1, 0}},
        {"\"trajectory\": " + listOf(100000, kPathNode),
         [](const GestureData& g) { return g.trajectory.size(); },
         kMaxPathNodes,
         {0, 0, 1, 0}},
        {"\"motion\": " + listOf(kMaxCurveNodes + 1, kMotionNode),
         [](const GestureData& g) { return g.motion.size(); },
         kMaxCurveNodes,
         {0, 0, 1, 0}},
        // Nodes past the limit are not read at all, so a broken one there empties nothing.
        {"\"motion\": " + listOf(kMaxCurveNodes, kMotionNode, brokenNode),
         [](const GestureData& g) { return g.motion.size(); },
         kMaxCurveNodes,
         {0, 0, 1, 0}},
        {"\"stereoWidth\": " + listOf(kMaxCurveNodes, kWidthNode),
         [](const GestureData& g) { return g.stereoWidth.size(); },
         kMaxCurveNodes,
         {}},
        {"\"stereoWidth\": " + listOf(5 * kMaxCurveNodes, kWidthNode),
         [](const GestureData& g) { return g.stereoWidth.size(); },
         kMaxCurveNodes,
         {0, 0, 1, 0}},
        {"\"name\": " + quoted(std::string(kMaxGestureNameBytes, 'n')),
         [](const GestureData& g) { return g.name.size(); },
         kMaxGestureNameBytes,
         {}},
        {"\"name\": " + quoted(std::string(kMaxGestureNameBytes + 1, 'n')),
         [](const GestureData& g) { return g.name.size(); },
         kMaxGestureNameBytes,
         {0, 0, 0, 0, 1}},
        {"\"name\": " + quoted("n" + repeated(kE, kMaxGestureNameBytes / 2 - 1)),
         [](const GestureData& g) { return g.name.size(); },
         kMaxGestureNameBytes - 1,
         {}},
        {"\"name\": " + quoted("n" + repeated(kE, kMaxGestureNameBytes / 2)),
         [](const GestureData& g) { return g.name.size(); },
         kMaxGestureNameBytes - 1,
         {0, 0, 0, 0, 1}},
        {"\"color\": " + quoted(std::string(kMaxRoomTextBytes + 1, 'c')),
         [](const GestureData& g) { return g.colour.size(); },
         kMaxRoomTextBytes,
         {0, 0, 0, 0, 1}},
        {"\"soundfile\": " + quoted(std::string(1 << 20, 's')),
         [](const GestureData& g) { return g.soundfile.size(); },
         kMaxRoomTextBytes,
         {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        const std::string text = "{\"gestures\": [{\"name\": \"G\", \"midiNote\": 60, " + c.members + "}]}";
        const auto data = makeConverter().fromJson(text);
        ASSERT_TRUE(data && data->gestures && data->gestures->size() == 1) << c.members.substr(0, 60);
        EXPECT_EQ(c.size(data->gestures->front()), c.expected) << c.members.substr(0, 60);
        EXPECT_EQ(data->refused, c.refused) << c.members.substr(0, 60);
    }

    const auto named = makeConverter().fromJson("{\"name\": " + quoted(std::string(kMaxRoomTextBytes + 7, 'r')) + "}");
    ASSERT_TRUE(named && named->name);
    EXPECT_EQ(named->name->size(), kMaxRoomTextBytes);
    EXPECT_EQ(named->refused, (RoomReadRefusals{0, 0, 0, 0, 1}));
}

// A room's pool holds the sounds its gestures use. A file of many sounds keeps every sound a
// gesture uses, and others in file order while the pool has room; the rest is left out.
TEST(RoomFile, TakesTheSoundsTheGesturesUseAndOthersUpToARoomsNumber)
{
    std::string samples;
    for (int i = 0; i < 300; ++i)
        samples.append(i == 0 ? "" : ", ")
            .append("{\"uuid\": \"s" + std::to_string(i) + ".wav\", \"name\": \"n\", \"sampleRate\": 48000}");
    const auto data = makeConverter().fromJson(
        "{\"gestures\": [{\"name\": \"a\", \"midiNote\": 1, \"soundfile\": \"s299.wav\"},"
        " {\"name\": \"b\", \"midiNote\": 2, \"soundfile\": \"s150.wav\"}], \"samples\": [" +
        samples + "]}");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->samples.size(), kMaxRoomSamples);
    for (std::size_t i = 0; i + 2 < kMaxRoomSamples; ++i)
        EXPECT_EQ(data->samples[i].uuid, "s" + std::to_string(i) + ".wav");
    EXPECT_EQ(data->samples[kMaxRoomSamples - 2].uuid, "s150.wav");
    EXPECT_EQ(data->samples[kMaxRoomSamples - 1].uuid, "s299.wav");
    EXPECT_EQ(data->refused, (RoomReadRefusals{0, 300 - kMaxRoomSamples, 0, 0}));

    const auto few = makeConverter().fromJson(
        "{\"samples\": " + listOf(kMaxRoomSamples, "{\"uuid\": \"u\", \"name\": \"n\"}") + "}");
    ASSERT_TRUE(few.has_value());
    EXPECT_EQ(few->samples.size(), kMaxRoomSamples);
    EXPECT_TRUE(few->refused.none());
}

// The bounds sit above the largest room the editors make, with room to spare, and take all of
// it: opening it leaves nothing out, and it is written back as it was.
TEST(RoomFile, TheLargestRoomTheEditorsMakeIsReadWholeWithinTheBounds)
{
    const RoomData largest = makeLargestRoom();
    const std::string text = makeConverter().toJson(largest);
    EXPECT_LE(2 * text.size(), kMaxRoomFileBytes) << text.size();
    const auto tree = parseJsonText(text);
    ASSERT_TRUE(tree.has_value());
    EXPECT_LE(2 * countValues(*tree), kMaxJsonValues) << countValues(*tree);

    const auto reread = makeConverter().fromJson(text);
    ASSERT_TRUE(reread.has_value());
    EXPECT_TRUE(reread->refused.none());
    EXPECT_EQ(makeConverter().toJson(*reread), text);
}

// Whatever the reader takes is written back within the largest file it reads, so a saved room
// always opens again: every text at the reader's limit and made of bytes the writer escapes to
// six, every list at its limit.
TEST(RoomFile, ARoomAtEveryBoundOfTheReaderIsWrittenWithinTheLargestFileRead)
{
    RoomData room = makeLargestRoom();
    const std::string longest(kMaxRoomTextBytes, '\x01');
    room.name = longest;
    for (SampleData& sample : room.samples)
        sample.uuid = sample.name = longest.substr(8) + sample.uuid.substr(sample.uuid.size() - 8);
    for (std::size_t i = 0; i < room.gestures->size(); ++i)
    {
        (*room.gestures)[i].soundfile = room.samples[i].uuid;
        (*room.gestures)[i].colour = longest;
    }
    const std::string text = makeConverter().toJson(room);
    EXPECT_LE(text.size(), kMaxRoomFileBytes);
    const auto reread = makeConverter().fromJson(text);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->samples.size(), kMaxRoomSamples);
}

// A name typed or pasted into the room editor is made by the same rule the reader applies, so
// that it opens again as it was saved: not cut at the next open, and no backup of room.json kept
// for a cut that never was.
TEST(RoomFile, ARoomNameTypedAtAnyLengthReadsBackAsSaved)
{
    const std::string pasted(kMaxRoomTextBytes + 500, 'r');
    const struct
    {
        const char* what;
        std::string typed;
    } cases[] = {
        {"a pasted page of text", pasted},
        {"accents across the limit", "r" + repeated(kE, kMaxRoomTextBytes / 2)},
        {"a blank where the cut falls", std::string(kMaxRoomTextBytes - 1, 'r') + "  tail"},
        {"blanks around a long name", "  " + pasted + " \t"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RoomData room;
        room.name = makeRoomName(c.typed);
        EXPECT_LE(room.name->size(), kMaxRoomTextBytes);
        const auto reread = makeConverter().fromJson(makeConverter().toJson(room));
        ASSERT_TRUE(reread && reread->name);
        EXPECT_EQ(*reread->name, *room.name);
        EXPECT_TRUE(reread->refused.none()) << "the saved name was cut again as it was read";
    }
}

} // namespace room_file_bounds_test
