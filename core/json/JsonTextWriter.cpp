#include "core/json/JsonTextWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qv::orvela::core
{

namespace
{

const char* const kLineEnd = "\r\n";

// Room for every number text formatJsonNumber makes: fixed notation is used below 1e6 only, with
// at most 15 decimals, and scientific notation has at most 15 mantissa decimals.
constexpr std::size_t kNumberTextSize = 48;

// Drops trailing zeros of the fraction in text[0..length), keeping at least one decimal
// ("1.500" -> "1.5", "2.000" -> "2.0"); returns the new length.
std::size_t trimFraction(const char* text, std::size_t length)
{
    const char* point = std::find(text, text + length, '.');
    if (point == text + length)
        return length;
    const auto kept = static_cast<std::size_t>(point - text) + 2;
    while (length > kept && text[length - 1] == '0')
        --length;
    return length;
}

// "1.000000000000000e+07" -> "1.0e7", "1.5e-06" -> "1.5e-6", "0.0e+00" -> "0.0"; rewritten in
// place, returns the new length.
std::size_t shortenScientific(char* text, std::size_t length)
{
    char* e = std::find(text, text + length, 'e');
    const std::size_t mantissa = trimFraction(text, static_cast<std::size_t>(e - text));
    const char* exponent = e + 1;
    const char* end = text + length;
    const bool negative = exponent < end && *exponent == '-';
    while (exponent < end && (*exponent == '+' || *exponent == '-' || *exponent == '0'))
        ++exponent;
    if (exponent == end)
        return mantissa;
    char* out = text + mantissa;
    *out++ = 'e';
    if (negative)
        *out++ = '-';
    const auto digits = static_cast<std::size_t>(end - exponent);
    std::memmove(out, exponent, digits);
    return static_cast<std::size_t>(out - text) + digits;
}

// More decimals for smaller magnitudes so that about sixteen significant digits are kept,
// never more than fifteen decimals.
int decimalsFor(double magnitude)
{
    if (magnitude < 10.0)
        return 15;
    if (magnitude < 100.0)
        return 14;
    if (magnitude < 1.0e3)
        return 13;
    if (magnitude < 1.0e4)
        return 12;
    if (magnitude < 1.0e5)
        return 11;
    return 10;
}

// Where the writer puts text: the text itself, or only its length, so that the text is made in
// one allocation of its final size. A room file is megabytes long, and a string grown by
// doubling would take and let go of twice that.
class TextOut
{
public:
    explicit TextOut(std::string& target) : text(target) {}
    void put(char c) { text += c; }
    void put(const char* bytes, std::size_t count) { text.append(bytes, count); }
    void fill(std::size_t count, char c) { text.append(count, c); }

private:
    std::string& text;
};

class LengthOut
{
public:
    void put(char) { ++length; }
    void put(const char*, std::size_t count) { length += count; }
    void fill(std::size_t count, char) { length += count; }
    std::size_t length = 0;
};

// formatJsonNumber's text, made on the stack: a room file holds hundreds of thousands of
// numbers, and a string for each would cost an allocation apiece.
template <typename Out>
void putNumber(Out& out, double value)
{
    if (!std::isfinite(value))
    {
        out.put("null", 4);
        return;
    }
    char text[kNumberTextSize];
    const double magnitude = std::fabs(value);
    const bool scientific = magnitude >= 1.0e6 || magnitude <= 1.0e-5;
    const bool integral = !scientific && std::trunc(value) == value;
    const auto written = std::to_chars(text, text + sizeof(text), value,
                                       scientific ? std::chars_format::scientific : std::chars_format::fixed,
                                       scientific ? 15 : (integral ? 1 : decimalsFor(magnitude)));
    auto length = static_cast<std::size_t>(written.ptr - text);
    if (scientific)
        length = shortenScientific(text, length);
    else if (!integral)
        length = trimFraction(text, length);
    out.put(text, length);
}

// The two-character escapes of JSON, or 0 for a byte that has none.
char shortEscape(char c)
{
    switch (c)
    {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    default:
        return 0;
    }
}

bool needsEscape(char c)
{
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

template <typename Out>
void putQuoted(Out& out, const std::string& text)
{
    out.put('"');
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (!needsEscape(c))
            continue;
        out.put(text.data() + plain, i - plain);
        plain = i + 1;
        if (const char escape = shortEscape(c))
        {
            out.put('\\');
            out.put(escape);
        }
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
            out.put(escaped, 6);
        }
    }
    out.put(text.data() + plain, text.size() - plain);
    out.put('"');
}

template <typename Out>
void putValue(Out& out, const JsonValue& value, int indent);

template <typename Out>
void putLineStart(Out& out, int indent)
{
    out.put(kLineEnd, 2);
    out.fill(static_cast<std::size_t>(indent), ' ');
}

template <typename Out>
void putArray(Out& out, const JsonArray& elements, int indent)
{
    if (elements.empty())
    {
        out.put("[]", 2);
        return;
    }
    out.put('[');
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            out.put(',');
        putLineStart(out, indent + 2);
        putValue(out, elements[i], indent + 2);
    }
    putLineStart(out, indent);
    out.put(']');
}

// A key that occurs more than once is written once, at its first position, with its last
// value, the way a reader would resolve it: the text never holds two members of one name.
const JsonValue* resolvedMember(const JsonObject& members, std::size_t index)
{
    for (std::size_t earlier = 0; earlier < index; ++earlier)
        if (members[earlier].first == members[index].first)
            return nullptr;
    const JsonValue* value = &members[index].second;
    for (std::size_t later = index + 1; later < members.size(); ++later)
        if (members[later].first == members[index].first)
            value = &members[later].second;
    return value;
}

template <typename Out>
void putObject(Out& out, const JsonObject& members, int indent)
{
    out.put('{');
    bool first = true;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const JsonValue* value = resolvedMember(members, i);
        if (value == nullptr)
            continue;
        if (!first)
            out.put(',');
        first = false;
        putLineStart(out, indent + 2);
        putQuoted(out, members[i].first);
        out.put(": ", 2);
        putValue(out, *value, indent + 2);
    }
    putLineStart(out, indent);
    out.put('}');
}

template <typename Out>
void putValue(Out& out, const JsonValue& value, int indent)
{
    if (const auto* text = asJsonString(&value))
    {
        putQuoted(out, *text);
    }
    else if (const auto* integer = asJsonInt(&value))
    {
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof(digits), *integer);
        out.put(digits, static_cast<std::size_t>(written.ptr - digits));
    }
    else if (const auto* number = asJsonDouble(&value))
    {
        putNumber(out, *number);
    }
    else if (const auto* flag = asJsonBool(&value))
    {
        out.put(*flag ? "true" : "false", *flag ? 4 : 5);
    }
    else if (const auto* elements = asJsonArray(&value))
    {
        putArray(out, *elements, indent);
    }
    else if (const auto* members = asJsonObject(&value))
    {
        putObject(out, *members, indent);
    }
}

} // namespace

std::string formatJsonNumber(double value)
{
    std::string text;
    TextOut out(text);
    putNumber(out, value);
    return text;
}

std::string writeJsonText(const JsonValue& value)
{
    LengthOut length;
    putValue(length, value, 0);
    std::string text;
    text.reserve(length.length);
    TextOut out(text);
    putValue(out, value, 0);
    return text;
}

} // namespace qv::orvela::core
