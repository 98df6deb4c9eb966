/*
 * Checks the text form of a room: what JsonConverter writes for a RoomData, and what it makes of
 * text that is correct, hand-edited or broken. Small helpers build a converter, a sample room and
 * a JSON text around one gesture; the tests send these through toJson and fromJson and compare the
 * outcome with values spelled out by hand. Beside the values, many tests check the refused
 * counters, which tell how much of the text was left out or changed on reading. Converters are
 * made inside the tests and no mutable state is shared, so the tests can run in any order.
 */
#include "core/json/JsonConverter.h"
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "fakes/CoreJsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace qv::orvela::core;

namespace
{

// Each call gives a new converter that owns its serializer through the unique_ptr, so nothing one
// read leaves behind can reach a read made with another converter.
JsonConverter makeConverter()
{
    return JsonConverter(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
}

// This room and kSmallRoomFile describe the same data and have to be changed together. What is not
// set here, such as the motion curve, the stereo width, the fades and the fourth order, stays at
// the model's defaults, and the golden text spells those defaults out.
RoomData smallRoom()
{
    RoomData room;
    // The three bytes are one UTF-8 dash and the quotes are plain ASCII: the golden text shows
    // that the writer passes the former through as raw bytes and escapes the latter with a
    // backslash.
    room.name = "Hall \xE2\x80\x94 \"A\"";
    room.width = 6.0f;
    room.height = 3.0f;
    room.depth = 5.0f;
    room.masterGain = -6.5f;
    // 0.2 has no exact binary form, unlike the other acoustic values here, so this is the value
    // that shows how many digits the writer gives.
    room.absorption = 0.2f;
    room.hfDamping = 0.25f;
    room.scattering = 0.5f;
    room.rt60 = 1.5f;
    room.samples.push_back(SampleData{"bee.wav", 48000.0f, "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav", 2});
    GestureData gesture;
    gesture.name = "Bee";
    gesture.midiNote = 60;
    // A gesture refers to its sound by the sample's uuid, not by its name, so this text has to
    // equal the uuid pushed into samples above.
    gesture.soundfile = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav";
    gesture.colour = "ff4fc3f7";
    gesture.trimEnd = 0.75f;
    // The order is gain, low, mid, high, send. The file has no array for these: the writer gives
    // each its own member, so a changed order would put a value under the wrong name.
    gesture.mix = {-3.0f, 1.0f, 0.0f, -1.0f, -12.0f};
    // The order is position, handleIn, handleOut, then the two customised flags. The flags differ
    // so that swapping them in the reader or writer would show.
    gesture.trajectory.push_back(
        TrajectoryNode{{0.0f, 0.0f, -0.5f}, {-0.25f, 0.0f, -0.5f}, {0.25f, 0.0f, -0.5f}, true, false});
    // Both values differ from the defaults (false and 100), so a reader that skipped renderOptions
    // would not pass the round trip.
    gesture.renderOptions.thirdOrder = true;
    gesture.renderOptions.doppler = 50.0f;
    room.gestures = std::vector<GestureData>{gesture};
    return room;
}

// The writer's output byte for byte: CRLF line ends, two blanks per level, a fixed order of
// members and no line end after the last brace. Floats keep a ".0" when they are whole, while
// midiNote and numChannels are written as integers. The absorption is 0.2f widened to a double and
// given with 15 significant digits, which is enough to come back as the same float.
const char* const kSmallRoomFile =
    "{\r\n"
    "  \"name\": \"Hall \xE2\x80\x94 \\\"A\\\"\",\r\n"
    "  \"size\": {\r\n"
    "    \"width\": 6.0,\r\n"
    "    \"height\": 3.0,\r\n"
    "    \"depth\": 5.0\r\n"
    "  },\r\n"
    "  \"masterGain\": -6.5,\r\n"
    "  \"acoustics\": {\r\n"
    "    \"absorption\": 0.200000002980232,\r\n"
    "    \"hfDamping\": 0.25,\r\n"
    "    \"scattering\": 0.5,\r\n"
    "    \"rt60\": 1.5\r\n"
    "  },\r\n"
    "  \"samples\": [\r\n"
    "    {\r\n"
    "      \"uuid\": \"3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav\",\r\n"
    "      \"name\": \"bee.wav\",\r\n"
    "      \"sampleRate\": 48000.0,\r\n"
    "      \"numChannels\": 2\r\n"
    "    }\r\n"
    "  ],\r\n"
    "  \"gestures\": [\r\n"
    "    {\r\n"
    "      \"name\": \"Bee\",\r\n"
    "      \"midiNote\": 60,\r\n"
    "      \"soundfile\": \"3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav\",\r\n"
    "      \"color\": \"ff4fc3f7\",\r\n"
    "      \"trimStart\": 0.0,\r\n"
    "      \"trimEnd\": 0.75,\r\n"
    "      \"fadeIn\": 0.0,\r\n"
    "      \"fadeOut\": 0.0,\r\n"
    "      \"gain\": -3.0,\r\n"
    "      \"low\": 1.0,\r\n"
    "      \"mid\": 0.0,\r\n"
    "      \"high\": -1.0,\r\n"
    "      \"send\": -12.0,\r\n"
    "      \"trajectory\": [\r\n"
    "        {\r\n"
    "          \"position\": {\r\n"
    "            \"x\": 0.0,\r\n"
    "            \"y\": 0.0,\r\n"
    "            \"z\": -0.5\r\n"
    "          },\r\n"
    "          \"handleIn\": {\r\n"
    "            \"x\": -0.25,\r\n"
    "            \"y\": 0.0,\r\n"
    "            \"z\": -0.5\r\n"
    "          },\r\n"
    "          \"handleOut\": {\r\n"
    "            \"x\": 0.25,\r\n"
    "            \"y\": 0.0,\r\n"
    "            \"z\": -0.5\r\n"
    "          },\r\n"
    "          \"handleInCustomised\": true,\r\n"
    "          \"handleOutCustomised\": false\r\n"
    "        }\r\n"
    "      ],\r\n"
    "      \"motion\": [\r\n"
    "        {\r\n"
    "          \"time\": 0.0,\r\n"
    "          \"position\": 0.0\r\n"
    "        },\r\n"
    "        {\r\n"
    "          \"time\": 1.0,\r\n"
    "          \"position\": 1.0\r\n"
    "        }\r\n"
    "      ],\r\n"
    "      \"stereoWidth\": [\r\n"
    "        {\r\n"
    "          \"time\": 0.0,\r\n"
    "          \"width\": 0.0\r\n"
    "        },\r\n"
    "        {\r\n"
    "          \"time\": 1.0,\r\n"
    "          \"width\": 0.0\r\n"
    "        }\r\n"
    "      ],\r\n"
    "      \"renderOptions\": {\r\n"
    "        \"direct\": true,\r\n"
    "        \"firstOrderReflections\": true,\r\n"
    "        \"secondOrderReflections\": true,\r\n"
    "        \"thirdOrderReflections\": true,\r\n"
    "        \"fourthOrderReflections\": false,\r\n"
    "        \"doppler\": 50.0\r\n"
    "      }\r\n"
    "    }\r\n"
    "  ]\r\n"
    "}";

// Puts the given members into a file with one gesture whose name and key are valid, so that only
// those members decide the outcome. For "\"gain\": 800" the gesture becomes {"name": "G",
// "midiNote": 60, "gain": 800}. The text must have no comma at its ends; an empty text adds none,
// since a dangling comma would not be JSON.
std::string gestureWith(const std::string& members)
{
    return "{\"gestures\": [{\"name\": \"G\", \"midiNote\": 60" + (members.empty() ? "" : ", " + members) + "}]}";
}

// Gives nothing if the text does not parse, has no gesture list, or does not yield exactly one
// gesture. The refused counters are dropped here, so tests that check them call fromJson
// themselves.
std::optional<GestureData> onlyGesture(const std::string& text)
{
    const auto data = makeConverter().fromJson(text);
    if (!data || !data->gestures || data->gestures->size() != 1)
        return std::nullopt;
    return data->gestures->front();
}

} // namespace

// Both directions are held against a fixed text. A round trip alone would still pass if the writer
// and the reader made the same mistake, such as a misspelled member name.
TEST(RoomFile, WritesTheGoldenFileAndReadsItBackToTheSameSnapshot)
{
    auto converter = makeConverter();
    const RoomData room = smallRoom();
    EXPECT_EQ(converter.toJson(room), kSmallRoomFile);
    const auto reread = converter.fromJson(kSmallRoomFile);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, room);
}

