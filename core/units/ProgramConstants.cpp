/*
 * Builds display texts from the shared constants and counts the vertices in a flat float list.
 */
#include "core/units/ProgramConstants.h"

#include <algorithm>

namespace qv::orvela::core
{

std::string getMidiNoteName(int key)
{
    const int clamped = std::clamp(key, 0, 127);
    // Key 61 gives 61 % 12 = 1, "C#", and 61 / 12 - 1 = 4, so "C#4". The clamp keeps the
    // remainder, used as an index, from being negative.
    return kNoteNames[static_cast<std::size_t>(clamped % 12)] + std::to_string(clamped / 12 - 1);
}

std::string getVersionText()
{
    return kProductName + " " + kVersionNumber + " (" + std::to_string(kBuildNumber) + ")";
}

int getVertexCount(const std::vector<float>& vertices)
{
    return static_cast<int>(vertices.size() / static_cast<std::size_t>(kVertexFloats));
}

} // namespace qv::orvela::core
