#pragma once

#include "core/model/IGestureMapper.h"

namespace qv::orvela::core
{

/** The one gesture mapper: used for room.json, for duplicates and for the gesture list.
    Holds no state. */
class GestureMapper : public IGestureMapper
{
public:
    GestureData toData(const Gesture& gesture) override;
    std::unique_ptr<Gesture> fromData(const GestureData& data) override;
};

} // namespace qv::orvela::core