// The values of an empty RoomData are absent, yet the writer leaves no member out. The output is
// parsed and looked up by name, so this test does not depend on layout or number format.
TEST(RoomFile, AbsentValuesAreWrittenAsTheModelDefaults)
{
    const auto tree = parseJsonText(makeConverter().toJson(RoomData{}));
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(*asJsonString(findJsonMember(&*tree, "name")), "");
    EXPECT_EQ(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "size"), "depth")), 12.0);
    EXPECT_EQ(*asJsonDouble(findJsonMember(&*tree, "masterGain")), 0.0);
    EXPECT_EQ(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "acoustics"), "rt60")), 1.5);
    // 0.4f widened to a double is about 0.40000000596, and the file carries only 15 digits of it.
    // Narrowing to float first makes the comparison exact; depth, masterGain and rt60 are exact in
    // binary and need no cast.
    EXPECT_EQ(static_cast<float>(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "acoustics"), "hfDamping"))),
              0.4f);
    EXPECT_TRUE(asJsonArray(findJsonMember(&*tree, "samples"))->empty());
    EXPECT_TRUE(asJsonArray(findJsonMember(&*tree, "gestures"))->empty());
}

// The values are ones that too few digits would spoil: floats one step away from a round number,
// fractions with no exact binary form, and very small numbers.
TEST(RoomFile, FloatsRoundTripBitExactly)
{
    RoomData room = smallRoom();
    // The closest float to -6.5 on the side of zero. If the writer rounded too coarsely, the text
    // would read back as -6.5.
    room.masterGain = std::nextafter(-6.5f, 0.0f);
    room.absorption = 1.0f / 3.0f;
    room.rt60 = std::numeric_limits<float>::denorm_min();
    GestureData& gesture = room.gestures->front();
    gesture.trimStart = 0.25f;
    // A negative zero compares equal to a positive one, so comparing the rooms cannot show a lost
    // sign; the signbit check at the end does.
    gesture.setMix(0, -0.0f);
    gesture.fadeIn = 1.0e-7f;
    // One step above -96, the lowest send level, so the reader must take it unchanged and count no
    // move.
    gesture.setMix(4, std::nextafter(-96.0f, 0.0f));
    gesture.trajectory.front().position = {0.1f, -0.7f, std::nextafter(1.0f, 0.0f)};
    gesture.motion = {{0.0f, 0.0f}, {0.3333333f, 0.9f}, {1.0f, 1.0f}};
    auto converter = makeConverter();
    auto reread = converter.fromJson(converter.toJson(room));
    ASSERT_TRUE(reread.has_value());
    // 1.4e-45 s is below the RT60 slider's 0.1 s and is brought up to it on reading.
    room.rt60 = 0.1f;
    // The expected room also carries the count of that one move. The other values lie inside their
    // ranges and add nothing to it.
    room.refused.clampedValues = 1;
    EXPECT_EQ(*reread, room);
    EXPECT_TRUE(std::signbit(reread->gestures->front().mix[0])) << "a signed zero keeps its sign";
}

