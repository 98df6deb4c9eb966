#pragma once

#include "core/views/IGestureEditorMount.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** The edit view's mount: records which gesture is mounted and every mount and unmount. */
class FakeGestureEditorMount : public core::IGestureEditorMount
{
public:
    void mount(core::Gesture& gesture) override
    {
        mounted = &gesture;
        mounts.push_back(&gesture);
        events.push_back("mount");
    }

    void unmount() override
    {
        mounted = nullptr;
        ++unmountCount;
        events.push_back("unmount");
    }

    /** The gesture mounted now, or null. */
    core::Gesture* getMounted() const { return mounted; }
    /** Every mounted gesture, in order. */
    const std::vector<core::Gesture*>& getMounts() const { return mounts; }
    int getUnmountCount() const { return unmountCount; }
    /** "mount" and "unmount", in call order. */
    const std::vector<std::string>& getEvents() const { return events; }

private:
    core::Gesture* mounted = nullptr;
    std::vector<core::Gesture*> mounts;
    int unmountCount = 0;
    std::vector<std::string> events;
};

} // namespace qv::orvela::testing
