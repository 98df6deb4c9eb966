#pragma once

#include "core/json/JsonValue.h"

#include <string>

namespace qv::orvela::core
{

/** The JSON text of a tree in the one layout every room.json has: each member and element on a
    line of its own, two spaces of indentation per level, CR LF line ends and none after the last
    bracket, an empty array as [], non-ASCII text written as it is (UTF-8, never escaped). A key
    that occurs twice in an object is written once, at its first position, with its last value.
    Any thread. */
std::string writeJsonText(const JsonValue& value);

/** A double as room.json writes it: null when not finite; 1e-5 < |v| < 1e6 integral values with
    one decimal ("12.0"); other values in that range in fixed notation with up to 15 decimals and
    trailing zeros dropped; smaller and larger magnitudes (0 included) in scientific notation with
    up to 15 mantissa decimals ("0.0", "1.0e7", "1.401298464324817e-45"). Every float converted to
    double comes back bit-exactly when the text is read as a double and narrowed to float. */
std::string formatJsonNumber(double value);

} // namespace qv::orvela::core