// A room value that is a finite number is brought into the range of the slider or knob that
// edits it, as every other value of the file; one that is not a number leaves the model's value.
TEST(RoomFile, ReadsRoomValuesIntoTheirEditorsRanges)
{
    // An expected nullopt means that the value stays absent, which is not counted. The border is
    // what fits a float: 1e30 does and is brought down to 30, while 1e39 does not and is treated
    // like a text or null. 1e-400 underflows to 0, which is in range. "30.000001" rounds to the
    // next float above 30, so it still counts as moved.
    const struct
    {
        const char* member;
        // A pointer to member lets one loop check a different field of RoomData for each row.
        std::optional<float> RoomData::*field;
        const char* json;
        std::optional<float> expected;
        // True where the reader had to change the number, which must add exactly one to the
        // clamped count.
        bool moved;
    } cases[] = {
        {"width", &RoomData::width, "12", 12.0f, false},
        {"width", &RoomData::width, "12.0", 12.0f, false},
        {"width", &RoomData::width, "1", 1.0f, false},
        {"width", &RoomData::width, "30", 30.0f, false},
        {"width", &RoomData::width, "0.5", 1.0f, true},
        {"width", &RoomData::width, "31", 30.0f, true},
        {"width", &RoomData::width, "30.000001", 30.0f, true},
        {"width", &RoomData::width, "\"12\"", std::nullopt, false},
        {"width", &RoomData::width, "null", std::nullopt, false},
        {"width", &RoomData::width, "1e39", std::nullopt, false},
        {"height", &RoomData::height, "true", std::nullopt, false},
        {"height", &RoomData::height, "-4", 1.0f, true},
        {"depth", &RoomData::depth, "[5]", std::nullopt, false},
        {"depth", &RoomData::depth, "1e30", 30.0f, true},
        {"rt60", &RoomData::rt60, "0.1", 0.1f, false},
        {"rt60", &RoomData::rt60, "10", 10.0f, false},
        {"rt60", &RoomData::rt60, "0.09", 0.1f, true},
        {"rt60", &RoomData::rt60, "10.0001", 10.0f, true},
        {"absorption", &RoomData::absorption, "0", 0.0f, false},
        {"absorption", &RoomData::absorption, "1.0", 1.0f, false},
        {"absorption", &RoomData::absorption, "-0.0001", 0.0f, true},
        {"absorption", &RoomData::absorption, "-0.01", 0.0f, true},
        {"scattering", &RoomData::scattering, "1.5", 1.0f, true},
        {"hfDamping", &RoomData::hfDamping, "0.4", 0.4f, false},
        {"hfDamping", &RoomData::hfDamping, "2", 1.0f, true},
        // The master gain is brought into the knob's -24..12 dB: a shared room must not play
        // at +260 dB (or, 800 dB being an infinite gain, produce no number at all).
        {"masterGain", &RoomData::masterGain, "-24", -24.0f, false},
        {"masterGain", &RoomData::masterGain, "12", 12.0f, false},
        {"masterGain", &RoomData::masterGain, "-80", -24.0f, true},
        {"masterGain", &RoomData::masterGain, "40.0", 12.0f, true},
        {"masterGain", &RoomData::masterGain, "60", 12.0f, true},
        {"masterGain", &RoomData::masterGain, "800", 12.0f, true},
        {"masterGain", &RoomData::masterGain, "1e300", std::nullopt, false},
        {"masterGain", &RoomData::masterGain, "-3.4e39", std::nullopt, false},
        {"masterGain", &RoomData::masterGain, "1e-400", 0.0f, false},
        {"masterGain", &RoomData::masterGain, "4294967356", 12.0f, true},
    };
    for (const auto& c : cases)
    {
        const std::string name = c.member;
        // The member has to sit under the parent the reader looks in. A name that is neither one
        // of these three nor masterGain is taken as part of acoustics, so a row for a new member
        // elsewhere needs its own case here.
        const bool inSize = name == "width" || name == "height" || name == "depth";
        const bool inAcoustics = !inSize && name != "masterGain";
        std::string json = "{\"" + name + "\": " + c.json + "}";
        if (inSize)
            json = "{\"size\": " + json + "}";
        else if (inAcoustics)
            json = "{\"acoustics\": " + json + "}";
        else
            json = "{\"masterGain\": " + std::string(c.json) + "}";
        const auto data = makeConverter().fromJson(json);
        ASSERT_TRUE(data.has_value()) << json;
        EXPECT_EQ((*data).*c.field, c.expected) << json;
        // The counters are, in order, gestures, samples, paths or curves, and clamped values; the
        // fifth, for cut texts, is left at zero.
        EXPECT_EQ(data->refused, (RoomReadRefusals{0, 0, 0, c.moved ? 1u : 0u})) << json;
    }
}

