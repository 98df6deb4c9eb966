/*
 * Tests the JSON value tree, the writer that turns it into text and the parser that reads it back.
 * Trees are built with the make functions and read through accessors that return null on a wrong
 * type, so checks can tell an integer from a double. Writer tests fix the exact bytes, parser
 * tests fix what is accepted, refused or dropped, and the round-trip tests join the two. The
 * limits on depth, array length and number of values are tested just at and past their edges.
 */
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/json/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace qv::orvela::core;

namespace
{

// Wraps one value in an object, since the tests need such small trees inside larger expressions.
JsonValue member(const char* key, JsonValue value)
{
    JsonObject members;
    members.emplace_back(key, std::move(value));
    return makeJsonObject(std::move(members));
}

// Copying the bytes is the defined way to see a float's bits. Comparing bits tells -0.0 from 0.0,
// which == does not.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

TEST(JsonValue, AccessorsNeverConvertBetweenAlternatives)
{
    const JsonValue integer = makeJsonInt(3);
    // Ties the integer to the second alternative of the variant, so reordering the alternatives
    // fails here.
    EXPECT_EQ(integer.value.index(), 1u);
    EXPECT_EQ(*asJsonInt(&integer), 3);
    // No widening even where it would be exact: code that accepts 3 as well as 3.0 has to ask for
    // both types.
    EXPECT_EQ(asJsonDouble(&integer), nullptr);
    EXPECT_EQ(asJsonBool(&integer), nullptr);
    const JsonValue number = makeJsonDouble(3.0);
    EXPECT_EQ(asJsonInt(&number), nullptr);
    // Null in gives null out, so a lookup can be passed straight to an accessor even when the
    // member is missing.
    EXPECT_EQ(asJsonString(nullptr), nullptr);
    EXPECT_EQ(asJsonObject(nullptr), nullptr);
}

TEST(JsonValue, FindMemberOnlyLooksIntoObjectsAndTakesTheFirstMatch)
{
    // A tree built by hand may hold a key twice. The lookup takes the first, 1 and not 3, and
    // compares keys exactly, with case and blanks.
    JsonObject members;
    members.emplace_back("a", makeJsonInt(1));
    members.emplace_back("A", makeJsonInt(2));
    members.emplace_back("a", makeJsonInt(3));
    const JsonValue object = makeJsonObject(std::move(members));
    EXPECT_EQ(*asJsonInt(findJsonMember(&object, "a")), 1);
    EXPECT_EQ(*asJsonInt(findJsonMember(&object, "A")), 2);
    EXPECT_EQ(findJsonMember(&object, "b"), nullptr);
    EXPECT_EQ(findJsonMember(&object, "a "), nullptr);

    JsonArray elements;
    elements.push_back(makeJsonInt(1));
    const JsonValue array = makeJsonArray(std::move(elements));
    const JsonValue text = makeJsonString("a");
    // Looking for a member in something that is not an object is an ordinary miss.
    EXPECT_EQ(findJsonMember(&array, "a"), nullptr);
    EXPECT_EQ(findJsonMember(&text, "a"), nullptr);
    EXPECT_EQ(findJsonMember(nullptr, "a"), nullptr);
}

TEST(JsonTextWriter, WritesTheRoomFileLayoutExactly)
{
    JsonObject inner;
    inner.emplace_back("x", makeJsonDouble(12.0));
    inner.emplace_back("ok", makeJsonBool(true));
    JsonArray list;
    list.push_back(makeJsonObject(std::move(inner)));
    list.push_back(makeJsonInt(-7));
    list.push_back(makeJsonArray({}));
    list.push_back(makeJsonObject({}));
    JsonObject root;
    root.emplace_back("name", makeJsonString("Caf\xC3\xA9 \"q\" \\ \t\n\r\b\f\x01\x1f"));
    root.emplace_back("list", makeJsonArray(std::move(list)));
    root.emplace_back("empty", makeJsonArray({}));
    root.emplace_back("off", makeJsonBool(false));

    // Lines end in CR LF, each level indents by two blanks and nothing follows the last brace. An
    // empty array stays on one line, while an empty object puts its closing brace on a line of its
    // own.
    const std::string expected =
        "{\r\n"
        "  \"name\": \"Caf\xC3\xA9 \\\"q\\\" \\\\ \\t\\n\\r\\b\\f\\u0001\\u001f\",\r\n"
        "  \"list\": [\r\n"
        "    {\r\n"
        "      \"x\": 12.0,\r\n"
        "      \"ok\": true\r\n"
        "    },\r\n"
        "    -7,\r\n"
        "    [],\r\n"
        "    {\r\n"
        "    }\r\n"
        "  ],\r\n"
        "  \"empty\": [],\r\n"
        "  \"off\": false\r\n"
        "}";
    EXPECT_EQ(writeJsonText(makeJsonObject(std::move(root))), expected);
    EXPECT_EQ(writeJsonText(makeJsonArray({})), "[]");

    // The writer merges repeated keys: the later value, 3, goes to the place of the first "a".
    // findJsonMember on the same tree would give 1, so the value found changes once the tree is
    // written and read back.
    JsonObject twice;
    twice.emplace_back("a", makeJsonInt(1));
    twice.emplace_back("b", makeJsonInt(2));
    twice.emplace_back("a", makeJsonInt(3));
    EXPECT_EQ(writeJsonText(makeJsonObject(std::move(twice))), "{\r\n  \"a\": 3,\r\n  \"b\": 2\r\n}");
}

TEST(JsonTextWriter, FormatsNumbersInTheStoredForms)
{
    // A whole number keeps its ".0" so that it reads back as a double and not as an integer. At
    // most 16 digits are written, counting a zero before the point: 0.2f gives 0.200000002980232.
    // From a million up, and for values as small as 1.0e-5, the exponent form is used. JSON has no
    // literal for NaN or infinity, so they become null.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {12.0, "12.0"},
        {-80.0, "-80.0"},
        {48000.0, "48000.0"},
        {1.5, "1.5"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {static_cast<double>(0.2f), "0.200000002980232"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0e7, "1.0e7"},
        {1234567.8901234567, "1.234567890123457e6"},
        {123456.78901234567, "123456.7890123457"},
        {12.345678901234567, "12.34567890123457"},
        {0.0000012345678901234567, "1.234567890123457e-6"},
        {1.0e-5, "1.0e-5"},
        {static_cast<double>(std::numeric_limits<float>::max()), "3.402823466385289e38"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatJsonNumber(c.value), c.text) << c.text;
}

TEST(JsonText, EveryFloatRoundTripsBitExactly)
{
    // The fixed seed makes a failing value come up again on the next run with the same library.
    std::mt19937 random(1234);
    // Without arguments the distribution covers all 32 bits, so the patterns reach every exponent,
    // both signs and the subnormal floats.
    std::uniform_int_distribution<std::uint32_t> bits;
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.2f,
                                 1.0e-5f,
                                 9.99999e-6f,
                                 999999.94f,
                                 1.0e6f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::lowest()};
    while (values.size() < 20000)
    {
        const std::uint32_t pattern = bits(random);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof(value));
        // NaN and infinity are written as null and cannot come back as numbers, so those patterns
        // are drawn again.
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const float value : values)
    {
        // The brackets are needed because a bare number is refused as a document.
        const auto tree = parseJsonText("[" + formatJsonNumber(static_cast<double>(value)) + "]");
        ASSERT_TRUE(tree.has_value()) << value;
        const JsonValue& element = asJsonArray(&*tree)->at(0);
        const double* number = asJsonDouble(&element);
        // Even a whole value such as 1.0f must come back as a double, which the written ".0"
        // ensures.
        ASSERT_NE(number, nullptr) << formatJsonNumber(value);
        // The text is read as a double and then narrowed. Nine significant digits are enough to
        // identify a float, and the written form carries more.
        ASSERT_EQ(bitsOf(static_cast<float>(*number)), bitsOf(value)) << formatJsonNumber(value);
    }
}

