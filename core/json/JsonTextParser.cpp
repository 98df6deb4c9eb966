/*
 * Turns JSON text into a tree of JsonValue in a single pass over its bytes. parseJsonText makes
 * one Reader per call, whose functions share a read position: each starts at the first byte of its
 * piece and, on success, leaves the position just past it. Elements and members of containers
 * still being read wait on two shared stacks and move into the tree when their container closes.
 * Array elements beyond the limit go through a parallel set of skip functions that check the same
 * grammar but build nothing. A failure at any depth passes straight up as false and readDocument
 * turns it into an empty optional.
 */
#include "core/json/JsonTextParser.h"

#include "core/json/JsonMemberIndex.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace qv::orvela::core
{

namespace
{

// The exponent of a number literal's e part, held to +-10^9 however many digits it has.
std::int64_t clampedExponent(std::string_view digits)
{
    std::int64_t exponent = 0;
    // Clamped after each digit, not at the end: a step starts from at most 10^9, so the product
    // stays near 10^10 and cannot overflow 64 bits however long the exponent is.
    for (const char digit : digits)
        exponent = std::min<std::int64_t>(exponent * 10 + (digit - '0'), 1000000000);
    return exponent;
}

// True when a valid, non-zero number literal is at least 1 in magnitude: the power of ten of its
// first significant digit, plus its exponent, is 0 or more. Reads literals of any length.
bool isBeyondOne(std::string_view literal)
{
    // The sign says nothing about magnitude, and the digit counts below would be one too high with
    // it.
    if (!literal.empty() && literal.front() == '-')
        literal.remove_prefix(1);
    const auto exponentAt = literal.find_first_of("eE");
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos)
    {
        std::string_view digits = literal.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        // The sign was cut off first because clampedExponent takes bare digits. The exponent is
        // then cut from the literal, so that only the digits around the point are counted below.
        exponent = negative ? -clampedExponent(digits) : clampedExponent(digits);
        literal = literal.substr(0, exponentAt);
    }
    const auto point = literal.find('.');
    const std::string_view whole = literal.substr(0, point);
    const auto firstSignificant = whole.find_first_not_of('0');
    std::int64_t leadingPower = 0;
    if (firstSignificant != std::string_view::npos)
    {
        // For 250e3 the first significant digit is the first of three, so its power is 2; with the
        // exponent 3 the sum is 5 and the number is beyond one.
        leadingPower = static_cast<std::int64_t>(whole.size() - firstSignificant) - 1;
    }
    else if (point != std::string_view::npos)
    {
        const std::string_view fraction = literal.substr(point + 1);
        const auto zeros = fraction.find_first_not_of('0');
        // Zeros after the point push the first significant digit down: 0.004 has two, so its power
        // is -3. With e5 the sum is 2, which is right for 400.
        leadingPower = -static_cast<std::int64_t>(zeros == std::string_view::npos ? fraction.size() : zeros) - 1;
    }
    return leadingPower + exponent >= 0;
}

// Recursive-descent reader over the text's bytes. Every function returns false on a syntax
// error; the caller then discards the whole tree.
class Reader
{
public:
    explicit Reader(const std::string& source) : text(source) {}

    // The root must be an object or an array; a bare number or string gives no result. Text that
    // is empty or only white space is not an error: it gives the same default value as a null
    // literal.
    std::optional<JsonValue> readDocument()
    {
        // Some text editors put a byte-order mark before the text of a file they save.
        if (text.compare(0, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) == 0)
            pos = kUtf8ByteOrderMark.size();
        skipSpace();
        if (atEnd())
            return JsonValue{};
        if (peek() != '{' && peek() != '[')
            return std::nullopt;
        JsonValue root;
        // Depth counts the containers around a value, so the root starts at 0 and its own brackets
        // make it 1.
        if (!readValue(root, 0))
            return std::nullopt;
        return root;
    }

private:
    bool atEnd() const { return pos >= text.size(); }
    // Needs a byte at the position, so callers test atEnd first.
    char peek() const { return text[pos]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n'))
            ++pos;
    }

    // On a mismatch the white space is gone but the other character stays unread, so a caller can
    // try one character after another, such as ']' and then ','.
    bool consume(char expected)
    {
        skipSpace();
        if (atEnd() || peek() != expected)
            return false;
        ++pos;
        return true;
    }

    // Checks only the word's own letters. In [truex] the x is left over and fails in the array,
    // which accepts only ']' or ',' there.
    bool readLiteral(const char* word)
    {
        for (const char* c = word; *c != '\0'; ++c, ++pos)
            if (atEnd() || peek() != *c)
                return false;
        return true;
    }

    bool readValue(JsonValue& out, int depth)
    {
        skipSpace();
        // Counts every value that is read, containers included, over the whole text, so the limit
        // bounds the tree as a whole and not one list.
        if (atEnd() || ++values > kMaxJsonValues)
            return false;
        switch (peek())
        {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readArray(out, depth + 1);
        case '"':
            return readStringValue(out);
        case 't':
            out = makeJsonBool(true);
            return readLiteral("true");
        case 'f':
            out = makeJsonBool(false);
            return readLiteral("false");
        case 'n':
            out = JsonValue{};
            return readLiteral("null");
        default:
            // Any other character is tried as a number, so a stray one such as ']' after a comma
            // fails there; this is what rejects [1,].
            return readNumber(out);
        }
    }

    bool readArray(JsonValue& out, int depth)
    {
        // Checked before any element is read, since each level of nesting is another round of
        // recursion on the call stack.
        if (depth > kMaxJsonDepth)
            return false;
        ++pos;
        // Where this array's elements begin; those of the enclosing arrays lie below. In [1,[2,3]]
        // the inner array starts at 1, puts 2 and 3 at positions 1 and 2, and takes both off again
        // before the outer array pushes it at position 1.
        const std::size_t first = valueStack.size();
        if (!consume(']'))
        {
            for (;;)
            {
                // Only this array's own elements count. Once the limit is reached the size stays
                // there, so the first elements are kept and the later ones are only checked.
                if (valueStack.size() - first < kMaxJsonArrayElements)
                {
                    // Read into a value of its own: the elements of nested arrays go on the same
                    // stack, which may move while they do.
                    JsonValue element;
                    if (!readValue(element, depth))
                        return false;
                    valueStack.push_back(std::move(element));
                }
                else if (!skipValue(depth))
                {
                    return false;
                }
                if (consume(']'))
                    break;
                if (!consume(','))
                    return false;
            }
        }
        out = makeJsonArray(takeFrom(valueStack, first));
        return true;
    }

    // Checks the syntax of a value without keeping anything of it: what an array holds past
    // kMaxJsonArrayElements costs no memory, however large it is.
    bool skipValue(int depth)
    {
        skipSpace();
        if (atEnd())
            return false;
        switch (peek())
        {
        case '{':
            return skipContainer('}', depth + 1);
        case '[':
            return skipContainer(']', depth + 1);
        case '"':
            // Decoded even though the text is dropped, because the escapes have to be checked. One
            // buffer serves all skipped strings, and it is cleared first because readString
            // appends.
            skipped.clear();
            return readString(skipped);
        case 't':
            return readLiteral("true");
        case 'f':
            return readLiteral("false");
        case 'n':
            return readLiteral("null");
        default:
        {
            bool isInteger = false;
            return scanNumber(isInteger);
        }
        }
    }

    bool skipContainer(char close, int depth)
    {
        // The same depth limit as for values that are kept, as skipping recurses too.
        if (depth > kMaxJsonDepth)
            return false;
        ++pos;
        if (consume(close))
            return true;
        for (;;)
        {
            // Objects have a key and a colon before each value; for the rest, both kinds of
            // container share the loop.
            if (close == '}')
            {
                skipSpace();
                skipped.clear();
                if (atEnd() || peek() != '"' || !readString(skipped) || !consume(':'))
                    return false;
            }
            if (!skipValue(depth))
                return false;
            if (consume(close))
                return true;
            if (!consume(','))
                return false;
        }
    }

    // The entries of the stack from first on, moved into a list of exactly their number, and
    // taken off the stack. Each array and object is thus allocated once at its final size,
    // however it grew while it was read.
    template <typename Entry>
    static std::vector<Entry> takeFrom(std::vector<Entry>& stack, std::size_t first)
    {
        const auto from = stack.begin() + static_cast<std::ptrdiff_t>(first);
        std::vector<Entry> taken(std::make_move_iterator(from), std::make_move_iterator(stack.end()));
        // Removes the moved-from entries, so the stack ends where the enclosing container left it.
        stack.erase(from, stack.end());
        return taken;
    }

    bool readObject(JsonValue& out, int depth)
    {
        if (depth > kMaxJsonDepth)
            return false;
        ++pos;
        const std::size_t first = memberStack.size();
        // The index holds the list and positions in it, not addresses of members, so it still
        // works after nested objects have made the list grow and move.
        JsonMemberIndex index(memberStack, first);
        if (!consume('}'))
        {
            for (;;)
            {
                skipSpace();
                std::string key;
                JsonValue value;
                if (atEnd() || peek() != '"' || !readString(key) || !consume(':') || !readValue(value, depth))
                    return false;
                // Comes after the value is read in full: by then nested objects have taken their
                // members off, and this object's members are again the end of the list, as the
                // index needs. {"a":1,"b":2,"a":3} ends up as a with 3, then b with 2.
                index.set(std::move(key), std::move(value));
                if (consume('}'))
                    break;
                if (!consume(','))
                    return false;
            }
        }
        out = makeJsonObject(takeFrom(memberStack, first));
        return true;
    }

    bool readStringValue(JsonValue& out)
    {
        std::string content;
        if (!readString(content))
            return false;
        out = makeJsonString(std::move(content));
        return true;
    }

    bool readHex4(std::uint32_t& code)
    {
        // The position never passes the end of the text, so this subtraction cannot wrap around.
        if (text.size() - pos < 4)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char c = text[pos++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is not a surrogate; readUnicodeEscape sees to both.
    // 0xE9 takes the two-byte form: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
    static void appendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80)
        {
            out += static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // \uXXXX, joining a surrogate pair; a lone surrogate becomes U+FFFD.
    bool readUnicodeEscape(std::string& out)
    {
        std::uint32_t code = 0;
        if (!readHex4(code))
            return false;
        if (code >= 0xD800 && code < 0xDC00 && text.compare(pos, 2, "\\u") == 0)
        {
            const auto save = pos;
            pos += 2;
            std::uint32_t low = 0;
            if (!readHex4(low))
                return false;
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                appendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            pos = save;
        }
        appendUtf8(out, (code >= 0xD800 && code < 0xE000) ? 0xFFFD : code);
        return true;
    }

    bool readEscape(std::string& out)
    {
        if (atEnd())
            return false;
        const char c = text[pos++];
        switch (c)
        {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return readUnicodeEscape(out);
        default:
            return false;
        }
    }

    // Starts on the opening quote and appends to out without clearing it. Searching byte by byte
    // is right for UTF-8, as the bytes of a quote or backslash never occur inside a longer
    // sequence.
    bool readString(std::string& out)
    {
        ++pos; // opening quote
        while (!atEnd())
        {
            // Plain bytes in one piece, up to the next quote or escape.
            const std::size_t plain = pos;
            while (!atEnd() && peek() != '"' && peek() != '\\')
                ++pos;
            out.append(text, plain, pos - plain);
            if (atEnd())
                return false;
            // Steps past the byte that ended the run; if it was not the quote it was a backslash,
            // and readEscape starts just after it.
            if (text[pos++] == '"')
                return true;
            if (!readEscape(out))
                return false;
        }
        return false;
    }

    // False when there is no digit at all, which is how 1. and 1e are refused.
    bool skipDigits()
    {
        const auto start = pos;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++pos;
        return pos > start;
    }

    // JSON number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool scanNumber(bool& isInteger)
    {
        if (!atEnd() && peek() == '-')
            ++pos;
        // A leading zero stands alone: of 012 only the 0 is taken, and the container then fails on
        // the 1.
        if (!atEnd() && peek() == '0')
            ++pos;
        else if (!skipDigits())
            return false;
        isInteger = true;
        if (!atEnd() && peek() == '.')
        {
            ++pos;
            // Decided by the way the number is written, not by its value: 1.0 and 1e3 are read as
            // doubles.
            isInteger = false;
            if (!skipDigits())
                return false;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E'))
        {
            ++pos;
            isInteger = false;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++pos;
            if (!skipDigits())
                return false;
        }
        return true;
    }

    bool readNumber(JsonValue& out)
    {
        const auto start = pos;
        bool isInteger = false;
        if (!scanNumber(isInteger))
            return false;
        const char* first = text.data() + start;
        const char* last = text.data() + pos;
        if (isInteger)
        {
            int integer = 0;
            const auto result = std::from_chars(first, last, integer);
            // A whole number too large for int is no error; it falls through and is read again as
            // a double.
            if (result.ec == std::errc() && result.ptr == last)
            {
                out = makeJsonInt(integer);
                return true;
            }
        }
        double number = 0.0;
        const auto result = std::from_chars(first, last, number);
        if (result.ec == std::errc::result_out_of_range)
        {
            // Out of a double's range: the literal's magnitude, not the sign of its exponent,
            // says which way ("0.000...1" is tiny, "1000...0e-10" is huge).
            const bool negative = *first == '-';
            constexpr double infinity = std::numeric_limits<double>::infinity();
            // from_chars leaves number unchanged when out of range, so it is set here: 1e400
            // becomes infinity and -1e-400 becomes -0.0.
            number = isBeyondOne(std::string_view(first, static_cast<std::size_t>(last - first)))
                         ? (negative ? -infinity : infinity)
                         : (negative ? -0.0 : 0.0);
        }
        else if (result.ec != std::errc())
        {
            return false;
        }
        out = makeJsonDouble(number);
        return true;
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& text;
    std::size_t pos = 0;
    // Counts what readValue meets; skipped array elements are not added.
    std::size_t values = 0;
    // The elements and members of the arrays and objects open at the moment, innermost last.
    JsonArray valueStack;
    JsonObject memberStack;
    // The text of a string or key that is checked but not kept.
    std::string skipped;
};

} // namespace

// Each call gets a fresh Reader, so nothing carries over from one text to the next, and the stacks
// left part-filled by a failure go with it.
std::optional<JsonValue> parseJsonText(const std::string& text)
{
    return Reader(text).readDocument();
}

} // namespace qv::orvela::core