// Three outcomes are kept apart: no data at all, a room with nothing present, and a room with
// counted losses. The first group also holds ten mebibytes of invalid bytes and 100000 opening
// brackets, which must end in an ordinary failure, not in a crash from deep nesting.
TEST(RoomFile, MalformedFilesGiveTheReaderRulesResult)
{
    // One converter reads all these texts in turn, so a failed read must leave nothing in it that
    // would change the next result.
    auto converter = makeConverter();
    // Not JSON at all: nothing to load.
    for (const std::string& text :
         {std::string("{\"name\": \"R\", \"size\": {\"width\": 6"), std::string("{\"masterGain\": NaN}"),
          std::string("{\"masterGain\": Infinity}"), std::string("42"), std::string("\"room\""),
          std::string(10 * 1024 * 1024, '\xAB'), std::string(100000, '[')})
        EXPECT_FALSE(converter.fromJson(text).has_value()) << text.substr(0, 40);

    // JSON, but not the shape of a room: nothing present, an empty sample list, no gesture list.
    for (const char* text :
         {"", "  ", "[]", "[{\"name\": \"R\"}]", "{\"room\": {\"name\": \"R\", \"size\": {\"width\": 6}}}",
          "{\"name\": 5, \"size\": [6, 3, 5], \"acoustics\": \"wet\"}"})
    {
        const auto data = converter.fromJson(text);
        // An empty or blank text and a top-level array are taken as a room without values, whereas
        // a bare number or string above gives no data.
        ASSERT_TRUE(data.has_value()) << text;
        EXPECT_EQ(*data, RoomData{}) << text;
    }

    // A sample or gesture list that is no list may still hold what the user made: it is counted
    // as left out, so that the file can be kept before a save writes the empty lists.
    const auto notLists = converter.fromJson("{\"samples\": {}, \"gestures\": {\"name\": \"Bee\", \"midiNote\": 60}}");
    ASSERT_TRUE(notLists.has_value());
    EXPECT_TRUE(notLists->samples.empty());
    // The gesture list is an optional and stays absent, while samples is a plain list and can only
    // be empty.
    EXPECT_FALSE(notLists->gestures.has_value());
    // The loss is counted once per member, whatever it holds: {} and an object with a name and a
    // key both add one.
    EXPECT_EQ(notLists->refused, (RoomReadRefusals{1, 1, 0, 0}));
}

// A sample without a text uuid and a text name is refused. A bad sampleRate or numChannels only
// costs that value, and the sample is kept.
TEST(RoomFile, SamplesNeedATextUuidAndName)
{
    const auto data = makeConverter().fromJson(
        "{\"samples\": [{\"uuid\": \"a.wav\", \"name\": \"A\", \"sampleRate\": 44100, \"numChannels\": 2.0},"
        " {\"uuid\": \"b.wav\"}, 7, {\"name\": \"C\", \"uuid\": 3},"
        " {\"uuid\": \"d.wav\", \"name\": \"D\", \"sampleRate\": \"fast\", \"numChannels\": 5},"
        " {\"uuid\": \"e.wav\", \"name\": \"E\", \"sampleRate\": 1e40, \"numChannels\": -3}]}");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->samples.size(), 3u);
    // The fields are name, rate, uuid, channels. "2.0" is not an integer to the reader, so the
    // channel count falls back to 1.
    EXPECT_EQ(data->samples[0], (SampleData{"A", 44100.0f, "a.wav", 1}));
    // The rate is a text and becomes 0, while 5 channels is an integer out of range and is brought
    // down to 2.
    EXPECT_EQ(data->samples[1], (SampleData{"D", 0.0f, "d.wav", 2}));
    // 1e40 does not fit a float, so the rate becomes 0 as for a text; -3 channels is brought up to
    // 1.
    EXPECT_EQ(data->samples[2], (SampleData{"E", 0.0f, "e.wav", 1}));
    // Refused are the one without a name, the bare 7, and the one whose uuid is a number.
    EXPECT_EQ(data->refused.samples, 3u);
    EXPECT_EQ(data->refused.clampedValues, 2u) << "5 and -3 channels";
}

