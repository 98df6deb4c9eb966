#pragma once

#include "core/model/Gesture.h"
#include "core/model/GestureData.h"

#include <memory>

namespace qv::orvela::core
{

/** Copies a live gesture into its plain snapshot and makes a new gesture from one. */
class IGestureMapper
{
public:
    virtual ~IGestureMapper() = default;

    /** Every value of the gesture; not its clips. */
    virtual GestureData toData(const Gesture& gesture) = 0;

    /** A new gesture holding the data's values; an empty node list keeps the gesture's default
        nodes. The gesture has no listeners yet. */
    virtual std::unique_ptr<Gesture> fromData(const GestureData& data) = 0;
};

} // namespace qv::orvela::core
