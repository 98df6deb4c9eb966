/*
 * Compares two states of a room and words the differences as short phrases. Gestures are matched
 * by their MIDI note, sorted into added, changed and deleted, and each group becomes at most one
 * phrase; settings, master level and sounds follow in that order.
 */
#include "core/rooms/writing/RoomChanges.h"

#include "core/units/ProgramConstants.h"

#include <algorithm>
#include <map>

namespace qv::orvela::core
{
namespace
{

using GesturesByKey = std::map<int, const GestureData*>;

// The map points into the given vector, which must outlive it and stay unmodified. Missing
// gestures count as none, and of two gestures on the same note the later one wins.
GesturesByKey byKey(const std::optional<std::vector<GestureData>>& gestures)
{
    GesturesByKey keyed;
    if (gestures)
        for (const GestureData& gesture : *gestures)
            keyed[gesture.midiNote] = &gesture;
    return keyed;
}

std::string nameOf(const GestureData& gesture)
{
    if (gesture.name.empty())
        return "on " + getMidiNoteName(gesture.midiNote);
    return "\"" + gesture.name + "\"";
}

// "gesture "Kick" added", "gestures "Kick" and "Snare" added", "gestures "A", "B", "C" and 2 more
// added"; nothing for no gesture.
void addGesturePhrase(std::vector<std::string>& phrases, const std::vector<const GestureData*>& gestures,
                      const std::string& what)
{
    if (gestures.empty())
        return;
    std::string phrase = gestures.size() == 1 ? "gesture " : "gestures ";
    const std::size_t named = std::min(gestures.size(), kMaxNamedGestures);
    for (std::size_t i = 0; i < named; ++i)
    {
        // When some gestures are left out, i + 1 never reaches gestures.size(), so the named ones
        // are joined by commas only and " and " is kept for the count of the rest.
        if (i > 0)
            phrase += i + 1 == gestures.size() ? " and " : ", ";
        phrase += nameOf(*gestures[i]);
    }
    if (gestures.size() > named)
        phrase += " and " + std::to_string(gestures.size() - named) + " more";
    phrases.push_back(phrase + " " + what);
}

// Exact comparison without a tolerance, so the smallest change of a value counts.
bool sameSettings(const RoomData& a, const RoomData& b)
{
    return a.name == b.name && a.width == b.width && a.height == b.height && a.depth == b.depth &&
           a.absorption == b.absorption && a.hfDamping == b.hfDamping && a.scattering == b.scattering &&
           a.rt60 == b.rt60;
}

} // namespace

std::vector<std::string> listRoomChanges(const RoomData& saved, const RoomData& now)
{
    const GesturesByKey before = byKey(saved.gestures);
    const GesturesByKey after = byKey(now.gestures);
    std::vector<const GestureData*> added, changed, deleted;
    // A gesture moved from note 36 to a free note 38 shows up as one added and one deleted, since
    // the note is the key. Each group comes out in ascending note order, as the map keeps it.
    for (const auto& [key, gesture] : after)
    {
        const auto found = before.find(key);
        if (found == before.end())
            added.push_back(gesture);
        else if (!(*found->second == *gesture))
            changed.push_back(gesture);
    }
    for (const auto& [key, gesture] : before)
        if (after.count(key) == 0)
            deleted.push_back(gesture);

    std::vector<std::string> phrases;
    addGesturePhrase(phrases, added, "added");
    addGesturePhrase(phrases, changed, "changed");
    addGesturePhrase(phrases, deleted, "deleted");
    if (!sameSettings(saved, now))
        phrases.emplace_back("the room's settings");
    if (saved.masterGain != now.masterGain)
        phrases.emplace_back("the master level");
    // A sound comes and goes with a gesture; only a change of sounds alone is told as such.
    if (phrases.empty() && saved.samples != now.samples)
        phrases.emplace_back("the room's sounds");
    // Empty when none of the compared parts differ.
    return phrases;
}

} // namespace qv::orvela::core