// Unlike the ranged values, a key is never moved into its range, since that would put the gesture
// on another key. 4294967356 is 2^32 + 60: cut to 32 bits it would pass as key 60, so the range
// has to be checked before the number is narrowed.
TEST(RoomFile, GesturesNeedANameAndAKeyFrom0To127AndEachKeyIsTakenOnce)
{
    const auto data = makeConverter().fromJson(
        "{\"gestures\": [{\"name\": \"a\", \"midiNote\": 0}, {\"name\": \"b\", \"midiNote\": 128},"
        " {\"name\": \"c\", \"midiNote\": -1}, {\"name\": \"d\", \"midiNote\": 60.0}, {\"name\": \"e\", \"midiNote\": "
        "\"60\"},"
        " {\"name\": \"f\", \"midiNote\": 4294967356}, {\"midiNote\": 5}, [], {\"name\": \"g\", \"midiNote\": 127},"
        " {\"name\": \"h\", \"midiNote\": 127}]}");
    ASSERT_TRUE(data.has_value() && data->gestures.has_value());
    // "h" wants the key "g" already has: a room holds one gesture per key.
    ASSERT_EQ(data->gestures->size(), 2u);
    EXPECT_EQ((*data->gestures)[0].name, "a");
    EXPECT_EQ((*data->gestures)[1].name, "g");
    EXPECT_EQ((*data->gestures)[1].midiNote, 127);
    // Ten entries less the two kept: b, c, d, e, f, the one without a name, the empty array and h.
    EXPECT_EQ(data->refused.gestures, 8u);

    const auto none = makeConverter().fromJson("{\"gestures\": []}");
    // An empty list in the file is present and empty, which is not the same as a file without the
    // member.
    ASSERT_TRUE(none->gestures.has_value());
    EXPECT_TRUE(none->gestures->empty());
}

// A hand-edited or older room.json gave the card a name no name field could make: longer than
// the limit, with blanks around it, blank, or with control characters (a tab, \x01, DEL) that
// would be drawn as boxes.
TEST(RoomFile, NamesAreReadAsTheNameFieldsMakeThem)
{
    const auto data = makeConverter().fromJson(
        "{\"name\": \"  Night Hall \", \"gestures\": [{\"name\": \" Bee \", \"midiNote\": 1},"
        " {\"name\": \"A very long gesture name\", \"midiNote\": 2}, {\"name\": \"   \", \"midiNote\": 3},"
        " {\"name\": \"Kick\\tdrum\", \"midiNote\": 4}, {\"name\": \"\\u0001Snare\\u007f\", \"midiNote\": 5},"
        " {\"name\": \"Nineteen bytes long\\t\\u0002\\r\\n\", \"midiNote\": 6}]}");
    ASSERT_TRUE(data.has_value() && data->gestures.has_value());
    EXPECT_EQ(data->name, std::optional<std::string>("Night Hall"));
    ASSERT_EQ(data->gestures->size(), 6u) << "a gesture whose name is blank is still the room's gesture";
    EXPECT_EQ((*data->gestures)[0].name, "Bee");
    // The cut text must not end in a blank either, so the blank before "name" is gone as well.
    EXPECT_EQ((*data->gestures)[1].name, "A very long gesture");
    EXPECT_EQ((*data->gestures)[2].name, "");
    // A control character inside a name becomes a blank, so the words stay apart; at the ends, as
    // in "Snare", it disappears.
    EXPECT_EQ((*data->gestures)[3].name, "Kick drum");
    EXPECT_EQ((*data->gestures)[4].name, "Snare");
    // The raw text has 23 bytes, but the last four are control characters. They go before the
    // length is judged, so this name does not count as cut.
    EXPECT_EQ((*data->gestures)[5].name, "Nineteen bytes long");
    EXPECT_EQ(data->refused.cutTexts, 1u) << "only the long name lost something but blanks";
    // A blank room name is read as present and empty, not as absent.
    EXPECT_EQ(makeConverter().fromJson("{\"name\": \" \"}")->name, std::optional<std::string>(""));
}

