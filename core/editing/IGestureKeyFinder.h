#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** Keeps the gestures of a room on distinct MIDI keys. Works on a plain key list, one entry per
    gesture in collection order (IGestureCollection::getKeys), and never sees the gestures.
    A list may hold repeated keys and keys outside 0..127; each operation says how it treats them.
    Stateless; any thread. */
class IGestureKeyFinder
{
public:
    virtual ~IGestureKeyFinder() = default;

    /** The free key nearest to 69 (A4); below before above at equal distance, and only lower keys
        once 127 is passed. Empty when all 128 keys are in use. */
    virtual std::optional<int> findFreeKey(const std::vector<int>& keys) const = 0;

    /** The list without the entry at index, order and repeats kept; the whole list when index is
        at or beyond its end. */
    virtual std::vector<int> keysExcept(const std::vector<int>& keys, std::size_t index) const = 0;

    /** The first index holding key; empty when no entry holds it. */
    virtual std::optional<std::size_t> indexOfKey(const std::vector<int>& keys, int key) const = 0;

    /** Whether the gesture at exceptIndex may move to key: false outside 0..127, otherwise true
        unless another entry holds key. An exceptIndex beyond the list excludes nothing. */
    virtual bool isKeyAvailable(const std::vector<int>& keys, std::size_t exceptIndex, int key) const = 0;

    /** The number of distinct keys within 0..127 in the list. */
    virtual std::size_t countUsedKeys(const std::vector<int>& keys) const = 0;

    /** True while fewer than 128 distinct valid keys are in use. */
    virtual bool hasFreeKey(const std::vector<int>& keys) const = 0;
};

} // namespace qv::orvela::core
