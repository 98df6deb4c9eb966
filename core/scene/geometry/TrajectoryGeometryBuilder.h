#pragma once

#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** The paths of the sounding gestures as lines, each in its gesture's colour. */
class TrajectoryGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the scene's record list (it must outlive the builder). */
    explicit TrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records);

    /** Every record's path as a polyline, records in order. */
    GeometryMesh build() const override;

private:
    const std::vector<TrajectoryVisual>& records;
};

} // namespace qv::orvela::core