// One unusable member must not cost the gesture or its other members. Here texts, null, a number
// for a flag and a number too large for a float stand beside good values.
TEST(RoomFile, GestureMembersFallBackToTheirDefaultsOneByOne)
{
    const auto gesture = onlyGesture(gestureWith(
        "\"soundfile\": 3, \"color\": \"not a colour\", \"trimStart\": \"0.5\", \"trimEnd\": 0.5, \"fadeIn\": -2,"
        " \"gain\": 1e39, \"low\": -4, \"send\": null, \"renderOptions\": {\"direct\": 0, \"thirdOrderReflections\": "
        "true,"
        " \"doppler\": 100.5}"));
    ASSERT_TRUE(gesture.has_value());
    // Starts from the model's defaults and sets just what the file gives usably; whatever is not
    // named below must have fallen back.
    GestureData expected;
    expected.name = "G";
    expected.midiNote = 60;
    // The reader takes any text as a colour and does not check its form, whereas the number given
    // as soundfile is dropped.
    expected.colour = "not a colour";
    expected.trimEnd = 0.5f;
    expected.fadeIn = 0.0f; // -2 brought into 0..1
    expected.setMix(1, -4.0f);
    expected.renderOptions.thirdOrder = true;
    EXPECT_EQ(*gesture, expected);

    EXPECT_EQ(onlyGesture(gestureWith("\"renderOptions\": {\"doppler\": 0}"))->renderOptions.doppler, 0.0f);
    // Doppler is not brought to the nearest end of its range: -1 gives the default 100, not 0, and
    // 100.5 above also falls back. 0 itself is valid and must not be mistaken for a missing value.
    EXPECT_EQ(onlyGesture(gestureWith("\"renderOptions\": {\"doppler\": -1}"))->renderOptions.doppler, 100.0f);
}

// The mix levels keep a negative zero, but these values must not.
TEST(RoomFile, NegativeZeroTrimValuesAreReadAsPositiveZero)
{
    const auto gesture =
        onlyGesture(gestureWith("\"trimStart\": -0.0, \"trimEnd\": 0.5, \"fadeIn\": -0.0, \"fadeOut\": -0.0"));
    ASSERT_TRUE(gesture.has_value());
    for (const float trim : {gesture->trimStart, gesture->fadeIn, gesture->fadeOut})
    {
        EXPECT_EQ(trim, 0.0f);
        // Needed beside the comparison above, because -0.0f == 0.0f holds.
        EXPECT_FALSE(std::signbit(trim));
    }
    EXPECT_EQ(gesture->trimEnd, 0.5f);
}

// A trim range that does not end after it starts would make no dry file and leave the key
// silent. The trim editor never keeps such a range; the reader makes it the whole sound, and
// counts it with the values it brought into range. Fades stay as they are.
TEST(RoomFile, ATrimRangeThatDoesNotEndAfterItStartsBecomesTheWholeSound)
{
    const struct
    {
        const char* members;
        float start;
        float end;
        // The number of changes counted. Resetting the range adds one, on top of any value first
        // brought into 0..1: a trimStart of 1.5 becomes 1, then the range 1..1 is empty and is
        // reset, which makes 2. Where one end is not given its default counts, so a trimStart of 1
        // alone meets the default end of 1.
        std::size_t moved;
    } cases[] = {
        {"\"trimStart\": 0.5, \"trimEnd\": 0.5", 0.0f, 1.0f, 1},
        {"\"trimStart\": 0.8, \"trimEnd\": 0.2", 0.0f, 1.0f, 1},
        {"\"trimStart\": 1.0", 0.0f, 1.0f, 1},
        {"\"trimStart\": 1.5", 0.0f, 1.0f, 2},
        {"\"trimEnd\": 0", 0.0f, 1.0f, 1},
        {"\"trimStart\": 0.2, \"trimEnd\": -1", 0.0f, 1.0f, 2},
        {"\"trimStart\": 0.2, \"trimEnd\": 0.3", 0.2f, 0.3f, 0},
        {"\"trimStart\": -0.0, \"trimEnd\": 1e-7", 0.0f, 1.0e-7f, 0},
    };
    for (const auto& c : cases)
    {
        // The fade is added to each row to show that resetting the range leaves it alone.
        const auto data = makeConverter().fromJson(gestureWith(std::string(c.members) + ", \"fadeIn\": 0.25"));
        ASSERT_TRUE(data && data->gestures && data->gestures->size() == 1) << c.members;
        const GestureData& gesture = data->gestures->front();
        EXPECT_EQ(gesture.trimStart, c.start) << c.members;
        EXPECT_FALSE(std::signbit(gesture.trimStart)) << c.members;
        EXPECT_EQ(gesture.trimEnd, c.end) << c.members;
        EXPECT_EQ(gesture.fadeIn, 0.25f) << c.members;
        EXPECT_EQ(data->refused, (RoomReadRefusals{0, 0, 0, c.moved})) << c.members;
    }
}