TEST(JsonTextParser, RefusesWhatIsNotAnObjectOrArrayDocument)
{
    // The first four are valid JSON values, but a document has to be an object or an array. The
    // rest break the grammar, among them a comma before a closing bracket, a leading zero, a plus
    // sign and a bare key.
    const char* refused[] = {
        "42",
        "\"text\"",
        "true",
        "null",
        "{",
        "[1, 2",
        "{\"a\": }",
        "{\"a\" 1}",
        "{a: 1}",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[NaN]",
        "[Infinity]",
        "[nan]",
        "{\"a\": tru}",
        "[\"unterminated]",
        "[\"bad \\x escape\"]",
        "[\"\\u12G4\"]",
        "{\"a\": 1,}",
        "x{}",
        "[+1]",
    };
    for (const char* text : refused)
        EXPECT_FALSE(parseJsonText(text).has_value()) << text;
}

// A byte-order mark is skipped at the very start only: anywhere else it is no JSON.
TEST(JsonTextParser, SkipsAByteOrderMarkAtTheStart)
{
    const std::string mark(kUtf8ByteOrderMark);
    const auto object = parseJsonText(mark + "{\"a\": 1}");
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(*asJsonInt(findJsonMember(&*object, "a")), 1);
    const auto array = parseJsonText(mark + "\r\n [2]");
    ASSERT_TRUE(array.has_value());
    EXPECT_EQ(asJsonArray(&*array)->size(), 1u);
    // Nothing but blanks after the mark counts as blank text, just as without a mark.
    const auto blank = parseJsonText(mark + " ");
    ASSERT_TRUE(blank.has_value());
    EXPECT_EQ(*asJsonString(&*blank), "");

    // A blank before the mark, a second mark, a mark between tokens and a mark cut to two bytes
    // are all refused.
    for (const std::string& text :
         {" " + mark + "{}", mark + mark + "{}", "{\"a\": " + mark + "1}", mark.substr(0, 2) + "{}"})
        EXPECT_FALSE(parseJsonText(text).has_value()) << text;
}

