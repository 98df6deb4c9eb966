#pragma once

#include "core/json/JsonValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::orvela::core
{

/** Reads JSON text into a tree, as room files are read.
    - A UTF-8 byte-order mark at the very start, then white space, are skipped; a blank text
      gives an empty text value.
    - The top-level value must be an object or an array; anything after its closing bracket is
      not examined. A top-level scalar, or a syntax error anywhere inside, gives an empty result.
    - null becomes an empty text; an integer literal that fits 32 bits becomes an int, every
      other number a double. A literal beyond a double's range becomes an infinity (which the
      readers of the tree refuse) when its value is above the largest double and a zero when
      it is below the smallest, however many digits it has.
    - A key that occurs twice keeps the later value at the first position. Time grows linearly
      with the number of keys in an object, whatever keys the text holds (JsonMemberIndex).
    - An array keeps its first kMaxJsonArrayElements elements; those after are read for their
      syntax only and left out, so a list longer than any of a room file costs time in
      proportion to its text but no memory.
    - Nesting deeper than kMaxJsonDepth is refused, so hostile input cannot exhaust the stack,
      and a text of more than kMaxJsonValues kept values is refused, so the tree of a text never
      takes much more memory than that of the largest room file.
    Any thread. */
std::optional<JsonValue> parseJsonText(const std::string& text);

/** The byte-order mark that some text editors write at the start of a UTF-8 file. */
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/** The deepest nesting of arrays and objects that parseJsonText accepts. */
inline constexpr int kMaxJsonDepth = 256;

/** The most elements an array of a parsed tree keeps: far more than any list of a room file
    holds (128 gestures or sounds, 64 nodes), so a reader that holds a list to its own, smaller
    limit still sees that the list was longer. */
inline constexpr std::size_t kMaxJsonArrayElements = 1024;

/** The most values (scalars, arrays and objects, at any depth) that parseJsonText keeps: about
    three times as many as the file of the largest room the editors can make holds. A dense text
    of small values makes a tree some twenty times its size; this keeps it to tens of megabytes
    whatever the text. */
inline constexpr std::size_t kMaxJsonValues = std::size_t{1} << 19;

} // namespace qv::orvela::core