// One unusable node empties the whole list, since a path or curve with a node missing would be a
// different shape from the one that was drawn.
TEST(RoomFile, NodeListsAreTakenAllOrNothing)
{
    // handleInCustomised is the number 1, not a boolean. That leaves the flag false but does not
    // break the node.
    const std::string node =
        "{\"position\": {\"x\": 0.5, \"y\": 0, \"z\": -0.5}, \"handleIn\": {\"x\": 0, \"y\": 0, \"z\": 0},"
        " \"handleOut\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"handleInCustomised\": 1, \"handleOutCustomised\": true}";
    // This node has no handleOut, and a node needs all three points.
    const std::string broken =
        "{\"position\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"handleIn\": {\"x\": 0, \"y\": 0, \"z\": 0}}";
    // 1e39 does not fit a float, so it cannot be brought into range as 1e20 can; it breaks the
    // node like a missing value.
    const std::string huge =
        "{\"position\": {\"x\": 1e39, \"y\": 0, \"z\": 0}, \"handleIn\": {\"x\": 0, \"y\": 0, \"z\": 0},"
        " \"handleOut\": {\"x\": 0, \"y\": 0, \"z\": 0}}";

    const auto whole = onlyGesture(gestureWith("\"trajectory\": [" + node + ", " + node + "]"));
    ASSERT_EQ(whole->trajectory.size(), 2u);
    EXPECT_EQ(whole->trajectory[0].position, (Vec3{0.5f, 0.0f, -0.5f}));
    EXPECT_FALSE(whole->trajectory[0].handleInCustomised);
    EXPECT_TRUE(whole->trajectory[0].handleOutCustomised);

    EXPECT_TRUE(
        onlyGesture(gestureWith("\"trajectory\": [" + node + ", " + broken + ", " + node + "]"))->trajectory.empty());
    EXPECT_TRUE(onlyGesture(gestureWith("\"trajectory\": [" + node + ", " + huge + "]"))->trajectory.empty());
    EXPECT_TRUE(onlyGesture(gestureWith("\"trajectory\": [" + node + ", 3]"))->trajectory.empty());

    // Curves are kept in the file's order, unsorted, each value brought into its editor's range.
    const auto motion =
        onlyGesture(gestureWith("\"motion\": [{\"time\": 1, \"position\": 2}, {\"time\": 0, \"position\": -1}]"));
    // Position 2 becomes 1 and -1 becomes 0, while time 1 stays ahead of time 0.
    EXPECT_EQ(motion->motion, (std::vector<MotionNode>{{1.0f, 1.0f}, {0.0f, 0.0f}}));
    EXPECT_TRUE(
        onlyGesture(gestureWith("\"motion\": [{\"time\": 0, \"position\": 0}, {\"time\": 1}]"))->motion.empty());
    // A member that is no list is treated as absent and leaves the default curve, whereas a list
    // with a broken node gives an empty one.
    EXPECT_EQ(onlyGesture(gestureWith("\"motion\": {}"))->motion, makeDefaultMotion());
    EXPECT_TRUE(onlyGesture(gestureWith("\"stereoWidth\": [{\"time\": 0, \"width\": \"wide\"}]"))->stereoWidth.empty());
    EXPECT_EQ(onlyGesture(gestureWith("\"stereoWidth\": [{\"time\": 0.5, \"width\": -90}]"))->stereoWidth,
              (std::vector<WidthNode>{{0.5f, -90.0f}}));

    // A list left out is counted, one per list: the gesture is taken, its path or curve is not.
    const auto counted = makeConverter().fromJson(
        gestureWith("\"trajectory\": [" + node + ", " + broken +
                    "], \"motion\": [{\"time\": 1}], \"stereoWidth\": [{\"time\": 0, \"width\": 0}]"));
    ASSERT_TRUE(counted.has_value());
    // Two lists are lost, the trajectory and the motion; the one stereoWidth node is whole and its
    // list is kept.
    EXPECT_EQ(counted->refused, (RoomReadRefusals{0, 0, 2, 0}));
    EXPECT_EQ(makeConverter().fromJson(gestureWith("\"trajectory\": [" + node + "]"))->refused, RoomReadRefusals{});
}

