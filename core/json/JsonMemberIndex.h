#pragma once

#include "core/json/JsonValue.h"
#include "core/json/KeyedStringHash.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** Finds a key among the members of one JSON object while the object is read, so that a key
    given twice keeps the later value at the first place and the time stays linear in the
    number of keys. The members live at the end of a list from a first position on (the reader
    keeps the members of every open object in one list, one object above the other); the index
    holds positions only. Up to a few members are searched directly; past that an open-addressing
    table of positions, hashed with a keyed hash, finds them: keys chosen to collide under a
    hash an outsider can compute offline land in slots the outsider cannot predict. One object,
    one thread. */
class JsonMemberIndex
{
public:
    /** An index of the members of list from position first on, hashed under this process's
        key. The list must outlive the index, and only set() may add to it meanwhile. */
    JsonMemberIndex(JsonObject& list, std::size_t first);

    /** The same, hashed with the given hash (tests use a known key to get the same slots every
        run). */
    JsonMemberIndex(JsonObject& list, std::size_t first, KeyedStringHash hash);

    /** Appends the member to the list or, when a member from the first position on has the same
        key (byte for byte), gives that member the value in its place. */
    void set(std::string&& key, JsonValue&& value);

    /** The most slots that one look-up has stepped over so far: how evenly the keys are
        spread. 0 while the members are few enough to be searched directly. */
    std::size_t longestProbe() const noexcept { return probeRecord; }

private:
    static constexpr std::size_t kDirectSearchLimit = 16;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    // A member's position from first on, and the low half of its key's hash: it places the
    // member again when the table grows and tells most other keys apart without reading them.
    struct Slot
    {
        std::uint32_t position;
        std::uint32_t hash;
    };

    std::size_t find(const std::string& key, std::uint32_t hash);
    std::size_t freeSlot(std::uint32_t hash) const;
    void indexAll(std::size_t slotCount);
    void grow();

    JsonObject& members;
    std::size_t first;
    KeyedStringHash hasher;
    std::vector<Slot> slots;
    std::size_t probeRecord = 0;
};

} // namespace qv::orvela::core
