#pragma once

#include <string>

namespace qv::orvela::core
{

/** A tint for one key of the on-screen keyboard: the key of a gesture in that gesture's colour. */
struct KeyMark
{
    /** MIDI key 0..127. */
    int key = 0;
    /** Tint, eight hex digits ARGB. */
    std::string colour;
    /** True for the selected gesture's key, which gets a second, selection mark. */
    bool selected = false;

    /** True when every field is equal. */
    friend bool operator==(const KeyMark&, const KeyMark&) = default;
};

} // namespace qv::orvela::core