TEST(JsonTextParser, BlankTextIsAnEmptyTextValue)
{
    // Blank text is not a failure, so a result with a value may still be no object; callers have
    // to check its type too.
    for (const char* text : {"", "   ", "\r\n\t "})
    {
        const auto tree = parseJsonText(text);
        ASSERT_TRUE(tree.has_value());
        ASSERT_NE(asJsonString(&*tree), nullptr);
        EXPECT_TRUE(asJsonString(&*tree)->empty());
    }
}

TEST(JsonTextParser, ReadsScalarsIntoTheirAlternatives)
{
    // Blanks before the root are skipped, and whatever follows its closing brace is ignored.
    const auto tree = parseJsonText(
        "  {\"i\": 1, \"d\": 1.0, \"e\": 1e2, \"neg\": -0, \"big\": 2147483648, \"min\": -2147483648,"
        " \"n\": null, \"t\": true, \"f\": false, \"huge\": 1e400, \"tiny\": 1e-400,"
        " \"s\": \"a\\u00e9\\ud83c\\udfb5\\/\", \"lone\": \"\\ud800x\"} trailing garbage");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(*asJsonInt(findJsonMember(&*tree, "i")), 1);
    EXPECT_EQ(*asJsonDouble(findJsonMember(&*tree, "d")), 1.0);
    // An exponent is enough to make a number a double, even when its value, 100, is whole.
    EXPECT_EQ(*asJsonDouble(findJsonMember(&*tree, "e")), 100.0);
    // Without a fraction or exponent, -0 is an integer and loses its sign.
    EXPECT_EQ(*asJsonInt(findJsonMember(&*tree, "neg")), 0);
    // An integer beyond 32 bits is kept as the number it is, never wrapped to another integer.
    EXPECT_EQ(*asJsonDouble(findJsonMember(&*tree, "big")), 2147483648.0);
    // The smallest 32-bit integer still fits, whereas 2147483648 is one more than the largest and
    // becomes a double.
    EXPECT_EQ(*asJsonInt(findJsonMember(&*tree, "min")), std::numeric_limits<int>::min());
    // null is read as an empty text, so it looks the same as "".
    EXPECT_EQ(*asJsonString(findJsonMember(&*tree, "n")), "");
    EXPECT_TRUE(*asJsonBool(findJsonMember(&*tree, "t")));
    EXPECT_FALSE(*asJsonBool(findJsonMember(&*tree, "f")));
    EXPECT_TRUE(std::isinf(*asJsonDouble(findJsonMember(&*tree, "huge"))));
    EXPECT_EQ(*asJsonDouble(findJsonMember(&*tree, "tiny")), 0.0);
    EXPECT_EQ(*asJsonString(findJsonMember(&*tree, "s")), "a\xC3\xA9\xF0\x9F\x8E\xB5/");
    // Half a surrogate pair has no UTF-8 form and becomes U+FFFD; the x after it is kept.
    EXPECT_EQ(*asJsonString(findJsonMember(&*tree, "lone")), "\xEF\xBF\xBDx");
}

