#pragma once

#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** A line from each sound source straight down (or up) to ear level, so its height reads at a
    glance; none for a source already at ear level. */
class SourceDropLineGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the scene's record list (it must outlive the builder). */
    explicit SourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& records);

    /** One segment per record whose source is not at y = 0. */
    GeometryMesh build() const override;

private:
    const std::vector<TrajectoryVisual>& records;
};

} // namespace qv::orvela::core
