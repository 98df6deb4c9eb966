#pragma once

namespace qv::orvela::core
{

class Gesture;

/** The place in the edit view where the gesture editor and the inspector of one gesture live.
    Message thread only. */
class IGestureEditorMount
{
public:
    virtual ~IGestureEditorMount() = default;

    /** Builds the gesture editor and the inspector with their presenters for this gesture,
        replacing any that are mounted. The gesture must outlive the mount or the next unmount. */
    virtual void mount(Gesture& gesture) = 0;
    /** Destroys the mounted editor and inspector with their presenters; nothing when none is. */
    virtual void unmount() = 0;
};

} // namespace qv::orvela::core
