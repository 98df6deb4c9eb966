/*
 * Reads mesh text in one pass, line by line: the first token picks the handler, which pulls the
 * rest from the same tokenizer. Vertices gather in a local list that faces index as they are met,
 * so a face can only use vertices above it. Corners are copied into the triangles, which lets the
 * list go once the bounds are taken.
 */
#include "core/scene/ObjMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv::orvela::core
{

namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/** Splits a line at white space ('\r' included, so CRLF files read like LF ones). */
class Tokens
{
public:
    explicit Tokens(std::string_view lineIn) : line(lineIn) {}

    /** The next token, or an empty view at the end of the line. */
    std::string_view next()
    {
        while (position < line.size() && isSpace(line[position]))
            ++position;
        const size_t start = position;
        while (position < line.size() && !isSpace(line[position]))
            ++position;
        return line.substr(start, position - start);
    }

private:
    std::string_view line;
    size_t position = 0;
};

/** The number at the start of a token; 0 when there is none or it is not a finite float. */
float readCoordinate(std::string_view token)
{
    // std::from_chars does not accept a leading plus sign.
    if (!token.empty() && token[0] == '+')
        token.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // std::from_chars also reads "inf" and "nan" as numbers, which would spoil the bounds, hence
    // the finite check.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0f;
    return value;
}

void addVertex(std::vector<Vec3>& vertices, Tokens& tokens)
{
    const float x = readCoordinate(tokens.next());
    const float y = readCoordinate(tokens.next());
    const float z = readCoordinate(tokens.next());
    // Kept even when unreadable, so later references still point where the file meant.
    vertices.push_back({x, y, z});
}

void addFace(std::vector<MeshTriangle>& triangles, const std::vector<Vec3>& vertices, Tokens& tokens)
{
    std::vector<int> corners;
    // Clamped so that the count fits the int the index parser takes.
    const int vertexCount = static_cast<int>(std::min<size_t>(vertices.size(), std::numeric_limits<int>::max()));
    for (auto token = tokens.next(); !token.empty(); token = tokens.next())
    {
        int index = 0;
        if (!parseObjFaceIndex(std::string(token), vertexCount, index))
            return; // one bad corner drops the whole face
        corners.push_back(index);
    }
    // Corners 0, 1, 2, 3 give the triangles (0, 1, 2) and (0, 2, 3); fewer than three corners give
    // none.
    for (size_t k = 2; k < corners.size(); ++k)
        triangles.push_back({vertices[static_cast<size_t>(corners[0])], vertices[static_cast<size_t>(corners[k - 1])],
                             vertices[static_cast<size_t>(corners[k])]});
}

void computeBounds(const std::vector<Vec3>& vertices, Vec3& low, Vec3& high)
{
    low = {};
    high = {};
    if (vertices.empty())
        return;
    // Starting from a real vertex keeps the origin out of the box when the mesh does not reach it.
    low = high = vertices.front();
    for (const Vec3& v : vertices)
    {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
}
} // namespace

bool ObjMesh::parse(std::string_view text)
{
    triangles.clear();
    std::vector<Vec3> vertices;
    size_t lineStart = 0;
    while (lineStart < text.size())
    {
        // A last line without a line feed makes find return npos, which the minimum turns into the
        // end of the text.
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        Tokens tokens(text.substr(lineStart, lineEnd - lineStart));
        const std::string_view kind = tokens.next();
        if (kind == "v")
            addVertex(vertices, tokens);
        else if (kind == "f")
            addFace(triangles, vertices, tokens);
        lineStart = lineEnd + 1;
    }
    computeBounds(vertices, boundsMin, boundsMax);
    return !triangles.empty();
}

bool parseObjFaceIndex(const std::string& token, int vertexCount, int& index)
{
    // Without a slash find returns npos and substr keeps the whole token.
    const std::string_view reference = std::string_view(token).substr(0, token.find('/'));
    size_t position = 0;
    const bool negative = !reference.empty() && reference[0] == '-';
    if (negative)
        ++position;
    // Refuses an empty reference, a lone minus sign and anything else that does not go on with a
    // digit.
    if (position >= reference.size() || reference[position] < '0' || reference[position] > '9')
        return false;

    std::int64_t magnitude = 0;
    for (; position < reference.size() && reference[position] >= '0' && reference[position] <= '9'; ++position)
    {
        magnitude = magnitude * 10 + (reference[position] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the number
        // is. The extra 1 lets the magnitude of the smallest int through; the positive case is
        // refused below.
        if (magnitude > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return false;

    // With 8 vertices, 3 becomes 2 and -1 becomes 7, while 0 and -9 both become -1 and are
    // refused.
    const std::int64_t resolved = value >= 0 ? value - 1 : static_cast<std::int64_t>(vertexCount) + value;
    if (resolved < 0 || resolved >= vertexCount)
        return false;
    index = static_cast<int>(resolved);
    return true;
}

} // namespace qv::orvela::core
