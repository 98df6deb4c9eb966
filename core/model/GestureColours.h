#pragma once

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The colour to show for a gesture: a gesture still on the neutral default "ff9e9e9e" shows
    the palette colour its key selects (key mod 11, negative keys wrapped); any other colour is
    shown as stored. The comparison is exact, so "FF9E9E9E" is shown unchanged. */
std::string resolveGestureColour(const std::string& colour, int key);

/** The palette colour for a new gesture: the one least used among coloursInUse, the earliest
    in the palette on a tie. Colours outside the palette count for nothing. */
std::string pickGestureColour(const std::vector<std::string>& coloursInUse);

} // namespace qv::orvela::core
