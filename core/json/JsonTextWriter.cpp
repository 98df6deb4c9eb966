#include "core/json/JsonTextWriter.h"

#include "core/units/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qv::orvela::core
{

namespace
{

const char* const kLineEnd = "\r\n";

// Drops trailing zeros of a fraction, keeping at least one decimal ("1.500" -> "1.5", "2.000" -> "2.0").
std::string trimFraction(const std::string& digits)
{
    const auto point = digits.find('.');
    if (point == std::string::npos)
        return digits;
    auto end = digits.size();
    while (end > point + 2 && digits[end - 1] == '0')
        --end;
    return digits.substr(0, end);
}

// "1.000000000000000e+07" -> "1.0e7", "1.5e-06" -> "1.5e-6", "0.0e+00" -> "0.0".
std::string shortenScientific(const std::string& text)
{
    const auto e = text.find('e');
    const std::string mantissa = trimFraction(text.substr(0, e));
    std::string exponent = text.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    const auto firstDigit = exponent.find_first_not_of("+-0");
    if (firstDigit == std::string::npos)
        return mantissa;
    return mantissa + "e" + (negative ? "-" : "") + exponent.substr(firstDigit);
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

void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            }
            else
            {
                out += c;
            }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const JsonValue& value, int indent);

void appendLineStart(std::string& out, int indent)
{
    out += kLineEnd;
    out.append(static_cast<std::size_t>(indent), ' ');
}

void appendArray(std::string& out, const JsonArray& elements, int indent)
{
    if (elements.empty())
    {
        out += "[]";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            out += ',';
        appendLineStart(out, indent + 2);
        appendValue(out, elements[i], indent + 2);
    }
    appendLineStart(out, indent);
    out += ']';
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

void appendObject(std::string& out, const JsonObject& members, int indent)
{
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const JsonValue* value = resolvedMember(members, i);
        if (value == nullptr)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendLineStart(out, indent + 2);
        appendQuoted(out, members[i].first);
        out += ": ";
        appendValue(out, *value, indent + 2);
    }
    appendLineStart(out, indent);
    out += '}';
}

void appendValue(std::string& out, const JsonValue& value, int indent)
{
    if (const auto* text = asJsonString(&value))
        appendQuoted(out, *text);
    else if (const auto* integer = asJsonInt(&value))
        out += std::to_string(*integer);
    else if (const auto* number = asJsonDouble(&value))
        out += formatJsonNumber(*number);
    else if (const auto* flag = asJsonBool(&value))
        out += *flag ? "true" : "false";
    else if (const auto* elements = asJsonArray(&value))
        appendArray(out, *elements, indent);
    else if (const auto* members = asJsonObject(&value))
        appendObject(out, *members, indent);
}

} // namespace

std::string formatJsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return shortenScientific(formatNumber(value, std::chars_format::scientific, 15));
    if (std::trunc(value) == value)
        return formatNumber(value, std::chars_format::fixed, 1);
    return trimFraction(formatNumber(value, std::chars_format::fixed, decimalsFor(magnitude)));
}

std::string writeJsonText(const JsonValue& value)
{
    std::string out;
    appendValue(out, value, 0);
    return out;
}

} // namespace qv::orvela::core
