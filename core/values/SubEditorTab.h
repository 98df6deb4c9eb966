#pragma once

namespace qv::orvela::core
{

/** Which tab of the gesture editor shows below the top view. */
enum class SubEditorTab : int
{
    /** The node heights of the path ("Elevation"). */
    Elevation = 0,
    /** The motion curve ("Motion"). */
    Motion = 1,
    /** The stereo-width curve ("Stereo Width"). */
    StereoWidth = 2
};

} // namespace qv::orvela::core
