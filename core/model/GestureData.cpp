/*
 * Reads and writes mix values through one shared index clamp, so with asserts off index 7 reaches
 * entry 4 instead of leaving the array.
 */
#include "core/model/GestureData.h"

#include <algorithm>
#include <cassert>

namespace qv::orvela::core
{

namespace
{

std::size_t mixSlot(std::size_t index)
{
    assert(index < GestureData::kMixSize);
    return std::min(index, GestureData::kMixSize - 1);
}

} // namespace

float GestureData::getMix(std::size_t index) const
{
    return mix[mixSlot(index)];
}

void GestureData::setMix(std::size_t index, float valueDb)
{
    mix[mixSlot(index)] = valueDb;
}

} // namespace qv::orvela::core
