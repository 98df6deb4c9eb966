#pragma once

#include "core/model/RenderOptions.h"
#include "core/views/TrajectoryVisual.h"

/** Exact comparisons that let presenters and cache names skip work when nothing changed. */
namespace qv::orvela::core
{

/** True when any of the five render switches differs or the Doppler amounts are not equal
    (a NaN Doppler amount always differs). */
bool renderOptionsDiffer(const RenderOptions& a, const RenderOptions& b) noexcept;

/** True when two 3D-view records are the same: equal paths point by point, source, level,
    name and colour, and either both mono or both stereo with equal stereo fields. The stereo
    fields of mono records are not looked at. Floats compare exactly (a NaN is never equal). */
bool equalTrajectoryVisual(const TrajectoryVisual& a, const TrajectoryVisual& b) noexcept;

} // namespace qv::orvela::core
