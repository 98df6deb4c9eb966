#pragma once

#include "core/values/IValue.h"

#include <atomic>
#include <functional>

namespace qv::orvela
{

/** How long the instrument keeps sounding after its last note-off in the open room, which is
    what a host needs to know so that a bounce or freeze does not cut the reverb: the players'
    stop fade, then the live reverb's pre-delay and responses, from the room's size and RT60.
    It follows the room's values and calls onChange when the length changed.
    Construction, destruction and the value callbacks: message thread. getSeconds: any thread. */
class RoomTailLength : public core::IValue<float>::Listener
{
public:
    /** Follows the four room values (metres, and seconds for rt60), which must outlive this;
        onChange is called after each change of the length, never from the constructor. */
    RoomTailLength(core::IValue<float>& width, core::IValue<float>& height, core::IValue<float>& depth,
                   core::IValue<float>& rt60, std::function<void()> onChange);
    /** Stops following the values. */
    ~RoomTailLength() override;

    RoomTailLength(const RoomTailLength&) = delete;
    RoomTailLength& operator=(const RoomTailLength&) = delete;

    /** The current length in seconds. Thread: any thread. */
    double getSeconds() const noexcept { return seconds.load(); }

    /** Recomputes the length from the room's values. */
    void valueChanged(float newValue) override;

    /** The length in seconds for a room of this size (metres) and RT60 (seconds). */
    static double secondsFor(float widthMetres, float heightMetres, float depthMetres, float rt60Seconds);

private:
    double compute() const;

    core::IValue<float>& width;
    core::IValue<float>& height;
    core::IValue<float>& depth;
    core::IValue<float>& rt60;
    std::function<void()> onChange;
    std::atomic<double> seconds;
};

} // namespace qv::orvela
