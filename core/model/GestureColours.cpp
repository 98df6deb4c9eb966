/*
 * Turns a stored colour into the one to show, and picks a colour for a new gesture by counting how
 * often each palette entry is in use.
 */
#include "core/model/GestureColours.h"

#include "core/units/ProgramConstants.h"

#include <array>
#include <cstddef>

namespace qv::orvela::core
{

namespace
{
// The neutral colour a gesture starts with; it stands for "let the key choose".
const std::string defaultGestureColour = "ff9e9e9e";
} // namespace

std::string resolveGestureColour(const std::string& colour, int key)
{
    if (colour != defaultGestureColour)
        return colour;

    const int size = static_cast<int>(kGesturePalette.size());
    // The remainder takes the sign of the key, hence the second step: with 11 colours, key -1
    // gives -1, then 10, while key 60 gives 5.
    const int index = ((key % size) + size) % size;
    return kGesturePalette[static_cast<std::size_t>(index)];
}

std::string pickGestureColour(const std::vector<std::string>& coloursInUse)
{
    std::array<std::size_t, kGesturePalette.size()> counts{};
    for (const auto& colour : coloursInUse)
    {
        for (std::size_t i = 0; i < kGesturePalette.size(); ++i)
        {
            if (kGesturePalette[i] == colour)
            {
                ++counts[i];
                break;
            }
        }
    }

    std::size_t best = 0;
    // Only a strictly lower count replaces the best, so counts of 1, 0, 0 choose entry 1.
    for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] < counts[best])
            best = i;
    return kGesturePalette[best];
}

} // namespace qv::orvela::core
