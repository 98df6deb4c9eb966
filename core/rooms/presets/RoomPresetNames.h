#pragma once

#include <string>

namespace qv::orvela::core
{

/** The display name of room-size preset 0 to 12 ("Booth" to "Station"); "Custom" for any other
    index. */
std::string getRoomPresetName(int preset);

/** The display name of wall material 0 to 6 ("Concrete" to "Acoustic Foam"); "Custom" for any
    other index. */
std::string getWallMaterialName(int material);

} // namespace qv::orvela::core
