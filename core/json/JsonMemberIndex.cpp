#include "core/json/JsonMemberIndex.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

JsonMemberIndex::JsonMemberIndex(JsonObject& list, std::size_t firstPosition)
    : JsonMemberIndex(list, firstPosition, KeyedStringHash())
{
}

JsonMemberIndex::JsonMemberIndex(JsonObject& list, std::size_t firstPosition, KeyedStringHash hash)
    : members(list),
      first(firstPosition),
      hasher(hash)
{
}

void JsonMemberIndex::set(std::string&& key, JsonValue&& value)
{
    // Small objects (every object of a room file) are searched directly and never hashed. A
    // table holds at most 2^31 slots, which the low half of the hash addresses in full.
    const auto hash = static_cast<std::uint32_t>(slots.empty() ? 0 : hasher(key));
    const std::size_t existing = find(key, hash);
    if (existing != members.size())
    {
        members[existing].second = std::move(value);
        return;
    }
    members.emplace_back(std::move(key), std::move(value));
    const std::size_t count = members.size() - first;
    if (slots.empty())
    {
        if (count > kDirectSearchLimit)
            indexAll(64);
        return;
    }
    if (2 * count > slots.size())
        grow();
    // Positions count from first; 2^32 members would take tens of gigabytes of text.
    slots[freeSlot(hash)] = Slot{static_cast<std::uint32_t>(count - 1), hash};
}

// The position of the member with key, or the list's size when there is none.
std::size_t JsonMemberIndex::find(const std::string& key, std::uint32_t hash)
{
    if (slots.empty())
    {
        for (std::size_t i = first; i < members.size(); ++i)
            if (members[i].first == key)
                return i;
        return members.size();
    }
    const std::size_t mask = slots.size() - 1;
    std::size_t stepped = 0;
    std::size_t found = members.size();
    for (std::size_t slot = hash & mask; slots[slot].position != kEmpty; slot = (slot + 1) & mask, ++stepped)
    {
        if (slots[slot].hash == hash && members[first + slots[slot].position].first == key)
        {
            found = first + slots[slot].position;
            break;
        }
    }
    probeRecord = std::max(probeRecord, stepped);
    return found;
}

// Half-full at most, so a probe always ends at an empty slot.
std::size_t JsonMemberIndex::freeSlot(std::uint32_t hash) const
{
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hash & mask;
    while (slots[slot].position != kEmpty)
        slot = (slot + 1) & mask;
    return slot;
}

void JsonMemberIndex::indexAll(std::size_t slotCount)
{
    slots.assign(slotCount, Slot{kEmpty, 0});
    for (std::size_t i = first; i < members.size(); ++i)
    {
        const auto hash = static_cast<std::uint32_t>(hasher(members[i].first));
        slots[freeSlot(hash)] = Slot{static_cast<std::uint32_t>(i - first), hash};
    }
}

// Twice the slots, so the table stays half-full at most; the slots keep their hashes, so no key
// is hashed again.
void JsonMemberIndex::grow()
{
    std::vector<Slot> old = std::move(slots);
    slots.assign(2 * old.size(), Slot{kEmpty, 0});
    for (const Slot& slot : old)
        if (slot.position != kEmpty)
            slots[freeSlot(slot.hash)] = slot;
}

} // namespace qv::orvela::core
