/*
 * Answers questions about a room's MIDI keys by scanning the list passed in, keeping nothing
 * between calls. The search for a free key and the count of used keys go through a set, so
 * repeated entries weigh once. Operations that take an index read the list itself, where position
 * identifies the gesture.
 */
#include "core/editing/GestureKeyFinder.h"

#include <set>

namespace qv::orvela::core
{
namespace
{

constexpr int kLowestKey = 0;
constexpr int kHighestKey = 127;
constexpr int kKeyCount = kHighestKey - kLowestKey + 1;
// A4: the key a new gesture lands on in an empty room, and the centre of the search.
constexpr int kPreferredKey = 69;

bool isValidKey(int key) noexcept
{
    return key >= kLowestKey && key <= kHighestKey;
}

} // namespace

std::optional<int> GestureKeyFinder::findFreeKey(const std::vector<int>& keys) const
{
    // Keys outside the range may sit in the set; they are never candidates, so they do no harm.
    const std::set<int> used(keys.begin(), keys.end());
    const auto isFree = [&used](int key) { return used.count(key) == 0; };

    if (isFree(kPreferredKey))
        return kPreferredKey;
    // Distances up to 127 reach both ends of the range from 69; the bounds checks skip the side
    // that has run out. With 69 and 68 taken, distance 1 yields 70.
    for (int distance = 1; distance < kKeyCount; ++distance)
    {
        const int below = kPreferredKey - distance;
        if (below >= kLowestKey && isFree(below))
            return below;
        const int above = kPreferredKey + distance;
        if (above <= kHighestKey && isFree(above))
            return above;
    }
    return std::nullopt;
}

std::vector<int> GestureKeyFinder::keysExcept(const std::vector<int>& keys, std::size_t index) const
{
    std::vector<int> result = keys;
    if (index < result.size())
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(index));
    return result;
}

std::optional<std::size_t> GestureKeyFinder::indexOfKey(const std::vector<int>& keys, int key) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return i;
    return std::nullopt;
}

bool GestureKeyFinder::isKeyAvailable(const std::vector<int>& keys, std::size_t exceptIndex, int key) const
{
    if (!isValidKey(key))
        return false;
    // Skips by position, not by value, so a gesture may keep its own key, yet a repeat elsewhere
    // still blocks it: for {60, 60}, index 0 can't take 60.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i != exceptIndex && keys[i] == key)
            return false;
    return true;
}

std::size_t GestureKeyFinder::countUsedKeys(const std::vector<int>& keys) const
{
    // Invalid keys must stay out, or hasFreeKey could report a full room too early: {60, 60, 200}
    // counts as 1.
    std::set<int> used;
    for (const int key : keys)
        if (isValidKey(key))
            used.insert(key);
    return used.size();
}

bool GestureKeyFinder::hasFreeKey(const std::vector<int>& keys) const
{
    return countUsedKeys(keys) < static_cast<std::size_t>(kKeyCount);
}

} // namespace qv::orvela::core