// Each ranged value of a gesture, read from a hand-edited file, lands inside the range of the
// knob, slider or curve that edits it, and each move is counted.
TEST(RoomFile, EveryRangedGestureValueIsBroughtIntoItsEditorsRange)
{
    const std::string point = "{\"x\": 0, \"y\": 0, \"z\": 0}";
    // Builds a trajectory of one node. handleIn stays at the origin, so a clamp in the result
    // comes from the position or the handleOut under test.
    const auto nodeWith = [&point](const std::string& position, const std::string& handleOut)
    {
        return "\"trajectory\": [{\"position\": " + position + ", \"handleIn\": " + point +
               ", \"handleOut\": " + handleOut + "}]";
    };
    const struct
    {
        std::string members;
        // The lambdas capture nothing and so convert to plain function pointers. Two rows may
        // share one text and pick different values from it.
        float (*pick)(const GestureData&);
        float expected;
    } cases[] = {
        {"\"gain\": 800", [](const GestureData& g) { return g.getMix(0); }, 12.0f},
        {"\"gain\": -1e30", [](const GestureData& g) { return g.getMix(0); }, -24.0f},
        {"\"low\": 800", [](const GestureData& g) { return g.getMix(1); }, 12.0f},
        {"\"mid\": -13", [](const GestureData& g) { return g.getMix(2); }, -12.0f},
        {"\"high\": 12.5", [](const GestureData& g) { return g.getMix(3); }, 12.0f},
        {"\"send\": 6", [](const GestureData& g) { return g.getMix(4); }, 0.0f},
        {"\"send\": -200", [](const GestureData& g) { return g.getMix(4); }, -96.0f},
        {"\"trimStart\": -0.5", [](const GestureData& g) { return g.trimStart; }, 0.0f},
        {"\"trimEnd\": 7", [](const GestureData& g) { return g.trimEnd; }, 1.0f},
        {"\"fadeOut\": 2", [](const GestureData& g) { return g.fadeOut; }, 1.0f},
        {nodeWith("{\"x\": 1e20, \"y\": 0, \"z\": 0}", point),
         [](const GestureData& g) { return g.trajectory.at(0).position.x; }, 1.0f},
        {nodeWith("{\"x\": 0, \"y\": -4, \"z\": 3e38}", point),
         [](const GestureData& g) { return g.trajectory.at(0).position.z; }, 1.0f},
        {nodeWith("{\"x\": 0, \"y\": -4, \"z\": 0}", point),
         [](const GestureData& g) { return g.trajectory.at(0).position.y; }, -1.0f},
        {nodeWith(point, "{\"x\": -1e20, \"y\": 0, \"z\": 2.5}"),
         [](const GestureData& g) { return g.trajectory.at(0).handleOut.x; }, -3.0f},
        {nodeWith(point, "{\"x\": -1e20, \"y\": 0, \"z\": 2.5}"),
         [](const GestureData& g) { return g.trajectory.at(0).handleOut.z; }, 2.5f},
        {"\"motion\": [{\"time\": -1, \"position\": 0}, {\"time\": 1, \"position\": 1e9}]",
         [](const GestureData& g) { return g.motion.at(0).time; }, 0.0f},
        {"\"motion\": [{\"time\": -1, \"position\": 0}, {\"time\": 1, \"position\": 1e9}]",
         [](const GestureData& g) { return g.motion.at(1).position; }, 1.0f},
        {"\"stereoWidth\": [{\"time\": 0, \"width\": 1000}, {\"time\": 9, \"width\": -720}]",
         [](const GestureData& g) { return g.stereoWidth.at(0).width; }, 180.0f},
        {"\"stereoWidth\": [{\"time\": 0, \"width\": 1000}, {\"time\": 9, \"width\": -720}]",
         [](const GestureData& g) { return g.stereoWidth.at(1).time; }, 1.0f},
    };
    // The ranges differ by kind: a position ends at 1 on either side, but a handle may reach
    // further, so -1e20 stops at -3 and 2.5 is kept. The gain goes from -24 to 12, and the send
    // from -96 to 0.
    for (const auto& c : cases)
    {
        const auto data = makeConverter().fromJson(gestureWith(c.members));
        ASSERT_TRUE(data && data->gestures && data->gestures->size() == 1) << c.members;
        EXPECT_EQ(c.pick(data->gestures->front()), c.expected) << c.members;
        // Only more than zero is asked, because a text may hold several values out of range: the y
        // of -4 and the z of 3e38 are two moves in one row.
        EXPECT_GT(data->refused.clampedValues, 0u) << c.members;
        EXPECT_EQ(data->refused.gestures, 0u) << c.members;
    }

    // Values inside their ranges are taken as they are and nothing is counted.
    const auto inside = makeConverter().fromJson(makeConverter().toJson(smallRoom()));
    ASSERT_TRUE(inside.has_value());
    EXPECT_TRUE(inside->refused.none());
}

// A file of many gestures (a hostile one, or one whose keys repeat) gives at most one gesture per
// key, the first of each in file order.
TEST(RoomFile, AFileOfManyGesturesGivesAtMostOnePerKey)
{
    // Gesture i gets key i * 7 % 128. As 7 and 128 share no factor, the first 128 gestures take
    // each key once, and from the 129th on (i = 128, key 0 again) the keys repeat.
    std::string text = "{\"gestures\": [";
    for (int i = 0; i < 1000; ++i)
        text.append(i == 0 ? "" : ", ")
            .append("{\"name\": \"g")
            .append(std::to_string(i))
            .append("\", \"midiNote\": ")
            .append(std::to_string((i * 7) % 128))
            .append("}");
    text += "]}";
    const auto data = makeConverter().fromJson(text);
    ASSERT_TRUE(data && data->gestures);
    ASSERT_EQ(data->gestures->size(), 128u);
    EXPECT_EQ(data->refused.gestures, 1000u - 128u);
    // The result is in file order, not in key order: index 1 holds g1, whose key is 7.
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ((*data->gestures)[i].name, "g" + std::to_string(i)) << "the first gesture on each key is kept";
}

// This is a round trip that does not give back the same snapshot: an absent list is written as []
// and so is read as present and empty.
TEST(RoomFile, SnapshotWithoutAGestureListIsWrittenWithAnEmptyList)
{
    RoomData room = smallRoom();
    room.gestures.reset();
    const auto reread = makeConverter().fromJson(makeConverter().toJson(room));
    ASSERT_TRUE(reread.has_value() && reread->gestures.has_value());
    EXPECT_TRUE(reread->gestures->empty());
}
