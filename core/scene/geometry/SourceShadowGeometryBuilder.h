#pragma once

#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** A translucent disc of 0.2 m radius on the ear-level plane under each sound source. */
class SourceShadowGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the scene's record list (it must outlive the builder). */
    explicit SourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& records);

    /** One disc per record, under its (centre) source. */
    GeometryMesh build() const override;

private:
    const std::vector<TrajectoryVisual>& records;
};

} // namespace qv::orvela::core