TEST(JsonTextParser, DuplicateKeyKeepsTheLaterValueAtTheFirstPosition)
{
    const auto tree = parseJsonText("{\"a\": 1, \"b\": 2, \"a\": 3}");
    ASSERT_TRUE(tree.has_value());
    const JsonObject& members = *asJsonObject(&*tree);
    // The repeated key adds no member: its value replaces the one at position 0, as the writer
    // does for a tree with repeats.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].first, "a");
    EXPECT_EQ(*asJsonInt(&members[0].second), 3);
    EXPECT_EQ(members[1].first, "b");
}

TEST(JsonTextParser, ManyKeysKeepEveryMemberInOrderAndTheLaterOfTwins)
{
    // Past the size where the parser starts to index keys, duplicates must still be found,
    // whether the first occurrence came before or after the index was built.
    std::string text = "{";
    // Each member ends in a comma, which the three repeats added below continue from.
    for (int i = 0; i < 40; ++i)
        text.append("\"k").append(std::to_string(i)).append("\": ").append(std::to_string(i)).append(", ");
    text += "\"k3\": -3, \"k30\": -30, \"k39\": -39}";
    const auto tree = parseJsonText(text);
    ASSERT_TRUE(tree.has_value());
    const JsonObject& members = *asJsonObject(&*tree);
    // 43 members were given and 40 stay; the repeats of k3, k30 and k39 only change values.
    ASSERT_EQ(members.size(), 40u);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(members[static_cast<std::size_t>(i)].first, "k" + std::to_string(i));
        const int expected = (i == 3 || i == 30 || i == 39) ? -i : i;
        EXPECT_EQ(*asJsonInt(&members[static_cast<std::size_t>(i)].second), expected) << i;
    }
}

// A number out of a double's range reads as what its value is, however many digits spell it:
// beyond the largest double an infinity, below the smallest a zero.
TEST(JsonTextParser, LongNumbersOverflowOrUnderflowByTheirValue)
{
    // 400 zeros take the digits alone past a double's range of about 1e308, so the result depends
    // on weighing them together with the exponent.
    const std::string zeros(400, '0');
    // 1 with 400 zeros and e-400 is exactly 1, and 0. with 400 zeros, a 1 and e400 is 0.1.
    // Exponents too long for any integer type still have to give infinity or zero by their sign,
    // and a number whose digits are all zero stays zero.
    const struct
    {
        std::string literal;
        double expected;
    } cases[] = {
        {"0." + zeros + "1", 0.0},
        {"-0." + zeros + "1", -0.0},
        {"1" + zeros + "e-10", std::numeric_limits<double>::infinity()},
        {"-1" + zeros + "e-10", -std::numeric_limits<double>::infinity()},
        {"1" + zeros + "e-400", 1.0},
        {"0." + zeros + "1e400", 0.1},
        {"1" + zeros, std::numeric_limits<double>::infinity()},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"1e-99999999999999999999999", 0.0},
        {"1e+99999999999999999999999", std::numeric_limits<double>::infinity()},
        {"0." + zeros + "0e99999999999999999999", 0.0},
        {"123.5", 123.5},
    };
    for (const auto& c : cases)
    {
        const auto tree = parseJsonText("[" + c.literal + "]");
        ASSERT_TRUE(tree.has_value()) << c.literal;
        const double* read = asJsonDouble(&asJsonArray(&*tree)->front());
        ASSERT_NE(read, nullptr) << c.literal;
        EXPECT_DOUBLE_EQ(*read, c.expected) << c.literal;
        // The comparison above takes 0.0 and -0.0 as equal, so the sign is checked by itself.
        EXPECT_EQ(std::signbit(*read), std::signbit(c.expected)) << c.literal;
    }
}

