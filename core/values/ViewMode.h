#pragma once

namespace qv::orvela::core
{

/** Which main view the editor shows. */
enum class ViewMode : int
{
    /** Gesture list, gesture editor and inspector. */
    Edit = 0,
    /** The room with its moving sources in 3D. */
    Observe = 1
};

} // namespace qv::orvela::core