TEST(JsonTextParser, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // The limit is inclusive: kMaxJsonDepth nested arrays pass and one more is refused.
    EXPECT_TRUE(parseJsonText(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')).has_value());
    EXPECT_FALSE(parseJsonText(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')).has_value());
    // These texts are never closed and would fail anyway; what counts is that the parser returns a
    // refusal at such depth instead of running out of stack. Objects are tried as well as arrays.
    EXPECT_FALSE(parseJsonText(std::string(1000000, '[')).has_value());
    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    EXPECT_FALSE(parseJsonText(objects).has_value());
}

// An array keeps its first elements only; the rest must still be JSON, but nothing of it is kept,
// so a list far longer than any of a room file costs no memory.
TEST(JsonTextParser, AnArrayKeepsItsFirstElementsAndChecksTheRest)
{
    std::string numbers = "[";
    // Three times as many numbers as are kept, so whatever is appended later falls into the part
    // that is only checked.
    for (std::size_t i = 0; i < 3 * kMaxJsonArrayElements; ++i)
        numbers += (i == 0 ? "" : ",") + std::to_string(i);
    const std::string rest = ", [1, {\"a\": [true, null, \"x\\u00e9\"]}], {}, -1.5e3, \"\\\"\"";
    const auto kept = parseJsonText(numbers + rest + "]");
    ASSERT_TRUE(kept.has_value());
    const JsonArray& elements = *asJsonArray(&*kept);
    ASSERT_EQ(elements.size(), kMaxJsonArrayElements);
    // The last kept element equals its index, which shows that the first elements stay and not the
    // last.
    EXPECT_EQ(*asJsonInt(&elements.back()), static_cast<int>(kMaxJsonArrayElements - 1));

    for (const char* broken : {",]", ", [1,]]", ", {\"a\" 1}]", ", \"\\x\"]", ", tru]", ", 01]", ", {a: 1}]", ", [1"})
        EXPECT_FALSE(parseJsonText(numbers + broken).has_value()) << broken;
    // The array of numbers is itself one level, so kMaxJsonDepth more brackets go one past the
    // limit.
    EXPECT_FALSE(parseJsonText(numbers + ", " + std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']') + "]")
                     .has_value())
        << "nesting is held to its limit in the part left out too";
}

// A dense text makes a tree many times its own size ("0," is two bytes, a value forty): past the
// values of the largest room and more, a text is refused, however the values nest.
TEST(JsonTextParser, RefusesMoreValuesThanAnyRoomHolds)
{
    // An array of inner arrays of zeros, count values in all (the arrays are values too).
    const auto valuesInAll = [](std::size_t count)
    {
        std::string text = "[";
        // The outer array is one of the values, so count - 1 are left to place.
        std::size_t left = count - 1;
        while (left > 0)
        {
            // One of the values left is the inner array itself, hence left - 1 zeros at most. For
            // a count of 4, left is 3 and the text is [[0,0]]: two arrays and two zeros. The cap
            // keeps an inner array within the length that is kept whole.
            const std::size_t zeros = std::min(left - 1, kMaxJsonArrayElements);
            text += std::string(text.size() > 1 ? "," : "") + "[";
            for (std::size_t i = 0; i < zeros; ++i)
                text += i == 0 ? "0" : ",0";
            text += "]";
            left -= zeros + 1;
        }
        return text + "]";
    };
    EXPECT_TRUE(parseJsonText(valuesInAll(kMaxJsonValues)).has_value());
    EXPECT_FALSE(parseJsonText(valuesInAll(kMaxJsonValues + 1)).has_value());
    std::string objects = "{";
    // Each member brings two values, an array and its zero. For an even limit the root object
    // makes that one value too many.
    for (std::size_t i = 0; i < kMaxJsonValues / 2; ++i)
        objects += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":[0]";
    EXPECT_FALSE(parseJsonText(objects + "}").has_value());
}

TEST(JsonText, WrittenTextReadsBackToTheSameTree)
{
    JsonArray elements;
    elements.push_back(makeJsonString("line\r\nbreak \"quoted\" \xE2\x80\x94 \x7f"));
    elements.push_back(makeJsonInt(std::numeric_limits<int>::min()));
    // Both ends of the integer range have to come back as integers, not as doubles.
    elements.push_back(makeJsonInt(std::numeric_limits<int>::max()));
    elements.push_back(makeJsonBool(false));
    elements.push_back(makeJsonDouble(0.75));
    elements.push_back(member("nested", makeJsonArray({})));
    JsonObject root;
    // The keys are out of alphabetical order and one is empty, so sorting members or dropping the
    // empty key would show.
    root.emplace_back("z", makeJsonArray(std::move(elements)));
    root.emplace_back("a", makeJsonObject({}));
    root.emplace_back("", makeJsonString(""));
    const JsonValue original = makeJsonObject(std::move(root));

    const auto reread = parseJsonText(writeJsonText(original));
    ASSERT_TRUE(reread.has_value());
    // The comparison covers types as well as contents: 0.75 must return as a double and false as a
    // bool.
    EXPECT_EQ(reread->value, original.value);
}

TEST(JsonText, NotFiniteNumbersComeBackAsEmptyText)
{
    // NaN is written as null, and null is read as an empty text, so the member survives but is no
    // longer a number.
    const auto reread = parseJsonText(writeJsonText(member("gain", makeJsonDouble(std::nan("")))));
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*asJsonString(findJsonMember(&*reread, "gain")), "");
}
